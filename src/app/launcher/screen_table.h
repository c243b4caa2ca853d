#pragma once
// Every screen node of the scene by id: showing, hiding and finding them, and the transition
// screen between them.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/launcher/screen_host.h"
#include "app/launcher/screen_id.h"
#include "platform/node.h"

namespace app {

class ScreenTable : public ScreenSwitch {
  public:
    // The screens GetPanel knows by name.
    static const std::vector<std::string>& PanelNames();

    void AddScreen(ScreenId id, platform::Node& node) { panels_[id] = node.ref(); }
    platform::Node* ScreenNode(ScreenId id) override;
    // A screen GetPanel knows by name, or null.
    platform::Node* GetPanel(const std::string& panelName);
    // Any screen by its scene name (also the ones GetPanel does not answer for), or null.
    platform::Node* ScreenNamed(const std::string& name);
    platform::Node* ShowPanel(const std::string& panelName, bool active);
    platform::Node* ShowPanel(ScreenId id, bool active) override;
    // Runs `action` behind the transition screen, or at once where there is none.
    void LoadPanel(std::function<void()> action) override;

  private:
    std::map<ScreenId, platform::NodeRef> panels_;
};

}  // namespace app
