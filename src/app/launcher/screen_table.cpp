/*
 * Keeps one map from screen id to node reference and answers each lookup from it. Names are first
 * turned into ids through kScreens, and ScreenNode then reads the map, giving null for an id that
 * was not added. The ShowPanel overloads log a missing screen and return null, so callers must
 * test the result.
 */
#include "app/launcher/screen_table.h"

#include <algorithm>

#include "app/launcher/panels.h"
#include "base/log.h"

namespace app {
namespace {

constexpr const char* kScreenLogTag = "Core";

}  // namespace

// The list is filtered from kScreens on the first call and shared afterwards; it holds 7 of the 11
// entries, in table order.
const std::vector<std::string>& ScreenTable::PanelNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const ScreenEntry& e : kScreens)
            if (e.byName) out.emplace_back(e.name);
        return out;
    }();
    return names;
}

platform::Node* ScreenTable::GetPanel(const std::string& panelName) {
    const std::optional<ScreenId> id = ScreenFromName(panelName);
    if (!id) return nullptr;
    const auto& names = PanelNames();
    // "PanelError" has an id but is not marked byName, so it ends here with null, while
    // ScreenNamed still finds it.
    if (std::find(names.begin(), names.end(), panelName) == names.end()) return nullptr;
    return ScreenNode(*id);
}

platform::Node* ScreenTable::ScreenNode(ScreenId id) {
    auto it = panels_.find(id);
    return it == panels_.end() ? nullptr : it->second.get();
}

platform::Node* ScreenTable::ScreenNamed(const std::string& name) {
    const std::optional<ScreenId> id = ScreenFromName(name);
    return id ? ScreenNode(*id) : nullptr;
}

platform::Node* ScreenTable::ShowPanel(const std::string& panelName, bool active) {
    platform::Node* panel = GetPanel(panelName);
    if (!panel) {
        base::log(base::LogLevel::Error, kScreenLogTag,
                  "ShowPanel: no screen named \"" + panelName + "\"");
        return nullptr;
    }
    panel->set_active(active);
    return panel;
}

// Skips the byName filter, so it can show Error or Loading, which the name overload refuses.
platform::Node* ScreenTable::ShowPanel(ScreenId id, bool active) {
    platform::Node* panel = ScreenNode(id);
    if (!panel) {
        base::log(base::LogLevel::Error, kScreenLogTag,
                  std::string("ShowPanel: screen ") + ScreenName(id) + " is not in the scene");
        return nullptr;
    }
    panel->set_active(active);
    return panel;
}

void ScreenTable::LoadPanel(std::function<void()> action) {
    platform::Node* node = ScreenNode(ScreenId::Loading);
    IPanelLoading* loading = node ? node->get_component<IPanelLoading>() : nullptr;
    if (!loading) {
        if (action) action();  // no transition screen: switch at once
        return;
    }
    node->set_active(true);
    // The action now belongs to the loading screen, which decides when it runs; callers must not
    // count on it having run when LoadPanel returns.
    loading->Load(std::move(action));
}

}  // namespace app
