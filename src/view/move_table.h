#pragma once
// Move strings as the layer-rotation engine reads them: which layer operations, with which
// turn codes, a move starts; and the keyboard shortcuts of the development aid.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "view/layer.h"

namespace view {

using LayerTurn = std::pair<Layer, int>;  // layer, turn code

// The operations of `move`, in the order they start; nullopt for a string outside the table.
// Whole-cube turns use the wide layers on a 4x4x4 (`four_by_four`) and the outer layers and
// slices on the other sizes.
std::optional<std::vector<LayerTurn>> move_operations(std::string_view move, bool four_by_four);

// The move a typed character enqueues ("u" gives "U", "U" gives "U'", "1" gives "U2", ...);
// a character outside the table gives itself.
std::string shortcut_move(char typed);

}  // namespace view
