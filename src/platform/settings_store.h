#pragma once
// The persistent key-value store of the stored settings: a JSON object in one file, read at
// construction and written through (atomically) on every change, merged with what other
// processes saved to the file meanwhile. A damaged file is moved
// aside with a log line and the store starts empty, so every read gives its default.
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace platform {

class SettingsStore {
  public:
    using Value = std::variant<int, float, std::string>;

    // `file` is usually default_file(). Reading never throws.
    explicit SettingsStore(std::filesystem::path file);
    static std::filesystem::path default_file();  // <data folder>/settings.json

    // A read of a missing key, or of a key stored with another type, gives the default.
    // get_float also reads an int value.
    std::string get_string(const std::string& key, const std::string& fallback = {}) const;
    int get_int(const std::string& key, int fallback = 0) const;
    float get_float(const std::string& key, float fallback = 0.0f) const;
    bool has_key(const std::string& key) const;

    // Setters keep the value and write the file; they return false (with an error log line)
    // when the file could not be written. A non-finite float is refused.
    bool set_string(const std::string& key, const std::string& value);
    bool set_int(const std::string& key, int value);
    bool set_float(const std::string& key, float value);
    bool delete_key(const std::string& key);

    const std::filesystem::path& file() const { return file_; }
    // The file a damaged store was moved to, when that happened at construction.
    const std::filesystem::path& set_aside() const { return set_aside_; }

  private:
    bool put(const std::string& key, Value value);
    // Writes the file with `key` as this store has it (or without it) over what the file
    // holds now, under a lock, and takes the result as the store's values.
    bool save(const std::string& key);
    void load();

    std::filesystem::path file_;
    std::filesystem::path set_aside_;
    std::map<std::string, Value> values_;
};

}  // namespace platform
