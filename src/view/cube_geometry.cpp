/*
 * Converts between cubelet slot numbers, positions in the root frame and stickers on the faces,
 * and derives how a layer turn permutes the slots. slot_index and slot_centre lead from a number
 * to a position, and slot_at comes back by rounding, so a position can be rotated in between.
 * turn_targets does this with the pivots' own orientations, and turn_cycles chains its result into
 * loops. The sticker functions take their axes from one constant table indexed by Side.
 */
#include "view/cube_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace view {
namespace {

// Distance from the cube's centre to the outermost cubelet centres: 1 for n = 3, 1.5 for n = 4.
float half_span(int n) {
    return (static_cast<float>(n) - 1) * 0.5f;
}

// In the order of Side.
const std::array<SideFrame, kSideCount> kFrames = {{
    {{0, 1, 0}, {-1, 0, 0}, {0, 0, -1}},   // U: row 0 next to B, column 0 next to L
    {{0, 0, 1}, {0, -1, 0}, {-1, 0, 0}},   // L: column 0 next to B
    {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}},  // F: column 0 next to L
    {{0, 0, -1}, {0, -1, 0}, {1, 0, 0}},   // R: column 0 next to F
    {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}},    // B: column 0 next to R
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},   // D: row 0 next to F, column 0 next to L
}};

// The tolerance absorbs rounding error left by rotations, while a point a quarter cubelet or more
// off the grid is refused.
bool near_integer(float v) {
    return std::abs(v - std::round(v)) < 0.25f;
}

// Layer selection: which slot coordinate the layer fixes, and at which value.
struct Plane {
    int coordinate;  // 0 x, 1 y, 2 z of SlotIndex
    int value;
};

// A wide layer selects the ring next to its outer layer: Rw on n = 4 gives x = 2. On n = 3, Uw and
// E give the same plane, y = 1.
std::optional<Plane> plane_of(int n, Layer layer) {
    switch (layer) {
        case Layer::U:
            return Plane{1, 0};
        case Layer::D:
            return Plane{1, n - 1};
        case Layer::F:
            return Plane{2, n - 1};
        case Layer::B:
            return Plane{2, 0};
        case Layer::L:
            return Plane{0, 0};
        case Layer::R:
            return Plane{0, n - 1};
        case Layer::M:
            return Plane{0, 1};
        case Layer::E:
            return Plane{1, 1};
        case Layer::S:
            return Plane{2, 1};
        case Layer::Uw:
            return Plane{1, 1};
        case Layer::Dw:
            return Plane{1, n - 2};
        case Layer::Fw:
            return Plane{2, n - 2};
        case Layer::Bw:
            return Plane{2, 1};
        case Layer::Lw:
            return Plane{0, 1};
        case Layer::Rw:
            return Plane{0, n - 2};
    }
    return std::nullopt;
}

}  // namespace

SlotIndex slot_index(int n, int slot) {
    return {slot % n, slot / (n * n), (slot / n) % n};
}

int slot_of(int n, SlotIndex i) {
    return n * n * i.y + n * i.z + i.x;
}

glm::vec3 slot_centre(int n, int slot) {
    const SlotIndex i = slot_index(n, slot);
    const float c = half_span(n);
    // The axes cross over: index z runs along -x and index x along -z. For n = 3, slot 14 has
    // indices x 2, y 1, z 1 and centre (0, 0, -1).
    return {c - static_cast<float>(i.z), c - static_cast<float>(i.y), c - static_cast<float>(i.x)};
}

std::optional<int> slot_at(int n, const glm::vec3& centre) {
    const float c = half_span(n);
    // Undoes slot_centre, with the same crossing of x and z; the two must change together.
    const glm::vec3 k(c - centre.z, c - centre.y, c - centre.x);  // x, y, z indices
    for (int a = 0; a < 3; ++a)
        if (!near_integer(k[a]) || std::round(k[a]) < 0 || std::round(k[a]) > n - 1)
            return std::nullopt;
    return slot_of(n, {static_cast<int>(std::round(k.x)), static_cast<int>(std::round(k.y)),
                       static_cast<int>(std::round(k.z))});
}

bool is_interior(int n, int slot) {
    const SlotIndex i = slot_index(n, slot);
    auto inner = [n](int v) { return v > 0 && v < n - 1; };
    return inner(i.x) && inner(i.y) && inner(i.z);
}

std::vector<int> layer_slots(int n, Layer layer) {
    std::vector<int> out;
    const std::optional<Plane> plane = plane_of(n, layer);
    // For n = 1 a layer such as Dw asks for index -1, so it has no slots.
    if (!plane || plane->value < 0 || plane->value > n - 1) return out;
    for (int slot = 0; slot < n * n * n; ++slot) {
        const SlotIndex i = slot_index(n, slot);
        const int v = plane->coordinate == 0 ? i.x : plane->coordinate == 1 ? i.y : i.z;
        // Hidden core cubelets are left out: Uw on n = 4 has 16 slots in its plane, 4 of them
        // interior, which leaves 12. Slots come out in ascending order.
        if (v == plane->value && !is_interior(n, slot)) out.push_back(slot);
    }
    return out;
}

std::vector<int> turn_targets(int n, Layer layer, const std::vector<int>& slots, int rotation) {
    // The pivot's change of orientation over the turn does not depend on its angle.
    const glm::quat turn = pivot_orientation(layer, angle_step(layer, rotation)) *
                           glm::inverse(pivot_orientation(layer, 0));
    std::vector<int> out;
    out.reserve(slots.size());
    // Entry i of the result belongs to slots[i]. A turn of +90 degrees about y takes the n = 3
    // corner (1, 1, 1) to (1, 1, -1), so slot 0 goes to slot 2. A cubelet whose rotated centre
    // matches no slot stays where it is.
    for (int slot : slots) out.push_back(slot_at(n, turn * slot_centre(n, slot)).value_or(slot));
    return out;
}

std::vector<std::vector<int>> turn_cycles(int n, Layer layer, int rotation) {
    const std::vector<int> slots = layer_slots(n, layer);
    const std::vector<int> targets = turn_targets(n, layer, slots, rotation);
    auto target_of = [&](int slot) {
        const auto at = std::find(slots.begin(), slots.end(), slot);
        // A slot outside the layer maps to itself, which ends the walk below.
        return at == slots.end() ? slot : targets[static_cast<std::size_t>(at - slots.begin())];
    };
    std::vector<std::vector<int>> cycles;
    std::vector<bool> seen(static_cast<std::size_t>(n * n * n), false);
    for (int start : slots) {
        if (seen[static_cast<std::size_t>(start)]) continue;
        std::vector<int> cycle;
        // Follows a cubelet from slot to slot until the loop closes on a visited one. The +90 turn
        // of the n = 3 top layer gives 0, 2, 8, 6.
        for (int s = start; !seen[static_cast<std::size_t>(s)]; s = target_of(s)) {
            seen[static_cast<std::size_t>(s)] = true;
            cycle.push_back(s);
        }
        // Slots that map to themselves, such as a face's middle one on n = 3, form cycles of
        // length one and are dropped.
        if (cycle.size() > 1) cycles.push_back(std::move(cycle));
    }
    return cycles;
}

const SideFrame& side_frame(Side side) {
    return kFrames[static_cast<std::size_t>(side)];
}

char side_letter(Side side) {
    return "ULFRBD"[static_cast<int>(side)];
}

StickerPlace sticker_place(int n, Side side, int row, int col) {
    const SideFrame& f = side_frame(side);
    const float c = half_span(n);
    const glm::vec3 on_face =
        f.row_down * (static_cast<float>(row) - c) + f.col_right * (static_cast<float>(col) - c);
    // The surface lies n/2 from the centre, half a cubelet beyond the cubelet's own centre. For n
    // = 3, U, row 0, column 0 this is (1, 1.5, 1), and stepping back 0.5 gives (1, 1, 1), slot 0.
    const glm::vec3 centre = f.normal * (static_cast<float>(n) * 0.5f) + on_face;
    const glm::vec3 cubelet = centre - f.normal * 0.5f;
    return {slot_at(n, cubelet).value_or(0), f.normal, centre};
}

std::optional<StickerAt> sticker_at(int n, const glm::vec3& normal, const glm::vec3& centre) {
    const float c = half_span(n);
    for (int k = 0; k < kSideCount; ++k) {
        const SideFrame& f = kFrames[static_cast<std::size_t>(k)];
        // The six normals lie along the axes, so a unit normal can pass this test for one side at
        // most; it may lean by about 25 degrees.
        if (glm::dot(normal, f.normal) < 0.9f) continue;
        // Projecting onto the face axes gives values from -c to c; adding c turns them into row
        // and column numbers.
        const float r = glm::dot(centre, f.row_down) + c;
        const float col = glm::dot(centre, f.col_right) + c;
        if (!near_integer(r) || !near_integer(col)) return std::nullopt;
        const int ri = static_cast<int>(std::round(r)), ci = static_cast<int>(std::round(col));
        if (ri < 0 || ri >= n || ci < 0 || ci >= n) return std::nullopt;
        return StickerAt{static_cast<Side>(k), ri, ci};
    }
    return std::nullopt;
}

}  // namespace view
