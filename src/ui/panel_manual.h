#pragma once
// The manual colouring screen: pick a size and a colour, tap the stickers of the face shown
// on the cube view, face by face, then solve.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/launcher/panels.h"
#include "cube/types.h"
#include "ui/colour_history.h"
#include "ui/landscape_layout.h"
#include "ui/screen.h"
#include "ui/screen_parts.h"
#include "ui/sticker_highlight.h"

namespace ui {

// The buttons of this screen by node name, shared by its builder and OnClick.
struct ManualButton {
    static constexpr const char* kBack = SharedButton::kBack;
    static constexpr const char* kClear = "Button_Clear";
    static constexpr const char* kCube2 = "Button_Cube2";
    static constexpr const char* kCube3 = "Button_Cube3";
    static constexpr const char* kHelp = SharedButton::kHelp;
    static constexpr const char* kMore = "Button_More";
    static constexpr const char* kNext = SharedButton::kNext;
    static constexpr const char* kPrevious = SharedButton::kPrevious;
    static constexpr const char* kRedo = "Button_Redo";
    static constexpr const char* kUndo = "Button_Undo";
};

// Its other parts looked up by name.
struct ManualPart {
    static constexpr const char* kFaceTitle = "FaceTitle";  // the face asked for
    static constexpr const char* kKeyHint = "KeyHint";      // the keys and the way on
};

class PanelManual : public app::IPanelManual,
                    public Screen,
                    private UsesScreens,
                    private UsesFaces,
                    private UsesScan,
                    private UsesManual,
                    private UsesPreferences,
                    private UsesSettingsPage {
  public:
    PanelManual(app::ScreenSwitch& screens, app::FaceEntry& faces, app::ScanFlow& scan,
                app::ManualEntry& manual, const app::Preferences& preferences,
                app::SystemSettingsPage& services, const app::TextSource& texts,
                platform::Runtime& runtime)
        : Screen(texts, runtime),
          UsesScreens(screens),
          UsesFaces(faces),
          UsesScan(scan),
          UsesManual(manual),
          UsesPreferences(preferences),
          UsesSettingsPage(services) {}

    static constexpr const char* normalTemplate = "<color=#C8C8C8>{0}</color>";
    static constexpr const char* highlightTemplate = "<color=white>{0}</color>";

    int order = 3;
    std::string shadeColor = "F";
    bool tonext = true;
    bool enableRayColor = false;

    // The number of the first sticker of a face on the cube view of order n (faces numbered
    // Up, Left, Front, Right, Back, Down, n*n numbers each, from 1).
    static int FirstSticker(cube::EFaceName face, int n);

    // Wide windows: the cube on the stage, larger; the bars, palette and buttons in the column.
    LandscapeLayout layout;

    void on_enable() override;
    void on_disable() override;
    void update(const platform::FrameTime& time) override;
    void RefreshTexts() override;

    void Init(int order);
    void OnRotateSucceed() override;
    void OnBack();
    // A tap released on the touch target `name`: colours the sticker when it belongs to the
    // face being entered.
    void OnStickerTapped(const std::string& name);
    void Recount();
    // Gives sticker `index` (stored order) of the face being entered the picked colour, as a
    // tap does; every change can be undone.
    void ColourSticker(int index);
    void Undo();
    void Redo();
    // The keyboard: 1 to 6 pick a colour, Tab and the arrows move the focus on the face being
    // entered, Enter colours the focused sticker, Ctrl+Z / Ctrl+Shift+Z undo and redo.
    bool OnKey(const platform::KeyEvent& key) override;
    // The focused sticker of the face being entered (stored order), -1 before the first move.
    int Focus() const { return focus_; }
    const StickerHighlight& FocusMark() const { return focusMark_; }

    void OnClick(const std::string& btn) override;
    void OnToggleValue(platform::Toggle& tog) override;
    void SetNextText(bool next);

  private:
    void ApplyLayout(bool force);
    void SetStep(const std::string& btn, bool active, bool forceColor = false);
    void SolveAnswered(bool ok);
    // After a failed solve: the stickers kept, the cube view turned to `face` for colouring.
    void ReturnToFace(int face);
    // Sets a sticker by solve input index, as the user or an undo asks.
    void SetInputSticker(int inputIndex, const std::string& letter, bool record);
    // After an undo or redo: the view turned to the face the step changed.
    void TurnToChange(const std::vector<ColourHistory::Change>& changes);
    // The stickers of the face being entered as drawn (screen points, y down), stored order.
    std::vector<glm::vec2> StickersOnScreen();
    void ShowFocus();
    // The face asked for and the keys' line, written again when the face, the size or the
    // way on changed (or `force`).
    void ShowFaceHint(bool force);
    void UpdateEditButtons();
    ColourHistory history_;
    glm::vec2 lensShift_{0};  // the lens this screen set (landscape)
    float lensZoom_ = 1;
    int focus_ = -1;
    int shownFace_ = -1, shownMode_ = -1;
    bool shownNext_ = true;
    StickerHighlight focusMark_;
};

std::unique_ptr<platform::Node> BuildPanelManual(const app::ScreenHost& host);

}  // namespace ui
