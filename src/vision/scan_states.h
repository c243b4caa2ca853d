#pragma once
// The two scanning steps of the app, independent of its state machine: the threshold sweep
// that finds the cube's order (BuildCubeScan) and the reading of one face until nine readings
// in a row agree (RecognitionScan; frames without the face between them do not break the run). The
// app's states call them with a ScanHost.
#include <map>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "cube/face_record.h"
#include "vision/canny_sweep.h"
#include "vision/color_checks.h"
#include "vision/face_problem.h"

namespace vision {

// What the scanning steps read from and call on the app.
class ScanHost {
  public:
    virtual ~ScanHost() = default;
    virtual float learned_canny() const = 0;
    virtual void set_learned_canny(float canny) = 0;
    virtual int view_mode() const = 0;               // order of the on-screen cube
    virtual bool current_face_accepted() const = 0;  // solveData[recognitionFace].succeed
    virtual void BuildCubeSucceed(int mode) = 0;
    virtual void RecogPreview(const cube::Cubface& face) = 0;
    virtual void ClearCurrentFace(const cube::Cubface& face) = 0;
    virtual void RecogSucceed() = 0;
    // The face string of the current face as stored (after the turn RecogPreview applies).
    virtual std::string current_face_string() const = 0;
    virtual void usage_event(const std::string& name) { (void)name; }
    // The letter of the centre the app asks for (a 3x3x3), 0 when it asks for none.
    virtual char asked_centre() const { return 0; }
    // The number (0 to 5) of the face asked for, -1 when unknown.
    virtual int face_number() const { return -1; }
    // The faces accepted so far other than the current one, as stored.
    virtual std::vector<cube::Cubface> other_faces() const { return {}; }
};

// Frames without success after which the scanning steps tell the user what to change
// (about three seconds of a 15 to 30 frames-a-second camera).
constexpr int kHintAfterFrames = 60;

inline bool take_new(FaceProblem now, FaceProblem& reported) {
    if (now == reported) return false;
    reported = now;
    return now != FaceProblem::None;
}

class BuildCubeScan {
  public:
    static constexpr int kLastCanny = 85;

    void Enter();
    // One camera frame: five thresholds of the sweep; decides when the sweep is complete.
    // When the sweep's rule rejects, the frame goes the scan's whole road (face_reader).
    void Update(const cv::Mat& frame, ScanHost& host);

    int curCanny = CannySweep::kFirstCanny;
    bool logEvt = true;
    const CannySweep& readings() const { return dictCanny; }
    // What the user should change, once kHintAfterFrames frames went without a face.
    FaceProblem hint() const { return frames_ >= kHintAfterFrames ? problem_ : FaceProblem::None; }
    // True once for each new hint (for showing or logging it once).
    bool hint_is_new() { return take_new(hint(), reported_); }

  private:
    CannySweep dictCanny;
    FaceProblem reported_ = FaceProblem::None;
    int frames_ = 0;
    FaceProblem problem_ = FaceProblem::None;
};

class RecognitionScan {
  public:
    void Enter(ScanHost& host);
    // One frame at the learned threshold; when that finds no face of the view's order, the
    // lattice finder reads the frame.
    void Update(const cv::Mat& frame, ScanHost& host);

    bool recog = false;
    // At most one entry: the run of identical readings. Only a different reading starts a new
    // run; a frame without a face of the view's order leaves it as it is.
    std::map<std::string, int> recogDict;
    FaceProblem hint() const { return misses_ >= kHintAfterFrames ? problem_ : FaceProblem::None; }
    bool hint_is_new() { return take_new(hint(), reported_); }
    // With a FaceAgain or WrongCentre hint on a 3x3x3, the letter of the centre seen; else 0.
    char hint_centre() const {
        const FaceProblem h = hint();
        return h == FaceProblem::FaceAgain || h == FaceProblem::WrongCentre ? problem_centre_ : 0;
    }

    // Frames in a row without the face accepted last after which it has left the view; until
    // then the same letters are that face, not the next one.
    static constexpr int kAwayFrames = 5;

  private:
    // The frame's face of the view's order, lettered: its order, 0 for none (problem_ says why)
    // or -1 for a frame that is no picture.
    int read(const cv::Mat& frame, ScanHost& host, cube::Cubface& face);
    // True while the face taken last is still the one seen (`n` the order read, `face` the
    // reading) and another face is asked for (`asked`, -1 when unknown); counts the frames
    // without it.
    bool taken_still_seen(int n, const cube::Cubface& face, int asked);

    char problem_centre_ = 0;
    cube::Cubface taken_;  // the face accepted last, as read
    int taken_number_ = -1;
    bool taken_in_view_ = false;
    int away_ = 0;
    EarlierFaces earlier_;  // the faces accepted before this visit and their colours
    FaceProblem reported_ = FaceProblem::None;
    int misses_ = 0;
    FaceProblem problem_ = FaceProblem::None;
};

}  // namespace vision
