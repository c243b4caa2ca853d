/*
 * Locates, reads and parses one table in turn, reporting a failure of each step as a
 * TableFileError that names the table.
 */
#include "app/cfg/load_json.h"

#include "base/atomic_file.h"
#include "base/json_parse.h"
#include "base/paths.h"

namespace cfg {

nlohmann::json LoadJson(const std::string& file) {
    const std::string name = "GenData/" + file;
    std::filesystem::path path;
    try {
        path = base::resource_path(name);
    } catch (const base::PathError& e) {
        throw TableFileError("table " + name + ": " + e.what());
    }
    const auto text = base::read_file(path);
    if (!text) throw TableFileError("table " + name + ": cannot read " + path.string());
    base::JsonParse parsed = base::parse_json(*text);
    if (!parsed.ok()) throw TableFileError("table " + name + ": " + parsed.error);
    // A member of a local is not moved implicitly on return, hence the explicit move.
    return std::move(parsed.value);
}

}  // namespace cfg
