/*
 * Builds and fills the cells of the step list: a move, its number, and the Up, Front and Right
 * faces with arrows for what turns. BuildSolveItem makes the nodes for one cube order and leaves
 * references to them in the StepCell; ProvideStepCell then fills a cell from the lists of moves
 * and faces, and SetStep marks the one the cube shows. Stickers, arrows and marks all count a
 * face's cells row by row from the top left, so a change to that order must be made in each place.
 */
#include "ui/step_cell.h"

#include <optional>

#include "app/util/palette.h"
#include "ui/colour_letters.h"
#include "ui/ui_kit.h"

namespace ui {
namespace {

using cube::EFaceName;

constexpr float kFaceSide = 150;
// The cell's background, and the one of the step the cube shows.
constexpr glm::vec4 kBack{1, 1, 1, 0.06f};
constexpr glm::vec4 kCurrentBack{0.101960786f, 0.54509807f, 0.85882354f, 0.55f};

// Where the three faces sit in a cell, left to right: Up, Front, Right.
struct FaceSpot {
    EFaceName face;
    float x;
};
// The spots lie 160 apart and a face is 150 wide, which leaves 10 between neighbours.
constexpr FaceSpot kSpots[] = {
    {EFaceName::Up, 310}, {EFaceName::Front, 470}, {EFaceName::Right, 630}};

// Compares the whole move, the 'w' included: "Uw" is listed and gets 180 degrees, "Uw'" is not and
// gets 0.
bool Is180(const std::string& m) {
    static const char* const k180[] = {"U",  "U2", "Uw",  "Uw2", "D'", "D2", "Dw'", "Dw2",
                                       "F'", "F2", "Fw'", "Fw2", "B",  "B2", "Bw",  "Bw2",
                                       "R'", "R2", "Rw'", "Rw2", "L",  "Lw"};
    for (const char* s : k180)
        if (m == s) return true;
    return false;
}

}  // namespace

// Marks the stickers that a move carries along on the faces next to the turning one; the turning
// face gets its round arrow through TurnOf. A move that does not parse gives no marks. "Rw" on
// order 4 gives 16 marks at angle 0: columns 3 and 2, on Up and on Front.
std::vector<ArrowMark> ArrowsOf(const std::string& move, int n) {
    std::vector<ArrowMark> marks;
    // An order of at least 2 also keeps the second layer of a wide move inside the face.
    if (move.empty() || n < 2) return marks;
    const char face = move[0];
    std::string rest = move.substr(1);
    const bool wide = !rest.empty() && rest[0] == 'w';
    if (wide) rest = rest.substr(1);
    if (!(rest.empty() || rest == "'" || rest == "2")) return marks;
    if (std::string("UDFBRL").find(face) == std::string::npos) return marks;
    const float angle = Is180(move) ? 180.0f : 0.0f;
    // Marks one row and, for a wide move, the next one inwards. `towardsLow` is set when the row
    // is the last, where inwards means a lower index: on order 4, row 3 is cells 12 to 15 and its
    // neighbour 8 to 11.
    auto rows = [&](EFaceName f, int row, bool towardsLow) {
        for (int r : {row, towardsLow ? row - 1 : row + 1}) {
            if (r != row && !wide) continue;
            for (int c = 0; c < n; ++c) marks.push_back({f, r * n + c, false, angle});
        }
    };
    // The same for columns, where cells lie n apart: column 0 on order 3 is cells 0, 3 and 6.
    auto cols = [&](EFaceName f, int col, bool towardsLow) {
        for (int c : {col, towardsLow ? col - 1 : col + 1}) {
            if (c != col && !wide) continue;
            for (int r = 0; r < n; ++r) marks.push_back({f, r * n + c, true, angle});
        }
    };
    // Each letter touches two of the three shown faces, along the edge nearest the turning face: F
    // takes the bottom row of Up and the left column of Right.
    switch (face) {
        case 'U':
            rows(EFaceName::Front, 0, false), rows(EFaceName::Right, 0, false);
            break;
        case 'D':
            rows(EFaceName::Front, n - 1, true), rows(EFaceName::Right, n - 1, true);
            break;
        case 'F':
            rows(EFaceName::Up, n - 1, true), cols(EFaceName::Right, 0, false);
            break;
        case 'B':
            rows(EFaceName::Up, 0, false), cols(EFaceName::Right, n - 1, true);
            break;
        case 'R':
            cols(EFaceName::Up, n - 1, true), cols(EFaceName::Front, n - 1, true);
            break;
        case 'L':
            cols(EFaceName::Up, 0, false), cols(EFaceName::Front, 0, false);
            break;
    }
    return marks;
}

// Reads the first three blocks of n * n letters of each state as Up, Right and Front, in that
// order; on order 3, Front is letters 18 to 26 counted from 0. Later letters are ignored.
std::vector<std::vector<cube::Cubface>> FacesAlong(const std::vector<std::string>& states, int n) {
    std::vector<std::vector<cube::Cubface>> out;
    const size_t nn = static_cast<size_t>(n * n);
    for (const std::string& s : states) {
        std::vector<cube::Cubface> faces;
        const EFaceName names[] = {EFaceName::Up, EFaceName::Right, EFaceName::Front};
        for (size_t f = 0; f < 3; ++f) {
            cube::Cubface face;
            face.faceName = names[f];
            for (size_t i = 0; i < nn; ++i) {
                const size_t at = f * nn + i;
                // A state that is too short gives stickers with an empty colour instead of a read
                // past its end.
                face.cubies.emplace_back(0, 0, 0, 0, at < s.size() ? std::string(1, s[at]) : "", 0,
                                         0, false);
            }
            faces.push_back(std::move(face));
        }
        out.push_back(std::move(faces));
    }
    return out;
}

void ProvideStepCell(platform::Node& cell, int index, const std::vector<std::string>& moves,
                     const std::vector<std::vector<cube::Cubface>>& faces, bool defColor,
                     bool colourLetters) {
    auto* item = cell.get_component<StepCell>();
    if (!item || index < 0 || index >= static_cast<int>(faces.size())) return;
    // Set before SetItemData, which reads it while painting the stickers.
    item->colourLetters = colourLetters;
    // Faces may outnumber moves: a cell past the last move gets an empty step and so shows no
    // arrows.
    const std::string move =
        index < static_cast<int>(moves.size()) ? moves[static_cast<size_t>(index)] : std::string();
    item->SetItemData(move, faces[static_cast<size_t>(index)], index, defColor);
}

// `n` must be at least 1, since it divides the face side. The caller owns the returned tree; the
// StepCell keeps only references into it.
std::unique_ptr<platform::Node> BuildSolveItem(int n, platform::Resources& resources) {
    auto root = std::make_unique<platform::Node>("SolveItem" + std::to_string(n));
    root->add_component<platform::RectTransform>().set_fixed(anchor::kTopLeft, {760, 200});
    Picture(*root, kBack).raycast_target = false;
    auto& item = root->add_component<StepCell>();
    item.resources = &resources;
    // DrawArrows passes this to ArrowsOf, so it must agree with the n * n arrows built below.
    item.order = n;
    platform::Node& no = Box(*root, "TextNo", {0, 0.5f}, {70, 80}, {40, 0});
    Label(no, "", 34);
    item.textNo = no.ref();
    // Wide enough for the longest move ("Uw2'") on one line.
    platform::Node& stepText = Box(*root, "TextStep", {0, 0.5f}, {150, 80}, {150, 0});
    Label(stepText, "", 44);
    item.textStep = stepText.ref();
    const float cell = kFaceSide / static_cast<float>(n);
    for (const FaceSpot& spot : kSpots) {
        platform::Node& face = Box(*root, std::string("Face") + cube::face_letter(spot.face),
                                   {0, 0.5f}, {kFaceSide, kFaceSide}, {spot.x, 0});
        auto& colours = item.cubeDict[spot.face];
        auto& arrows = item.stepDict[spot.face];
        for (int i = 0; i < n * n; ++i) {
            // The middle of cell i, measured from the face's top left corner with y negative
            // downwards. On order 3 a cell is 50 wide, so i = 5, in row 1 and column 2, lies at
            // (125, -75).
            const glm::vec2 at{cell * (static_cast<float>(i % n) + 0.5f),
                               -cell * (static_cast<float>(i / n) + 0.5f)};
            platform::Node& sticker =
                Box(face, "Cell" + std::to_string(i), anchor::kTopLeft, {cell - 4, cell - 4}, at);
            Picture(sticker, look::kDisabled).raycast_target = false;
            colours.push_back(sticker.ref());
            platform::Node& arrow =
                Box(face, "Arrow" + std::to_string(i), anchor::kTopLeft, {cell, cell}, at);
            Picture(arrow, look::kWhite).raycast_target = false;
            arrow.set_active(false);
            arrows.push_back(arrow.ref());
        }
        // The face's letter above it, and the round arrow shown when this face turns.
        const std::string letter = cube::face_letter(spot.face);
        platform::Node& name =
            Box(*root, "Name" + letter, {0, 0.5f}, {kFaceSide, 24}, {spot.x, kFaceSide / 2 + 13});
        Label(name, letter, 22, look::kDisabled);
        item.faceNames[spot.face] = name.ref();
        platform::Node& turn =
            Box(face, "Turn", anchor::kCentre, {kFaceSide * 0.8f, kFaceSide * 0.8f});
        Picture(turn, look::kWhite).raycast_target = false;
        turn.set_active(false);
        item.turnDict[spot.face] = turn.ref();
    }
    return root;
}

// Finds the face and direction for the round arrow. The 'w' is dropped, as a wide move turns the
// same outer face, and half turns count as clockwise: "Rw'" gives Right counter-clockwise, "F2"
// gives Front clockwise. D, B and L are returned too, but match no round arrow in a cell from
// BuildSolveItem.
std::optional<FaceTurn> TurnOf(const std::string& move) {
    if (move.empty()) return std::nullopt;
    EFaceName face;
    switch (move[0]) {
        case 'U':
            face = EFaceName::Up;
            break;
        case 'F':
            face = EFaceName::Front;
            break;
        case 'R':
            face = EFaceName::Right;
            break;
        case 'D':
            face = EFaceName::Down;
            break;
        case 'B':
            face = EFaceName::Back;
            break;
        case 'L':
            face = EFaceName::Left;
            break;
        default:
            return std::nullopt;
    }
    std::string rest = move.substr(1);
    if (!rest.empty() && rest[0] == 'w') rest.erase(0, 1);
    if (rest.empty()) return FaceTurn{face, true};
    if (rest == "'") return FaceTurn{face, false};
    if (rest == "2" || rest == "2'") return FaceTurn{face, true};
    return std::nullopt;
}

void StepCell::SetItemData(const std::string& step_, const std::vector<cube::Cubface>& faces,
                           int index_, bool defColor) {
    // Stored before anything is drawn: DrawArrows reads `step`, and SetStep later compares `index`
    // and rebuilds the coloured text from the plain `step`.
    step = step_;
    index = index_;
    platform::Text* stepText = TextOf(textStep.get());
    platform::Text* noText = TextOf(textNo.get());
    // With `defColor` the move is white and the number is written, counted from 1. Without it the
    // number stays as it was and the first step is yellow, as SetStep colours the current one.
    if (defColor) {
        if (stepText) stepText->text = "<color=white>" + step + "</color>";
        if (noText) noText->text = std::to_string(index + 1);
    } else if (stepText) {
        stepText->text = (index == 0 ? "<color=yellow>" : "<color=white>") + step + "</color>";
    }
    DrawArrows();
    // Faces are matched by name, so their order does not matter, and one the cell lacks is
    // skipped.
    for (const cube::Cubface& face : faces) {
        auto it = cubeDict.find(face.faceName);
        if (it == cubeDict.end()) continue;
        for (size_t i = 0; i < it->second.size() && i < face.cubies.size(); ++i)
            PaintSticker(it->second[i].get(), face.cubies[i].color, colourLetters,
                         app::GetColor2(face.cubies[i].color), 18);
    }
}

// SetItemData leaves the background alone, so a refilled cell keeps its old one until this runs.
void StepCell::SetStep(int stepIndex) {
    const bool current = stepIndex == index;
    if (platform::Text* stepText = TextOf(textStep.get()))
        stepText->text = (current ? "<color=yellow>" : "<color=white>") + step + "</color>";
    if (platform::Image* back = PictureOf(&node())) back->color = current ? kCurrentBack : kBack;
}

void StepCell::DrawArrows() {
    // Hides all straight arrows first, because a refilled cell still shows those of its previous
    // move.
    for (auto& [face, cells] : stepDict)
        for (auto& ref : cells)
            if (platform::Node* cell = ref.get()) cell->set_active(false);
    const std::optional<FaceTurn> turn = TurnOf(step);
    for (auto& [face, ref] : turnDict) {
        platform::Node* node = ref.get();
        platform::Image* img = PictureOf(node);
        // Showing the round arrow takes a picture and the resources; the letter's accent further
        // down depends on the turn alone.
        const bool turns = turn && turn->face == face && img && resources;
        if (turns)
            img->set_sprite(*resources,
                            turn->clockwise ? "Atlas/All/arrow_cw" : "Atlas/All/arrow_ccw");
        if (node) node->set_active(turns);
        if (platform::Text* name = TextOf(faceNames[face].get()))
            name->color = turn && turn->face == face ? look::kAccent : look::kDisabled;
    }
    if (!resources) return;
    for (const ArrowMark& mark : ArrowsOf(step, order)) {
        auto it = stepDict.find(mark.face);
        // Marks follow `order` while the references follow the nodes built, so a mark without an
        // arrow node is skipped.
        if (it == stepDict.end() || mark.cell < 0 ||
            mark.cell >= static_cast<int>(it->second.size()))
            continue;
        platform::Node* cell = it->second[static_cast<size_t>(mark.cell)].get();
        platform::Image* img = PictureOf(cell);
        if (!cell || !img) continue;
        const bool up = mark.face == cube::EFaceName::Up;
        const bool front = mark.face == cube::EFaceName::Front;
        const std::string& sprite = mark.vertical ? (up      ? imgUV
                                                     : front ? imgFV
                                                             : imgRV)
                                                  : (up      ? imgUH
                                                     : front ? imgFH
                                                             : imgRH);
        // The sprite depends on the face and on row or column; the mark's angle, 0 or 180, then
        // gives the sense of the move.
        img->set_sprite(*resources, sprite);
        img->rotation = mark.angle;
        cell->set_active(true);
    }
}

}  // namespace ui
