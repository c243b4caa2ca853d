// Any bytes as a sealed table file: refused with a reason, or accepted only when sealing the
// content again gives exactly the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/sealed_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    for (const char* kind : {"twophase", "3phase"}) {
        std::string why;
        const auto content = base::unseal(file, kind, 1, why);
        if (!content) {
            if (why.empty()) __builtin_trap();
            continue;
        }
        std::string again(*content);
        base::append_seal(again, kind, 1);
        if (again != file) __builtin_trap();
    }
    return 0;
}
