// Any text queued as moves, typed as shortcuts or given as a demo scramble: the view plays
// what it can, drops the rest and comes to rest; nothing crashes or hangs.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "base/log.h"
#include "platform/runtime.h"
#include "view/cube_template.h"
#include "view/demo_camera.h"
#include "view/move_table.h"
#include "view/rotate_layers.h"

// Turns the input bytes into a cube order and a text, and feeds that text to a view as queued
// moves and typed shortcuts, then to a demo camera as its scramble. One runtime serves every call,
// so each call creates its own view and destroys it at the end.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        base::set_log_sink({});
        return true;
    }();
    (void)quiet;
    if (size < 1) return 0;
    // The first byte selects order 2, 3 or 4: a byte of 7 gives 2 + 7 % 3 = 3.
    const int n = 2 + data[0] % 3;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    static platform::Runtime& runtime = []() -> platform::Runtime& {
        platform::RuntimeOptions options;
        options.clock = std::make_unique<platform::FixedClock>();
        options.settings_file = "/dev/null/none.json";
        static platform::Runtime r(std::move(options));
        view::RegisterCubeTemplates(r);
        return r;
    }();
    platform::Node& node =
        runtime.scene().instantiate(view::CubeTemplateName(n), runtime.scene().root());
    auto* engine = node.get_component<view::RotateLayers>();
    engine->rotateTime = 0.02f;
    engine->keyboardShortcuts = true;

    std::istringstream words(text);
    int queued = 0;
    for (std::string w; words >> w && queued < 64; ++queued) {
        (void)view::move_operations(w, n);
        engine->queue.push_back(w);
    }
    runtime.input().key_pressed();
    runtime.input().text_typed(text.substr(0, 16));
    // Rest means no turn, an empty queue and no running routine, all at once. The frame limit
    // turns an endless run into a trap the fuzzer can report.
    for (int frame = 0; frame < 20000; ++frame) {
        runtime.step();
        if (!engine->isRotating && engine->queue.empty() && runtime.routines().running_count() == 0)
            break;
        if (frame == 19999) __builtin_trap();  // never came to rest
    }
    runtime.scene().destroy(node);
    runtime.step();

    try {
        view::DemoCameraOptions o;
        o.order = n;
        o.scramble = text;
        o.mode = platform::ReaderCamera::Mode::Synchronous;
        // Text that is no scramble for this order makes the constructor throw
        // std::invalid_argument, an expected outcome. Otherwise a face number from 0 to 7 is asked
        // for, which includes two past the last face.
        view::DemoCamera demo(o);
        (void)demo.face_letters(data[0] % 8);
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
