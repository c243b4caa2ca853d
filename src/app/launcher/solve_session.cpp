#include "app/launcher/solve_session.h"

#include "app/launcher/i_solver.h"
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

ISolver* SolveSession::solver() const {
    platform::Node* view = SolverView();
    return view ? view->get_component<ISolver>() : nullptr;
}

std::vector<vision::resolve::StickerChange> SolveSession::TakeResolveNotice() {
    std::vector<vision::resolve::StickerChange> changes = std::move(notice_);
    notice_.clear();
    return changes;
}

}  // namespace app
