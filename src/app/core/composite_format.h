#pragma once
// Composite formatting: "{0}", "{1}", ... are replaced by the values of that index; "{{" and
// "}}" stand for literal braces.
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace app {

struct FormatError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// Throws FormatError for an unclosed or stray brace, a placeholder that is not a decimal
// index, or an index without a value.
std::string FormatComposite(std::string_view format, const std::vector<std::string>& objs);

// The text a value shows in a formatted line.
template <class V>
std::string ToText(const V& value) {
    if constexpr (std::is_same_v<V, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_convertible_v<V, std::string>) {
        return std::string(value);
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

}  // namespace app
