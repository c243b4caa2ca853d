#pragma once
// A launcher in a headless runtime on a fixed clock, stepped frame by frame, with a settings
// file and a data folder of its own.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/launcher/app_scene.h"
#include "app/launcher/game_launcher.h"
#include "app/launcher/standin_panels.h"
#include "app/states/state_builder.h"
#include "base/log.h"
#include "base/paths.h"
#include "platform/runtime.h"
#include "platform/services.h"

namespace apptest {

// Records what the app asks of the system instead of doing it.
class RecordingServices : public platform::Services {
  public:
    bool open_url(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    bool share_text(const std::string& title, const std::string& text) override {
        shared.push_back(title + "|" + text);
        return true;
    }
    void open_app_settings() override { ++settingsOpened; }
    void request_review_flow(const std::function<void(int)>& done) override { done(requestResult); }
    void launch_review_flow(const std::function<void(int)>& done) override { done(launchResult); }

    std::vector<std::string> opened;
    std::vector<std::string> shared;
    int settingsOpened = 0;
    int requestResult = kReviewUnavailable;
    int launchResult = kReviewUnavailable;
};

class LauncherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        base::set_log_threshold(base::LogLevel::Debug);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("cubewise_app_" + std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        base::set_data_dir(dir);
    }
    void TearDown() override {
        launcher = nullptr;
        runtime.reset();
        std::filesystem::remove_all(dir);
    }

    // Builds the runtime and the scene; the launcher starts with the first frame.
    void Build(std::function<void(app::GameLauncher&)> configure = {}) {
        platform::RuntimeOptions options;
        auto clock = std::make_unique<platform::FixedClock>();
        options.clock = std::move(clock);
        options.settings_file = dir / "settings.json";
        runtime = std::make_unique<platform::Runtime>(std::move(options));
        launcher = &app::BuildAppScene(*runtime);
        auto services = std::make_unique<RecordingServices>();
        recorded = services.get();
        runtime->set_services(std::move(services));
        if (configure) configure(*launcher);
    }
    void Frames(int n) { runtime->run(n); }

    app::StandInPanelMain& panelMain() {
        return *launcher->screens()
                    .ScreenNode(app::ScreenId::Main)
                    ->get_component<app::StandInPanelMain>();
    }

    std::filesystem::path dir;
    std::unique_ptr<platform::Runtime> runtime;
    app::GameLauncher* launcher = nullptr;
    RecordingServices* recorded = nullptr;
    base::LogCapture log;
};

// Stand-ins for the scanning states, which live on the vision side.
template <app::EState S>
class NumberedState : public app::AppState {
  public:
    int StateType() const override { return static_cast<int>(S); }
};

// Registers the stand-ins as the scanning states.
inline void UseStandInScanStates() {
    app::StateBuilder::SetScanStates(
        [] { return std::make_shared<NumberedState<app::EState::BuildCube>>(); },
        [] { return std::make_shared<NumberedState<app::EState::Recognition>>(); });
}

}  // namespace apptest
