/*
 * Expands the format in one pass from left to right; inserted values are not scanned again, so
 * braces inside them stay as they are.
 */
#include "app/core/composite_format.h"

namespace app {

std::string FormatComposite(std::string_view format, const std::vector<std::string>& objs) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            throw FormatError("format: stray '}' at position " + std::to_string(i));
        }
        if (c != '{') {
            out += c;
            continue;
        }
        // Tested before placeholders, so "{{0}}" comes out as "{0}" and takes no value.
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos)
            throw FormatError("format: unclosed '{' at position " + std::to_string(i));
        const std::string_view digits = format.substr(i + 1, close - i - 1);
        // Six digits at most keep stoul within range. Signs, spaces and forms like "{0:N2}" are
        // refused, while "{01}" reads as index 1.
        if (digits.empty() || digits.size() > 6 ||
            digits.find_first_not_of("0123456789") != std::string_view::npos)
            throw FormatError("format: bad placeholder '{" + std::string(digits) + "}'");
        const size_t index = std::stoul(std::string(digits));
        if (index >= objs.size())
            throw FormatError("format: placeholder {" + std::to_string(index) + "} has no value (" +
                              std::to_string(objs.size()) + " given)");
        out += objs[index];
        // The loop's increment then steps past the closing brace, which would otherwise count as
        // stray.
        i = close;
    }
    return out;
}

}  // namespace app
