#pragma once
// Named picture conditions the scanner meets with real cameras, each a change to a scene drawn
// by random_scene: turns and tilts, white balance, dim light, glare, compression, frame sizes,
// sticker shades, stickerless and white-plastic cubes, pastel plastics, logo centres, shadows,
// pictures stretched to a square, occlusion and stray objects.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "vision/synthetic/face_renderer.h"

namespace vision::synth {

struct ScanCondition {
    std::string name;
    std::function<void(FaceScene&, std::mt19937&)> apply;
};

// Every condition, the plain one ("plain": random_scene as drawn) first.
const std::vector<ScanCondition>& scan_conditions();

// The condition of that name; throws std::invalid_argument for an unknown one.
const ScanCondition& scan_condition(const std::string& name);

// Real sticker shades: greens from yellow-green to teal, reds from crimson to orange-red,
// whites from blue-white to cream; `pick` chooses one shade of each colour.
std::vector<cv::Vec3b> shaded_palette(std::mt19937& pick);

// The bright pastel plastics of stickerless cubes: mint or teal green, sky blue, pink red,
// salmon orange, lemon yellow, bluish white; `pick` chooses one shade of each.
std::vector<cv::Vec3b> pastel_palette(std::mt19937& pick);

// Deep red and dark blue stickers, close to the black plastic.
std::vector<cv::Vec3b> dark_palette();

// Turn the pose of a scene to at most `turn` degrees in the picture plane and `tilt` out of it.
void set_pose_range(FaceScene& scene, std::mt19937& rng, double turn, double tilt);

}  // namespace vision::synth
