/*
 * Turns the list of changed stickers into a notice with a heading and one line per change.
 * ResolveNoticeText asks GridPlaceOf for the row and column and ColorName for the two colours, and
 * puts them into localised templates. The heading is chosen last, since it depends on how many
 * changes had a valid place.
 */
#include "ui/resolve_notice.h"

#include "app/core/composite_format.h"
#include "app/solve/diagnosis_messages.h"
#include "app/text_ids.h"
#include "cube/face_record.h"

namespace ui {
namespace {

constexpr app::TextId kOneSticker = app::TextId::kOneStickerReadAgain;
constexpr app::TextId kStickers = app::TextId::kStickersReadAgain;
constexpr app::TextId kChangeLine = app::TextId::kStickerChangeLine;
// Face names by EFaceName value.
constexpr app::TextId kFaceNames[] = {app::TextId::kUpFace,   app::TextId::kRightFace,
                                      app::TextId::kDownFace, app::TextId::kBackFace,
                                      app::TextId::kLeftFace, app::TextId::kFrontFace};

// A string that is not a single known colour letter is returned as it is, so the line still shows
// something.
std::string ColorName(const std::string& letter,
                      const std::function<std::string(app::TextId)>& text) {
    const std::optional<app::TextId> id =
        letter.size() == 1 ? app::ColourName(letter[0]) : std::nullopt;
    return id ? text(*id) : letter;
}

}  // namespace

GridPlace GridPlaceOf(cube::EFaceName face, int index, int n) {
    // The default result has row 0, which no real sticker has; ResolveNoticeText takes it as
    // having no place.
    if (n <= 0 || index < 0 || index >= n * n) return {};
    int cell = index;
    if (face == cube::EFaceName::Right || face == cube::EFaceName::Down) {
        // A throwaway face, made just to ask for its cell map; it needs n * n stickers, but their
        // contents are placeholders.
        cube::Cubface stored;
        stored.faceName = face;
        for (int i = 0; i < n * n; ++i) stored.cubies.emplace_back(0, 0, 0, 0, "U", 0, 0, false);
        const std::vector<int> map = face == cube::EFaceName::Right ? stored.RR() : stored.DD();
        if (static_cast<size_t>(index) < map.size()) cell = map[static_cast<size_t>(index)];
    }
    // On a 3 x 3 face, cell 5 gives 5 / 3 + 1 = row 2 and 5 % 3 + 1 = column 3.
    return {cell / n + 1, cell % n + 1};
}

std::string ResolveNoticeText(const std::vector<vision::resolve::StickerChange>& changes, int n,
                              const std::function<std::string(app::TextId)>& text) {
    std::vector<std::string> lines;
    for (const auto& change : changes) {
        const int face = static_cast<int>(change.face);
        const GridPlace place = GridPlaceOf(change.face, change.index, n);
        // Checked before kFaceNames is indexed with the face.
        if (face < 0 || face > 5 || place.row == 0) continue;
        lines.push_back(app::FormatComposite(
            text(kChangeLine),
            {text(kFaceNames[face]), std::to_string(place.row), std::to_string(place.column),
             ColorName(change.from, text), ColorName(change.to, text)}));
    }
    // Counts the lines kept, not the changes passed in: three changes of which one is skipped give
    // a heading for 2. With no lines left, the plural heading is used with 0.
    std::string out = lines.size() == 1
                          ? text(kOneSticker)
                          : app::FormatComposite(text(kStickers), {std::to_string(lines.size())});
    for (const std::string& line : lines) out += "\n" + line;
    return out;
}

}  // namespace ui
