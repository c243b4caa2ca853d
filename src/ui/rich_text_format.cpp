/*
 * Fills templates in one pass, going on after each slot, so a "{0}" inside the value stays as it
 * is.
 */
#include "ui/rich_text_format.h"

namespace ui {

std::string FormatRich(const std::string& format, const std::string& value) {
    std::string out;
    const std::string slot = "{0}";
    size_t from = 0;
    for (size_t at; (at = format.find(slot, from)) != std::string::npos; from = at + slot.size())
        out += format.substr(from, at - from) + value;
    return out + format.substr(from);
}

}  // namespace ui
