#include "vision/scan_states.h"

#include "vision/rubiks_opencv.h"

namespace vision {

void BuildCubeScan::Enter() {
    logEvt = true;
    curCanny = CannySweep::kFirstCanny;
    dictCanny.clear();
}

void BuildCubeScan::Update(const cv::Mat& frame, ScanHost& host) {
    if (frame.empty()) return;  // frames without a picture neither count nor reset
    RubiksOpenCV analyser;
    const int s = curCanny;
    while (curCanny < s + 5 && curCanny <= kLastCanny) {
        cube::Cubface face;
        const int n = analyser.analyze_cube(frame, face, static_cast<float>(curCanny));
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
    if (!winner) {
        curCanny = CannySweep::kFirstCanny;
        dictCanny.clear();
        return;
    }
    host.set_learned_canny(static_cast<float>(winner->canny));
    host.BuildCubeSucceed(winner->mode);
}

void RecognitionScan::Enter(ScanHost& host) {
    recog = host.current_face_accepted();
    recogDict.clear();
}

void RecognitionScan::Update(const cv::Mat& frame, ScanHost& host) {
    if (recog || frame.empty()) return;
    RubiksOpenCV analyser;
    cube::Cubface face;
    const int n = analyser.analyze_cube(frame, face, host.learned_canny());
    int count = 0;
    if (n != 0 && n == host.view_mode()) {
        host.RecogPreview(face);
        const std::string key = host.current_face_string();
        auto it = recogDict.find(key);
        if (it != recogDict.end()) {
            count = ++it->second;
        } else {
            recogDict.clear();
            recogDict[key] = count = 1;
        }
    } else {
        recogDict.clear();
        host.RecogPreview2(face);
    }
    if (count > 8) {
        recog = true;
        host.RecogSucceed();
    }
}

}  // namespace vision
