#pragma once
// What the app's "Optimal (slow)" choice runs: the optimal 3x3x3 pipeline and its tables, or
// what a test puts in their place.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "app/solve/solve_road.h"
#include "cube/tables.h"

namespace app {

struct OptimalEngine {
    // The tables are loaded in this process.
    std::function<bool()> tablesReady;
    // Bytes the tables take in memory and on disk.
    std::function<uint64_t()> tableBytes;
    // Reads or builds the tables; throws std::runtime_error when memory or disk is short, or
    // soon after `cancel` is set (nothing kept then).
    std::function<void(const cube::TableProgress&, std::atomic<bool>& cancel)> prepareTables;
    // A shortest solution of a 3x3x3 solve input; `onDepth` is told each length as its search
    // begins, and a set `cancel` ends the search soon.
    std::function<cube::SolveResult(const std::string& input, std::atomic<bool>& cancel,
                                    const std::function<void(int length)>& onDepth)>
        solve;

    // The one in use: the optimal pipeline unless replaced.
    static OptimalEngine& Current();
};

}  // namespace app
