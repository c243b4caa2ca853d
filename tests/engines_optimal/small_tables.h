#pragma once
// Distance tables filled to a few turns only (the rest taken as one more): built in seconds,
// exact for the shallow cubes the tests solve.
#include <random>
#include <string>
#include <vector>

#include "engines/optimal/cubie.h"
#include "engines/optimal/tables.h"

namespace optimal_test {

inline constexpr int kSmallDepth = 5;

inline const Optimal::Tables& small_tables() {
    static const Optimal::Tables tables =
        Optimal::Tables::build({}, kSmallDepth, Optimal::SliceKind::Places);
    return tables;
}

// A cube `length` random turns from solved (no turn of the face just turned), and the turns.
inline Optimal::Cubie scrambled(std::mt19937& rng, int length, std::vector<int>* turns = nullptr) {
    Optimal::Cubie c;
    int last = -1;
    for (int i = 0; i < length; i++) {
        int m;
        do m = static_cast<int>(rng() % Optimal::kMoves);
        while (m / 3 == last);
        last = m / 3;
        c = c * Optimal::move_cubes()[m];
        if (turns) turns->push_back(m);
    }
    return c;
}

}  // namespace optimal_test
