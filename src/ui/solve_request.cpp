#include "ui/solve_request.h"

#include "app/launcher/four_tables_hook.h"
#include "app/launcher/i_solver.h"
#include "app/launcher/table_preparation.h"
#include "app/text_ids.h"
#include "platform/runtime.h"
#include "ui/panel_loading.h"

namespace ui {
namespace {

constexpr app::TextId kTableWaitText = app::TextId::kPreparingTables;
constexpr const char* kTableWaitEnglish = "Preparing the 4x4x4 tables";

// The note in the system language; in English before start-up or when the table lacks it.
std::string TableWaitText(const app::TextSource* texts) {
    if (texts) {
        try {
            std::string text = texts->Text(kTableWaitText);
            if (!text.empty()) return text;
        } catch (const std::exception&) {
        }
    }
    return kTableWaitEnglish;
}

}  // namespace

std::string TableWaitNote(const app::TextSource* texts, const std::string& phase, int percent) {
    std::string note = TableWaitText(texts);
    if (!phase.empty()) note += ": " + phase;
    return note + " " + std::to_string(percent) + "%";
}

void RequestSolve(const SolveAsker& asker, platform::Node& owner, app::SolveOrigin origin,
                  std::function<void(bool)> action) {
    app::FaceEntry& flow = asker.faces;
    app::ISolver* solver = flow.solver();
    const int mode = solver ? solver->mode() : 0;
    // The tables this solve needs, while they are being prepared in the background.
    app::TablePreparation* wait = mode == 4   ? &flow.tablePreparation()
                                  : mode == 3 ? flow.classicPreparation()
                                              : nullptr;
    if (!wait || !wait->running()) {
        flow.Solve(origin, std::move(action));
        return;
    }
    app::ScreenSwitch* screens = asker.screens;
    const app::TextSource* texts = asker.texts;
    app::FaceEntry* road = &flow;
    asker.runtime.routines().start(
        [screens, texts, road, wait, mode, origin, action = std::move(action)](float) {
            PanelLoading* loading =
                screens ? screens->FindScreen<PanelLoading>(app::ScreenId::Loading) : nullptr;
            if (wait->running()) {
                if (loading && mode == 4) {
                    const app::FourTablesProgress progress = app::FourByFourTablesProgress();
                    loading->SetWaitNote(TableWaitNote(texts, progress.phase, progress.percent));
                }
                return platform::Step::Continue;
            }
            if (loading) loading->SetWaitNote("");
            road->Solve(origin, action);
            return platform::Step::Done;
        },
        owner.ref());
}

}  // namespace ui
