#include "ui/solve_request.h"

#include "app/launcher/four_tables_hook.h"
#include "app/launcher/game_launcher.h"
#include "app/launcher/i_solver.h"
#include "ui/panel_loading.h"

namespace ui {
namespace {

PanelLoading* Loading(app::GameLauncher& launcher) {
    auto it = launcher.panels.find("PanelLoading");
    platform::Node* node = it == launcher.panels.end() ? nullptr : it->second.get();
    return node ? node->get_component<PanelLoading>() : nullptr;
}

constexpr int kTableWaitText = 10109;
constexpr const char* kTableWaitEnglish = "Preparing the 4x4x4 tables";

// The note in the system language; in English before start-up or when the table lacks it.
std::string TableWaitText() {
    const app::GameLauncher* launcher = app::GameLauncher::Peek();
    if (launcher && launcher->cfgTb) {
        try {
            return launcher->LanguageText(kTableWaitText);
        } catch (const std::exception&) {
        }
    }
    return kTableWaitEnglish;
}

}  // namespace

std::string TableWaitNote(const std::string& phase, int percent) {
    std::string note = TableWaitText();
    if (!phase.empty()) note += ": " + phase;
    return note + " " + std::to_string(percent) + "%";
}

void RequestSolve(const std::string& panelName, std::function<void(bool)> action) {
    app::GameLauncher& launcher = app::GameLauncher::Instance();
    app::ISolver* solver = launcher.solver();
    if (!solver || solver->mode() != 4 || !launcher.tablePreparation().running()) {
        launcher.Solve(panelName, std::move(action));
        return;
    }
    app::GameLauncher* owner = &launcher;
    launcher.StartRoutine([owner, panelName, action = std::move(action)](float) {
        PanelLoading* loading = Loading(*owner);
        if (owner->tablePreparation().running()) {
            const app::FourTablesProgress progress = app::FourByFourTablesProgress();
            if (loading) loading->SetWaitNote(TableWaitNote(progress.phase, progress.percent));
            return platform::Step::Continue;
        }
        if (loading) loading->SetWaitNote("");
        owner->Solve(panelName, action);
        return platform::Step::Done;
    });
}

}  // namespace ui
