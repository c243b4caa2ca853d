/*
 * Words the scan screen's hints and works out where its small cube view goes. FaceHint and
 * ProblemHint fill localised templates, both naming centres from the one table of face colours.
 * The two MiniCubeSpot functions are plain geometry on canvas rectangles, one for the room around
 * the camera frame and one for the landscape column.
 */
#include "ui/scan_hints.h"

#include <algorithm>

#include "app/core/composite_format.h"
#include "app/solve/diagnosis_messages.h"
#include "app/text_ids.h"

namespace ui {

namespace {

// Up, Right, Down, Back, Left, Front: the centres' colours.
constexpr app::TextId kCentres[] = {app::TextId::kWhite, app::TextId::kRed,    app::TextId::kYellow,
                                    app::TextId::kBlue,  app::TextId::kOrange, app::TextId::kGreen};

}  // namespace

std::string FaceHint(int face, int size, const std::function<std::string(app::TextId)>& text) {
    if (face < 0 || face > 5) return {};
    std::string hint =
        app::FormatComposite(text(app::TextId::kFaceOfSix), {std::to_string(face + 1)});
    if (size == 3)
        hint += " - " +
                app::FormatComposite(text(app::TextId::kShowCentreFace), {text(kCentres[face])});
    return hint;
}

std::string ProblemHint(app::TextId problem, char seenCentre, int face,
                        const std::function<std::string(app::TextId)>& text) {
    const std::optional<app::TextId> seen = app::ColourName(seenCentre);
    // Only these two problems have a template that names centres; others leave this empty and get
    // their plain text.
    const std::optional<app::TextId> named =
        problem == app::TextId::kFaceReadAlready   ? std::optional(app::TextId::kFaceAgainNamed)
        : problem == app::TextId::kNotTheFaceAsked ? std::optional(app::TextId::kNotTheFaceNamed)
                                                   : std::nullopt;
    // The cube size is not known here, so a caller gets the plain text by passing a centre without
    // a colour name. The range check must come before kCentres is indexed.
    if (!named || !seen || face < 0 || face > 5) return text(problem);
    return app::FormatComposite(text(*named), {text(*seen), text(kCentres[face])});
}

platform::Rect MiniCubeSpot(const platform::Rect& canvas, const platform::Rect& frame,
                            float barTop) {
    constexpr float kMargin = 20;
    const float right = canvas.max().x - frame.max().x;
    // With 520 units free and a frame 1000 high, the side is min(480, 600) = 480, centred in the
    // free room with 20 at each side.
    if (right >= 360) {
        const float side = std::min(right - 2 * kMargin, frame.size.y * 0.6f);
        return {{frame.max().x + (right - side) / 2, frame.center().y - side / 2}, {side, side}};
    }
    // A strip of 300 gives a side of 260. If the frame reaches down to the bar, both values stop
    // at 0 and the spot is empty rather than negative.
    const float strip = std::max(0.0f, frame.min.y - barTop);
    const float side = std::max(0.0f, strip - 2 * kMargin);
    return {{frame.max().x - side, barTop + (strip - side) / 2}, {side, side}};
}

platform::Rect MiniCubeSpotInColumn(const platform::Rect& column, float barTop, float hintsBottom) {
    constexpr float kMargin = 40;
    // For a column 600 wide with 700 of height free, the side is 600 - 80 = 520, with 90 left
    // above and below.
    const float room = std::max(0.0f, hintsBottom - barTop);
    const float side = std::max(0.0f, std::min(room, column.size.x) - 2 * kMargin);
    return {{column.center().x - side / 2, barTop + (room - side) / 2}, {side, side}};
}

}  // namespace ui
