#include "cube/pieces.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "cube/rubiks_cube.h"

namespace cube {
namespace {

constexpr const char* kInputFaces = "URFDLB";

// Where each sticker of the solve input goes under one move: perm[from] = to.
using Permutation = std::vector<int>;

Permutation move_permutation(int size, const std::string& move) {
    const int count = 6 * size * size;
    std::string markers(count, '\0');
    for (int i = 0; i < count; ++i) markers[i] = static_cast<char>(i + 1);
    RubiksCube cube(markers, "URFDLB");
    cube.rotate(move);
    const std::string after = cube.get_facelet_string(true);
    Permutation perm(count);
    for (int to = 0; to < count; ++to) perm[static_cast<unsigned char>(after[to]) - 1] = to;
    return perm;
}

struct Layer {
    char face;   // the face the move is named after
    bool outer;  // the layer holding that face's own stickers
    Permutation perm;
};

std::vector<Layer> single_layers(int size) {
    std::vector<Layer> layers;
    for (const char* f = kInputFaces; *f; ++f) {
        layers.push_back({*f, true, move_permutation(size, std::string(1, *f))});
        for (int depth = 2; depth < size; ++depth)
            layers.push_back({*f, false, move_permutation(size, std::to_string(depth) + *f)});
    }
    return layers;
}

// Stickers sharing every layer sit on one piece. A face's own centre stays in place when the
// face turns, so the face itself counts as part of its outer layer.
std::vector<std::vector<int>> pieces(int size, const std::vector<Layer>& layers) {
    std::map<std::vector<bool>, std::vector<int>> by_layers;
    for (int i = 0; i < 6 * size * size; ++i) {
        std::vector<bool> key;
        for (const Layer& layer : layers)
            key.push_back(layer.perm[i] != i || (layer.outer && face_of(i, size) == layer.face));
        by_layers[key].push_back(i);
    }
    std::vector<std::vector<int>> out;
    for (auto& [key, stickers] : by_layers) out.push_back(stickers);
    return out;
}

bool on_axis(int index, int size, const char* faces) {
    const char f = face_of(index, size);
    return f == faces[0] || f == faces[1];
}

// The same sticker order up to rotation; for two stickers, the same order.
template <size_t K>
bool same_cycle(const std::array<int, K>& a, const std::array<int, K>& b) {
    return K == 2 ? a == b : same_rotation(a, b);
}

// Carries the sticker order of `seed` to every group reachable by the given moves. Returns
// false when some group is reached in two orders that are not rotations of each other.
template <size_t K>
bool propagate_order(std::vector<std::array<int, K>>& groups, size_t seed,
                     const std::vector<const Permutation*>& moves, int count) {
    std::vector<int> group_of(count, -1);
    for (size_t g = 0; g < groups.size(); ++g)
        for (int s : groups[g]) group_of[s] = static_cast<int>(g);
    std::vector<bool> done(groups.size(), false);
    done[seed] = true;
    std::deque<size_t> queue{seed};
    bool consistent = true;
    while (!queue.empty()) {
        const auto current = groups[queue.front()];
        queue.pop_front();
        for (const Permutation* perm : moves) {
            std::array<int, K> image;
            for (size_t i = 0; i < K; ++i) image[i] = (*perm)[current[i]];
            const int g = group_of[image[0]];
            if (!done[g]) {
                done[g] = true;
                groups[g] = image;
                queue.push_back(g);
            } else if (!same_cycle(groups[g], image)) {
                consistent = false;
            }
        }
    }
    if (std::find(done.begin(), done.end(), false) != done.end())
        throw std::logic_error("sticker groups: a piece no move reaches");
    return consistent;
}

StickerGroups derive(int size) {
    const int count = 6 * size * size;
    const std::vector<Layer> layers = single_layers(size);
    StickerGroups groups;
    groups.size = size;
    for (const auto& piece : pieces(size, layers)) {
        if (piece.size() == 3) groups.corners.push_back({piece[0], piece[1], piece[2]});
        if (piece.size() == 2) groups.edges.push_back({piece[0], piece[1]});
        if (piece.size() == 1) groups.centres.push_back(piece[0]);
        if (piece.empty() || piece.size() > 3)
            throw std::logic_error("sticker groups: a piece of " + std::to_string(piece.size()));
    }

    std::vector<const Permutation*> outer_moves, all_moves;
    for (const Layer& layer : layers) {
        all_moves.push_back(&layer.perm);
        if (layer.outer) outer_moves.push_back(&layer.perm);
    }

    // The U-R-F corner read U, R, F runs clockwise seen from outside; the moves carry that
    // sense to every corner. Each corner then starts at its U or D sticker.
    for (size_t g = 0; g < groups.corners.size(); ++g) {
        auto& c = groups.corners[g];
        std::sort(c.begin(), c.end(), [size](int a, int b) {
            return std::string(kInputFaces).find(face_of(a, size)) <
                   std::string(kInputFaces).find(face_of(b, size));
        });
        if (face_of(c[0], size) == 'U' && face_of(c[1], size) == 'R' &&
            face_of(c[2], size) == 'F') {
            if (!propagate_order(groups.corners, g, outer_moves, count))
                throw std::logic_error("sticker groups: corner sense not kept by the moves");
            break;
        }
    }
    for (auto& c : groups.corners)
        while (!on_axis(c[0], size, "UD")) std::rotate(c.begin(), c.begin() + 1, c.end());

    if (!groups.edges.empty())
        groups.edges_keep_order = propagate_order(groups.edges, 0, all_moves, count);
    if (!groups.edges_keep_order)
        for (auto& e : groups.edges) {
            const bool first_ud = on_axis(e[0], size, "UD");
            const bool second_ud = on_axis(e[1], size, "UD");
            if (second_ud || (!first_ud && on_axis(e[1], size, "FB"))) std::swap(e[0], e[1]);
        }

    auto by_first = [](const auto& a, const auto& b) { return a[0] < b[0]; };
    std::sort(groups.corners.begin(), groups.corners.end(), by_first);
    std::sort(groups.edges.begin(), groups.edges.end(), by_first);
    return groups;
}

}  // namespace

char face_of(int index, int size) {
    return kInputFaces[index / (size * size)];
}

const StickerGroups& sticker_groups(int size) {
    if (size < 2 || size > 4)
        throw std::invalid_argument("sticker groups exist for orders 2 to 4, not " +
                                    std::to_string(size));
    static std::once_flag once[3];
    static std::unique_ptr<StickerGroups> cached[3];
    std::call_once(once[size - 2],
                   [size] { cached[size - 2] = std::make_unique<StickerGroups>(derive(size)); });
    return *cached[size - 2];
}

}  // namespace cube
