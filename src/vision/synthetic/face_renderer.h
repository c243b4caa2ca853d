#pragma once
// Photo-like pictures of one cube face: stickers of given letters with black plastic gaps,
// seen in perspective on a cluttered background, with uneven light, blur and sensor noise.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace vision::synth {

struct FacePose {
    double tilt_x = 0;                      // perspective tilt about the horizontal axis, degrees
    double tilt_y = 0;                      // perspective tilt about the vertical axis, degrees
    double roll = 0;                        // in-plane turn, degrees, clockwise on screen
    double face_size = 0.55;                // face side over the picture's shorter side
    double centre_x = 0.5, centre_y = 0.5;  // face centre, fractions of width and height
};

struct FaceLook {
    double brightness = 1.0;           // overall light factor
    cv::Vec3d white_balance{1, 1, 1};  // R, G, B gains of the camera (warm light: less blue)
    int glare_spots = 0;               // bright reflections on the face
    int jpeg_quality = 0;              // 1..100: the picture goes through JPEG; 0: not
    double light_gradient = 0.0;  // share of light lost from one side of the picture to the other
    double light_direction = 0;   // direction of the falling light, degrees
    double blur_sigma = 0;        // Gaussian blur, pixels
    double noise_sigma = 0;       // sensor noise, 8-bit levels
    bool clutter = false;         // shapes and lines on the background
    std::uint32_t seed = 1;       // clutter and noise
};

struct FaceScene {
    cv::Size size{640, 480};
    FacePose pose;
    FaceLook look;
    std::vector<int> hidden;  // reading-order positions covered by a finger from the nearest edge
    // Sticker colours (RGB) of U R F D L B; empty: sticker_rgb.
    std::vector<cv::Vec3b> palette;
    bool stickerless = false;    // coloured tiles with thin dark gaps and no plastic border
    bool soft_seams = false;     // stickerless: tiles touch, a faint blurred seam between them
    bool white_plastic = false;  // stickers on white plastic: light gaps
    bool logo_centre = false;    // the centre sticker (odd orders) carries a light logo plate
    bool stray_object = false;   // a bright sticker-sized object beside the face
    // A shadow across the face: the share of light it takes away (0: none), and the direction
    // of its edge, degrees.
    double shadow = 0;
    double shadow_angle = 0;
    // The picture stretched to a square after it is taken, as some publishers do (0: not).
    bool stretched_square = false;
};

// The sticker colour used for a colour letter (U R F D L B), RGB; grey for anything else.
cv::Vec3b sticker_rgb(char letter);

// An 8-bit RGBA picture of an order x order face whose letters are given in reading order;
// a stretched scene's picture is a square of the longer side.
// Throws std::invalid_argument unless letters has order * order letters and 2 <= order <= 4.
cv::Mat render_face(const std::string& letters, int order, const FaceScene& scene);

// Where the centre of each sticker lands in the picture, in reading order (before stretching).
std::vector<cv::Point2f> sticker_centres(int order, const FaceScene& scene);

// A scene drawn at random within the ranges the scanner is meant to handle: tilt and turn
// up to 20 degrees, uneven light, mild blur and noise, clutter.
FaceScene random_scene(std::mt19937& rng, cv::Size size);

// order * order random letters.
std::string random_letters(std::mt19937& rng, int order);

}  // namespace vision::synth
