// The colour letters on the 3D cube view: one letter per sticker facing the camera, at the
// sticker's projected centre in the headless draw list, following layer turns, and the aid
// palette on the sticker meshes.
#include "ui/cube_letters.h"

#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "cube/rubiks_cube.h"
#include "platform/draw_list.h"
#include "platform/mesh.h"
#include "platform/rect_transform.h"
#include "platform/runtime.h"
#include "platform/scene_camera.h"
#include "platform/widgets.h"
#include "ui/colour_letters.h"
#include "ui/sticker_highlight.h"
#include "ui_fixture.h"
#include "view/cube_geometry.h"
#include "view/cube_template.h"
#include "view/cube_view.h"
#include "view/materials.h"
#include "view/rotate_layers.h"
#include "view/sticker_tile.h"

namespace {

constexpr glm::ivec2 kScreen{540, 960};
// How near a letter is drawn to the centre of its sticker's place on the cube's surface, canvas
// units: the tile floats a little above the face; neighbouring stickers are 60 units and more
// apart.
constexpr float kNear = 8;

// A single-glyph text of the draw list: its letter and centre in canvas units.
struct DrawnLetter {
    char letter;
    glm::vec2 centre;
};

std::vector<DrawnLetter> DrawnLetters(const platform::DrawList& list) {
    std::vector<DrawnLetter> out;
    for (const platform::DrawCommand& c : list.commands)
        if (const auto* text = std::get_if<platform::TextCommand>(&c);
            text && text->glyphs.size() == 1) {
            const platform::GlyphQuad& g = text->glyphs[0];
            // The fixed metrics draw every glyph half its size wide, from the baseline up to
            // a glyph centred on its rectangle has its baseline 0.325 of its size below the middle.
            const float size = static_cast<float>(g.pixels) / list.canvas_scale;
            out.push_back({static_cast<char>(g.codepoint),
                           g.origin + glm::vec2(size * 0.25f, size * 0.325f)});
        }
    return out;
}

// A cube view painted solved, a camera, and the overlay on a canvas of its own, in a headless
// runtime that records its draw lists.
class LetterRig {
  public:
    explicit LetterRig(int n) : n_(n) {
        platform::RuntimeOptions options;
        options.clock = std::make_unique<platform::FixedClock>();
        options.settings_file = std::filesystem::temp_directory_path() /
                                ("cubewise_cube_letters_" + std::to_string(::getpid()) + ".json");
        auto backend = std::make_unique<platform::NullBackend>(true);
        backend_ = backend.get();
        options.backend = std::move(backend);
        runtime_ = std::make_unique<platform::Runtime>(std::move(options));
        runtime_->input().set_screen_size(kScreen.x, kScreen.y);
        platform::Node& root = runtime_->scene().root();
        view_ = &root.add_child(view::MakeCubeView(
            n, {&runtime_->scene(), &runtime_->input(), &runtime_->routines(), {}}));
        cube::RubiksCube model(cube::solved_state(n), "URFDLB");
        for (const cube::Cubface& face : uitest::FacesOf(model))
            view_->get_component<view::CubeView>()->DoColor(face);
        engine().DoStart(0.5f);
        engine().solveSpeed = [] { return 1.0f; };
        cameraNode_ = &root.create_child("Camera");
        camera_ = &cameraNode_->add_component<platform::SceneCamera>();
        camera_->field_of_view = 50;
        platform::Node& canvas = root.create_child("Letters");
        canvas.add_component<platform::Canvas>();
        overlay_ = &canvas.add_component<ui::CubeLetters>();
        overlay_->cube = view_->ref();
        overlay_->on = true;
        runtime_->add_late_pass(
            [](platform::Runtime& rt, float) { ui::PlaceCubeLetters(rt, std::nullopt); });
    }
    ~LetterRig() { std::filesystem::remove(runtime_->settings().file()); }

    // The camera ten units in front of the view's root, looking at it along +z.
    void LookStraight() {
        view_->set_local_rotation(glm::quat(1, 0, 0, 0));
        cameraNode_->set_local_position({0, 0, -10});
        cameraNode_->set_local_rotation(glm::quat(1, 0, 0, 0));
    }
    // Straight at R from 60 degrees above it.
    void LookSteeplyAtR() {
        view_->set_local_rotation(glm::quat(1, 0, 0, 0));
        cameraNode_->set_local_position({0, 8.66f, -5});
        cameraNode_->set_local_euler({60, 0, 0});
    }
    // The view turned so that the camera, above it, looks at the corner of U, F and R.
    void LookAtCorner() {
        view_->set_local_euler({0, -45, 0});
        cameraNode_->set_local_position({0, 4.0f, -10});
        cameraNode_->set_local_euler({21, 0, 0});
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime_->step();
    }
    const platform::DrawList& Drawn() const { return backend_->last_draw_list(); }

    // Where a point of the view's root frame is drawn, canvas units.
    glm::vec2 Projected(const glm::vec3& world) const {
        const glm::vec3 p = camera_->world_to_screen_point(world, kScreen);
        return platform::screen_to_canvas(glm::vec2(p), kScreen);
    }
    // The world centre of the sticker at a place of the model (side, row, column).
    glm::vec3 PlaceCentre(view::Side side, int row, int col) const {
        const float spacing = view::kCubeViewSize / static_cast<float>(n_);
        return view_->transform_point(view::sticker_place(n_, side, row, col).centre * spacing);
    }

    view::RotateLayers& engine() { return *view_->get_component<view::RotateLayers>(); }
    platform::Node& view() { return *view_; }
    ui::CubeLetters& overlay() { return *overlay_; }
    platform::Runtime& runtime() { return *runtime_; }

  private:
    int n_;
    std::unique_ptr<platform::Runtime> runtime_;
    platform::NullBackend* backend_ = nullptr;
    platform::Node* view_ = nullptr;
    platform::Node* cameraNode_ = nullptr;
    platform::SceneCamera* camera_ = nullptr;
    ui::CubeLetters* overlay_ = nullptr;
};

// The drawn letter nearest a canvas point, and its distance.
std::pair<DrawnLetter, float> Nearest(const std::vector<DrawnLetter>& letters, glm::vec2 at) {
    DrawnLetter best{'?', {}};
    float d = 1e9f;
    for (const DrawnLetter& l : letters)
        if (glm::length(l.centre - at) < d) d = glm::length(l.centre - at), best = l;
    return {best, d};
}

std::map<char, int> MeshColourCounts(const platform::DrawList& list) {
    std::map<char, int> counts;
    for (const platform::DrawCommand& c : list.commands)
        if (const auto* pass = std::get_if<platform::MeshPass>(&c))
            for (const platform::MeshDraw& m : pass->meshes)
                for (char face : std::string("URFDLB")) {
                    glm::vec4 shade;
                    ui::ColourLetterShade(face, shade);
                    if (glm::length(m.color - shade) < 1e-4f) ++counts[face];
                }
    return counts;
}

// Seen straight on, one side shows all its stickers and no other; seen from above a corner,
// three sides do. Every letter sits over its sticker's centre and names the side's colour.
TEST(CubeLetters, OneLetterPerStickerFacingTheCamera) {
    struct Case {
        int n;
        bool corner;
        std::vector<view::Side> sides;  // the sides the camera sees
    };
    const Case cases[] = {
        {2, false, {view::Side::R}},
        {3, false, {view::Side::R}},
        {4, false, {view::Side::R}},
        {3, true, {view::Side::U, view::Side::F, view::Side::R}},
        {4, true, {view::Side::U, view::Side::F, view::Side::R}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("n=" + std::to_string(c.n) + (c.corner ? " corner" : " straight"));
        LetterRig rig(c.n);
        c.corner ? rig.LookAtCorner() : rig.LookStraight();
        rig.Step();
        const std::vector<DrawnLetter> drawn = DrawnLetters(rig.Drawn());
        ASSERT_EQ(drawn.size(), c.sides.size() * static_cast<std::size_t>(c.n * c.n));
        EXPECT_EQ(rig.overlay().shown().size(), drawn.size());
        for (view::Side side : c.sides)
            for (int r = 0; r < c.n; ++r)
                for (int col = 0; col < c.n; ++col) {
                    const auto [letter, distance] =
                        Nearest(drawn, rig.Projected(rig.PlaceCentre(side, r, col)));
                    EXPECT_LT(distance, kNear) << view::side_letter(side) << r << col;
                    EXPECT_EQ(std::string(1, letter.letter),
                              ui::ColourLetterText(view::side_letter(side)));
                }
        // Every sticker, seen or not, is drawn in the aid palette.
        for (auto [face, count] : MeshColourCounts(rig.Drawn()))
            EXPECT_EQ(count, c.n * c.n) << face;
        EXPECT_EQ(MeshColourCounts(rig.Drawn()).size(), 6u);
    }
}

TEST(CubeLetters, OffLeavesNoLetterAndTheOwnColours) {
    LetterRig rig(3);
    rig.LookAtCorner();
    rig.Step();
    ASSERT_FALSE(DrawnLetters(rig.Drawn()).empty());
    rig.overlay().on = false;
    rig.Step();
    EXPECT_TRUE(DrawnLetters(rig.Drawn()).empty());
    EXPECT_TRUE(MeshColourCounts(rig.Drawn()).empty());
    const auto& materials = view::StickerMaterials::Default();
    int own = 0;
    for (const platform::DrawCommand& c : rig.Drawn().commands)
        if (const auto* pass = std::get_if<platform::MeshPass>(&c))
            for (const platform::MeshDraw& m : pass->meshes)
                for (const auto* mat :
                     {&materials.matWhite, &materials.matRed, &materials.matGreen,
                      &materials.matYellow, &materials.matOrange, &materials.matBlue})
                    own += m.color == (*mat)->color;
    EXPECT_EQ(own, 54);
    // On again: the letters come back.
    rig.overlay().on = true;
    rig.Step();
    EXPECT_EQ(DrawnLetters(rig.Drawn()).size(), 27u);
}

// Mid-turn the turning layer's letters ride on their stickers while the others stay; after
// the turn every place shows the letter of the colour the model puts there.
TEST(CubeLetters, LettersFollowALayerTurn) {
    LetterRig rig(3);
    rig.LookAtCorner();
    rig.Step();
    std::map<const platform::Node*, glm::vec2> before;
    for (const auto& s : rig.overlay().shown()) before[s.sticker] = s.centre;

    rig.engine().queue.push_back("U");
    int frames = 0;
    while (frames++ < 200 && !rig.engine().isRotating) rig.Step();
    rig.Step(8);  // part way round
    ASSERT_TRUE(rig.engine().isRotating);
    const std::vector<DrawnLetter> drawn = DrawnLetters(rig.Drawn());
    int moved = 0, stayed = 0;
    for (const auto& s : rig.overlay().shown()) {
        // Drawn where the sticker is drawn this frame, not where it was.
        EXPECT_LT(Nearest(drawn, rig.Projected(s.sticker->world_position())).second, kNear);
        auto it = before.find(s.sticker);
        if (it == before.end()) continue;
        glm::length(it->second - s.centre) > 5.0f ? ++moved : ++stayed;
    }
    EXPECT_GE(moved, 9);    // the U side and the top rows of F and R
    EXPECT_GE(stayed, 12);  // the lower rows of F and R

    while (frames++ < 400 && (rig.engine().isRotating || !rig.engine().queue.empty())) rig.Step();
    rig.Step();
    cube::RubiksCube model(cube::solved_state(3), "URFDLB");
    model.rotate("U");
    const std::vector<DrawnLetter> after = DrawnLetters(rig.Drawn());
    ASSERT_EQ(after.size(), 27u);
    const view::Side sides[] = {view::Side::U, view::Side::F, view::Side::R};
    for (view::Side side : sides)
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col) {
                const char face = model.state[static_cast<std::size_t>(
                    1 + static_cast<int>(side) * 9 + r * 3 + col)];
                const auto [letter, distance] =
                    Nearest(after, rig.Projected(rig.PlaceCentre(side, r, col)));
                EXPECT_LT(distance, kNear);
                EXPECT_EQ(std::string(1, letter.letter), ui::ColourLetterText(face))
                    << view::side_letter(side) << r << col;
            }
}

// A sticker the error screen marks keeps its letter, and pulses from its aid colour towards
// white instead of from its own colour.
TEST(CubeLetters, AMarkedStickerKeepsItsLetterAndPulsesInTheAidPalette) {
    LetterRig rig(3);
    rig.LookAtCorner();
    const view::CubletDict& stickers = rig.view().get_component<view::CubeView>()->cubletDict;
    ui::StickerHighlight highlight;
    const cube::EFaceName front = cube::EFaceName::Front;
    highlight.Start(stickers, {{front, 4, "", ""}}, rig.runtime().routines(), rig.view().ref());
    rig.Step(7);
    platform::Node* marked = stickers.at(front)[4].get();
    ASSERT_EQ(highlight.Marked(), std::vector<platform::Node*>{marked});
    const auto* glow = marked->get_component<ui::StickerGlow>();
    ASSERT_TRUE(glow && glow->own);
    EXPECT_GT(glow->glow, 0.2f);
    glm::vec4 green;
    ui::ColourLetterShade('F', green);
    const auto* renderer = marked->get_component<platform::MeshRenderer>();
    ASSERT_TRUE(renderer->color_override);
    EXPECT_LT(glm::length(*renderer->color_override - glm::mix(green, glm::vec4(1), glow->glow)),
              1e-5f);
    int letters = 0;
    for (const auto& s : rig.overlay().shown())
        if (s.sticker == marked) letters += s.letter == "G";
    EXPECT_EQ(letters, 1);
    // Unmarked, it is green in the aid palette again.
    highlight.Stop();
    rig.Step();
    EXPECT_EQ(renderer->color_override, green);
}

// Seen steeply from above R, a U turn half done swings the top layer's corners out over the
// middle row of R: its centre sticker still faces the camera but is covered, so no letter.
TEST(CubeLetters, AStickerCoveredByATurningLayerCarriesNoLetter) {
    LetterRig rig(3);
    rig.LookSteeplyAtR();
    rig.Step();
    const glm::vec3 middleOfR = rig.PlaceCentre(view::Side::R, 1, 1);
    auto lettered = [&] {
        return Nearest(DrawnLetters(rig.Drawn()), rig.Projected(middleOfR)).second < kNear;
    };
    ASSERT_TRUE(lettered());
    rig.engine().queue.push_back("U");
    platform::Node& pivot = *rig.engine().uLayer.get();
    const glm::quat start = pivot.local_rotation();
    float turned = 0;
    for (int frame = 0; frame < 400 && turned < 40; ++frame) {
        rig.Step();
        turned = glm::degrees(glm::angle(glm::inverse(start) * pivot.local_rotation()));
    }
    ASSERT_GE(turned, 40.0f);
    ASSERT_LE(turned, 50.0f);
    EXPECT_FALSE(lettered());
    while (rig.engine().isRotating || !rig.engine().queue.empty()) rig.Step();
    rig.Step();
    EXPECT_TRUE(lettered());
}

}  // namespace
