#pragma once
// An independent sticker model for checking solutions: stickers are placed in space from the
// facelet layout and face turns rotate them geometrically.
#include <array>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace twophase_test {

struct Vec {
    int x, y, z;
    auto operator<=>(const Vec&) const = default;
};

// Position and outward normal of facelet i (faces U R F D L B, rows from the top, seen from
// outside with U's top row next to B and D's top row next to F).
inline std::pair<Vec, Vec> facelet_place(int i) {
    const int face = i / 9, r = i % 9 / 3, c = i % 3;
    switch (face) {
        case 0:
            return {{c - 1, 1, r - 1}, {0, 1, 0}};
        case 1:
            return {{1, 1 - r, 1 - c}, {1, 0, 0}};
        case 2:
            return {{c - 1, 1 - r, 1}, {0, 0, 1}};
        case 3:
            return {{c - 1, -1, 1 - r}, {0, -1, 0}};
        case 4:
            return {{-1, 1 - r, c - 1}, {-1, 0, 0}};
        default:
            return {{1 - c, 1 - r, -1}, {0, 0, -1}};
    }
}

// Clockwise quarter turn seen from outside along axis a: v -> a (a.v) - a x v.
inline Vec turn(Vec v, Vec a) {
    const Vec cross{a.y * v.z - a.z * v.y, a.z * v.x - a.x * v.z, a.x * v.y - a.y * v.x};
    const int dot = a.x * v.x + a.y * v.y + a.z * v.z;
    return {a.x * dot - cross.x, a.y * dot - cross.y, a.z * dot - cross.z};
}

class StickerCube {
  public:
    explicit StickerCube(std::string facelets) : f_(std::move(facelets)) {
        for (int i = 0; i < 54; i++) index_[facelet_place(i)] = i;
    }

    // face 0..5 (U R F D L B), quarter turns 1..3.
    void apply(int face, int quarters) {
        const Vec axis = facelet_place(face * 9 + 4).second;
        for (int q = 0; q < quarters; q++) {
            std::string next = f_;
            for (int i = 0; i < 54; i++) {
                auto [p, n] = facelet_place(i);
                if (p.x * axis.x + p.y * axis.y + p.z * axis.z != 1) continue;
                next[index_.at({turn(p, axis), turn(n, axis)})] = f_[i];
            }
            f_ = next;
        }
    }

    // Applies moves written "U ", "U2", "U'" .. separated by blanks; false on a bad token.
    bool apply(const std::string& moves) {
        std::istringstream in(moves);
        std::string tok;
        while (in >> tok) {
            const auto face = std::string("URFDLB").find(tok[0]);
            if (face == std::string::npos || tok.size() > 2) return false;
            int q = tok.size() == 1 ? 1 : tok[1] == '2' ? 2 : tok[1] == '\'' ? 3 : 0;
            if (q == 0) return false;
            apply(static_cast<int>(face), q);
        }
        return true;
    }

    bool solved() const {
        for (int i = 0; i < 54; i++)
            if (f_[i] != f_[i / 9 * 9 + 4]) return false;
        return true;
    }
    const std::string& facelets() const { return f_; }

  private:
    std::string f_;
    std::map<std::pair<Vec, Vec>, int> index_;
};

inline const std::string kSolved = "UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB";

inline int move_count(const std::string& moves) {
    std::istringstream in(moves);
    std::string tok;
    int n = 0;
    while (in >> tok) n++;
    return n;
}

// The cube after n random face turns, and the turns as text.
inline std::string scrambled(std::mt19937& rng, int n, std::string* moves = nullptr) {
    StickerCube c(kSolved);
    std::uniform_int_distribution<int> face(0, 5), q(1, 3);
    for (int i = 0; i < n; i++) {
        int f = face(rng), k = q(rng);
        c.apply(f, k);
        if (moves)
            *moves += std::string(1, "URFDLB"[f]) + (k == 1 ? " " : k == 2 ? "2" : "'") + " ";
    }
    return c.facelets();
}

}  // namespace twophase_test
