#pragma once
// SDL events to platform input: pure functions of the event and the window's sizes, so they
// are tested without a display. Window coordinates (top left, y down, window units) become
// drawable pixels (bottom left, y up).
#include <SDL.h>

#include <glm/glm.hpp>

#include "platform/input.h"
#include "platform/input_events.h"

namespace platform::sdl {

struct WindowMetrics {
    glm::ivec2 window{1};    // window units
    glm::ivec2 drawable{1};  // pixels
};

Key translate_key(SDL_Keycode key);
KeyMods translate_mods(Uint16 mod);
glm::vec2 to_drawable(float x, float y, const WindowMetrics& m);

// Feeds one event to `input`; true when it asks to quit.
bool translate_event(const SDL_Event& event, const WindowMetrics& m, Input& input);

}  // namespace platform::sdl
