#include "app/launcher/preferences.h"

#include "app/solve/solve_road.h"

namespace app {

void Preferences::Load() {
    road_.resolveColors = settings_.get_int(kResolveColorsKey, 1) != 0;
    road_.shorterSolutions = settings_.get_int(kShorterSolutionsKey, 1) != 0;
    colourLetters_ = settings_.get_int(kColourLettersKey, 0) != 0;
}

bool Preferences::ResolveColors() const {
    return road_.resolveColors;
}

void Preferences::SetResolveColors(bool on) {
    road_.resolveColors = on;
    settings_.set_int(kResolveColorsKey, on ? 1 : 0);
}

bool Preferences::ShorterSolutions() const {
    return road_.shorterSolutions;
}

void Preferences::SetShorterSolutions(bool on) {
    road_.shorterSolutions = on;
    settings_.set_int(kShorterSolutionsKey, on ? 1 : 0);
}

void Preferences::SetColourLetters(bool on) {
    colourLetters_ = on;
    settings_.set_int(kColourLettersKey, on ? 1 : 0);
}

}  // namespace app
