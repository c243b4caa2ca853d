/*
 * Hands the playback side the solve road's own vectors by reference, so they show whatever the
 * road holds at the time of reading.
 */
#include "app/launcher/solve_session.h"

#include "app/launcher/i_cube_view.h"
#include "app/solve/solve_road.h"

namespace app {

const std::vector<std::string>& SolveSession::Moves() const {
    return road_.cubeSolution;
}

const std::vector<std::string>& SolveSession::States() const {
    return road_.fullSolution;
}

bool SolveSession::Optimal() const {
    return road_.last_optimal();
}

ICubeView* SolveSession::cubeView() const {
    platform::Node* view = CubeViewNode();
    return view ? view->get_component<ICubeView>() : nullptr;
}

std::vector<vision::resolve::StickerChange> SolveSession::TakeResolveNotice() {
    // A moved-from vector has unspecified contents, so the clear is what makes a second take
    // return nothing.
    std::vector<vision::resolve::StickerChange> changes = std::move(notice_);
    notice_.clear();
    return changes;
}

}  // namespace app
