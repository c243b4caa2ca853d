#pragma once
// The scan screen's check grid: the face being scanned as the camera saw it, cell by cell, a
// palette that starts with no colour picked and shows the pick, undo and redo of every cell
// change, and the keyboard (1 to 6 pick, Tab / arrows move a visible focus, Enter colours).
// Its owner builds it into "CheckArea", forwards the clicks and applies Changes().
#include <functional>
#include <map>
#include <string>

#include "app/launcher/preferences.h"
#include "app/launcher/screen_host.h"
#include "app/launcher/solve_session.h"
#include "platform/component.h"
#include "platform/input_events.h"
#include "platform/node.h"
#include "platform/widgets.h"
#include "ui/colour_history.h"

namespace ui {

// The buttons of the check grid by node name.
struct CheckButton {
    static constexpr const char* kCancel = "Button_Cancel";
    static constexpr const char* kCorrect = "Button_Correct";
    static constexpr const char* kFace = "Button_Face";  // + cell number from 1
    static constexpr const char* kRedo = "Button_CheckRedo";
    static constexpr const char* kUndo = "Button_CheckUndo";
};

class CheckGrid : public platform::Component {
  public:
    CheckGrid(app::FaceEntry& faces, app::ScanFlow& scan, const app::Preferences& preferences,
              platform::Runtime& runtime)
        : faces_(faces), scan_(scan), preferences_(preferences), runtime_(runtime) {}

    // Builds the hidden "CheckArea" under `root`; `textId` registers a text with the screen.
    static CheckGrid& Build(platform::Node& root, app::FaceEntry& faces, app::ScanFlow& scan,
                            const app::Preferences& preferences, platform::Runtime& runtime,
                            const std::function<void(platform::Node&, app::TextId)>& textId);

    // Shows the current face of order n (its stored stickers turned to the camera's view),
    // with no colour picked and nothing to undo.
    void Open(int n);
    bool IsOpen() const;
    // A grid button or palette toggle; false when it is none of the grid's.
    bool OnClick(const std::string& btn);
    bool OnToggleValue(platform::Toggle& tog);
    // The grid's keys while it is open; false when the key is not one of them.
    bool OnKey(const platform::KeyEvent& key);

    // A tap on cell `index`: the picked colour, nothing without one.
    void TapCell(int index);
    void Undo();
    void Redo();
    // The colours changed since the grid opened, by cell.
    const std::map<int, std::string>& Changes() const { return checkColorDict; }
    const std::string& CellColour(int index) const;
    int Focus() const { return focus_; }

  private:
    void SetCell(int index, const std::string& letter, bool record);
    void ShowFocus();
    void ShowEditButtons();
    std::string& Shade();

    app::FaceEntry& faces_;
    app::ScanFlow& scan_;
    const app::Preferences& preferences_;
    platform::Runtime& runtime_;
    int n_ = 3;
    std::map<int, std::string> checkColorDict;
    std::string cells_[16];
    ColourHistory history_;
    int focus_ = -1;
};

}  // namespace ui
