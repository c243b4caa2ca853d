#include "app/cfg/load_json.h"

#include "base/atomic_file.h"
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
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        throw TableFileError("table " + name + ": not valid JSON: " + e.what());
    }
}

}  // namespace cfg
