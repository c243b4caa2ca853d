#pragma once
// A cube view in a headless runtime on a fixed clock, with helpers that colour it from the
// sticker model and read it back from where its stickers are in the world.
#include <memory>
#include <string>
#include <vector>

#include "cube/face_record.h"
#include "cube/rubiks_cube.h"
#include "platform/node.h"
#include "platform/runtime.h"
#include "view/cube_view.h"
#include "view/rotate_layers.h"

namespace viewtest {

// The faces of a model in the app's face order (Up, Right, Down, Back, Left, Front).
std::vector<cube::Cubface> faces_of(const cube::RubiksCube& model);

class ViewRig {
  public:
    explicit ViewRig(int n);
    ~ViewRig();

    platform::Runtime& runtime() { return *runtime_; }
    platform::Node& view() { return *view_.get(); }
    bool alive() const { return static_cast<bool>(view_); }
    view::RotateLayers& engine();
    view::CubeView& solver();
    int n() const { return n_; }

    // Paints all six faces of the model on the view.
    void Paint(const cube::RubiksCube& model);
    // Queues the moves and runs frames until every turn and its end callback are done.
    // Returns the frames it took (fails the test after a generous limit).
    int Play(const std::vector<std::string>& moves);
    int RunUntilIdle();
    // The colour letters the view shows, in the model's sticker order (sides U, L, F, R, B,
    // D, row by row), read from each sticker's world position and outward direction; '?'
    // where no sticker shows, '*' where two do.
    std::string Read();

  private:
    int n_;
    std::unique_ptr<platform::Runtime> runtime_;
    platform::NodeRef view_;
};

}  // namespace viewtest
