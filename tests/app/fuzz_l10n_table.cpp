// Any bytes as the localisation document: a parse error or SerializationException, never a
// crash; a document that loads answers every lookup of its own ids.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/core/composite_format.h"
#include "app/cfg/l10n/tb_language.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        app::FormatComposite(text, {"a", "b", "c"});
    } catch (const app::FormatError&) {
    }
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) return 0;
    try {
        const cfg::l10n::TbLanguage table(document);
        for (const cfg::Language& row : table.DataList())
            if (&table.Get(row.Id) != &row) __builtin_trap();
    } catch (const cfg::SerializationException&) {
    }
    return 0;
}
