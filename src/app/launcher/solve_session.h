#pragma once
// The solve as the playback screens read it: the moves, the cube's states along them, the
// cube view that plays them, and the stickers colour resolution changed. Read-only over the
// solve road; only the notice of changed stickers is taken once.
#include <functional>
#include <string>
#include <vector>

#include "platform/node.h"
#include "vision/resolve/cube_resolver.h"

namespace app {

class ICubeView;
class SolveRoad;

class SolveSession {
  public:
    // `view` gives the cube view node (null while there is none).
    SolveSession(const SolveRoad& road, std::function<platform::Node*()> view)
        : road_(road), view_(std::move(view)) {}

    // The moves of the solution.
    const std::vector<std::string>& Moves() const;
    // The cube before the first move and after every move.
    const std::vector<std::string>& States() const;
    // The solution is a shortest one (the optimal search found it).
    bool Optimal() const;
    platform::Node* CubeViewNode() const { return view_ ? view_() : nullptr; }
    // The cube view's colouring component, or null.
    ICubeView* cubeView() const;

    // Stickers the latest solve changed, until the playback screen takes them.
    void SetResolveNotice(std::vector<vision::resolve::StickerChange> changes) {
        notice_ = std::move(changes);
    }
    std::vector<vision::resolve::StickerChange> TakeResolveNotice();

  private:
    const SolveRoad& road_;
    std::function<platform::Node*()> view_;
    std::vector<vision::resolve::StickerChange> notice_;
};

}  // namespace app
