#include "ui/scan_hints.h"

#include <algorithm>

#include "app/core/composite_format.h"
#include "app/text_ids.h"

namespace ui {

namespace {

// Up, Right, Down, Back, Left, Front: the centres' colours.
constexpr int kCentres[] = {app::TextId::kWhite, app::TextId::kRed,    app::TextId::kYellow,
                            app::TextId::kBlue,  app::TextId::kOrange, app::TextId::kGreen};

// The colour of a centre letter U R F D L B, or 0.
int CentreColour(char letter) {
    static const std::string kLetters = "URFDLB";
    static const int kColours[] = {app::TextId::kWhite,  app::TextId::kRed,    app::TextId::kGreen,
                                   app::TextId::kYellow, app::TextId::kOrange, app::TextId::kBlue};
    const size_t at = letter ? kLetters.find(letter) : std::string::npos;
    return at == std::string::npos ? 0 : kColours[at];
}

}  // namespace

std::string FaceHint(int face, int size, const std::function<std::string(int)>& text) {
    if (face < 0 || face > 5) return {};
    std::string hint =
        app::FormatComposite(text(app::TextId::kFaceOfSix), {std::to_string(face + 1)});
    if (size == 3)
        hint += " - " +
                app::FormatComposite(text(app::TextId::kShowCentreFace), {text(kCentres[face])});
    return hint;
}

std::string ProblemHint(int problem, char seenCentre, int face,
                        const std::function<std::string(int)>& text) {
    const int seen = CentreColour(seenCentre);
    const int named = problem == app::TextId::kFaceReadAlready   ? app::TextId::kFaceAgainNamed
                      : problem == app::TextId::kNotTheFaceAsked ? app::TextId::kNotTheFaceNamed
                                                                 : 0;
    if (named == 0 || seen == 0 || face < 0 || face > 5) return text(problem);
    return app::FormatComposite(text(named), {text(seen), text(kCentres[face])});
}

platform::Rect MiniCubeSpot(const platform::Rect& canvas, const platform::Rect& frame,
                            float barTop) {
    constexpr float kMargin = 20;
    const float right = canvas.max().x - frame.max().x;
    if (right >= 360) {
        const float side = std::min(right - 2 * kMargin, frame.size.y * 0.6f);
        return {{frame.max().x + (right - side) / 2, frame.center().y - side / 2}, {side, side}};
    }
    const float strip = std::max(0.0f, frame.min.y - barTop);
    const float side = std::max(0.0f, strip - 2 * kMargin);
    return {{frame.max().x - side, barTop + (strip - side) / 2}, {side, side}};
}

platform::Rect MiniCubeSpotInColumn(const platform::Rect& column, float barTop, float hintsBottom) {
    constexpr float kMargin = 40;
    const float room = std::max(0.0f, hintsBottom - barTop);
    const float side = std::max(0.0f, std::min(room, column.size.x) - 2 * kMargin);
    return {{column.center().x - side / 2, barTop + (room - side) / 2}, {side, side}};
}

}  // namespace ui
