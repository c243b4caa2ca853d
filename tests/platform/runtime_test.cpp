/*
 * Drives real Runtime objects on a fixed clock and checks the order of work inside a frame, the
 * choice of services and the delivery of input events. A RuntimeOptions is filled and moved into
 * the Runtime, then callbacks append to a local log or raise a counter while frames are stepped.
 * Comparing the whole log catches extra calls as well as a wrong order. The callbacks refer to
 * test locals, so frames may only be stepped while those locals live.
 */
#include "platform/runtime.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace platform {
namespace {
namespace fs = std::filesystem;

struct Counter : Component {
    // Not owned: the test's vector must outlive the last frame that updates this component.
    std::vector<std::string>* log;
    explicit Counter(std::vector<std::string>* l) : log(l) {}
    void update(const FrameTime& t) override {
        log->push_back("update " + std::to_string(t.frame));
    }
};

TEST(Runtime, AFrameRunsInputEventsUpdatesRoutinesAndCollectionInOrder) {
    const fs::path dir = fs::temp_directory_path() / ("cubewise_rt_" + std::to_string(::getpid()));
    RuntimeOptions o;
    o.clock = std::make_unique<FixedClock>();
    o.resource_dir = dir;
    o.settings_file = dir / "settings.json";
    Runtime rt(std::move(o));

    std::vector<std::string> log;
    rt.scene().root().create_child("c").add_component<Counter>(&log);
    rt.set_event_pass([&](Runtime& r) {
        log.push_back("events touches=" + std::to_string(r.input().touch_count()));
    });
    rt.add_late_pass([&](Runtime&, float) { log.push_back("late"); });
    // One frame of 1/30 s is shorter than the 0.05 s delay, so the routine is missing from the
    // first frame's entries and appears in the second, between update and late.
    rt.routines().start(delay(0.05f, [&] { log.push_back("routine"); }));
    rt.input().touch_down(0, {1, 1});

    EXPECT_EQ(rt.run(2), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"events touches=1", "update 1", "late",
                                             "events touches=1", "update 2", "routine", "late"}));
    // Paced on a fixed clock: exactly one interval per frame.
    EXPECT_NEAR(rt.clock().now(), 1.0 / 30, 1e-9);
    EXPECT_NEAR(rt.time().delta, 1.0 / 30, 1e-6);
    fs::remove_all(dir);
}

// A backend whose platform has its own services, which the runtime takes instead of the
// desktop ones; sound still comes through attach().
class ServicesBackend final : public Backend {
  public:
    struct Own final : Services {
        std::string platform_name() const override { return "web"; }
    };
    bool pump(Input&) override { return true; }
    FontMetrics& font_metrics() override { return metrics_; }
    void render(const DrawList&) override {}
    std::unique_ptr<Services> own_services() override { return std::make_unique<Own>(); }
    void attach(Services& s) override {
        // The lambda captures this, so the player must not be called once the backend is gone.
        s.sound_player = [this](Sound) { ++sounds; };
    }
    int sounds = 0;

  private:
    FixedFontMetrics metrics_;
};

TEST(Runtime, TakesTheBackendsOwnServicesAndAttachesThem) {
    const fs::path dir = fs::temp_directory_path() / ("cubewise_rs_" + std::to_string(::getpid()));
    auto backend = std::make_unique<ServicesBackend>();
    // Taken before the pointer is moved into the options; the move hands over ownership but leaves
    // the object where it is, so b stays valid while the backend lives.
    ServicesBackend& b = *backend;
    RuntimeOptions o;
    o.backend = std::move(backend);
    o.clock = std::make_unique<FixedClock>();
    o.resource_dir = dir;
    o.settings_file = dir / "settings.json";
    Runtime rt(std::move(o));
    EXPECT_EQ(rt.services().platform_name(), "web");
    rt.run(1);
    rt.services().play_sound(Sound::Click);
    EXPECT_EQ(b.sounds, 1);
    // Without a backend of its own services, the desktop ones.
    RuntimeOptions plain;
    plain.resource_dir = dir;
    plain.settings_file = dir / "settings.json";
    // The temporary Runtime lasts until the end of the full statement, long enough for the
    // comparison.
    EXPECT_EQ(Runtime(std::move(plain)).services().platform_name(), "desktop");
    fs::remove_all(dir);
}

TEST(Runtime, InputHandlersSeeTheFramesEventsInOrderAfterTheWidgetsAndCanLeave) {
    const fs::path dir = fs::temp_directory_path() / ("cubewise_rth_" + std::to_string(::getpid()));
    RuntimeOptions o;
    o.clock = std::make_unique<FixedClock>();
    o.resource_dir = dir;
    o.settings_file = dir / "settings.json";
    Runtime rt(std::move(o));
    std::vector<std::string> log;
    rt.set_event_pass([&](Runtime&) { log.push_back("widgets"); });
    // Declared ahead of the first handler, which captures it by reference, and filled in after it.
    // Zero can mean "none" because it is also what registering an empty handler returns.
    int second = 0;
    const int first = rt.add_input_handler([&](const InputEvent& e) {
        if (auto* k = std::get_if<KeyEvent>(&e)) log.push_back("key " + key_name(k->key));
        if (std::holds_alternative<WheelEvent>(e)) log.push_back("wheel");
        if (second) {
            rt.remove_input_handler(second);  // takes effect from the next frame
            second = 0;
        }
    });
    second = rt.add_input_handler([&](const InputEvent&) { log.push_back("second"); });
    EXPECT_EQ(rt.add_input_handler({}), 0);  // nothing to call
    rt.input().key_down(Key::Escape);
    rt.input().wheel({0, 1});
    rt.step();
    // The first handler removes the second during the key event, yet the second still gets that
    // key and the wheel. Each event goes to both handlers before the next event is delivered.
    EXPECT_EQ(log, (std::vector<std::string>{"widgets", "key Esc", "second", "wheel", "second"}));
    log.clear();
    rt.input().key_down(Key::F1);
    rt.step();
    EXPECT_EQ(log, (std::vector<std::string>{"widgets", "key F1"}));
    rt.remove_input_handler(first);
    log.clear();
    rt.input().key_down(Key::F1);
    rt.step();
    EXPECT_EQ(log, (std::vector<std::string>{"widgets"}));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace platform
