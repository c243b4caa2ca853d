/*
 * Keeps settings in a map and mirrors each change to a JSON file that several processes may share.
 * Construction fills the map through read_values, and the getters then answer from memory alone. A
 * setter changes the map first and calls save, which rereads the file under a lock, lays the one
 * changed key over it, writes the result and adopts it as the new map. A getter can therefore
 * return another process's value after a save made here.
 */
#include "platform/settings_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "base/atomic_file.h"
#include "base/json_parse.h"
#include "base/log.h"
#include "base/paths.h"

namespace platform {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
}

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) {
    load();
}

fs::path SettingsStore::default_file() {
    return base::data_dir() / "settings.json";
}

namespace {

// The values of the settings file, or the reason it is damaged in `problem`. A missing file
// is empty and sound.
std::map<std::string, SettingsStore::Value> read_values(const fs::path& file, bool warn,
                                                        std::string& problem) {
    std::map<std::string, SettingsStore::Value> values;
    std::error_code ec;
    // With an error code passed in, exists() also answers false when the path cannot be examined,
    // so that case counts as missing too.
    if (!fs::exists(file, ec)) return values;
    std::optional<std::string> text;
    const auto size = fs::file_size(file, ec);
    if (ec)
        problem = "cannot read its size";
    else if (size > kMaxFileBytes)
        problem = "it is larger than 1 MiB";
    else if (!(text = base::read_file(file, kMaxFileBytes)))
        problem = "it cannot be read";
    // Every problem is found before the first value is stored, so a damaged file yields an empty
    // map and never half of its keys.
    if (!problem.empty()) return values;
    base::JsonParse parsed = base::parse_json(*text);
    const json& doc = parsed.value;
    if (!parsed.ok())
        problem = "it is " + parsed.error;
    else if (!doc.is_object())
        problem = "it is not a JSON object";
    if (!problem.empty()) return values;
    for (const auto& [key, v] : doc.items()) {
        // Integers must fit an int and floats must stay finite as a float: 3000000000 and 1e300
        // are both skipped, as are booleans, nulls, arrays and objects. One bad value costs only
        // its own key.
        if (v.is_string())
            values[key] = v.get<std::string>();
        else if (v.is_number_integer() && v >= std::numeric_limits<int>::min() &&
                 v <= std::numeric_limits<int>::max())
            values[key] = v.get<int>();
        else if (v.is_number_float() && std::isfinite(static_cast<float>(v.get<double>())))
            values[key] = static_cast<float>(v.get<double>());
        else if (warn)
            base::log_warning("settings: ignoring key " + base::describe_json(key) +
                              " of unusable value " + base::describe_json(v));
    }
    return values;
}

// Holds an exclusive lock on `<settings file>.lock` while alive, so that two processes saving
// the same file take turns; without the lock file the save goes on unlocked.
class SaveLock {
  public:
    explicit SaveLock(const fs::path& file) {
        fs::path lock = file;
        lock += ".lock";
        // O_CLOEXEC keeps the descriptor out of programs this process starts; an inherited copy
        // would hold the lock for as long as they ran.
        fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~SaveLock() {
        // Closing the descriptor releases the lock. Copying is disabled because two owners would
        // close the same descriptor.
        if (fd_ >= 0) ::close(fd_);
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

  private:
    int fd_ = -1;
};

}  // namespace

void SettingsStore::load() {
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    // Something else at this path, such as a directory, is left where it is and not renamed.
    if (!fs::is_regular_file(file_, ec)) {
        base::log_error("settings: " + file_.string() + " is not a file; using defaults");
        return;
    }
    std::string problem;
    values_ = read_values(file_, true, problem);
    if (problem.empty()) return;
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    // The time in seconds sets the names apart, as in settings.json.damaged-1000. Moving the file
    // keeps its contents from being overwritten by the next save.
    set_aside_ = file_;
    set_aside_ += ".damaged-" + std::to_string(stamp);
    fs::rename(file_, set_aside_, ec);
    if (ec) {
        base::log_error("settings: " + file_.string() + " is damaged (" + problem +
                        ") and could not be moved aside: " + ec.message() + "; using defaults");
        // Cleared so that set_aside() names a file only when the move really happened.
        set_aside_.clear();
    } else {
        base::log_error("settings: " + file_.string() + " is damaged (" + problem +
                        "); moved it to " + set_aside_.string() + " and using defaults");
    }
}

bool SettingsStore::save(const std::string& key) {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    // Taken before the file is read and held until return. Otherwise two processes could read the
    // same state, and the later write would drop the key the earlier one had added.
    const SaveLock lock(file_);
    // Another process may have saved since this one loaded: its keys are kept, this one's
    // change is laid over them. A damaged or unreadable file gives way to this store's values.
    std::string problem;
    // Warnings are off, or each save would repeat them for the same unusable keys.
    auto merged = read_values(file_, false, problem);
    if (!problem.empty()) merged = values_;
    // Only this key comes from memory. If the store loaded a=1, c=3 and another process has since
    // saved a=5, setting c to 4 writes a=5, c=4. A key absent from the map was deleted, so it is
    // removed from the file as well.
    if (auto it = values_.find(key); it != values_.end())
        merged[key] = it->second;
    else
        merged.erase(key);
    json doc = json::object();
    for (const auto& [k, v] : merged)
        std::visit([&, &name = k](const auto& x) { doc[name] = x; }, v);
    try {
        // With the replace handler, invalid UTF-8 in a string is written as U+FFFD; the default
        // handler would throw and the save would fail.
        base::write_file_atomic(file_,
                                doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
    } catch (const std::exception& e) {
        base::log_error(std::string("settings: cannot save: ") + e.what());
        return false;
    }
    // Reached only after a successful write. On failure the map keeps the change the caller made
    // to it.
    values_ = std::move(merged);
    return true;
}

std::string SettingsStore::get_string(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* s = std::get_if<std::string>(&it->second);
    return s ? *s : fallback;
}

int SettingsStore::get_int(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // A stored float is not converted: 2.5, and 2.0 too, gives the fallback.
    const auto* i = std::get_if<int>(&it->second);
    return i ? *i : fallback;
}

float SettingsStore::get_float(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const auto* f = std::get_if<float>(&it->second)) return *f;
    // A whole number such as 1 in the file is read as an int, so a float setting has to accept
    // that type as well.
    if (const auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    return fallback;
}

bool SettingsStore::has_key(const std::string& key) const {
    return values_.count(key) > 0;
}

bool SettingsStore::put(const std::string& key, Value value) {
    // The map has to change before the call, because save looks the key up there to tell a new
    // value from a deletion.
    values_[key] = std::move(value);
    return save(key);
}

bool SettingsStore::set_string(const std::string& key, const std::string& value) {
    return put(key, value);
}
bool SettingsStore::set_int(const std::string& key, int value) {
    return put(key, value);
}
bool SettingsStore::set_float(const std::string& key, float value) {
    // JSON has no notation for NaN or infinity. Refusing here, ahead of put, leaves the earlier
    // value in place.
    if (!std::isfinite(value)) {
        base::log_error("settings: refusing non-finite value for \"" + key + "\"");
        return false;
    }
    return put(key, value);
}

bool SettingsStore::delete_key(const std::string& key) {
    // A key this store does not hold counts as deleted, and no file is written.
    if (values_.erase(key) == 0) return true;
    return save(key);
}

}  // namespace platform
