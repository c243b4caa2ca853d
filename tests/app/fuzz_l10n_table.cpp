// Any bytes as the localisation document, parsed as the loader does: a parse error or a
// SerializationException, never a crash; a document that loads answers every lookup of its
// own ids.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/core/composite_format.h"
#include "app/cfg/l10n/tb_language.h"
#include "base/json_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        app::FormatComposite(text, {"a", "b", "c"});
    } catch (const app::FormatError&) {
    }
    base::JsonParse parsed = base::parse_json(text);
    if (!parsed.ok()) return 0;
    const nlohmann::json document = std::move(parsed.value);
    try {
        const cfg::l10n::TbLanguage table(document);
        for (const cfg::Language& row : table.DataList())
            if (&table.Get(row.Id) != &row) __builtin_trap();
    } catch (const cfg::SerializationException&) {
    }
    return 0;
}
