#include "view/demo_camera.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "view/face_entry.h"
#include "vision/synthetic/face_renderer.h"

namespace view {
namespace {

std::string solved_input(int n) {
    std::string s;
    for (char c : std::string("URFDLB")) s += std::string(static_cast<std::size_t>(n * n), c);
    return s;
}

double uniform(std::mt19937& rng, double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
}

}  // namespace

std::string RandomScramble(int order, int moves, std::mt19937& rng) {
    static const char* const kLayers[] = {"U",  "D",  "F",  "B",  "L",  "R",
                                          "Uw", "Dw", "Fw", "Bw", "Lw", "Rw"};
    static const char* const kTurns[] = {"", "'", "2"};
    const int layers = order == 4 ? 12 : 6;
    std::string out;
    int last = -1;
    for (int i = 0; i < moves; ++i) {
        int layer = static_cast<int>(rng() % static_cast<unsigned>(layers - 1));
        if (layer >= last && last >= 0) ++layer;  // never the same layer twice in a row
        last = layer;
        if (!out.empty()) out += ' ';
        out += std::string(kLayers[layer]) + kTurns[rng() % 3];
    }
    return out;
}

DemoCamera::DemoCamera(DemoCameraOptions o)
    : order_(o.order), size_(o.width, o.height), rng_(o.seed) {
    if (order_ < 2 || order_ > 4) throw std::invalid_argument("demo camera: order must be 2 to 4");
    if (o.width < 16 || o.height < 16 || o.width > 4096 || o.height > 4096)
        throw std::invalid_argument("demo camera: frame size must be 16 to 4096 pixels");
    scramble_ = o.scramble.empty() ? RandomScramble(order_, order_ * 10, rng_) : o.scramble;
    hidden_ = std::make_unique<cube::RubiksCube>(solved_input(order_), "URFDLB");
    std::istringstream moves(scramble_);
    for (std::string move; moves >> move;) {
        try {
            hidden_->rotate(move);
        } catch (const std::exception& e) {
            throw std::invalid_argument("demo camera: scramble move \"" + move +
                                        "\" is not a move of this cube (" + e.what() + ")");
        }
    }
}

void DemoCamera::set_face(int face) {
    face_ = std::clamp(face, 0, 5);
}

std::string DemoCamera::face_letters(int face) const {
    face = std::clamp(face, 0, 5);
    const int s = order_ * order_;
    const int side = static_cast<int>(side_of(static_cast<cube::EFaceName>(face)));
    std::string out;
    for (int k : FaceOnScreen(order_, face))
        out += hidden_->state[static_cast<std::size_t>(side * s + k + 1)];
    return out;
}

cv::Mat DemoCamera::render() {
    vision::synth::FaceScene scene;
    scene.size = size_;
    // A hand holding the cube up to the lens: a little tilt and turn, never quite still.
    scene.pose.tilt_x = uniform(rng_, -6, 6);
    scene.pose.tilt_y = uniform(rng_, -6, 6);
    scene.pose.roll = uniform(rng_, -4, 4);
    scene.pose.face_size = uniform(rng_, 0.55, 0.62);
    scene.pose.centre_x = 0.5 + uniform(rng_, -0.02, 0.02);
    scene.pose.centre_y = 0.5 + uniform(rng_, -0.02, 0.02);
    scene.look.brightness = uniform(rng_, 1.05, 1.2);
    scene.look.light_gradient = 0.2;
    scene.look.light_direction = uniform(rng_, 0, 360);
    scene.look.blur_sigma = 0.6;
    scene.look.noise_sigma = 3;
    scene.look.clutter = true;
    scene.look.seed = static_cast<std::uint32_t>(rng_());
    return vision::synth::render_face(face_letters(face_), order_, scene);
}

void DemoCamera::play() {
    if (playing_) return;
    playing_ = true;
    announce_ = true;
}

void DemoCamera::stop() {
    if (!playing_) return;
    playing_ = false;
    announce_ = false;
    frame_.release();
    updated_ = false;
    if (events_.disposed) events_.disposed();
}

std::string DemoCamera::describe() const {
    const std::string n = std::to_string(order_);
    return "demo camera (" + n + "x" + n + "x" + n + ", scramble \"" + scramble_ + "\")";
}

void DemoCamera::poll() {
    updated_ = false;
    if (!playing_) return;
    if (announce_) {
        announce_ = false;
        if (events_.initialized) events_.initialized();
        if (!playing_) return;  // stopped from the event
    }
    if (follow_) set_face(follow_());
    frame_ = render();
    updated_ = true;
}

}  // namespace view
