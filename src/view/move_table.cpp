/*
 * Turns move strings into layer operations and typed characters into move strings. move_operations
 * splits a move into a name and a suffix, reads the suffix as a turn code and looks the name up
 * first among the single layers, then among the compound moves, whose tables hold a turn code per
 * layer. The lookups are case-sensitive, which is what tells U, one layer, from u, two layers.
 */
#include "view/move_table.h"

#include <array>

namespace view {
namespace {

std::optional<Layer> single_layer(std::string_view name) {
    for (Layer layer : all_layers())
        if (layer_name(layer) == name) return layer;
    return std::nullopt;
}

// "", "'" or "2" after the layer name: turn code 0, 1 or 2.
std::optional<int> turn_code(std::string_view suffix) {
    if (suffix.empty()) return kClockwise;
    if (suffix == "'") return kCounterClockwise;
    if (suffix == "2") return kHalfTurn;
    return std::nullopt;
}

struct Compound {
    char letter;
    std::array<Layer, 3> layers;  // the 4x4x4 form (two layers) or the other sizes' form
    int count;
    // The row is the move's turn code, the column the entry in layers. For r' the row is 1, so R
    // gets code 1 and M code 0: M is named from the left side, so its codes run opposite to R's.
    // Columns from count on are not read.
    std::array<std::array<int, 3>, 3> codes;  // per turn code of the move
    bool has_half_turn;
};

// Lower-case two-layer moves: the outer layer and the slice next to it.
constexpr Compound kTwoLayer[] = {
    {'u', {Layer::U, Layer::E}, 2, {{{0, 1}, {1, 0}, {2, 2}}}, true},
    {'r', {Layer::R, Layer::M}, 2, {{{0, 1}, {1, 0}, {2, 2}}}, true},
    {'l', {Layer::L, Layer::M}, 2, {{{0, 0}, {1, 1}, {2, 2}}}, true},
};
constexpr Compound kWholeCube[] = {
    {'x', {Layer::R, Layer::M, Layer::L}, 3, {{{0, 1, 1}, {1, 0, 0}, {2, 2, 2}}}, true},
    {'y', {Layer::U, Layer::E, Layer::D}, 3, {{{0, 1, 1}, {1, 0, 0}, {2, 2, 2}}}, true},
    {'z', {Layer::F, Layer::S, Layer::B}, 3, {{{0, 0, 1}, {1, 1, 0}, {0, 0, 0}}}, false},
};
constexpr Compound kWholeCubeWide[] = {
    {'x', {Layer::Rw, Layer::Lw}, 2, {{{0, 1}, {1, 0}, {2, 2}}}, true},
    {'y', {Layer::Uw, Layer::Dw}, 2, {{{0, 1}, {1, 0}, {2, 2}}}, true},
    {'z', {Layer::Fw, Layer::Bw}, 2, {{{0, 1}, {1, 0}, {0, 0}}}, false},
};

template <std::size_t K>
std::optional<std::vector<LayerTurn>> compound(const Compound (&table)[K], char letter, int code) {
    for (const Compound& c : table) {
        if (c.letter != letter) continue;
        // Without this check z2 would read the all-zero row of its table and turn each of its
        // layers a quarter instead of being refused.
        if (code == kHalfTurn && !c.has_half_turn) return std::nullopt;
        std::vector<LayerTurn> out;
        for (int i = 0; i < c.count; ++i)
            out.emplace_back(c.layers[static_cast<std::size_t>(i)],
                             c.codes[static_cast<std::size_t>(code)][static_cast<std::size_t>(i)]);
        return out;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<LayerTurn>> move_operations(std::string_view move, bool four_by_four) {
    if (move.empty()) return std::nullopt;
    const bool wide = move.size() >= 2 && move[1] == 'w';
    const std::size_t name_length = wide ? 2 : 1;
    // "U" leaves an empty suffix, code 0, and "Uw2" leaves "2", code 2. A longer suffix such as
    // "2'" has no code and refuses the whole move.
    const std::optional<int> code = turn_code(move.substr(name_length));
    if (!code) return std::nullopt;
    const std::string_view name = move.substr(0, name_length);
    if (const std::optional<Layer> layer = single_layer(name)) {
        // "Mw", "Ew" and "Sw" are not layers; the table has only the six wide ones.
        return std::vector<LayerTurn>{{*layer, *code}};
    }
    // Stops a name like "uw" here; its first letter alone would match the two-layer move u below.
    if (wide) return std::nullopt;
    const char letter = move[0];
    if (auto two = compound(kTwoLayer, letter, *code)) return two;
    return four_by_four ? compound(kWholeCubeWide, letter, *code)
                        : compound(kWholeCube, letter, *code);
}

std::string shortcut_move(char typed) {
    static constexpr std::string_view kLower = "udfbrlmes";
    static constexpr std::string_view kUpper = "UDFBRLMES";
    // Tested before anything else, so a typed r means the layer R and not the two-layer move r.
    if (kLower.find(typed) != std::string_view::npos)
        return std::string(1, static_cast<char>(typed - 'a' + 'A'));
    if (kUpper.find(typed) != std::string_view::npos) return std::string(1, typed) + "'";
    switch (typed) {
        case 'X':
            return "x'";
        case 'Y':
            return "y'";
        case 'Z':
            return "z'";
        case '1':
            return "U2";
        case '2':
            return "D2";
        case '3':
            return "F2";
        case '4':
            return "B2";
        case '5':
            return "L2";
        case '6':
            return "R2";
        case 'q':
            return "Uw";
        case 'Q':
            return "Uw'";
        case '7':
            return "Uw2";
        case 'w':
            return "Rw";
        case 'W':
            return "Rw'";
        case '8':
            return "Rw2";
        case 'a':
            return "Fw";
        case 'A':
            return "Fw'";
        case '9':
            return "Fw2";
        case '0':
            return "Dw2";
        case 't':
            return "Lw";
        case 'T':
            return "Lw'";
        case 'j':
            return "Lw2";
        case 'g':
            return "Bw";
        case 'G':
            return "Bw'";
        case 'k':
            return "Bw2";
        // x, y and z arrive here and are moves as they stand. Other characters pass through as
        // well and are refused later, when move_operations finds no entry for them.
        default:
            return std::string(1, typed);
    }
}

}  // namespace view
