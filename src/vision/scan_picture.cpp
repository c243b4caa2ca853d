/*
 * Reads one picture into a ScanOutcome, either at a given edge threshold or at the one a sweep
 * settles on, and formats the outcome as text or JSON. Both entry points go through analyse, which
 * runs a new analyser and copies out the face, the stickers and, on request, an annotated picture.
 * An order of 0 marks a failure, and both formatters then give the reason.
 */
#include "vision/scan_picture.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "vision/annotate.h"
#include "vision/frame_sweep.h"
#include "vision/rubiks_opencv.h"

namespace vision {
namespace {

// Whole thresholds print without decimals: 12 gives "12", while 12.5 gives "12.500000".
std::string threshold_text(float canny) {
    if (canny == std::floor(canny)) return std::to_string(static_cast<long long>(canny));
    return std::to_string(canny);
}

ScanOutcome analyse(const cv::Mat& rgba, float canny, bool swept, bool annotate) {
    ScanOutcome out;
    out.canny = canny;
    out.swept = swept;
    RubiksOpenCV analyser;
    cube::Cubface face;
    out.order = analyser.analyze_cube(rgba, face, canny);
    out.failure = analyser.failure;
    if (out.order != 0) {
        out.face = face.ToString();
        out.stickers = face.cubies;
        // Sorted the same way as in analyze_color, so that entry k here belongs to sticker k.
        for (const auto& c : RubiksOpenCV::sort_by_row_col(analyser.candidates, analyser.mode))
            out.synthetic.push_back(c.index < 0);
    }
    // Comes last because outcome_line reads the order, face and failure set above.
    if (annotate)
        out.annotated = annotate_analysis(
            analyser, face, "canny " + threshold_text(canny) + ": " + outcome_line(out));
    return out;
}

}  // namespace

ScanOutcome scan_picture(const cv::Mat& rgba, float canny, bool annotate) {
    return analyse(rgba, canny, false, annotate);
}

ScanOutcome sweep_picture(const cv::Mat& rgba, bool annotate) {
    CannySweep readings;
    const auto result = sweep_frame(rgba, &readings);
    if (!result) {
        // Run at threshold 12 so that a failed sweep can still return an annotated picture. This
        // single reading may find a face, but the sweep did not agree on one, so its results are
        // cleared below.
        ScanOutcome out = analyse(rgba, 12, false, annotate);
        out.order = 0;
        out.face.clear();
        out.stickers.clear();
        out.synthetic.clear();
        out.swept = true;
        out.failure = "no face string agreed over the threshold sweep (" +
                      std::to_string(readings.total()) + " readings of " +
                      std::to_string(CannySweep::kLastCanny - CannySweep::kFirstCanny) + ")";
        return out;
    }
    // Analysed once more at the agreed threshold to obtain the stickers and the picture.
    return analyse(rgba, static_cast<float>(result->canny), true, annotate);
}

// A failure reads "0" and the reason; a success reads the order and the face, followed by the
// threshold only if it came from a sweep.
std::string outcome_line(const ScanOutcome& outcome) {
    if (outcome.order == 0) return "0 " + outcome.failure;
    std::string line = std::to_string(outcome.order) + " " + outcome.face;
    if (outcome.swept) line += " " + threshold_text(outcome.canny);
    return line;
}

std::string outcome_json(const ScanOutcome& outcome, const std::string& file) {
    nlohmann::ordered_json j;
    j["file"] = file;
    j["order"] = outcome.order;
    j["face"] = outcome.face;
    j["threshold"] = outcome.canny;
    j["swept"] = outcome.swept;
    if (outcome.order == 0) j["error"] = outcome.failure;
    nlohmann::ordered_json stickers = nlohmann::ordered_json::array();
    for (size_t k = 0; k < outcome.stickers.size(); ++k) {
        const cube::Cublet& s = outcome.stickers[k];
        stickers.push_back({{"x", s.x},
                            {"y", s.y},
                            {"rgb", {s.r, s.g, s.b}},
                            {"letter", s.color},
                            {"synthetic", k < outcome.synthetic.size() && outcome.synthetic[k]}});
    }
    j["stickers"] = stickers;
    // Written on a single line. Invalid UTF-8, for instance in a file name, is replaced, where the
    // default handler would throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace vision
