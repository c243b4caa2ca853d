/*
 * Plays a scripted cube lesson outside the scene and renders it to a texture. The constructor
 * works out the scrambled cube's letters once; Restart builds a fresh view from them, and SeekTo
 * moves the clock forward in small steps through Advance, which fires due beats and drives the
 * layer engine and the turn of the whole cube. Draw only reads that state, so a caller seeks first
 * and then draws. `engine_` and `solver_` point into `view_` and are valid only until the next
 * Restart replaces it.
 */
#include "ui/tutorial_cube.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

#include "cube/face_record.h"
#include "cube/notation.h"
#include "cube/rubiks_cube.h"
#include "platform/frame_time.h"
#include "platform/rotation.h"
#include "platform/scene_camera.h"
#include "ui/colour_letters.h"
#include "ui/tutorial_raster.h"
#include "view/cube_template.h"
#include "view/cube_view.h"
#include "view/materials.h"
#include "view/rotate_layers.h"

namespace ui {
namespace {

constexpr float kStep = 1.0f / 60;      // the longest step the clock advances at once
constexpr float kViewDistance = 11.5f;  // from the camera to the cube's middle
constexpr float kFieldOfView = 30;      // degrees, vertical
const glm::vec4 kBackground{0.09f, 0.1f, 0.11f, 1};
// The colour-blind letters: drawn on stickers that face the viewer at least this squarely,
// as tall as this share of a sticker's half width; the font's height at scale 1, pixels.
constexpr float kLetterFacing = 0.4f;
constexpr double kLetterShare = 0.9;
constexpr double kHersheyHeight = 22;

}  // namespace

TutorialCube::TutorialCube(TutorialScript script)
    : script_(std::move(script)), picture_(std::make_shared<platform::Texture>()) {
    script_.order = std::clamp(script_.order, 2, 4);
    // The length must be finite and above zero, because SeekTo divides by it.
    script_.length = std::isfinite(script_.length) && script_.length > 0 ? script_.length : 1;
    cube::RubiksCube model(cube::solved_state(script_.order), "URFDLB");
    for (const std::string& m : script_.scramble) model.rotate(m);
    const int nn = script_.order * script_.order;
    // Up Right Down Back Left Front in the model's side order U L F R B D.
    const int side[] = {0, 3, 5, 4, 1, 2};
    for (int f = 0; f < 6; ++f) {
        // The state holds one character before the first sticker, hence the 1. For order 3 the
        // Right face (f = 1, side 3) is read from 1 + 3 * 9 = 28 to 36.
        std::vector<std::string> face;
        for (int i = 0; i < nn; ++i)
            face.push_back(model.state.substr(static_cast<std::size_t>(1 + side[f] * nn + i), 1));
        letters_.push_back(std::move(face));
    }
    camera_ = std::make_unique<platform::Node>("TutorialCamera");
    auto& lens = camera_->add_component<platform::SceneCamera>();
    lens.field_of_view = kFieldOfView;
    // Comes last, since painting the new view needs `letters_` filled.
    Restart();
}

TutorialCube::~TutorialCube() {
    // Ends the routines while the view they work on still exists.
    routines_.stop_all();
}

void TutorialCube::Restart() {
    // Routines of the old view must end before that view is replaced in the next line.
    routines_.stop_all();
    view_ = view::MakeCubeView(script_.order);
    view_->set_local_position({0, 0, std::max(script_.viewDistance, 5.0f)});
    view_->set_local_rotation(script_.start);
    engine_ = view_->get_component<view::RotateLayers>();
    solver_ = view_->get_component<view::CubeView>();
    engine_->scheduler = &routines_;
    engine_->solveSpeed = [] { return 1.0f; };
    engine_->rotateTime = script_.turnTime;
    // Sized before the loop, as PaintFace writes into it.
    paintedCount_.assign(6, 0);
    for (int f = 0; f < 6; ++f) PaintFace(f, script_.blank ? 0 : script_.order * script_.order);
    time_ = 0;
    nextBeat_ = 0;
    move_.clear();
    painted_.clear();
    turnElapsed_ = -1;
    // The count goes on rising over a restart and is never reset, so a caller comparing it with an
    // older value notices the new start.
    ++changes_;
}

// Sends the whole face each time: the first `upTo` stickers with their letters, the others with an
// empty one. With `upTo` 4 on a 3 x 3 face, stickers 0 to 3 are coloured and 4 to 8 are not; 0
// clears the face.
void TutorialCube::PaintFace(int face, int upTo) {
    cube::Cubface record;
    record.faceName = static_cast<cube::EFaceName>(face);
    const std::vector<std::string>& letters = letters_[static_cast<std::size_t>(face)];
    for (std::size_t i = 0; i < letters.size(); ++i)
        record.cubies.emplace_back(
            0, 0, 0, 0, static_cast<int>(i) < upTo ? letters[i] : std::string(), 0, 0, false);
    paintedCount_[static_cast<std::size_t>(face)] = upTo;
    solver_->DoColor(record);
}

void TutorialCube::Fire(const TutorialBeat& beat) {
    const int nn = script_.order * script_.order;
    const bool knownFace = beat.face >= 0 && beat.face < 6;
    switch (beat.kind) {
        case TutorialBeat::Kind::Move:
            // The move is only queued here; the engine takes it up when Advance updates it.
            engine_->queue.push_back(beat.move);
            move_ = beat.move;
            break;
        case TutorialBeat::Kind::ShowFace:
            // Starting from the present rotation lets a beat that arrives during a turn carry on
            // without a jump.
            turnFrom_ = view_->local_rotation();
            turnTo_ = FaceTowardViewer(beat.face);
            turnElapsed_ = 0;
            break;
        case TutorialBeat::Kind::Paint:
            if (!knownFace) break;
            // A sticker number outside the face means the whole face at once, with its last letter
            // as the one painted.
            if (beat.sticker < 0 || beat.sticker >= nn) {
                PaintFace(beat.face, nn);
                painted_ = letters_[static_cast<std::size_t>(beat.face)].back();
            } else {
                // The count never falls: with 6 stickers painted, a beat for sticker 2 leaves all
                // 6 in place.
                PaintFace(beat.face, std::max(paintedCount_[static_cast<std::size_t>(beat.face)],
                                              beat.sticker + 1));
                painted_ = letters_[static_cast<std::size_t>(beat.face)]
                                   [static_cast<std::size_t>(beat.sticker)];
            }
            break;
    }
}

void TutorialCube::Advance(float delta) {
    time_ += delta;
    // Read before the beats and the update, so that the step which completes a turn still counts
    // as a change.
    const bool wasMoving = engine_->isRotating || !engine_->queue.empty() || turnElapsed_ >= 0;
    // The loop stops at the first beat that is not due, so the script must list its beats in order
    // of time. Several due in one step all fire, in that order.
    while (nextBeat_ < script_.beats.size() && script_.beats[nextBeat_].at <= time_) {
        Fire(script_.beats[nextBeat_++]);
        ++changes_;
    }
    if (wasMoving) ++changes_;
    platform::FrameTime frame;
    frame.delta = delta;
    // The view is outside the scene, so its engine and scheduler are stepped by hand here. Both
    // come after the beats, which lets a move queued in this step reach the engine at once.
    engine_->update(frame);
    routines_.resume(delta);
    if (turnElapsed_ >= 0) {
        turnElapsed_ += delta;
        // A turn time of zero or less gives 1, so the cube takes its new rotation in a single
        // step.
        const float f = script_.turnTime > 0 ? std::min(turnElapsed_ / script_.turnTime, 1.0f) : 1;
        view_->set_local_rotation(platform::slerp_shorter(turnFrom_, turnTo_, f));
        if (f >= 1) turnElapsed_ = -1;
    }
}

// With a length of 10, a time of 23 becomes 3 and -2 becomes 8; a time that is not finite is
// ignored.
void TutorialCube::SeekTo(float time) {
    if (!std::isfinite(time)) return;
    float t = std::fmod(time, script_.length);
    if (t < 0) t += script_.length;
    // The cube can't be played backwards, so an earlier time is reached by replaying from the
    // start. The steps are at most 1/60 second, the last one cut short to land on `t`; going from
    // 1 to 2 seconds takes about 60 of them.
    if (t < time_) Restart();
    while (time_ < t) Advance(std::min(kStep, t - time_));
}

bool TutorialCube::Finished() const {
    return nextBeat_ == script_.beats.size() && !engine_->isRotating && engine_->queue.empty() &&
           turnElapsed_ < 0;
}

void TutorialCube::Draw(glm::ivec2 pixels, bool letters) {
    // The clamped size serves both the raster and VisibleStickers, so the letters land on the
    // stickers as drawn.
    pixels = glm::clamp(pixels, glm::ivec2(1), glm::ivec2(1024));
    RasterOptions options;
    options.background = kBackground;
    if (letters) {
        // The aid's palette, whose colours stay apart for colour-weak eyes.
        options.shade = [](const platform::Material& m) {
            const std::string_view letter = view::StickerMaterials::Default().LetterOf(&m);
            glm::vec4 shade = m.color;
            if (!letter.empty()) ColourLetterShade(letter[0], shade);
            return shade;
        };
    }
    RasterMeshes(*view_, *camera_, pixels, options, picture_->rgba);
    if (letters) {
        // The colour-blind letters on the stickers facing the viewer. Stickers seen steeply
        // from the side would carry squeezed letters over their neighbours; the viewer reads
        // those on the faces turned towards it. All letters take one size, from the middle
        // sticker size.
        std::vector<StickerSpot> spots;
        for (StickerSpot& spot : VisibleStickers(pixels))
            if (!spot.letter.empty() && spot.facing >= kLetterFacing) spots.push_back(spot);
        std::vector<float> radii;
        for (const StickerSpot& spot : spots) radii.push_back(spot.radius);
        // Finds the middle radius without a full sort; for 4 radii that is index 2, the third
        // smallest. With no spots the range is empty and the call does nothing.
        std::nth_element(radii.begin(), radii.begin() + static_cast<long>(radii.size() / 2),
                         radii.end());
        const float radius = radii.empty() ? 0 : radii[radii.size() / 2];
        // A radius of 22 gives a scale of 22 * 0.9 / 22 = 0.9 and a stroke of 22 / 8, rounded to 3
        // pixels; the stroke never drops below 1.
        const double scale = radius * kLetterShare / kHersheyHeight;
        const int thickness = std::max(1, static_cast<int>(std::lround(radius / 8)));
        for (const StickerSpot& spot : spots) {
            const std::string text = ColourLetterText(spot.letter[0]);
            int base = 0;
            const cv::Size size =
                cv::getTextSize(text, cv::FONT_HERSHEY_SIMPLEX, scale, thickness, &base);
            const glm::vec4 ink = ColourLetterInk(spot.letter[0]);
            // Rows are stored bottom first: the text's origin is its lower left corner.
            const cv::Point at(static_cast<int>(spot.at.x) - size.width / 2,
                               static_cast<int>(spot.at.y) - size.height / 2);
            // The final `true` tells OpenCV that the image's origin is at the bottom left; without
            // it the letters would come out upside down.
            cv::putText(picture_->rgba, text, at, cv::FONT_HERSHEY_SIMPLEX, scale,
                        cv::Scalar(ink.r * 255, ink.g * 255, ink.b * 255, 255), thickness,
                        cv::LINE_AA, true);
        }
    }
    // Raised once the cube and its letters are both in the picture.
    ++picture_->version;
}

// Chooses stickers by facing alone, without a depth test, and projects each one with the same
// camera Draw renders with.
std::vector<StickerSpot> TutorialCube::VisibleStickers(glm::ivec2 pixels) const {
    std::vector<StickerSpot> spots;
    const auto* lens = camera_->get_component<platform::SceneCamera>();
    const glm::vec3 eye = camera_->world_position();
    const auto& materials = view::StickerMaterials::Default();
    for (const auto& [face, stickers] : solver_->cubletDict)
        for (const platform::NodeRef& ref : stickers) {
            const platform::Node* sticker = ref.get();
            if (!sticker) continue;
            // A tile faces -z in its own frame.
            const glm::vec3 normal = sticker->world_rotation() * glm::vec3(0, 0, -1);
            const glm::vec3 at = sticker->world_position();
            // The eye must lie in front of the sticker's plane; edge on, the product is 0 and the
            // sticker is left out.
            if (glm::dot(normal, eye - at) <= 0) continue;
            const glm::vec3 s = lens->world_to_screen_point(at, pixels);
            // Half a tile from the middle along the tile's own axes, the longer one as drawn.
            auto reach = [&](glm::vec4 local) {
                const glm::vec3 e =
                    lens->world_to_screen_point(glm::vec3(sticker->world_matrix() * local), pixels);
                return glm::distance(glm::vec2(s), glm::vec2(e));
            };
            // A tile turned away looks shorter along one axis, so the longer of the two reaches
            // stays closer to its true size.
            const float radius = std::max(reach({0.43f, 0, 0, 1}), reach({0, 0.43f, 0, 1}));
            const auto* renderer = sticker->get_component<platform::MeshRenderer>();
            StickerSpot spot;
            spot.at = {s.x, s.y};
            spot.radius = radius;
            // This is the cosine of the viewing angle: 0.5 at 60 degrees, and the 0.4 that Draw
            // asks for at about 66.
            spot.facing = glm::dot(normal, glm::normalize(eye - at));
            // Without a renderer the letter stays empty, and Draw passes over such spots.
            if (renderer) spot.letter = std::string(materials.LetterOf(renderer->material.get()));
            spots.push_back(std::move(spot));
        }
    return spots;
}

}  // namespace ui
