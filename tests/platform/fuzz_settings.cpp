// A settings file of any bytes: the store opens, reads and writes without a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "base/log.h"
#include "platform/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // In memory where the system offers it: every run saves, and a save flushes to disk.
    static const std::filesystem::path dir =
        (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path()) /
        ("cubewise_fuzz_settings_" + std::to_string(getpid()));
    static bool quiet = (base::set_log_sink({}), true);
    (void)quiet;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "settings.json", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    platform::SettingsStore s(dir / "settings.json");
    s.get_int("ReviewNum");
    s.get_float("SolveSpeed", 1.0f);
    s.get_string("InstallDateTime");
    s.set_int("ReviewNum", s.get_int("ReviewNum") + 1);
    if (platform::SettingsStore(dir / "settings.json").get_int("ReviewNum") < 1) __builtin_trap();
    return 0;
}
