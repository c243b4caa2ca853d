/*
 * Turns an engine's answer text into either an error code or the move text.
 */
#include "cube/pipelines/engine_result.h"

namespace cube {

EngineResult read_engine_result(std::string_view text) {
    constexpr std::string_view prefix = "Error ";
    if (text.substr(0, 5) != prefix.substr(0, 5)) return {EngineError::None, std::string(text)};
    // "Error 10" is eight characters long, so it fails this test and becomes Colors.
    if (text.size() == prefix.size() + 1 && text.substr(0, prefix.size()) == prefix) {
        const char code = text.back();
        if (code >= '1' && code <= '8') return {static_cast<EngineError>(code - '0'), ""};
    }
    return {EngineError::Colors, ""};
}

}  // namespace cube
