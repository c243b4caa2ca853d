/*
 * Builds a scrambled cube once, then draws frames of whichever of its faces is asked for. The
 * constructor checks the options, scrambles the cube and only then hands a frame reader to
 * start_reader. Camera and reader hold the same Shared block: set_face stores a face number there,
 * and the next read() renders that face's letters in a freshly jittered pose. Cube and scramble
 * stay fixed after construction, so the atomic face number is the one value that changes while
 * frames are drawn.
 */
#include "view/demo_camera.h"

#include <algorithm>
#include <stdexcept>

#include "cube/notation.h"
#include "view/face_entry.h"
#include "vision/synthetic/face_renderer.h"

namespace view {

struct DemoCamera::Shared {
    int order = 3;
    std::string scramble;
    std::unique_ptr<cube::RubiksCube> hidden;  // fixed once made
    std::atomic<int> face{0};

    std::string letters(int f) const {
        // FaceOnScreen gives an empty list outside 0..5, so without the clamp a bad face number
        // would yield no letters.
        f = std::clamp(f, 0, 5);
        const int s = order * order;
        const int side = static_cast<int>(side_of(static_cast<cube::EFaceName>(f)));
        std::string out;
        // Sticker positions in the state start at 1, hence the + 1: on a 3x3x3, side 2 and k = 4
        // read index 2 * 9 + 4 + 1 = 23.
        for (int k : FaceOnScreen(order, f))
            out += hidden->state[static_cast<std::size_t>(side * s + k + 1)];
        return out;
    }
};

namespace {

double uniform(std::mt19937& rng, double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
}

// Draws the face being shown, held up to the lens by a hand that is never quite still.
class DemoFrameReader final : public platform::FrameReader {
  public:
    DemoFrameReader(std::shared_ptr<const DemoCamera::Shared> shared, cv::Size size, double fps,
                    std::uint32_t seed)
        : shared_(std::move(shared)), size_(size), fps_(fps), rng_(seed) {}

    platform::CameraError open() override { return platform::CameraError::None; }
    double frames_per_second() const override { return fps_; }
    std::string describe() const override {
        const std::string n = std::to_string(shared_->order);
        return "demo camera (" + n + "x" + n + "x" + n + ", scramble \"" + shared_->scramble +
               "\")";
    }

    std::optional<cv::Mat> read() override {
        vision::synth::FaceScene scene;
        scene.size = size_;
        // Each frame draws its pose afresh around the middle, not from the previous frame, so the
        // wobble cannot drift away over time.
        scene.pose.tilt_x = uniform(rng_, -6, 6);
        scene.pose.tilt_y = uniform(rng_, -6, 6);
        scene.pose.roll = uniform(rng_, -4, 4);
        scene.pose.face_size = uniform(rng_, 0.55, 0.62);
        scene.pose.centre_x = 0.5 + uniform(rng_, -0.02, 0.02);
        scene.pose.centre_y = 0.5 + uniform(rng_, -0.02, 0.02);
        // Kept on the bright side: dark blue stickers on black plastic need the light.
        scene.look.brightness = uniform(rng_, 1.05, 1.2);
        scene.look.light_gradient = 0.2;
        scene.look.light_direction = uniform(rng_, 0, 360);
        scene.look.blur_sigma = 0.6;
        scene.look.noise_sigma = 3;
        scene.look.clutter = true;
        scene.look.seed = static_cast<std::uint32_t>(rng_());
        // The face number is loaded once per frame, so a change during drawing shows from the next
        // frame on.
        return vision::synth::render_face(shared_->letters(shared_->face.load()), shared_->order,
                                          scene);
    }

  private:
    std::shared_ptr<const DemoCamera::Shared> shared_;
    cv::Size size_;
    double fps_;
    std::mt19937 rng_;
};

}  // namespace

DemoCamera::DemoCamera(DemoCameraOptions o) : shared_(std::make_shared<Shared>()) {
    if (o.order < 2 || o.order > 4)
        throw std::invalid_argument("demo camera: order must be 2 to 4");
    if (o.width < 16 || o.height < 16 || o.width > 4096 || o.height > 4096)
        throw std::invalid_argument("demo camera: frame size must be 16 to 4096 pixels");
    // One generator serves both the random scramble and, afterwards, the reader's seed, so the
    // order of these draws decides what a given seed produces.
    std::mt19937 rng(o.seed);
    shared_->order = o.order;
    shared_->scramble = o.scramble.empty()
                            ? cube::format_moves(cube::random_scramble(o.order, o.order * 10, rng))
                            : o.scramble;
    shared_->hidden = std::make_unique<cube::RubiksCube>(cube::solved_state(o.order), "URFDLB");
    // A move can be refused while it is parsed or while it is turned, so both stand inside the try
    // and reach the caller as invalid_argument.
    try {
        for (const cube::Move& move : cube::parse_moves(shared_->scramble))
            shared_->hidden->rotate(move);
    } catch (const cube::InvalidMove& e) {
        throw std::invalid_argument(std::string("demo camera: the scramble is not for this cube (") +
                                    e.what() + ")");
    }
    // Zero, negative and NaN rates fall back to 15; a rate of 120 becomes 60.
    const double fps = o.frames_per_second > 0 ? std::min(o.frames_per_second, 60.0) : 15;
    // This comes last because in threaded mode the reader may draw at once and needs the finished
    // cube.
    start_reader(std::make_unique<platform::ReaderCamera>(
        std::make_unique<DemoFrameReader>(shared_, cv::Size(o.width, o.height), fps,
                                          static_cast<std::uint32_t>(rng())),
        o.mode));
}

DemoCamera::~DemoCamera() = default;

void DemoCamera::set_face(int face) {
    shared_->face = std::clamp(face, 0, 5);
}

int DemoCamera::face() const {
    return shared_->face.load();
}

const cube::RubiksCube& DemoCamera::hidden() const {
    return *shared_->hidden;
}

const std::string& DemoCamera::scramble() const {
    return shared_->scramble;
}

std::string DemoCamera::face_letters(int face) const {
    return shared_->letters(face);
}

}  // namespace view
