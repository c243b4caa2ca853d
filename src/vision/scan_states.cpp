#include "vision/scan_states.h"

#include "vision/color_cell_looks.h"
#include "vision/color_reading.h"
#include "vision/face_reader.h"
#include "vision/rubiks_opencv.h"
#include "vision/working_frame.h"

namespace vision {
namespace {

// The sweep's winner, analysed again on this frame, is doubted on the same strong evidence as
// in read_face: a mis-ordered grid, stickers between its cells, or the lattice finder seeing
// another order.
bool winner_doubtful(RubiksOpenCV& analyser, const cv::Mat& rgba, int canny, int mode) {
    cube::Cubface face;
    // A frame on which the winner's threshold gives another order or no face is no evidence
    // against the winner, so it is not doubted.
    if (analyser.analyze_cube(rgba, face, static_cast<float>(canny)) != mode) return false;
    std::string where;
    if (stickers_doubtful(face.cubies, mode, rgba, where, false)) return true;
    const int seen = read_by_lattice(rgba).order;
    return seen != 0 && seen != mode;
}

}  // namespace

void BuildCubeScan::Enter() {
    frames_ = 0;
    problem_ = FaceProblem::None;
    logEvt = true;
    curCanny = CannySweep::kFirstCanny;
    dictCanny.clear();
}

void BuildCubeScan::Update(const cv::Mat& frame, ScanHost& host) {
    if (frame.empty()) return;  // frames without a picture neither count nor reset
    ++frames_;
    const WorkingFrame w = working_frame(frame);
    if (w.rgba.empty()) {
        problem_ = FaceProblem::NoPicture;
        return;
    }
    RubiksOpenCV analyser;
    const int s = curCanny;
    // Starting at 20, one frame tries 20 to 24 and the next goes on at 25, so the readings of a
    // sweep come from different frames.
    while (curCanny < s + 5 && curCanny <= kLastCanny) {
        cube::Cubface face;
        const int n = analyser.analyze_cube(w.rgba, face, static_cast<float>(curCanny));
        if (n >= 2 && n <= 4) {
            if (logEvt) {
                logEvt = false;
                host.usage_event("scan_start");
                host.usage_event("scan_start_mode_" + std::to_string(n));
            }
            dictCanny.add(curCanny, n, face.ToString());
        }
        ++curCanny;
    }
    if (curCanny < kLastCanny) return;
    const auto winner = dictCanny.decide();
    // Rewound before the decision is judged, so that a rejected sweep starts over with the next
    // frame.
    curCanny = CannySweep::kFirstCanny;
    if (winner && !winner_doubtful(analyser, w.rgba, winner->canny, winner->mode)) {
        host.set_learned_canny(static_cast<float>(winner->canny));
        host.BuildCubeSucceed(winner->mode);
        return;
    }
    dictCanny.clear();
    const FaceReading r = read_face(frame);
    if (r.order == 0) {
        problem_ = r.problem;
        return;
    }
    // After a lattice reading the host keeps the threshold it had.
    if (r.rule != "lattice") host.set_learned_canny(r.canny);
    host.BuildCubeSucceed(r.order);
}

void RecognitionScan::Enter(ScanHost& host) {
    recog = host.current_face_accepted();
    recogDict.clear();
    earlier_ = earlier_faces(host.other_faces());
    misses_ = 0;
    problem_ = FaceProblem::None;
}

int RecognitionScan::read(const cv::Mat& frame, ScanHost& host, cube::Cubface& face) {
    const WorkingFrame w = working_frame(frame);
    if (w.rgba.empty()) {
        problem_ = FaceProblem::NoPicture;
        return -1;
    }
    RubiksOpenCV analyser;
    int n = analyser.analyze_cube(w.rgba, face, host.learned_canny());
    std::string where;
    if (n != 0 && stickers_doubtful(face.cubies, n, w.rgba, where, false)) n = 0;
    if (n != host.view_mode()) {
        FaceReading r = read_by_lattice(w.rgba);
        if (r.order == host.view_mode()) {
            n = r.order;
            face.cubies = std::move(r.stickers);
        } else {
            problem_ = r.order != 0 ? FaceProblem::DoubtfulOrder : r.problem;
        }
    }
    // A cell that is no single colour holds no sticker alone: a finger or a reflection.
    if (n != 0 && n == host.view_mode() &&
        odd_cell(cell_looks(w.rgba, face.cubies, sample_half_of(face.cubies))) >= 0) {
        problem_ = FaceProblem::StrangeColour;
        n = 0;
    }
    for (auto& s : face.cubies) {  // back to frame pixels
        s.x = s.mx = static_cast<float>(s.x / w.scale);
        s.y = s.my = static_cast<float>(s.y / w.scale);
    }
    if (n == 0 || n != host.view_mode()) return 0;
    const FaceProblem colours =
        read_scanned_colours(w.rgba, face.cubies, host.asked_centre(), earlier_);
    if (colours != FaceProblem::None) {
        problem_ = colours;
        problem_centre_ = 0;
        const bool names_centre =
            colours == FaceProblem::FaceAgain || colours == FaceProblem::WrongCentre;
        if (names_centre && n == 3 && face.cubies[4].color.size() == 1)
            problem_centre_ = face.cubies[4].color[0];
        return 0;
    }
    return n;
}

bool RecognitionScan::taken_still_seen(int n, const cube::Cubface& face, int asked) {
    // Asked for that face again (to scan it afresh): it is the one wanted.
    if (!taken_in_view_ || (asked >= 0 && asked == taken_number_)) return false;
    if (n > 0 && same_face(face.cubies, taken_)) {
        away_ = 0;
        return true;
    }
    if (++away_ >= kAwayFrames) taken_in_view_ = false;
    return false;
}

void RecognitionScan::Update(const cv::Mat& frame, ScanHost& host) {
    if (frame.empty()) return;
    cube::Cubface face;
    if (recog) {
        // Waiting on an accepted face: watch only for it to leave the view.
        if (taken_in_view_) taken_still_seen(read(frame, host, face), face, -1);
        return;
    }
    int n = read(frame, host, face);
    if (n < 0) {
        ++misses_;
        return;
    }
    // The face taken last, not yet turned away from: it is no new face, whatever its letters
    // (two faces of a 2x2x2 may show the same ones).
    if (taken_still_seen(n, face, host.face_number())) {
        problem_ = FaceProblem::FaceAgain;
        problem_centre_ = 0;
        n = 0;
    }
    int count = 0;
    if (n != 0) {
        host.RecogPreview(face);
        const std::string key = host.current_face_string();
        auto it = recogDict.find(key);
        if (it != recogDict.end()) {
            count = ++it->second;
        } else {
            recogDict.clear();
            recogDict[key] = count = 1;
        }
        misses_ = 0;
    } else {
        // A frame without the face (a shaking hand, a dropped frame) keeps the run.
        host.ClearCurrentFace(face);
        ++misses_;
    }
    if (count > 8) {
        recog = true;
        taken_ = face;
        taken_number_ = host.face_number();
        taken_in_view_ = true;
        away_ = 0;
        host.RecogSucceed();
    }
}

}  // namespace vision
