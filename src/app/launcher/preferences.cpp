/*
 * Keeps the user's choices in memory and in the settings store. Each solve setter updates the
 * shared record, hands the whole record to face entry and then stores its key, so the next solve
 * choice carries the earlier ones along.
 */
#include "app/launcher/preferences.h"

namespace app {

void Preferences::Load() {
    solve_.resolveColors = settings_.get_int(kResolveColorsKey, 1) != 0;
    solve_.shorterSolutions = settings_.get_int(kShorterSolutionsKey, 1) != 0;
    // Only exactly 1 turns this on, whereas the other choices take any nonzero value: a stored 2
    // reads as off here.
    solve_.optimalSolutions = settings_.get_int(kOptimalSolutionsKey, 0) == 1;
    colourLetters_ = settings_.get_int(kColourLettersKey, 0) != 0;
    faces_.SetSolveChoices(solve_);
}

void Preferences::Store(const char* key, bool on) {
    settings_.set_int(key, on ? 1 : 0);
}

void Preferences::SetResolveColors(bool on) {
    solve_.resolveColors = on;
    faces_.SetSolveChoices(solve_);
    Store(kResolveColorsKey, on);
}

void Preferences::SetShorterSolutions(bool on) {
    solve_.shorterSolutions = on;
    faces_.SetSolveChoices(solve_);
    Store(kShorterSolutionsKey, on);
}

void Preferences::SetOptimalSolutions(bool on) {
    solve_.optimalSolutions = on;
    faces_.SetSolveChoices(solve_);
    Store(kOptimalSolutionsKey, on);
}

void Preferences::SetColourLetters(bool on) {
    colourLetters_ = on;
    Store(kColourLettersKey, on);
}

}  // namespace app
