#pragma once
// The two scanning steps of the app, independent of its state machine: the threshold sweep
// that finds the cube's order (BuildCubeScan) and the reading of one face until nine frames in
// a row agree (RecognitionScan). The app's states call them with a ScanHost.
#include <map>
#include <string>

#include <opencv2/core.hpp>

#include "cube/face_record.h"
#include "vision/canny_sweep.h"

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
    virtual void RecogPreview2(const cube::Cubface& face) = 0;
    virtual void RecogSucceed() = 0;
    // The face string of the current face as stored (after the turn RecogPreview applies).
    virtual std::string current_face_string() const = 0;
    virtual void usage_event(const std::string& name) { (void)name; }
};

class BuildCubeScan {
  public:
    static constexpr int kLastCanny = 85;

    void Enter();
    // One camera frame: five thresholds of the sweep; decides when the sweep is complete.
    void Update(const cv::Mat& frame, ScanHost& host);

    int curCanny = CannySweep::kFirstCanny;
    bool logEvt = true;
    const CannySweep& readings() const { return dictCanny; }

  private:
    CannySweep dictCanny;
};

class RecognitionScan {
  public:
    void Enter(ScanHost& host);
    void Update(const cv::Mat& frame, ScanHost& host);

    bool recog = false;
    std::map<std::string, int> recogDict;  // at most one entry: the run of identical readings
};

}  // namespace vision
