#include "view/move_table.h"

namespace view {
namespace {

constexpr int code_of(int quarters) {
    return quarters == 1 ? kClockwise : quarters == 2 ? kHalfTurn : kCounterClockwise;
}

// The outer and the wide layer of a face, in the order of Layer.
constexpr std::string_view kLayerFaces = "UDFBLR";

Layer outer(char face) {
    return static_cast<Layer>(kLayerFaces.find(face));
}

Layer wide(char face) {
    return static_cast<Layer>(index_of(Layer::Uw) + static_cast<int>(kLayerFaces.find(face)));
}

// The middle layer of a 3x3x3 turned as `face` turns (M goes as L, E as D, S as F).
LayerTurn middle(char face, int quarters) {
    const Layer slice = face == 'L' || face == 'R'   ? Layer::M
                        : face == 'U' || face == 'D' ? Layer::E
                                                     : Layer::S;
    const bool same_way = face == 'L' || face == 'D' || face == 'F';
    return {slice, code_of(same_way ? quarters : 4 - quarters)};
}

}  // namespace

std::optional<std::vector<LayerTurn>> move_operations(const cube::Move& move, int size) {
    if (size < 2) return std::nullopt;
    cube::LayerSpan span{};
    try {
        span = cube::layer_span(move, size);
    } catch (const cube::InvalidMove&) {
        return std::nullopt;
    }
    // Cover depths first..last from the named face inwards with the layers the size has: the
    // outer layer, on a 3x3x3 the middle layer, on a 4x4x4 the wide layer; the far side's
    // layers turn the other way round as seen from their own face.
    const char face = span.face, far = cube::opposite_face(face);
    const int q = span.quarters, back = 4 - q;
    std::vector<LayerTurn> out;
    for (int d = span.first; d <= span.last;) {
        if (d == 1 && size == 4 && span.last >= 2) {
            out.emplace_back(wide(face), code_of(q));
            d = 3;
        } else if (d == 1) {
            out.emplace_back(outer(face), code_of(q));
            d = 2;
        } else if (d == size) {
            out.emplace_back(outer(far), code_of(back));
            ++d;
        } else if (size == 3 && d == 2) {
            out.push_back(middle(face, q));
            d = 3;
        } else if (size == 4 && d == 3 && span.last == 4) {
            out.emplace_back(wide(far), code_of(back));
            d = 5;
        } else {
            return std::nullopt;  // an inner layer the view does not turn on its own
        }
    }
    return out;
}

std::optional<std::vector<LayerTurn>> move_operations(std::string_view move, int size) {
    try {
        return move_operations(cube::parse_move(move), size);
    } catch (const cube::InvalidMove&) {
        return std::nullopt;
    }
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
