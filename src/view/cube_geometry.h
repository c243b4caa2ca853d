#pragma once
// Where things sit in a cube view, in the frame of the view's root (one unit per cubelet,
// origin at the cube's centre): U is +y, D -y, B +x, F -x, L +z, R -z. The pivots' Euler
// tables presume exactly these axes.
//
// Slots: the cubelet in horizontal layer y (0 = U layer), row z (0 = next to B) and column x
// (0 = next to L) has slot N*N*y + N*z + x.
// Sides: the model's sides U, L, F, R, B, D, each read row by row as the sticker model reads
// them (U seen from above with row 0 next to B, D from below with row 0 next to F, the others
// from outside with row 0 next to U).
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "view/layer.h"

namespace view {

struct SlotIndex {
    int x = 0, y = 0, z = 0;
};

SlotIndex slot_index(int n, int slot);
int slot_of(int n, SlotIndex index);
// The centre of a slot's cubelet, in cubelet units.
glm::vec3 slot_centre(int n, int slot);
// The slot whose centre is nearest `centre`; nullopt outside the cube.
std::optional<int> slot_at(int n, const glm::vec3& centre);
bool is_interior(int n, int slot);

// The slots a layer's own pivot carries (a wide layer: its inner ring only).
std::vector<int> layer_slots(int n, Layer layer);

// The slot permutation of a layer's turn: entry i is the slot the cubelet in slots[i] reaches.
std::vector<int> turn_targets(int n, Layer layer, const std::vector<int>& slots, int rotation);
// The same turn as cycles (four slots for a quarter turn, two for a half turn): the cubelet
// in the first slot moves to the second, and so on.
std::vector<std::vector<int>> turn_cycles(int n, Layer layer, int rotation);

// Model sides in the order U, L, F, R, B, D (side k holds stickers k*N*N+1 ... (k+1)*N*N).
enum class Side { U, L, F, R, B, D };
constexpr int kSideCount = 6;

struct SideFrame {
    glm::vec3 normal;     // outward
    glm::vec3 row_down;   // towards higher rows
    glm::vec3 col_right;  // towards higher columns
};
const SideFrame& side_frame(Side side);
char side_letter(Side side);  // 'U', 'L', 'F', 'R', 'B', 'D'

struct StickerPlace {
    int slot = 0;      // the cubelet carrying the sticker
    glm::vec3 normal;  // outward, root frame
    glm::vec3 centre;  // on the cube's surface, cubelet units
};
// The sticker at row `row`, column `col` of a side.
StickerPlace sticker_place(int n, Side side, int row, int col);

// Which side and which (row, column) a surface point with an outward normal belongs to;
// nullopt when it is not the centre of a sticker.
struct StickerAt {
    Side side = Side::U;
    int row = 0, col = 0;
};
std::optional<StickerAt> sticker_at(int n, const glm::vec3& normal, const glm::vec3& centre);

}  // namespace view
