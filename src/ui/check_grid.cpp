/*
 * Lets the user correct the sticker colours of one face on a grid of up to 4x4 cells. Build lays
 * out the parts once, and Open loads the face being entered and resets the editing state. Clicks,
 * keys, undo and redo all change cells through SetCell, which keeps the colours, the record of
 * changes and the painted stickers in step. The picked colour is held by the scan flow and reached
 * through Shade().
 */
#include "ui/check_grid.h"

#include <cstdlib>
#include <tuple>

#include "app/solve/solve_road.h"
#include "app/text_ids.h"
#include "app/util/palette.h"
#include "platform/layout.h"
#include "platform/runtime.h"
#include "ui/colour_letters.h"
#include "ui/colour_palette.h"
#include "ui/edit_keys.h"
#include "ui/ui_kit.h"

namespace ui {
namespace {

using platform::Node;

constexpr auto& kPalette = kColourPalette;
constexpr glm::vec4 kFocusColour{1, 0.15f, 0.75f, 1};

// Names count from 1 while indices count from 0: index 0 ends in "1" and index 15 in "16". OnClick
// undoes the shift.
std::string CellName(int index) {
    return CheckButton::kFace + std::to_string(index + 1);
}

// A frame of four bars around a cell, shown while the cell has the keyboard focus.
void AddFocusFrame(Node& cell) {
    Node& frame = Fill(cell, "Focus");
    for (int i = 0; i < 4; ++i) {
        Node& bar = Fill(frame, "Bar" + std::to_string(i));
        auto& rect = *bar.get_component<platform::RectTransform>();
        // Bars 0 and 1 run along the bottom and top, bars 2 and 3 along the left and right. Each
        // stretches with the cell in one direction and is 12 thick in the other.
        const bool across = i < 2;
        const float at = i % 2 ? 1.0f : 0.0f;
        rect.anchor_min = across ? glm::vec2{0, at} : glm::vec2{at, 0};
        rect.anchor_max = across ? glm::vec2{1, at} : glm::vec2{at, 1};
        rect.size_delta = across ? glm::vec2{0, 12} : glm::vec2{12, 0};
        // The bars take no pointer hits, so a press on the frame still reaches the cell.
        Picture(bar, kFocusColour).raycast_target = false;
    }
    frame.set_active(false);
}

}  // namespace

CheckGrid& CheckGrid::Build(Node& root, app::FaceEntry& faces, app::ScanFlow& scan,
                            const app::Preferences& preferences, platform::Runtime& runtime,
                            const std::function<void(Node&, app::TextId)>& textId) {
    Node& area = Box(root, "CheckArea", anchor::kBottom, {1080, 1200}, {0, 600});
    // Opaque: the scan screen's hints and buttons under it do not show through.
    Picture(area, {look::kPanel.r, look::kPanel.g, look::kPanel.b, 1});
    CheckGrid& grid = area.add_component<CheckGrid>(faces, scan, preferences, runtime);
    Node& title = Box(area, "CheckTitle", anchor::kTop, {1000, 100}, {0, -70});
    Label(title, "", 40);
    textId(title, app::TextId::kCheckPickColour);
    Node& cells = Box(area, "Grid", anchor::kTop, {600, 600}, {0, -440});
    cells.add_component<platform::GridLayout>();
    // All 16 cells are made here for the largest grid. Open hides those a smaller face does not
    // need.
    for (int i = 0; i < 16; ++i) {
        platform::Button& cell =
            MakeButton(cells, CellName(i), anchor::kTopLeft, {150, 150}, {0, 0}, "", look::kWhite);
        AddFocusFrame(cell.node());
    }
    // Beside the widest grid (4x4x4, 624 wide), as wide as the edges allow.
    for (auto [name, x, text] : {std::tuple{CheckButton::kUndo, -426.0f, app::TextId::kUndo},
                                 std::tuple{CheckButton::kRedo, 426.0f, app::TextId::kRedo}}) {
        // With its centre 426 from the middle and a width of 208, a button spans 322 to 530. That
        // leaves 10 to the widest grid, which ends at 312, and 10 to the area's edge at 540.
        platform::Button& b = MakeButton(area, name, anchor::kTop, {208, 100}, {x, -440}, "",
                                         look::kWhite, look::kBlack, 32);
        textId(ChildPart(b.node(), "Label"), text);
    }
    Node& palette = Box(area, "Palette", anchor::kBottom, {1000, 160}, {0, 300});
    auto& group = palette.add_component<platform::ToggleGroup>();
    // Lets the picked colour be switched off again, which leaves no colour picked.
    group.allow_switch_off = true;
    // The positions run from 85 to 915 in steps of 166, which leaves 26 between toggles 140 wide.
    for (int i = 0; i < 6; ++i)
        MakeToggle(palette, kPalette[i][0], {0, 0.5f}, {140, 140},
                   {85.0f + 166.0f * static_cast<float>(i), 0}, app::GetColor(kPalette[i][1]),
                   &group);
    platform::Button& cancel = MakeButton(area, CheckButton::kCancel, anchor::kBottom, {440, 150},
                                          {-250, 110}, "", look::kDisabled);
    textId(ChildPart(cancel.node(), "Label"), app::TextId::kCancel);
    platform::Button& correct = MakeButton(area, CheckButton::kCorrect, anchor::kBottom, {440, 150},
                                           {250, 110}, "", look::kAccent);
    textId(ChildPart(correct.node(), "Label"), app::TextId::kApply);
    return grid;
}

bool CheckGrid::IsOpen() const {
    return node().active_self();
}

std::string& CheckGrid::Shade() {
    return scan_.ShadeColor();
}

// An index outside 0 to 15 gives an empty string. The string is static so that the returned
// reference stays valid.
const std::string& CheckGrid::CellColour(int index) const {
    static const std::string kNone;
    return index >= 0 && index < 16 ? cells_[index] : kNone;
}

// Everything left from the previous face is replaced here: cells, changes, history, focus and
// picked colour. The cell arrays hold 16 entries, so n may be at most 4.
void CheckGrid::Open(int n) {
    n_ = n;
    const app::SolveRoad& road = faces_.Road();
    auto* layout = Part(node(), "Grid").get_component<platform::GridLayout>();
    // With gaps of 8 the grid is 558 wide for n = 2, 556 for n = 3 and 624 for n = 4.
    const float cell = n == 2 ? 275.0f : n == 3 ? 180.0f : 150.0f;
    layout->cell_size = {cell, cell};
    layout->columns = n;
    layout->spacing = {8, 8};
    for (int i = 0; i < 16; ++i) {
        // Cells that get no stored sticker below keep this "U", as does the whole grid when the
        // face has no entry yet.
        cells_[i] = "U";
        SetShown(node(), CellName(i), i < n * n);
    }
    // Uses find so that opening the grid does not add an entry for a face not yet stored.
    auto it = road.solveData.find(static_cast<cube::EFaceName>(road.recognitionFace));
    if (it != road.solveData.end()) {
        const cube::Cubface& stored = it->second;
        std::vector<int> map;
        if (stored.faceName == cube::EFaceName::Down) map = stored.DD();
        if (stored.faceName == cube::EFaceName::Right) map = stored.RR();
        for (size_t i = 0; i < stored.cubies.size() && i < 16; ++i) {
            // An empty map means that stickers are stored in cell order. Otherwise map[i] is the
            // cell that shows sticker i, so map[0] = 2 would put the first sticker in the third
            // cell.
            const int cellIndex = map.empty() ? static_cast<int>(i) : map[i];
            // A face that was not recognised shows empty cells rather than its stored colours.
            if (cellIndex >= 0 && cellIndex < 16)
                cells_[cellIndex] = stored.succeed ? stored.cubies[i].color : std::string();
        }
    }
    for (int i = 0; i < 16; ++i)
        PaintSticker(&Part(node(), CellName(i)), cells_[i], preferences_.ColourLetters(),
                     app::GetColor(cells_[i]), 60);
    PaintPalette(node(), preferences_.ColourLetters());
    // Changes and history refer to the face just replaced, so neither may carry over to this one.
    checkColorDict.clear();
    history_.Clear();
    focus_ = -1;
    ShowFocus();
    ShowEditButtons();
    // No colour is picked until the user picks one.
    Shade().clear();
    for (const auto& entry : kPalette)
        if (auto* t = Part(node(), entry[0]).get_component<platform::Toggle>()) {
            t->set_is_on(false, false);
            SetShown(t->node(), "Checkmark", false);
        }
}

// Undo and redo pass record = false, since recording their own changes would disturb the history
// they are walking through. The index is checked against the current grid: for n = 3, index 9 is
// ignored. A cell stays in checkColorDict even when undo gives it back its first colour.
void CheckGrid::SetCell(int index, const std::string& letter, bool record) {
    if (index < 0 || index >= n_ * n_) return;
    if (record) history_.Record(index, cells_[index], letter);
    cells_[index] = letter;
    checkColorDict[index] = letter;
    PaintSticker(&Part(node(), CellName(index)), letter, preferences_.ColourLetters(),
                 app::GetColor(letter), 60);
    ShowEditButtons();
}

void CheckGrid::TapCell(int index) {
    // Without a picked colour a tap changes nothing and leaves no history entry.
    if (!IsOpen() || Shade().empty()) return;
    SetCell(index, Shade(), true);
}

void CheckGrid::Undo() {
    // Puts back the colour each cell had before the change, where Redo sets the one it had after.
    for (const auto& change : history_.Undo()) SetCell(change.sticker, change.before, false);
    ShowEditButtons();
}

void CheckGrid::Redo() {
    for (const auto& change : history_.Redo()) SetCell(change.sticker, change.after, false);
    ShowEditButtons();
}

void CheckGrid::ShowEditButtons() {
    ui::ShowEditButtons(Part(node(), CheckButton::kUndo), Part(node(), CheckButton::kRedo),
                        history_);
}

void CheckGrid::ShowFocus() {
    // Goes through all 16 cells, so the old frame is hidden as the new one shows. A focus of -1
    // hides them all.
    for (int i = 0; i < 16; ++i) SetShown(Part(node(), CellName(i)), "Focus", i == focus_);
}

// Returns false for a name it does not handle, so the caller can tell that the click is still
// open.
bool CheckGrid::OnClick(const std::string& btn) {
    if (btn == CheckButton::kUndo) {
        Undo();
    } else if (btn == CheckButton::kRedo) {
        Redo();
    } else if (btn.rfind(CheckButton::kFace, 0) == 0) {
        // The number after the prefix less one is the index, so "1" gives 0. A suffix without a
        // number gives -1, which SetCell ignores.
        TapCell(std::atoi(btn.c_str() + std::string(CheckButton::kFace).size()) - 1);
    } else {
        return false;
    }
    return true;
}

bool CheckGrid::OnToggleValue(platform::Toggle& tog) {
    for (const auto& entry : kPalette)
        if (tog.node().name() == entry[0]) {
            // Switching off clears the shade only if it is still this toggle's colour. When the
            // pick moves from one colour to another, a late switch-off of the old toggle thus
            // cannot wipe the new pick.
            if (tog.is_on())
                Shade() = entry[1];
            else if (Shade() == entry[1])
                Shade().clear();
            return true;
        }
    return false;
}

bool CheckGrid::OnKey(const platform::KeyEvent& key) {
    const EditKey edit = ReadEditKey(key);
    // Confirm without a focused cell is left unhandled, so the caller may use the key for
    // something else.
    if (!IsOpen() || (edit.kind == EditKey::Kind::Confirm && focus_ < 0)) return false;
    return ApplyEditKey(
        edit,
        {[this] { Undo(); }, [this] { Redo(); },
         [this](int colour) {
             if (auto* t = Part(node(), kPalette[colour][0]).get_component<platform::Toggle>())
                 t->set_is_on(true);
         },
         [this](const EditKey& move) {
             // The cells as laid out: arrows go where they point on the screen.
             std::vector<const Node*> cells;
             // Collected in index order, so that a position in this list is also a cell index and
             // the result can be stored as the focus. Only the n * n cells in use are listed,
             // which keeps the focus off hidden ones.
             for (int i = 0; i < n_ * n_; ++i) cells.push_back(&Part(node(), CellName(i)));
             const glm::ivec2 screen = runtime_.input().screen_size();
             focus_ = MoveFocusOnScreen(focus_, move, WidgetsOnScreen(cells, n_, screen));
             ShowFocus();
         },
         [this] { TapCell(focus_); }});
}

}  // namespace ui
