/*
 * Turns a face reading into text, either a short line or a one-line JSON object. In both, order 0
 * means a refused face and brings in the advice for its problem.
 */
#include "vision/reading_report.h"

#include <nlohmann/json.hpp>

namespace vision {

std::string reading_line(const FaceReading& reading) {
    if (reading.order == 0) return std::string("0 ") + problem_advice(reading.problem);
    return std::to_string(reading.order) + " " + reading.face;
}

std::string reading_json(const FaceReading& reading, const std::string& file) {
    nlohmann::ordered_json j;
    j["file"] = file;
    j["order"] = reading.order;
    j["face"] = reading.face;
    j["rule"] = reading.rule;
    // The threshold is written only when a rule other than "lattice" is named; otherwise the key
    // is absent.
    if (!reading.rule.empty() && reading.rule != "lattice") j["threshold"] = reading.canny;
    if (reading.order == 0) {
        j["problem"] = problem_code(reading.problem);
        j["error"] = problem_advice(reading.problem);
    }
    j["detail"] = reading.detail;
    // Created as an array so that a reading without stickers prints [] and not null.
    nlohmann::ordered_json stickers = nlohmann::ordered_json::array();
    for (size_t k = 0; k < reading.stickers.size(); ++k) {
        const cube::Cublet& s = reading.stickers[k];
        stickers.push_back({{"x", s.x},
                            {"y", s.y},
                            {"rgb", {s.r, s.g, s.b}},
                            {"letter", s.color},
                            {"synthetic", k < reading.synthetic.size() && reading.synthetic[k]}});
    }
    j["stickers"] = stickers;
    // Indent -1 keeps the output on one line, and invalid UTF-8, say in a file name, is replaced
    // where the default handler would throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace vision
