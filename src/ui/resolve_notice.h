#pragma once
// The text of the notice that lists the stickers a solve changed, with each sticker at the
// place the check grid shows it.
#include <functional>
#include <string>
#include <vector>

#include "app/text_ids.h"
#include "vision/resolve/cube_resolver.h"

namespace ui {

// Row and column (from 1) of a stored sticker on the check grid of an n x n face: the Right
// and Down faces are stored turned, so stored sticker k shows at cell RR()[k] / DD()[k].
struct GridPlace {
    int row = 0;
    int column = 0;
};
GridPlace GridPlaceOf(cube::EFaceName face, int index, int n);

// "2 stickers were read again:" and one line per change ("Right face, row 1 column 3:
// orange → red"), the texts taken by id from `text`. Changes outside the face are skipped.
std::string ResolveNoticeText(const std::vector<vision::resolve::StickerChange>& changes, int n,
                              const std::function<std::string(app::TextId)>& text);

}  // namespace ui
