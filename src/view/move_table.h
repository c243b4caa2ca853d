#pragma once
// Moves as the layer-rotation engine plays them: which layer operations, with which turn
// codes, a move starts; and the keyboard shortcuts of the development aid.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cube/notation.h"
#include "view/layer.h"

namespace view {

using LayerTurn = std::pair<Layer, int>;  // layer, turn code

// The operations of `move` on a cube of order `size`, in the order they start: the named
// face's layers first. Whole-cube turns use the wide layers on a 4x4x4 and the outer layers
// and middle layers on the other sizes. nullopt for layers the cube lacks and for the inner
// layers of a 4x4x4 alone ("2R", "3Rw"), which the view does not turn.
std::optional<std::vector<LayerTurn>> move_operations(const cube::Move& move, int size);
// The same for a move text; nullopt for a text the notation refuses.
std::optional<std::vector<LayerTurn>> move_operations(std::string_view move, int size);

// The move a typed character enqueues ("u" gives "U", "U" gives "U'", "1" gives "U2", ...);
// a character outside the table gives itself.
std::string shortcut_move(char typed);

}  // namespace view
