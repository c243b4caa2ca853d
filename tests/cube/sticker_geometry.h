#pragma once
// An independent model of the sticker layout: every sticker index gets a 3D position and a
// turn is a rotation of the positions in its layers. Used to check the move tables.
#include <array>
#include <map>
#include <string>

namespace cube_test {

using Vec = std::array<int, 3>;  // x right, y up, z front; stickers sit at +-n on one axis

struct StickerGeometry {
    int n;
    std::map<Vec, int> index_of;
    std::map<int, Vec> position_of;

    explicit StickerGeometry(int size) : n(size) {
        const int s = n * n;
        const std::string order = "ULFRBD";
        for (int k = 0; k < 6; ++k)
            for (int r = 0; r < n; ++r)
                for (int c = 0; c < n; ++c) {
                    const int a = -(n - 1) + 2 * c, down = (n - 1) - 2 * r,
                              z_row = -(n - 1) + 2 * r;
                    Vec p{};
                    switch (order[static_cast<size_t>(k)]) {
                        case 'U':
                            p = {a, n, z_row};
                            break;
                        case 'D':
                            p = {a, -n, -z_row};
                            break;
                        case 'F':
                            p = {a, down, n};
                            break;
                        case 'B':
                            p = {-a, down, -n};
                            break;
                        case 'L':
                            p = {-n, down, a};
                            break;
                        case 'R':
                            p = {n, down, -a};
                            break;
                    }
                    const int index = k * s + r * n + c + 1;
                    index_of[p] = index;
                    position_of[index] = p;
                }
    }

    // The sticker string after `quarters` clockwise quarter turns (seen from outside) of the
    // `layers` outer layers of `side`.
    std::string turn(const std::string& state, char side, int layers, int quarters) const {
        int axis = 0, sign = 1;
        switch (side) {
            case 'R':
                axis = 0;
                sign = 1;
                break;
            case 'L':
                axis = 0;
                sign = -1;
                break;
            case 'U':
                axis = 1;
                sign = 1;
                break;
            case 'D':
                axis = 1;
                sign = -1;
                break;
            case 'F':
                axis = 2;
                sign = 1;
                break;
            case 'B':
                axis = 2;
                sign = -1;
                break;
        }
        std::string cur = state;
        for (int q = 0; q < ((quarters % 4) + 4) % 4; ++q) {
            std::string next = cur;
            for (const auto& [index, p] : position_of) {
                if (sign * p[static_cast<size_t>(axis)] <= n - 1 - 2 * layers) continue;
                // Clockwise seen from outside is a -90 degree turn about the outward axis.
                Vec v = p;
                const int u = (axis + 1) % 3, w = (axis + 2) % 3;
                // rotation by -90 about +axis: (u, w) -> (w, -u); about -axis the reverse.
                if (sign > 0)
                    v = rotate(p, u, w, false);
                else
                    v = rotate(p, u, w, true);
                next[static_cast<size_t>(index_of.at(v))] = cur[static_cast<size_t>(index)];
            }
            cur = next;
        }
        return cur;
    }

  private:
    static Vec rotate(const Vec& p, int u, int w, bool positive) {
        Vec v = p;
        if (positive) {  // +90 about the axis: u -> w
            v[static_cast<size_t>(u)] = -p[static_cast<size_t>(w)];
            v[static_cast<size_t>(w)] = p[static_cast<size_t>(u)];
        } else {
            v[static_cast<size_t>(u)] = p[static_cast<size_t>(w)];
            v[static_cast<size_t>(w)] = -p[static_cast<size_t>(u)];
        }
        return v;
    }
};

}  // namespace cube_test
