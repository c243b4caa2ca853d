#pragma once
// A fixed set of rendered faces (orders 2 to 4, plain and harder conditions, several frame
// sizes) on which the threshold sweep's readings are pinned.
#include <random>
#include <string>
#include <vector>

#include "vision/synthetic/face_renderer.h"
#include "vision/synthetic/scan_conditions.h"

namespace vision::testing {

struct PinnedScene {
    int order;
    std::string letters;
    vision::synth::FaceScene scene;
};

inline std::vector<PinnedScene> pinned_scenes() {
    const char* conditions[] = {"plain", "plain", "plain",      "warm3000K", "shades",
                                "jpeg",  "glare", "side_light", "dim_noise", "stray_object"};
    const cv::Size sizes[] = {{640, 480}, {1280, 720}, {960, 540}};
    std::vector<PinnedScene> out;
    std::mt19937 rng(20261225);
    for (int order = 2; order <= 4; ++order)
        for (int k = 0; k < 12; ++k) {
            PinnedScene p{order, vision::synth::random_letters(rng, order),
                          vision::synth::random_scene(rng, sizes[k % 3])};
            vision::synth::scan_condition(conditions[k % 10]).apply(p.scene, rng);
            out.push_back(std::move(p));
        }
    return out;
}

}  // namespace vision::testing
