#pragma once
// Reads a configuration table file from the resources: "GenData/<file>".
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace cfg {

struct TableFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws TableFileError when the resource is missing, unreadable, not valid JSON or nested too
// deeply; the message names the byte offset, never the bytes.
nlohmann::json LoadJson(const std::string& file);

}  // namespace cfg
