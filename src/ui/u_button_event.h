#pragma once
// The pressed look of a picture button: the `highlight` sprite while the pointer holds it,
// `def` otherwise.
#include <string>

#include "platform/component.h"

namespace ui {

class UButtonEvent : public platform::Component {
  public:
    std::string def, highlight;
    void start() override;
    void OnPointerDown();
    void OnPointerUp();

  private:
    void SetSprite(const std::string& name);
};

}  // namespace ui
