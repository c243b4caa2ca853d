#include "vision/resolve/piece_check.h"

#include <algorithm>
#include <array>
#include <map>

#include "vision/resolve/same_rotation.h"
#include "vision/resolve/sticker_groups.h"

namespace vision::resolve {
namespace {

constexpr const char* kLetters = "URFDLB";

// 0 for U and D, 1 for R and L, 2 for F and B, -1 for anything else.
int axis_of(char letter) {
    switch (letter) {
        case 'U':
        case 'D':
            return 0;
        case 'R':
        case 'L':
            return 1;
        case 'F':
        case 'B':
            return 2;
        default:
            return -1;
    }
}

template <size_t K>
bool distinct_axes(const std::array<char, K>& colours) {
    std::array<bool, 3> seen{};
    for (char c : colours) {
        const int axis = axis_of(c);
        if (axis < 0 || seen[axis]) return false;
        seen[axis] = true;
    }
    return true;
}

template <size_t K>
std::string sorted(const std::array<char, K>& colours) {
    std::string key(colours.begin(), colours.end());
    std::sort(key.begin(), key.end());
    return key;
}

int permutation_parity(const std::vector<int>& perm) {
    std::vector<bool> seen(perm.size(), false);
    int cycles = 0;
    for (size_t i = 0; i < perm.size(); ++i) {
        if (seen[i]) continue;
        ++cycles;
        for (size_t j = i; !seen[j]; j = perm[j]) seen[j] = true;
    }
    return static_cast<int>(perm.size() - cycles) % 2;
}

class Checker {
  public:
    Checker(const std::string& input, int size)
        : input_(input), size_(size), groups_(sticker_groups(size)) {
        for (int c = 0; c < 256; ++c) relabel_[c] = static_cast<char>(c);
    }

    PieceReport run() {
        if (!letters_and_counts() || !centres()) return report_;
        const int twist = corners();
        const int flips = edges();
        if (!report_.bad_stickers.empty()) return report_;
        if (twist % 3 != 0) return fail_report("a corner is twisted");
        if (!groups_.edges_keep_order && !groups_.edges.empty()) {
            if (flips % 2 != 0) return fail_report("an edge is flipped");
            if (permutation_parity(corner_perm_) != permutation_parity(edge_perm_))
                return fail_report("two pieces are exchanged");
        }
        report_.valid = true;
        return report_;
    }

  private:
    const std::string& input_;
    const int size_;
    const StickerGroups& groups_;
    std::array<char, 256> relabel_{};
    std::vector<int> corner_perm_, edge_perm_;
    PieceReport report_;

    char colour(int index) const { return relabel_[static_cast<unsigned char>(input_[index])]; }

    bool fail(const std::string& why) {
        if (report_.reason.empty()) report_.reason = why;
        return false;
    }
    PieceReport fail_report(const std::string& why) {
        fail(why);
        return report_;
    }

    template <size_t K>
    void mark_bad(const std::array<int, K>& stickers) {
        report_.bad_stickers.insert(report_.bad_stickers.end(), stickers.begin(), stickers.end());
        if (report_.reason.empty()) report_.reason = "a piece no real cube has";
    }

    bool letters_and_counts() {
        const int per_face = size_ * size_;
        if (static_cast<int>(input_.size()) != 6 * per_face)
            return fail("the reading has " + std::to_string(input_.size()) + " letters, not " +
                        std::to_string(6 * per_face));
        std::map<char, int> count;
        for (char c : input_) {
            if (axis_of(c) < 0) return fail(std::string("the letter '") + c + "' is no colour");
            ++count[c];
        }
        for (const char* l = kLetters; *l; ++l)
            if (count[*l] != per_face)
                return fail(std::string("colour ") + *l + " appears " + std::to_string(count[*l]) +
                            " times");
        return true;
    }

    // Odd cubes: the centres show six colours, opposite ones of one axis, in a sense a real
    // cube has; colours are then read as the face whose centre shows them. Even cubes: each
    // colour on the same number of centre stickers.
    bool centres() {
        const int per_face = size_ * size_;
        if (size_ % 2 == 0) {
            std::map<char, int> count;
            for (int s : groups_.centres) ++count[input_[s]];
            const int expected = static_cast<int>(groups_.centres.size()) / 6;
            for (const char* l = kLetters; *l; ++l)
                if (count[*l] != expected) return fail("the centres do not match");
            return true;
        }
        std::array<char, 6> shown{};
        for (int f = 0; f < 6; ++f) shown[f] = input_[f * per_face + per_face / 2];
        if (sorted(shown) != sorted(std::array<char, 6>{'U', 'R', 'F', 'D', 'L', 'B'}))
            return fail("two centres show one colour");
        for (int f = 0; f < 3; ++f)
            if (axis_of(shown[f]) != axis_of(shown[f + 3]))
                return fail("opposite centres show colours of two axes");
        if (!same_rotation(std::array<char, 3>{shown[0], shown[1], shown[2]},
                           solved_corner_with(shown[0], shown[1], shown[2])))
            return fail("the centres are mirrored");
        for (int f = 0; f < 6; ++f) relabel_[static_cast<unsigned char>(shown[f])] = kLetters[f];
        return true;
    }

    std::array<char, 3> solved_corner_with(char a, char b, char c) const {
        const std::string key = sorted(std::array<char, 3>{a, b, c});
        for (const auto& corner : groups_.corners) {
            const auto home = solved(corner);
            if (sorted(home) == key) return home;
        }
        return {};
    }

    template <size_t K>
    std::array<char, K> solved(const std::array<int, K>& stickers) const {
        std::array<char, K> out{};
        for (size_t i = 0; i < K; ++i) out[i] = face_of(stickers[i], size_);
        return out;
    }

    template <size_t K>
    std::array<char, K> read(const std::array<int, K>& stickers) const {
        std::array<char, K> out{};
        for (size_t i = 0; i < K; ++i) out[i] = colour(stickers[i]);
        return out;
    }

    // The home piece of each position's colours, found by `key_of` and accepted by `fits`;
    // marks the stickers of positions that match no piece or a piece already seen.
    template <size_t K, class Key, class Fits>
    std::vector<int> match(const std::vector<std::array<int, K>>& positions, Key key_of,
                           Fits fits) {
        std::map<std::string, int> home_of;
        for (size_t q = 0; q < positions.size(); ++q)
            home_of[key_of(solved(positions[q]))] = static_cast<int>(q);
        std::vector<int> home(positions.size(), -1), holder(positions.size(), -1);
        for (size_t p = 0; p < positions.size(); ++p) {
            const auto colours = read(positions[p]);
            const auto found = home_of.find(key_of(colours));
            if (!distinct_axes(colours) || found == home_of.end() ||
                !fits(colours, solved(positions[found->second]))) {
                mark_bad(positions[p]);
                continue;
            }
            const int q = found->second;
            if (holder[q] >= 0) {
                mark_bad(positions[p]);
                mark_bad(positions[holder[q]]);
            }
            holder[q] = static_cast<int>(p);
            home[p] = q;
        }
        return home;
    }

    // Returns the sum of the corner twists.
    int corners() {
        corner_perm_ = match(
            groups_.corners, [](const auto& c) { return sorted(c); },
            [](const auto& colours, const auto& home) { return same_rotation(colours, home); });
        int twist = 0;
        for (const auto& corner : groups_.corners) {
            const auto colours = read(corner);
            for (int i = 0; i < 3; ++i) twist += axis_of(colours[i]) == 0 ? i : 0;
        }
        return twist;
    }

    // Returns the number of flipped edges. Wings keep their sense, so their colours are
    // matched in order.
    int edges() {
        const bool ordered = groups_.edges_keep_order;
        edge_perm_ = match(
            groups_.edges,
            [ordered](const auto& e) {
                return ordered ? std::string(e.begin(), e.end()) : sorted(e);
            },
            [](const auto&, const auto&) { return true; });
        int flips = 0;
        for (size_t p = 0; p < groups_.edges.size(); ++p)
            if (edge_perm_[p] >= 0)
                flips += read(groups_.edges[p])[0] != solved(groups_.edges[edge_perm_[p]])[0];
        return flips;
    }
};

}  // namespace

PieceReport check_pieces(const std::string& solve_input, int size) {
    if (size < 2 || size > 4) {
        PieceReport report;
        report.reason = "orders 2 to 4 only, not " + std::to_string(size);
        return report;
    }
    return Checker(solve_input, size).run();
}

}  // namespace vision::resolve
