#pragma once
// The screens' sprites, drawn in code: the step arrows (active and inactive), play and pause,
// and the move arrows of the step list.
#include "platform/resources.h"

namespace ui {

void RegisterSprites(platform::Resources& resources);

}  // namespace ui
