#pragma once
// The user's stored choices that change how the app solves and draws: colour resolution of a
// scanned cube, shorter and optimal solutions, and colour letters. Owns their keys and
// storage, and applies the solve choices to face entry's solve.
#include "app/launcher/face_entry.h"
#include "platform/settings_store.h"

namespace app {

class Preferences {
  public:
    // Stored settings (int, 1 on, 0 off).
    static constexpr const char* kResolveColorsKey = "ResolveColors";        // default on
    static constexpr const char* kShorterSolutionsKey = "ShorterSolutions";  // default on
    static constexpr const char* kOptimalSolutionsKey = "OptimalSolutions";  // default off
    static constexpr const char* kColourLettersKey = "ColourLetters";        // default off

    Preferences(platform::SettingsStore& settings, FaceEntry& faces)
        : settings_(settings), faces_(faces) {}

    // Reads the stored choices (defaults where none is stored) and applies them.
    void Load();

    // Misread stickers of a scanned cube may be corrected.
    bool ResolveColors() const { return solve_.resolveColors; }
    void SetResolveColors(bool on);
    // A 3x3x3 or 4x4x4 is solved by the budgeted short search.
    bool ShorterSolutions() const { return solve_.shorterSolutions; }
    void SetShorterSolutions(bool on);
    // A 3x3x3 gets a shortest solution from the optimal search.
    bool OptimalSolutions() const { return solve_.optimalSolutions; }
    void SetOptimalSolutions(bool on);
    // Every sticker carries the letter of its colour, in a palette kept apart for colour-blind
    // eyes.
    bool ColourLetters() const { return colourLetters_; }
    void SetColourLetters(bool on);

  private:
    void Store(const char* key, bool on);

    platform::SettingsStore& settings_;
    FaceEntry& faces_;
    SolveChoices solve_;
    bool colourLetters_ = false;
};

}  // namespace app
