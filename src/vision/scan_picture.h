#pragma once
// One picture scanned the way `cubewise scan` reports it: a single analysis at a given
// threshold, or the whole threshold sweep followed by an analysis at the learned threshold.
#include <optional>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "cube/face_record.h"

namespace vision {

struct ScanOutcome {
    int order = 0;                       // 2, 3 or 4; 0 when no face was found
    std::string face;                    // the face string
    std::string failure;                 // why no face was found
    float canny = 12;                    // the threshold of the analysis
    bool swept = false;                  // canny was learned by the sweep
    std::vector<cube::Cublet> stickers;  // in reading order
    std::vector<bool> synthetic;         // per sticker: measured over a synthetic square
    cv::Mat annotated;                   // BGR picture with outlines and letters, when asked for
};

// Analyses an RGBA picture at one threshold.
ScanOutcome scan_picture(const cv::Mat& rgba, float canny, bool annotate = false);

// Runs the sweep on an RGBA picture, then analyses it at the learned threshold.
ScanOutcome sweep_picture(const cv::Mat& rgba, bool annotate = false);

// "3 UURFDLBBU" (plus " 25" after a sweep), or "0 " and the failure message.
std::string outcome_line(const ScanOutcome& outcome);

// One line of JSON with the details of the outcome.
std::string outcome_json(const ScanOutcome& outcome, const std::string& file);

}  // namespace vision
