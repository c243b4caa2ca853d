// The app built a step at a time (the browser's start, one step per frame) against the app
// built at once: the same scene and the same pictures afterwards; no frame runs while it is
// built; each screen is its own step, and so is each piece of start-up work the backend left
// for later.
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "base/log.h"
#include "base/paths.h"
#include "ui/app_harness.h"

namespace {

// A recording backend that leaves `pieces` of work for prepare_next, and notes the build
// step each piece was done in and whether a frame ran before they all were.
class PiecewiseBackend final : public platform::Backend {
  public:
    explicit PiecewiseBackend(const int* step) : step_(step) {}
    bool prepare_next() override {
        if (left_ == 0) return false;
        --left_;
        preparedAt.push_back(*step_);
        return true;
    }
    bool pump(platform::Input&) override {
        if (left_ > 0) frameBeforePrepared = true;
        ++frames;
        return true;
    }
    platform::FontMetrics& font_metrics() override { return metrics_; }
    void render(const platform::DrawList& list) override { last = list; }

    std::vector<int> preparedAt;
    bool frameBeforePrepared = false;
    int frames = 0;
    platform::DrawList last;

  private:
    const int* step_;
    int left_ = 3;
    platform::FixedFontMetrics metrics_;
};

// Every node's path and whether it shows, in scene order.
std::string SceneOf(platform::Runtime& runtime) {
    std::string out;
    runtime.scene().root().visit([&](platform::Node& n) {
        out += n.path() + (n.active_in_scene() ? " +\n" : " -\n");
        return true;
    });
    return out;
}

// The texts drawn, in order.
std::string TextsOf(const platform::DrawList& list) {
    std::u32string out;
    for (const platform::DrawCommand& c : list.commands)
        if (const auto* text = std::get_if<platform::TextCommand>(&c)) {
            for (const platform::GlyphQuad& g : text->glyphs) out += g.codepoint;
            out += U'|';
        }
    return std::string(out.begin(), out.end());  // the test's texts are ASCII enough
}

class StagedStart : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("cubewise_staged_start_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        base::set_data_dir(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::unique_ptr<ui::AppHarness> Make(bool staged, PiecewiseBackend*& backend) {
        ui::AppHarnessOptions options;
        options.staged = staged;
        options.camera = "demo";
        options.settingsFile = dir / (staged ? "staged.json" : "at_once.json");
        options.makeBackend = [this, &backend](const platform::WindowRequest&) {
            auto b = std::make_unique<PiecewiseBackend>(&step);
            backend = b.get();
            return b;
        };
        options.configure = [](app::GameLauncher& launcher) { launcher.tables().SetWork([] {}); };
        return std::make_unique<ui::AppHarness>(std::move(options));
    }

    std::filesystem::path dir;
    int step = 0;
    base::LogCapture log;
};

TEST_F(StagedStart, BuildsTheSameAppAsAStartAtOnceAStepAtATime) {
    PiecewiseBackend* atOnceBackend = nullptr;
    std::unique_ptr<ui::AppHarness> atOnce = Make(false, atOnceBackend);
    ASSERT_TRUE(atOnce->Built());
    ASSERT_NE(atOnceBackend, nullptr);
    EXPECT_EQ(atOnceBackend->preparedAt.size(), 3u) << "the start at once prepares it all";

    PiecewiseBackend* stagedBackend = nullptr;
    std::unique_ptr<ui::AppHarness> staged = Make(true, stagedBackend);
    EXPECT_FALSE(staged->Built());
    EXPECT_EQ(stagedBackend, nullptr) << "the constructor makes no window";
    for (step = 1; !staged->Built() && step < 100; ++step) staged->BuildNext();
    ASSERT_TRUE(staged->Built());
    ASSERT_NE(stagedBackend, nullptr);
    EXPECT_EQ(stagedBackend->frames, 0) << "no frame runs while the app is built";
    // Each piece in a step of its own, right after the window's.
    EXPECT_EQ(stagedBackend->preparedAt, (std::vector<int>{2, 3, 4}));
    // The window, three pieces, the runtime, the launcher, eleven screens, the input, the
    // texts and the rest: no step builds two screens.
    const int steps = step - 1;
    EXPECT_GE(steps, 1 + 3 + 1 + 1 + 11 + 1);

    EXPECT_EQ(SceneOf(staged->runtime()), SceneOf(atOnce->runtime()));
    // The same screens and texts once started, and after the logo gave way.
    for (int frames : {1, 60}) {
        atOnce->Step(frames);
        staged->Step(frames);
        EXPECT_EQ(SceneOf(staged->runtime()), SceneOf(atOnce->runtime())) << frames;
        EXPECT_EQ(TextsOf(stagedBackend->last), TextsOf(atOnceBackend->last)) << frames;
        EXPECT_EQ(stagedBackend->last.commands.size(), atOnceBackend->last.commands.size());
    }
    EXPECT_NE(TextsOf(stagedBackend->last), "") << "the welcome screen shows its texts";
}

TEST_F(StagedStart, AFrameAskedForEarlyFinishesTheBuildFirst) {
    PiecewiseBackend* backend = nullptr;
    std::unique_ptr<ui::AppHarness> staged = Make(true, backend);
    staged->BuildNext();
    staged->BuildNext();
    ASSERT_FALSE(staged->Built());
    EXPECT_TRUE(staged->Step());
    EXPECT_TRUE(staged->Built());
    ASSERT_NE(backend, nullptr);
    EXPECT_FALSE(backend->frameBeforePrepared);
    EXPECT_EQ(backend->frames, 1);
}

}  // namespace
