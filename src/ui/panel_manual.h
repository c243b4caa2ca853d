#pragma once
// The manual colouring screen: pick a size and a colour, tap the stickers of the face shown
// on the cube view, face by face, then solve.
#include <map>
#include <memory>
#include <string>

#include "app/launcher/panels.h"
#include "cube/types.h"
#include "ui/screen.h"

namespace ui {

// The buttons of this screen by node name, shared by its builder and OnClick.
struct ManualButton {
    static constexpr const char* kBack = "Button_Back";
    static constexpr const char* kClear = "Button_Clear";
    static constexpr const char* kCube2 = "Button_Cube2";
    static constexpr const char* kCube3 = "Button_Cube3";
    static constexpr const char* kHelp = "Button_Help";
    static constexpr const char* kMore = "Button_More";
    static constexpr const char* kNext = "Button_Next";
    static constexpr const char* kPrevious = "Button_Previous";
};

class PanelManual : public app::IPanelManual, public Screen {
  public:
    static constexpr const char* normalTemplate = "<color=#636363>{0}</color>";
    static constexpr const char* highlightTemplate = "<color=white>{0}</color>";

    int mode = 3;
    std::string shadeColor = "F";
    bool tonext = true;
    bool enableRayColor = false;

    // The number of the first sticker of a face on the cube view of order n (faces numbered
    // Up, Left, Front, Right, Back, Down, n*n numbers each, from 1).
    static int FirstSticker(cube::EFaceName face, int n);

    void on_enable() override;
    void update(const platform::FrameTime& time) override;

    void Init(int mode);
    void OnRotateSucceed() override;
    void OnBack();
    // A tap released on the touch target `name`: colours the sticker when it belongs to the
    // face being entered.
    void OnStickerTapped(const std::string& name);
    void Recount();

    void OnClick(const std::string& btn) override;
    void OnToggleValue(platform::Toggle& tog) override;
    void SetNextText(bool next);

    void Bind(platform::Node& root) { BindClicks(root); }
    void RegisterText(platform::Node& node, int id) { TextId(node, id); }

  private:
    void SetStep(const std::string& btn, bool active, bool forceColor = false);
    void SolveAnswered(bool ok);
};

std::unique_ptr<platform::Node> BuildPanelManual(const app::ScreenHost& host);

}  // namespace ui
