/*
 * Holds a table of named changes to a drawn scene, built once and handed out by reference, plus
 * the palettes some of them use. A caller finds an entry by name and runs its apply on an existing
 * FaceScene, which overwrites the fields that condition is about and leaves the rest as drawn.
 * Randomness comes from the caller's generator, so the number and order of draws decide what a
 * given seed produces. Palettes list their colours as U, R, F, D, L, B, the order FaceScene
 * expects.
 */
#include "vision/synthetic/scan_conditions.h"

#include <stdexcept>

namespace vision::synth {
namespace {

// The upper end is excluded, which the casts to int below rely on.
double uniform(std::mt19937& rng, double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
}

// One shade of each colour, U R F D L B.
std::vector<cv::Vec3b> pick_shades(const std::vector<std::vector<cv::Vec3b>>& shades,
                                   std::mt19937& pick) {
    // One draw per colour, in row order. Both ends of the integer range are included, hence size()
    // - 1; an empty row would wrap that to a huge index, so each row needs at least one shade.
    std::vector<cv::Vec3b> palette;
    for (const auto& options : shades)
        palette.push_back(
            options[std::uniform_int_distribution<size_t>(0, options.size() - 1)(pick)]);
    return palette;
}

std::vector<ScanCondition> build() {
    std::vector<ScanCondition> c;
    c.push_back({"plain", [](FaceScene&, std::mt19937&) {}});
    c.push_back({"turn45", [](FaceScene& s, std::mt19937& r) {
                     // The first draw picks the side, the second the angle: 0.3 leads to -45..-25,
                     // 0.7 to 25..45. The turn is thus never below 25 degrees.
                     s.pose.roll =
                         uniform(r, 0, 1) < 0.5 ? uniform(r, -45, -25) : uniform(r, 25, 45);
                 }});
    c.push_back({"tilt35", [](FaceScene& s, std::mt19937& r) {
                     // This tilt may come out near zero; the one about the vertical axis is kept
                     // at 20 degrees or more, so the face is always clearly tilted.
                     s.pose.tilt_x = uniform(r, -35, 35);
                     s.pose.tilt_y =
                         uniform(r, 0, 1) < 0.5 ? uniform(r, -35, -20) : uniform(r, 20, 35);
                 }});
    c.push_back({"perspective", [](FaceScene& s, std::mt19937& r) {
                     s.pose.tilt_x = uniform(r, 15, 30);
                     s.pose.tilt_y = uniform(r, -30, -15);
                     s.pose.face_size = 0.8;
                 }});
    c.push_back({"warm3000K", [](FaceScene& s, std::mt19937&) {
                     s.look.white_balance = {1.0, 0.78, 0.52};
                 }});
    c.push_back({"cool", [](FaceScene& s, std::mt19937&) {
                     s.look.white_balance = {0.82, 0.93, 1.0};
                 }});
    c.push_back({"dim_noise", [](FaceScene& s, std::mt19937& r) {
                     s.look.brightness = uniform(r, 0.3, 0.45);
                     s.look.noise_sigma = uniform(r, 6, 10);
                 }});
    c.push_back({"side_light", [](FaceScene& s, std::mt19937& r) {
                     s.look.light_gradient = uniform(r, 0.55, 0.7);
                     s.look.brightness = 1.15;
                 }});
    c.push_back({"glare", [](FaceScene& s, std::mt19937& r) {
                     // Truncation gives 0, 1 or 2, so there are one to three spots; a draw of 2.5
                     // makes three.
                     s.look.glare_spots = 1 + static_cast<int>(uniform(r, 0, 2.99));
                 }});
    c.push_back({"jpeg", [](FaceScene& s, std::mt19937& r) {
                     // Yields 45 to 74, never 0, which would switch the JPEG step off.
                     s.look.jpeg_quality = static_cast<int>(uniform(r, 45, 75));
                 }});
    // The pose is in fractions of the picture and scales along, but blur_sigma is in pixels, so
    // the drawn blur is relatively weaker in a larger frame.
    c.push_back({"frame_4000x3000", [](FaceScene& s, std::mt19937&) { s.size = {4000, 3000}; }});
    c.push_back({"frame_1920x1080", [](FaceScene& s, std::mt19937&) { s.size = {1920, 1080}; }});
    c.push_back({"shades", [](FaceScene& s, std::mt19937& r) { s.palette = shaded_palette(r); }});
    c.push_back({"dark_stickers", [](FaceScene& s, std::mt19937& r) {
                     s.palette = dark_palette();
                     s.look.brightness = uniform(r, 0.55, 0.75);
                 }});
    c.push_back({"stickerless", [](FaceScene& s, std::mt19937&) { s.stickerless = true; }});
    c.push_back({"stickerless_pastel", [](FaceScene& s, std::mt19937& r) {
                     s.stickerless = true;
                     s.soft_seams = true;
                     s.palette = pastel_palette(r);
                 }});
    c.push_back({"white_plastic", [](FaceScene& s, std::mt19937&) { s.white_plastic = true; }});
    c.push_back({"logo_centre", [](FaceScene& s, std::mt19937& r) {
                     // The plate applies to odd orders; on an even one this condition varies just
                     // the plastic.
                     s.logo_centre = true;
                     s.white_plastic = uniform(r, 0, 1) < 0.5;
                 }});
    c.push_back({"shadow", [](FaceScene& s, std::mt19937& r) {
                     s.shadow = uniform(r, 0.35, 0.55);
                     s.shadow_angle = uniform(r, 0, 360);
                 }});
    c.push_back(
        {"stretched_square", [](FaceScene& s, std::mt19937&) { s.stretched_square = true; }});
    c.push_back({"finger", [](FaceScene& s, std::mt19937& r) {
                     // Gives a position from 0 to 3, which exists even on a 2 x 2 face, so the
                     // condition fits every order.
                     s.hidden = {static_cast<int>(uniform(r, 0, 3.99))};
                 }});
    c.push_back({"stray_object", [](FaceScene& s, std::mt19937&) {
                     s.stray_object = true;
                     // Makes room at the right: at 640 x 480 an unturned face is 240 pixels wide
                     // around x = 256, ending near 376.
                     s.pose.face_size = 0.5;
                     s.pose.centre_x = 0.4;
                 }});
    c.push_back({"quarter_frame", [](FaceScene& s, std::mt19937&) {
                     s.pose.face_size = 0.5;
                     s.pose.centre_x = 0.35;
                 }});
    return c;
}

}  // namespace

const std::vector<ScanCondition>& scan_conditions() {
    // Built on the first call and never changed afterwards, so references to its entries stay
    // valid while the program runs.
    static const std::vector<ScanCondition> all = build();
    return all;
}

const ScanCondition& scan_condition(const std::string& name) {
    // Binding by reference matters: the returned entry must be the one in the table, not a loop
    // copy. If a name occurred twice, the first would win.
    for (const auto& c : scan_conditions())
        if (c.name == name) return c;
    throw std::invalid_argument("unknown scan condition: " + name);
}

std::vector<cv::Vec3b> shaded_palette(std::mt19937& pick) {
    static const std::vector<std::vector<cv::Vec3b>> shades = {
        {{236, 236, 232}, {226, 234, 248}, {246, 238, 210}},  // U: neutral, blue-white, cream
        {{196, 18, 36}, {160, 8, 48}, {222, 40, 20}},         // R: red, crimson, orange-red
        {{0, 158, 80}, {120, 196, 40}, {0, 150, 130}},        // F: green, yellow-green, teal
        {{250, 214, 0}, {240, 226, 40}, {255, 200, 20}},      // D: yellows
        {{255, 96, 0}, {255, 120, 10}, {240, 88, 16}},        // L: oranges
        {{0, 72, 176}, {0, 90, 200}, {20, 56, 150}},          // B: blues
    };
    return pick_shades(shades, pick);
}

std::vector<cv::Vec3b> pastel_palette(std::mt19937& pick) {
    static const std::vector<std::vector<cv::Vec3b>> shades = {
        {{236, 240, 246}, {222, 232, 244}},  // U: bluish whites
        {{236, 40, 84}, {226, 52, 70}},      // R: pink reds
        {{40, 226, 150}, {20, 200, 170}},    // F: mint, teal
        {{244, 236, 70}, {232, 240, 90}},    // D: lemon yellows
        {{255, 140, 90}, {250, 128, 70}},    // L: salmon oranges
        {{40, 170, 236}, {60, 150, 230}},    // B: sky blues
    };
    return pick_shades(shades, pick);
}

std::vector<cv::Vec3b> dark_palette() {
    return {{226, 226, 222}, {128, 8, 28}, {0, 120, 64}, {236, 200, 0}, {240, 90, 0}, {0, 40, 120}};
}

// Both limits must not be negative, or the range would be reversed. The tilt limit holds for each
// axis separately; size and centre stay as they were.
void set_pose_range(FaceScene& scene, std::mt19937& rng, double turn, double tilt) {
    scene.pose.roll = uniform(rng, -turn, turn);
    scene.pose.tilt_x = uniform(rng, -tilt, tilt);
    scene.pose.tilt_y = uniform(rng, -tilt, tilt);
}

}  // namespace vision::synth
