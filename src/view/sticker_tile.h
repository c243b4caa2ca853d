#pragma once
// Marks a sticker object of a cube view and gives its outward direction in the frame of the
// cubelet that carries it.
#include <glm/glm.hpp>

#include "platform/component.h"

namespace view {

class StickerTile : public platform::Component {
  public:
    explicit StickerTile(glm::vec3 normal_) : normal(normal_) {}
    glm::vec3 normal;
};

}  // namespace view
