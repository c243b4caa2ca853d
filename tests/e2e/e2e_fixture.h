#pragma once
// The app with its screens in a headless runtime, with a data folder of its own (settings and
// 4x4x4 tables) and a record of what it asks of the system.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "base/log.h"
#include "base/paths.h"
#include "cube/rubiks_cube.h"
#include "platform/device.h"
#include "platform/services.h"
#include "ui/app_harness.h"

namespace e2e {

class RecordingServices : public platform::Services {
  public:
    bool open_url(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    bool share_text(const std::string&, const std::string& text) override {
        shared.push_back(text);
        return true;
    }
    void play_sound(platform::Sound sound) override { sounds.push_back(sound); }
    int count(platform::Sound sound) const {
        int n = 0;
        for (auto s : sounds) n += s == sound;
        return n;
    }
    std::vector<std::string> opened;
    std::vector<std::string> shared;  // texts put on the clipboard
    std::vector<platform::Sound> sounds;
};

class AppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = std::filesystem::temp_directory_path() /
              ("cubewise_e2e_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        base::set_data_dir(dir);
    }
    void TearDown() override {
        harness.reset();
        std::filesystem::remove_all(dir);
    }

    // Builds the app; `prepareTables` false replaces the 4x4x4 table work by nothing.
    ui::AppHarness& Build(ui::AppHarnessOptions options, bool prepareTables = false) {
        options.settingsFile = dir / "settings.json";
        auto configure = options.configure;
        options.configure = [configure, prepareTables](app::GameLauncher& launcher) {
            if (!prepareTables) launcher.tables().SetWork([] {});
            if (configure) configure(launcher);
        };
        harness = std::make_unique<ui::AppHarness>(std::move(options));
        auto services = std::make_unique<RecordingServices>();
        recorded = services.get();
        harness->runtime().set_services(std::move(services));
        return *harness;
    }

    // Options whose backend keeps each frame's draw list, reached through `recorder`.
    static ui::AppHarnessOptions Recording(platform::NullBackend*& recorder) {
        ui::AppHarnessOptions options;
        options.makeBackend = [&recorder](const platform::WindowRequest&) {
            auto b = std::make_unique<platform::NullBackend>(true);
            recorder = b.get();
            return b;
        };
        return options;
    }

    std::filesystem::path dir;
    std::unique_ptr<ui::AppHarness> harness;
    RecordingServices* recorded = nullptr;
    base::LogCapture log;
};

// Whether `moves` solve the cube whose stickers `state` holds (sides U, L, F, R, B, D after
// the placeholder), replayed on a fresh model.
inline bool SolvesCube(const std::string& state, const std::vector<std::string>& moves) {
    cube::RubiksCube model(state.substr(1), "ULFRBD");
    for (const auto& m : moves) model.rotate(m);
    return model.solved();
}

// An AppTest whose texts are in English, whatever the machine's language.
class EnglishAppTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        platform::set_language_override("en");
    }
    void TearDown() override {
        platform::set_language_override("");
        AppTest::TearDown();
    }
};

}  // namespace e2e
