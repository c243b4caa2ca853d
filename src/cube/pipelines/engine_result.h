#pragma once
// The 3x3x3 engines answer with a text: the moves, or "Error 1" .. "Error 8". This is the one
// place that text is read; the pipelines work with the typed result.
#include <string>
#include <string_view>

namespace cube {

enum class EngineError {
    None = 0,
    Colors = 1,       // not 54 colour letters, or a colour not 9 times
    EdgeCount = 2,    // some edge not exactly once
    EdgeFlip = 3,     // one edge flipped
    CornerCount = 4,  // some corner not exactly once
    CornerTwist = 5,  // one corner twisted
    Parity = 6,       // two pieces exchanged
    TooLong = 7,      // no solution within the length limit
    Budget = 8,       // the time or probe budget ran out first
};

struct EngineResult {
    EngineError error = EngineError::None;
    std::string moves;  // the engine's move text when error is None

    bool ok() const { return error == EngineError::None; }
    // The cube cannot be a cube (1 .. 6), as opposed to a search that ended without a solution.
    bool impossible() const {
        return error != EngineError::None && error != EngineError::TooLong &&
               error != EngineError::Budget;
    }
};

// Reads an engine's result text. A text that starts with "Error" but names no known code is
// taken as a colour error.
EngineResult read_engine_result(std::string_view text);

}  // namespace cube
