// Rich text and colour values of any bytes: parsed without a crash, and the plain text is
// never longer than the input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/rich_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (platform::plain_text(text).size() > size) __builtin_trap();
    platform::parse_color(text);
    return 0;
}
