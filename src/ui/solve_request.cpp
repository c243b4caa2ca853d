/*
 * Carries out the solve a screen asks for. RequestSolve hands an optimal request to an OptimalRun,
 * which goes from question to table build to search, or straight to the search when the tables are
 * ready. Another solve whose tables are still in preparation is held by a routine until they are
 * done, and the rest goes to face entry at once. In an OptimalRun the slow work sits on a
 * background job, while a per-frame routine reads its progress, updates the note and picks up the
 * result.
 */
#include "ui/solve_request.h"

#include <cstdio>

#include "app/core/composite_format.h"
#include "app/launcher/four_tables_hook.h"
#include "app/launcher/i_cube_view.h"
#include "app/launcher/table_preparation.h"
#include "app/launcher/usage.h"
#include "app/solve/background_job.h"
#include "app/solve/optimal_engine.h"
#include "app/text_ids.h"
#include "base/log.h"
#include "platform/runtime.h"
#include "ui/optimal_note.h"
#include "ui/panel_loading.h"
#include "ui/ui_kit.h"

namespace ui {
namespace {

constexpr app::TextId kTableWaitText = app::TextId::kPreparingTables;
constexpr const char* kTableWaitEnglish = "Preparing the 4x4x4 tables";

// The note in the system language; in English before start-up or when the table lacks it.
std::string TableWaitText(const app::TextSource* texts) {
    // A null source, a lookup that throws and an empty text all end at the English line, so the
    // note is never blank.
    if (texts) {
        try {
            std::string text = texts->Text(kTableWaitText);
            if (!text.empty()) return text;
        } catch (const std::exception&) {
        }
    }
    return kTableWaitEnglish;
}

// "1.7 GB", "70 MB": the tables' size as the question gives it.
std::string TableSizeText(uint64_t bytes) {
    constexpr double kMB = 1024.0 * 1024.0, kGB = kMB * 1024.0;
    char text[32];
    // The unit changes at 1024 * 1024 * 1024 bytes: 1610612736 reads "1.5 GB" and 73400320 reads
    // "70 MB".
    if (static_cast<double>(bytes) >= kGB)
        std::snprintf(text, sizeof text, "%.1f GB", static_cast<double>(bytes) / kGB);
    else
        std::snprintf(text, sizeof text, "%.0f MB", static_cast<double>(bytes) / kMB);
    return text;
}

// One optimal solve: the question, the table build, the search, each on the asking
// screen's note; the routine polling the work belongs to the asking screen.
struct OptimalRun : std::enable_shared_from_this<OptimalRun> {
    app::FaceEntry* flow = nullptr;
    platform::Runtime* runtime = nullptr;
    const app::TextSource* texts = nullptr;
    platform::NodeRef owner;
    app::SolveOrigin origin = app::SolveOrigin::Scan;
    std::function<void(bool)> action;
    std::function<void()> cancelled;
    app::BackgroundJob job;
    platform::RoutineHandle poll;
    bool searching = false;
    bool stopped = false;  // cancelled by the user

    std::string Text(app::TextId id, const std::vector<std::string>& args = {}) const {
        std::string text;
        try {
            text = texts ? texts->Text(id) : std::string();
        } catch (const std::exception&) {
        }
        return args.empty() ? text : app::FormatComposite(text, args);
    }
    // Dereferences the owner unchecked, so the asking screen must still exist; Cancel tests that
    // first.
    OptimalNote Note() const { return OptimalNote::Of(*owner.get()); }
    // Back to the cube at once. A search stops within moments; so does a table build, which
    // the poll then waits for off the frame (nothing is kept: the next solve asks again).
    void Cancel() {
        // A second call does nothing, so `cancelled` runs at most once.
        if (stopped) return;
        stopped = true;
        job.cancel() = true;
        // A search is joined here, on this frame, with its poll stopped so that it can no longer
        // reach FinishSolve. A running table build keeps its poll, which sees `stopped` and joins
        // once the job is done, so the frame does not block.
        if (searching || !job.Running()) {
            poll.stop();
            job.Join();
        }
        if (owner.get()) Note().Hide();
        app::ReportUsage("optimal_cancelled", searching ? "search" : "tables");
        if (cancelled) cancelled();
    }
    void Ask() {
        // The button callbacks hold `self`, which keeps the run alive while the question waits for
        // its answer; RequestSolve lets go of its own pointer when it returns.
        auto self = shared_from_this();
        Note().Show(
            Text(app::TextId::kOptimalAsk,
                 {TableSizeText(app::OptimalEngine::Current().tableBytes())}),
            Text(app::TextId::kBuildTables), [self] { self->Build(); }, Text(app::TextId::kCancel),
            [self] { self->Cancel(); });
    }
    void Build() {
        app::ReportUsage("optimal_tables_build");
        auto self = shared_from_this();
        Note().Show(Text(app::TextId::kBuildingTables, {"", "0"}), "", nullptr,
                    Text(app::TextId::kCancel), [self] { self->Cancel(); });
        // The worker leaves the note to the poll. It sends phase and percentage as one string with
        // a newline between them, so both come from the same report; a fraction of 0.426 is sent
        // as 42.
        job.Start([](app::BackgroundJob& work) {
            app::OptimalEngine::Current().prepareTables(
                [&work](std::string_view phase, double fraction) {
                    work.SetProgress(std::string(phase) + "\n" +
                                     std::to_string(static_cast<int>(fraction * 100)));
                },
                work.cancel());
        });
        Poll([self](float) {
            if (self->stopped) {  // cancelled: only waits for the build to stop
                if (!self->job.Done()) return true;
                self->job.Join();
                return false;
            }
            const std::string progress = self->job.Progress();
            // Until the first report there is no newline, and the note keeps the empty phase and
            // the 0 it was shown with.
            const size_t cut = progress.find('\n');
            if (cut != std::string::npos)
                self->Note().SetBody(
                    self->Text(app::TextId::kBuildingTables,
                               {progress.substr(0, cut), progress.substr(cut + 1)}));
            if (!self->job.Done()) return true;
            // Join returns the failure text, empty on success. Search then reuses the job and puts
            // a new routine in `poll`; returning false ends only this one.
            const std::string failure = self->job.Join();
            if (failure.empty()) {
                self->Search();
                return false;
            }
            base::log_error("optimal tables: " + failure);
            // OK goes to Cancel, so the asking screen gets `cancelled` here too, as if the user
            // had stopped the build.
            self->Note().Show(self->Text(app::TextId::kTablesRefused, {failure}), "", nullptr,
                              self->Text(app::TextId::kOk), [self] { self->Cancel(); });
            return false;
        });
    }
    void Search() {
        searching = true;
        app::ReportUsage("optimal_search");
        auto self = shared_from_this();
        Note().Show(Text(app::TextId::kSearchingOptimal, {"…", "0"}), "", nullptr,
                    Text(app::TextId::kCancel), [self] { self->Cancel(); });
        // Filled by the worker and read by the poll only after Join, so the two do not use it at
        // the same time.
        auto outcome = std::make_shared<cube::SolveResult>();
        // Fetched before the job starts and captured by value, so the worker does not read face
        // entry.
        const std::string input = flow->Road().GetSolveInput();
        job.Start([outcome, input](app::BackgroundJob& work) {
            *outcome = app::OptimalEngine::Current().solve(
                input, work.cancel(),
                [&work](int length) { work.SetProgress(std::to_string(length)); });
        });
        auto seconds = std::make_shared<float>(0.0f);
        Poll([self, outcome, seconds](float delta) {
            *seconds += delta;
            const std::string length = self->job.Progress();
            self->Note().SetBody(self->Text(
                app::TextId::kSearchingOptimal,
                {length.empty() ? "…" : length, std::to_string(static_cast<int>(*seconds))}));
            if (!self->job.Done()) return true;
            const std::string failure = self->job.Join();
            self->Note().Hide();
            // A failed job becomes a NoSolution result carrying the failure text, so it ends
            // through FinishSolve like a finished search.
            if (!failure.empty()) {
                outcome->status = cube::SolveStatus::NoSolution;
                outcome->message = failure;
            }
            self->flow->FinishSolve(self->origin, std::move(*outcome), self->action, true);
            return false;
        });
    }
    // Runs `step` every frame while it returns true.
    void Poll(std::function<bool(float delta)> step) {
        poll = runtime->routines().start(
            [step = std::move(step)](float delta) {
                return step(delta) ? platform::Step::Continue : platform::Step::Done;
            },
            owner);
    }
};

}  // namespace

bool OptimalNoteTakesKey(platform::Node& root, const platform::KeyEvent& key) {
    platform::Node* note = root.find_child(OptimalNotePart::kNote);
    if (!note || !note->active_self()) return false;
    // Presses with Ctrl or Alt and key repeats click nothing, yet still count as taken. Leaving
    // out repeats keeps one held Enter from answering the question and then pressing a button of
    // the note that follows.
    if (!key.mods.ctrl && !key.mods.alt && !key.repeat) {
        if (key.key == platform::Key::Escape)
            platform::click_by_name(*note, OptimalNotePart::kCancel);
        // With the first button inactive, Enter presses the cancel button, which the failure note
        // labels OK.
        if (key.key == platform::Key::Enter)
            platform::click_by_name(*note, Part(*note, OptimalNotePart::kGo).active_self()
                                               ? OptimalNotePart::kGo
                                               : OptimalNotePart::kCancel);
    }
    return true;
}

std::string TableWaitNote(const app::TextSource* texts, const std::string& phase, int percent) {
    std::string note = TableWaitText(texts);
    if (!phase.empty()) note += ": " + phase;
    return note + " " + std::to_string(percent) + "%";
}

void RequestSolve(const SolveAsker& asker, platform::Node& owner, app::SolveOrigin origin,
                  std::function<void(bool)> action, std::function<void()> cancelled) {
    app::FaceEntry& flow = asker.faces;
    if (flow.Road().WantsOptimal()) {
        auto run = std::make_shared<OptimalRun>();
        run->flow = &flow;
        run->runtime = &asker.runtime;
        run->texts = asker.texts;
        run->owner = owner.ref();
        run->origin = origin;
        run->action = std::move(action);
        run->cancelled = std::move(cancelled);
        if (app::OptimalEngine::Current().tablesReady())
            run->Search();
        else
            run->Ask();
        return;
    }
    app::ICubeView* solver = flow.cubeView();
    // Without a cube view the order is 0, so there is nothing to wait for and the solve starts at
    // once.
    const int order = solver ? solver->order() : 0;
    // The tables this solve needs, while they are being prepared in the background.
    app::TablePreparation* wait = order == 4   ? &flow.tablePreparation()
                                  : order == 3 ? flow.classicPreparation()
                                               : nullptr;
    if (!wait || !wait->running()) {
        flow.Solve(origin, std::move(action));
        return;
    }
    // Copied out as pointers because the routine runs on later frames, when `asker` may be gone.
    app::ScreenSwitch* screens = asker.screens;
    const app::TextSource* texts = asker.texts;
    app::FaceEntry* road = &flow;
    asker.runtime.routines().start(
        [screens, texts, road, wait, order, origin, action = std::move(action)](float) {
            // Looked up again on each frame, so the wait works whether the loading panel can be
            // found yet or not.
            PanelLoading* loading =
                screens ? screens->FindScreen<PanelLoading>(app::ScreenId::Loading) : nullptr;
            if (wait->running()) {
                if (loading && order == 4) {
                    const app::FourTablesProgress progress = app::FourByFourTablesProgress();
                    loading->SetWaitNote(TableWaitNote(texts, progress.phase, progress.percent));
                }
                return platform::Step::Continue;
            }
            // Cleared before the solve starts, so that the last percentage does not stay on the
            // panel.
            if (loading) loading->SetWaitNote("");
            road->Solve(origin, action);
            return platform::Step::Done;
        },
        owner.ref());
}

}  // namespace ui
