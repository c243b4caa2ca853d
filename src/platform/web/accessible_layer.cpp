/*
 * Mirrors the scene's controls and texts to the page and carries presses back. A late pass runs
 * update, which first performs a waiting press and then, on every sixth run, rebuilds the lines
 * and sends them if they differ from the last ones sent. The exported function only stores an
 * index into the node list saved with those lines.
 */
#include "platform/web/accessible_layer.h"

#include <emscripten.h>

#include <vector>

#include "platform/runtime.h"
#include "platform/web/accessible_tree.h"
#include "platform/widgets.h"

namespace platform::web {
namespace {

// clang-format off
EM_JS(void, cw_a11y_update, (const char* lines), {
    if (typeof Module['cwAccessible'] == 'function') Module['cwAccessible'](UTF8ToString(lines));
});
// clang-format on

constexpr int kEveryFrames = 6;

struct Layer {
    std::set<std::string> live_names;
    std::vector<NodeRef> nodes;
    std::string shown;
    int frame = 0;
    int pressed = -1;
};
Layer* g_layer = nullptr;

void press(Layer& layer) {
    const int i = layer.pressed;
    // Cleared before anything else, so one press clicks at most once even when the checks below
    // reject it.
    layer.pressed = -1;
    if (i < 0 || i >= static_cast<int>(layer.nodes.size())) return;
    Node* n = layer.nodes[static_cast<std::size_t>(i)].get();
    // The node may have gone or been hidden since the page got its lines.
    if (!n || !n->active_in_scene()) return;
    if (Button* b = n->get_component<Button>()) b->click();
    if (Toggle* t = n->get_component<Toggle>()) t->click();
}

void update(Layer& layer, Runtime& runtime) {
    // Must come before the refresh below: the index counts lines of the last update, and a rebuilt
    // node list could put another control at that place.
    press(layer);
    if (++layer.frame % kEveryFrames != 0) return;
    const glm::ivec2 screen = runtime.input().screen_size();
    std::vector<AccessibleItem> items =
        accessible_items(runtime.scene().root(), screen, layer.live_names);
    std::string lines = accessible_lines(items, screen);
    if (lines == layer.shown) return;
    layer.shown = std::move(lines);
    layer.nodes.clear();
    for (const AccessibleItem& item : items) layer.nodes.push_back(item.node);
    cw_a11y_update(layer.shown.c_str());
}

}  // namespace

void install_accessible_layer(Runtime& runtime, std::set<std::string> live_names) {
    // Static, so the late pass and the exported function can still use it after this call returns.
    static Layer layer;  // one page, one layer
    layer.live_names = std::move(live_names);
    g_layer = &layer;
    runtime.add_late_pass([](Runtime& rt, float) { update(*g_layer, rt); });
}

}  // namespace platform::web

// The page's control number `index` (its line in the last update) was pressed.
extern "C" EMSCRIPTEN_KEEPALIVE void cw_accessible_press(int index) {
    if (platform::web::g_layer) platform::web::g_layer->pressed = index;
}
