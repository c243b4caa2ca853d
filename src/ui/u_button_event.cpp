/*
 * Swaps the sprite of the node's image as the pointer goes down and up, through callbacks set on
 * the node's pointer handler, which is added when there is none.
 */
#include "ui/u_button_event.h"

#include "platform/node.h"
#include "platform/runtime.h"
#include "platform/widgets.h"

namespace ui {

void UButtonEvent::start() {
    auto* handler = node().get_component<platform::PointerHandler>();
    if (!handler) handler = &node().add_component<platform::PointerHandler>();
    handler->on_down = [this] { OnPointerDown(); };
    handler->on_up = [this] { OnPointerUp(); };
}

void UButtonEvent::SetSprite(const std::string& name) {
    auto* image = node().get_component<platform::Image>();
    platform::Runtime* runtime = platform::Runtime::active();
    // An empty name keeps the present sprite, so either look may be left unset.
    if (image && runtime && !name.empty()) image->set_sprite(runtime->resources(), name);
}

void UButtonEvent::OnPointerDown() {
    SetSprite(highlight);
}

void UButtonEvent::OnPointerUp() {
    SetSprite(def);
}

}  // namespace ui
