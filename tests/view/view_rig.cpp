/*
 * Colours a cube view from a sticker model, runs queued turns frame by frame, and turns the scene
 * back into a string of letters. Paint and Read take separate routes: painting goes through the
 * view's face records, while reading uses only node transforms and materials, so a sticker that
 * ends up in the wrong place shows in the result. Turns advance only while RunUntilIdle steps the
 * runtime, so Read belongs after Play has returned.
 */
#include "view_rig.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/mesh.h"
#include "view/cube_geometry.h"
#include "view/cube_template.h"
#include "view/materials.h"
#include "view/sticker_tile.h"

namespace viewtest {

std::vector<cube::Cubface> faces_of(const cube::RubiksCube& model) {
    const int s = model.squares_per_side;
    // Offsets of the app's faces in the model's side order U, L, F, R, B, D.
    const int side_of_face[6] = {0, 3, 5, 4, 1, 2};
    std::vector<cube::Cubface> faces;
    for (int f = 0; f < 6; ++f) {
        cube::Cubface face;
        face.faceName = static_cast<cube::EFaceName>(f);
        // The + 1 skips the state string's first character. On a 3x3, s is 9, so Right (f = 1,
        // side 3) takes characters 28 to 36.
        for (int i = 0; i < s; ++i)
            face.cubies.emplace_back(
                0, 0, 0, 0,
                model.state.substr(static_cast<std::size_t>(side_of_face[f] * s + i + 1), 1), 0, 0,
                false);
        faces.push_back(std::move(face));
    }
    return faces;
}

ViewRig::ViewRig(int n) : n_(n) {
    platform::RuntimeOptions options;
    options.clock = std::make_unique<platform::FixedClock>();
    // The process id keeps test processes that run at the same time from sharing a settings file.
    options.settings_file = std::filesystem::temp_directory_path() /
                            ("cubewise_view_rig_" + std::to_string(::getpid()) + ".json");
    runtime_ = std::make_unique<platform::Runtime>(std::move(options));
    // Registration comes first because the instantiate call below asks for the template by name.
    view::RegisterCubeTemplates(*runtime_);
    view_ =
        runtime_->scene().instantiate(view::CubeTemplateName(n), runtime_->scene().root()).ref();
    // An identity root makes no difference to the checks, which read in the root's frame;
    // a turned one shows that nothing relies on the world axes.
    view_->set_local_euler({0, -70, 90});
    view_->set_local_position({0.5f, -1, 2});
}

ViewRig::~ViewRig() {
    // Members are destroyed after this body, so the runtime can still give the path here. A file
    // that was never written is no error for remove.
    std::filesystem::remove(runtime_->settings().file());
}

view::RotateLayers& ViewRig::engine() {
    return *view_->get_component<view::RotateLayers>();
}

view::CubeView& ViewRig::solver() {
    return *view_->get_component<view::CubeView>();
}

void ViewRig::Paint(const cube::RubiksCube& model) {
    for (const cube::Cubface& face : faces_of(model)) solver().DoColor(face);
}

int ViewRig::Play(const std::vector<std::string>& moves) {
    for (const std::string& m : moves) engine().queue.push_back(m);
    return RunUntilIdle();
}

int ViewRig::RunUntilIdle() {
    int frames = 0;
    // The body runs before the test, so an idle view still takes one frame and returns 1. Running
    // routines count as activity too, since work can remain after the queue is empty and the
    // rotation has ended.
    do {
        runtime_->step();
        ++frames;
    } while ((engine().isRotating || !engine().queue.empty() ||
              runtime_->routines().running_count() > 0) &&
             frames < 200000);
    EXPECT_LT(frames, 200000) << "the view never came to rest";
    return frames;
}

std::string ViewRig::Read() {
    const int s = n_ * n_;
    std::string out(static_cast<std::size_t>(6 * s), '?');
    const float spacing = view::kCubeViewSize / static_cast<float>(n_);
    const glm::quat root_inv = glm::inverse(view_->world_rotation());
    const auto& materials = view::StickerMaterials::Default();
    for (view::StickerTile* tile : view_->find_components<view::StickerTile>(true)) {
        platform::Node& sticker = tile->node();
        // The tile's normal is given in its parent's frame; the parent's rotation takes it to the
        // world and root_inv into the root's frame.
        const glm::vec3 normal = root_inv * (sticker.parent()->world_rotation() * tile->normal);
        // The sticker's centre on the cubelet's face (the tile itself floats a little above).
        const glm::vec3 on_face =
            view_->inverse_transform_point(sticker.world_position()) / spacing;
        // Drops the part along the normal and puts the point exactly on the face plane, n/2
        // cubelets from the centre: 1.5 on a 3x3.
        const glm::vec3 centre =
            on_face - normal * glm::dot(on_face, normal) + normal * (static_cast<float>(n_) * 0.5f);
        const auto at = view::sticker_at(n_, normal, centre);
        if (!at) continue;
        // Unlike the model's state, this string has no leading character. On a 3x3, side 2, row 1,
        // column 2 gives 18 + 3 + 2 = 23.
        const std::size_t k =
            static_cast<std::size_t>(static_cast<int>(at->side) * s + at->row * n_ + at->col);
        const auto* renderer = sticker.get_component<platform::MeshRenderer>();
        const std::string_view letter = materials.LetterOf(renderer->material.get());
        // A material without a letter reads as 'A'. Any further tile on a taken place gives '*',
        // and a third leaves it so.
        out[k] = out[k] == '?' ? (letter.empty() ? 'A' : letter[0]) : '*';
    }
    return out;
}

}  // namespace viewtest
