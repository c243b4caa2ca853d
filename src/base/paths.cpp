/*
 * Works out where the program, its resources and its data are. For resources and data, a folder
 * set by the caller wins, then the environment, then a place derived from the executable or the
 * home folder. The executable is located once and remembered, while overrides and environment are
 * looked up again on each call.
 */
#include "base/paths.h"

#ifndef __EMSCRIPTEN__
#include <sys/auxv.h>
#endif

#include <cstdlib>
#include <mutex>
#include <optional>

namespace base {
namespace fs = std::filesystem;
namespace {

// Guards the two overrides below; the lock is released before the environment or the disk is
// consulted.
std::mutex mutex;
std::optional<fs::path> resource_override;
std::optional<fs::path> data_override;

std::string env(const char* name) {
    const char* v = std::getenv(name);
    // An unset variable and an empty one look the same to callers, which then go on to the next
    // source.
    return v ? std::string(v) : std::string();
}

// The working folder when the program started: taken at the first call, which the static
// initialiser below makes happen before main() can change the folder.
const fs::path& start_dir() {
    static const fs::path dir = [] {
        std::error_code ec;
        // With the error code, a working folder that cannot be determined gives an empty path and
        // not an exception during static initialisation.
        return fs::current_path(ec);
    }();
    return dir;
}
[[maybe_unused]] const bool kStartDirTaken = !start_dir().empty();

// The path the program was started by, as given to the kernel; none in the browser.
const char* start_path() {
#ifdef __EMSCRIPTEN__
    return nullptr;
#else
    return reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
#endif
}

fs::path checked_absolute(const fs::path& p, const char* what) {
    if (p.empty() || !p.is_absolute())
        throw PathError(std::string("the ") + what + " folder must be an absolute path, got \"" +
                        p.string() + "\"");
    // Works on the text alone, so the folder need not exist yet: "/a/../b" becomes "/b".
    return p.lexically_normal();
}

}  // namespace

fs::path locate_executable(const fs::path& self_link, const char* exec_name,
                           const fs::path& start_folder) {
    std::error_code ec;
    if (fs::path exe = fs::read_symlink(self_link, ec); !ec && exe.is_absolute()) return exe;
    if (!exec_name || !*exec_name) return {};
    fs::path named(exec_name);
    if (named.is_relative()) {
        // A relative start path only makes sense against the folder the program was started in, so
        // without that folder there is no answer.
        if (start_folder.empty()) return {};
        named = start_folder / named;
    }
    // canonical fails for a missing file and resolves symbolic links, so the parent folder is that
    // of the real file.
    fs::path exe = fs::canonical(named, ec);
    if (ec || !fs::is_regular_file(exe, ec)) return {};
    return exe;
}

fs::path executable_dir() {
    // A failed search is remembered too: the empty path stays and every later call throws.
    static const fs::path exe = locate_executable("/proc/self/exe", start_path(), start_dir());
    if (exe.empty())
        throw PathError(
            "cannot find the running program's own file (no /proc/self/exe and no usable start "
            "path), so not its helper programs and resources either");
    return exe.parent_path();
}

fs::path program_root() {
    const fs::path exe = executable_dir();
    // Both layouts lead to the same root: /opt/x/libexec/cubewise/prog and /opt/x/bin/prog each
    // give /opt/x.
    if (exe.filename() == "cubewise" && exe.parent_path().filename() == "libexec")
        return exe.parent_path().parent_path();
    return exe.parent_path();
}

void set_resource_dir(const fs::path& dir) {
    std::lock_guard lock(mutex);
    resource_override = dir;
}

fs::path resource_dir() {
    {
        std::lock_guard lock(mutex);
        if (resource_override) return *resource_override;
    }
    if (auto e = env("CUBEWISE_RESOURCES"); !e.empty()) return e;
    const fs::path root = program_root();
    // The first existing folder wins; if there is none, the second is returned unchecked, and
    // opening a resource in it will fail.
    for (const fs::path& candidate : {root / "share" / "cubewise", root / "resources"}) {
        std::error_code ec;
        if (fs::is_directory(candidate, ec)) return candidate;
    }
    return root / "resources";
}

fs::path resource_path(const std::string& name) {
    fs::path rel(name);
    if (rel.is_absolute()) throw PathError("resource name must be relative: " + name);
    // Whole path components are compared, so "a..b" is accepted, while "x/../y" is refused
    // although it would stay inside.
    for (const auto& part : rel)
        if (part == "..")
            throw PathError("resource name must stay in the resource folder: " + name);
    return resource_dir() / rel;
}

void set_data_dir(const fs::path& dir) {
    std::lock_guard lock(mutex);
    data_override = dir;
}

fs::path data_dir() {
    {
        std::lock_guard lock(mutex);
        // The override is checked here and not when it is set, so a relative folder throws at
        // first use.
        if (data_override) return checked_absolute(*data_override, "data");
    }
    if (auto e = env("CUBEWISE_DATA"); !e.empty()) return checked_absolute(e, "data");
    // A relative XDG_DATA_HOME throws and does not fall back to HOME.
    if (auto x = env("XDG_DATA_HOME"); !x.empty())
        return checked_absolute(fs::path(x) / "cubewise", "data");
    auto home = env("HOME");
    if (home.empty()) throw PathError("neither XDG_DATA_HOME nor HOME is set; no data folder");
    return checked_absolute(fs::path(home) / ".local/share/cubewise", "data");
}

}  // namespace base
