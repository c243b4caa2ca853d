#pragma once
// Showing, hiding and finding the screens, and the localised texts: the two things every
// screen may ask of the app.
#include <functional>
#include <string>

#include "app/launcher/screen_id.h"
#include "app/text_ids.h"
#include "platform/node.h"

namespace app {

// Showing, hiding and finding the screens, and the transition between them.
class ScreenSwitch {
  public:
    virtual ~ScreenSwitch() = default;
    virtual platform::Node* ScreenNode(ScreenId id) = 0;
    virtual platform::Node* ShowPanel(ScreenId id, bool active) = 0;
    virtual void LoadPanel(std::function<void()> action) = 0;

    // The screen component on that screen, or null.
    template <class T>
    T* FindScreen(ScreenId id) {
        platform::Node* node = ScreenNode(id);
        return node ? node->get_component<T>() : nullptr;
    }
};

// The localised texts.
class TextSource {
  public:
    virtual ~TextSource() = default;
    // The text of `id` in the system language; empty before start-up.
    virtual std::string Text(TextId id) const = 0;
};

}  // namespace app
