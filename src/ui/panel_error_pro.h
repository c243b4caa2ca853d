#pragma once
// The error screen after a failed solve: the cube as entered, laid out as a net of six faces,
// the count of every colour (in large red when it is not N x N), and the answers: scan again
// (scan road), or colour again and use the camera (manual road).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/screen.h"

namespace ui {

// The buttons of this screen by node name, shared by its builder and OnClick.
struct ErrorProButton {
    static constexpr const char* kCamera = "Button_Camera";
    static constexpr const char* kRecolor = "Button_Recolor";
    static constexpr const char* kRescan = "Button_Rescan";
};

class PanelErrorPro : public platform::Component, public Screen {
  public:
    std::function<void(bool)> action;
    std::vector<platform::NodeRef> uImages, lImages, fImages, rImages, bImages, dImages;

    void Show(bool manual, std::function<void(bool)> action);
    void Hide();
    void OnClick(const std::string& btn) override;

    // The label of a colour count: the plain number when it is n*n, else large and red.
    static std::string CountText(int count, int n);

    void Bind(platform::Node& root) { BindClicks(root); }
    void RegisterText(platform::Node& node, int id) { TextId(node, id); }

  private:
    std::vector<platform::NodeRef>& ImagesOf(int face);
};

std::unique_ptr<platform::Node> BuildPanelErrorPro(const app::ScreenHost& host);

}  // namespace ui
