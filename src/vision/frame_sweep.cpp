/*
 * Analyses one frame at each threshold from kFirstCanny up to, but not including, kLastCanny and
 * lets CannySweep decide. A collector passed in is cleared first and holds the readings
 * afterwards.
 */
#include "vision/frame_sweep.h"

#include "vision/rubiks_opencv.h"

namespace vision {

std::optional<SweepResult> sweep_frame(const cv::Mat& rgba, CannySweep* readings) {
    CannySweep local;
    CannySweep& sweep = readings ? *readings : local;
    sweep.clear();
    RubiksOpenCV analyser;
    for (int canny = CannySweep::kFirstCanny; canny < CannySweep::kLastCanny; ++canny) {
        cube::Cubface face;
        const int order = analyser.analyze_cube(rgba, face, static_cast<float>(canny));
        sweep.add(canny, order, face.ToString());
    }
    return sweep.decide();
}

}  // namespace vision
