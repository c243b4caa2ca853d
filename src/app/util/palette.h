#pragma once
// Display colours of colour letters: palette 1 (check grid, error screen) and palette 2 (step
// pictures of the playback). Unknown letters ("A", "") are grey in both.
#include <string_view>

#include <glm/vec4.hpp>

namespace app {

glm::vec4 GetColor(std::string_view letter);
glm::vec4 GetColor2(std::string_view letter);

}  // namespace app
