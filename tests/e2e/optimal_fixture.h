#pragma once
// The manual road to an "Optimal (slow)" solve and the note it shows over the manual screen.
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "mistakes_fixture.h"
#include "ui/optimal_note.h"
#include "ui/screen.h"
#include "ui/solve_request.h"
#include "ui/ui_kit.h"

namespace e2e {

class OptimalNotes : public Mistakes {
  protected:
    // The manual screen with a turned cube entered and "Optimal (slow)" on; solve pressed.
    std::string AskToSolve() {
        OpenManual(3);
        harness->launcher().preferences().SetOptimalSolutions(true);
        const std::string input = diagnosis_cases::turned(3, "R U F' L2 D B'");
        Fill(input);
        ManualPanel().SetNextText(false);
        EXPECT_TRUE(platform::click_by_name(Manual(), ui::SharedButton::kNext));
        harness->Step(2);
        return input;
    }
    platform::Node* Note() { return Manual().find_child(ui::OptimalNotePart::kNote); }
    bool NoteShown() { return Note() && Note()->active_self(); }
    std::string Body() { return ui::TextOf(Note()->find(ui::OptimalNotePart::kBody))->text; }
    bool Shows(const char* button) {
        platform::Node* b = Note()->find(button);
        return b && b->active_self();
    }
    void Key(platform::Key key) {
        harness->runtime().input().key_down(key);
        harness->Step(2);
    }
    // Frames until `done`, a little wall-clock time each: the worker thread runs meanwhile.
    bool Until(const std::function<bool()>& done) {
        return harness->StepUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return done();
            },
            5000);
    }
};

}  // namespace e2e
