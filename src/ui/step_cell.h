#pragma once
// One cell of the playback's step list: the Up, Right and Front faces of the cube before the
// step, with the step's move drawn on them as arrows, the move text and the step number.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cube/face_record.h"
#include "platform/component.h"
#include "platform/node.h"
#include "platform/resources.h"

namespace ui {

// A face's N x N picture cells, row by row.
using CubeImageDictionary = std::map<cube::EFaceName, std::vector<platform::NodeRef>>;

class StepCell : public platform::Component {
  public:
    // Sprite names of the arrows on the Up, Front and Right faces.
    std::string imgUH = "Atlas/All/arrow_h", imgUV = "Atlas/All/arrow_v",
                imgFH = "Atlas/All/arrow_h", imgFV = "Atlas/All/arrow_v",
                imgRH = "Atlas/All/arrow_h", imgRV = "Atlas/All/arrow_v";
    platform::NodeRef textStep, textNo;
    CubeImageDictionary cubeDict, stepDict;
    // By face shown: the round arrow of a turn of that face, and the face's letter.
    std::map<cube::EFaceName, platform::NodeRef> turnDict, faceNames;
    int index = 0;
    std::string step;
    int order = 3;
    platform::Resources* resources = nullptr;  // the arrow sprites
    bool colourLetters = false;                // the colour-blind aid: letters on stickers

    void SetItemData(const std::string& step, const std::vector<cube::Cubface>& faces, int index,
                     bool defColor);
    // Marks the move red when `stepIndex` is this cell's step.
    void SetStep(int stepIndex);

  private:
    void DrawArrows();
};

// A cell of order n (2, 3 or 4) with its StepCell.
std::unique_ptr<platform::Node> BuildSolveItem(int n, platform::Resources& resources);

// The arrows of a move: which face and cells show which sprite at which angle. Empty for a
// move outside the table (whole-cube turns, slices, the empty text).
struct ArrowMark {
    cube::EFaceName face;
    int cell;
    bool vertical;
    float angle;
};
std::vector<ArrowMark> ArrowsOf(const std::string& move, int n);

// The face a move turns and whether clockwise as seen facing it (a half turn counts as
// clockwise); empty for slices, whole-cube turns and unknown text.
struct FaceTurn {
    cube::EFaceName face;
    bool clockwise;
};
std::optional<FaceTurn> TurnOf(const std::string& move);

// Fills a step-list cell with step `index` of the solution `moves` (the empty move for the
// last state) and its faces; nothing for an index outside `faces`.
void ProvideStepCell(platform::Node& cell, int index, const std::vector<std::string>& moves,
                     const std::vector<std::vector<cube::Cubface>>& faces, bool defColor,
                     bool colourLetters = false);

// For each state string, the faces Up, Right and Front of that state.
std::vector<std::vector<cube::Cubface>> FacesAlong(const std::vector<std::string>& states, int n);

}  // namespace ui
