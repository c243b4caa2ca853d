#pragma once
// The user's stored choices that change how the app solves and draws: colour resolution of a
// scanned cube, shorter solutions and colour letters. Owns their keys and storage, and applies
// the solve choices to the solve road.
#include "platform/settings_store.h"

namespace app {

class SolveRoad;

class Preferences {
  public:
    // Stored settings (int, 1 on, 0 off).
    static constexpr const char* kResolveColorsKey = "ResolveColors";        // default on
    static constexpr const char* kShorterSolutionsKey = "ShorterSolutions";  // default on
    static constexpr const char* kColourLettersKey = "ColourLetters";        // default off

    Preferences(platform::SettingsStore& settings, SolveRoad& road)
        : settings_(settings), road_(road) {}

    // Reads the stored choices (defaults where none is stored) and applies them.
    void Load();

    // Misread stickers of a scanned cube may be corrected.
    bool ResolveColors() const;
    void SetResolveColors(bool on);
    // A 3x3x3 or 4x4x4 is solved by the budgeted short search.
    bool ShorterSolutions() const;
    void SetShorterSolutions(bool on);
    // Every sticker carries the letter of its colour, in a palette kept apart for colour-blind
    // eyes.
    bool ColourLetters() const { return colourLetters_; }
    void SetColourLetters(bool on);

  private:
    platform::SettingsStore& settings_;
    SolveRoad& road_;
    bool colourLetters_ = false;
};

}  // namespace app
