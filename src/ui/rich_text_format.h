#pragma once
// The screens' rich-text templates: "{0}" in a template replaced by a value.
#include <string>

namespace ui {

// Every "{0}" of `format` replaced by `value`.
std::string FormatRich(const std::string& format, const std::string& value);

}  // namespace ui
