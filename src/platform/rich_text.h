#pragma once
// The rich-text tags the screens use: <color=...>, <size=...>, <style=...> and their closing
// tags. Values may be quoted. Colours are names (white, black, red, ...) or #RGB, #RRGGBB,
// #RRGGBBAA. A tag that is not understood stays in the text as it was written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

struct TextRun {
    std::string text;
    std::optional<glm::vec4> color;  // none: the text field's own colour
    std::optional<float> size;       // none: the text field's own size
    std::string style;               // empty: plain
};

std::vector<TextRun> parse_rich_text(std::string_view text);
// The text without its understood tags.
std::string plain_text(std::string_view text);
// A colour name or #hex as the tags accept it.
std::optional<glm::vec4> parse_color(std::string_view value);

}  // namespace platform
