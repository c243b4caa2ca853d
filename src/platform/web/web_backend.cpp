/*
 * Runs the program's window on a page canvas. DOM callbacks only translate their event into a
 * plain value and queue it; pump(), called by the frame loop, measures the canvas, fits its pixel
 * size and turns the queue into Input, and render() draws a list unless it repeats the picture
 * shown. The font atlas and the renderer are made one at a time by prepare_next(), which the other
 * methods call when they need them earlier. A lost WebGL context stops drawing until
 * context_restored() has built the GPU objects again.
 */
#include "platform/web/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <stdexcept>

#include "base/log.h"
#include "platform/gl/renderer.h"
#include "platform/input.h"
#include "platform/web/canvas_font_atlas.h"
#include "platform/web/frame_memo.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_services.h"
#include "platform/window_backend.h"

namespace platform::web {
namespace {

// The canvas's client rectangle (CSS pixels) into out[0..3]: left, top, width, height; and
// the device pixel ratio into out[4]. False when the page has no such element.
EM_JS(int, cw_canvas_rect, (const char* selector, double* out), {
    var c = document.querySelector(UTF8ToString(selector));
    if (!c) return 0;
    var r = c.getBoundingClientRect();
    var f = out >> 3;
    HEAPF64[f] = r.left;
    HEAPF64[f + 1] = r.top;
    HEAPF64[f + 2] = r.width;
    HEAPF64[f + 3] = r.height;
    HEAPF64[f + 4] = window.devicePixelRatio || 1;
    return 1;
});

// The current WebGL context's renderer, unmasked where the browser tells it, into out (at most
// `capacity` bytes with the terminating zero).
// clang-format off
EM_JS(void, cw_webgl_renderer, (char* out, int capacity), {
    var gl = GL.currentContext && GL.currentContext.GLctx;
    var name = "";
    if (gl) {
        var info = gl.getExtension('WEBGL_debug_renderer_info');
        name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || "");
    }
    stringToUTF8(name, out, capacity);
});
// clang-format on

// Keeps the text of paste events as the clipboard the app reads.
EM_JS(void, cw_clipboard_listen, (), {
    if (!Module['cwClipboard']) Module['cwClipboard'] = {text : null};
    document.addEventListener(
        'paste', function(e) {
            var t = e.clipboardData && e.clipboardData.getData('text/plain');
            // A paste without plain text leaves the former text in place.
            if (t) Module['cwClipboard'].text = t;
        });
});

// The text is kept in the page first, so clipboard() can give it back even when the browser
// refuses the write. Needs cw_clipboard_listen() to have run, which makes the object used here.
EM_JS(void, cw_clipboard_set, (const char* utf8), {
    var text = UTF8ToString(utf8);
    Module['cwClipboard'].text = text;
    try {
        // writeText answers later through a promise, so a refusal arrives in its catch function;
        // the outer try covers only an exception thrown at once.
        if (navigator.clipboard && navigator.clipboard.writeText)
            navigator.clipboard.writeText(text).catch(
                function(e) { console.info('clipboard: kept in the page only (' + e + ')'); });
    } catch (e) {
    }
});

// Tells "nothing kept yet" (-1) from an empty text (0). Counts UTF-8 bytes without the terminating
// zero, so "é" gives 2.
EM_JS(int, cw_clipboard_length, (), {
    var t = Module['cwClipboard'].text;
    return t == null ? -1 : lengthBytesUTF8(t);
});

// The capacity includes the terminating zero: for the whole text it must be cw_clipboard_length()
// + 1.
EM_JS(void, cw_clipboard_copy, (char* out, int capacity),
      { stringToUTF8(Module['cwClipboard'].text || "", out, capacity); });

// The user pointer is the `this` the constructor hands over with each callback.
WebBackend* backend_of(void* user) {
    return static_cast<WebBackend*>(user);
}

EM_BOOL on_mouse_button(int type, const EmscriptenMouseEvent* e, void* user) {
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    // Has to happen inside the handler: the browser ties the permission for sound to the gesture,
    // and the queued event is handled only later, in pump().
    if (down) WebAudio::unlock();
    // clientX and clientY count from the page's visible area, not from the canvas; pump() passes
    // the canvas offset along when it translates the event.
    backend_of(user)->queue(MouseButtonInput{
        down, e->button, glm::vec2(static_cast<float>(e->clientX), static_cast<float>(e->clientY)),
        e->timestamp});
    // True suppresses the browser's default action, such as starting a text selection. A release
    // keeps its default, as it may happen anywhere in the window.
    return down ? EM_TRUE : EM_FALSE;
}

EM_BOOL on_mouse_move(int, const EmscriptenMouseEvent* e, void* user) {
    backend_of(user)->queue(MouseMoveInput{
        glm::vec2(static_cast<float>(e->clientX), static_cast<float>(e->clientY)), e->buttons});
    // Moves are heard on the whole window, so the rest of the page keeps its own reaction to them.
    return EM_FALSE;
}

EM_BOOL on_wheel(int, const EmscriptenWheelEvent* e, void* user) {
    // The DOM gives the unit of the deltas as 0 for pixels, 1 for lines and 2 for pages; other
    // values are taken as pixels.
    const int mode = static_cast<int>(e->deltaMode);
    backend_of(user)->queue(WheelInput{
        glm::vec2(static_cast<float>(e->deltaX), static_cast<float>(e->deltaY)),
        mode == 1   ? WheelMode::Line
        : mode == 2 ? WheelMode::Page
                    : WheelMode::Pixel,
        glm::vec2(static_cast<float>(e->mouse.clientX), static_cast<float>(e->mouse.clientY))});
    // Keeps the page from scrolling or zooming under the canvas.
    return EM_TRUE;
}

EM_BOOL on_touch(int type, const EmscriptenTouchEvent* e, void* user) {
    TouchInput t;
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            t.phase = TouchInputPhase::Start;
            WebAudio::unlock();
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            t.phase = TouchInputPhase::Move;
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            t.phase = TouchInputPhase::End;
            break;
        // Only four touch callbacks are registered, so what is left here is touchcancel.
        default:
            t.phase = TouchInputPhase::Cancel;
            break;
    }
    // The event lists unchanged fingers too: with two fingers down and one moving, only the moving
    // one is queued.
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& p = e->touches[i];
        if (p.isChanged)
            t.changed.push_back(TouchPoint{p.identifier, glm::vec2(static_cast<float>(p.clientX),
                                                                   static_cast<float>(p.clientY))});
    }
    if (!t.changed.empty()) backend_of(user)->queue(std::move(t));
    return EM_TRUE;  // no emulated mouse events after touches
}

// Keys whose browser default (scrolling, moving the focus, going back) would fight the app.
bool keeps_default(const KeyInput& k) {
    // Only the key itself is looked at, not its modifiers, so Alt+Left is held back from the
    // browser just as Left is. Keys not listed here keep their browser action and still reach the
    // app.
    const Key key = translate_key(k.key, k.code);
    switch (key) {
        case Key::Space:
        case Key::Tab:
        case Key::Backspace:
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down:
        case Key::Home:
        case Key::End:
        case Key::PageUp:
        case Key::PageDown:
            return false;
        default:
            return true;
    }
}

// Keys the page acts on itself: Tab moves the focus through the accessible layer (when it has
// items), Enter and Space press the page's focused button.
// clang-format off
EM_JS(int, cw_page_takes_key, (const char* key), {
    var k = UTF8ToString(key);
    var layer = document.getElementById('a11y');
    if (k == 'Tab') return layer && layer.children.length ? 1 : 0;
    var a = document.activeElement;
    var onPage = a && a.closest && a.closest('#a11y, #camera-problem');
    return onPage && (k == 'Enter' || k == ' ') ? 1 : 0;
});
// clang-format on

EM_BOOL on_key(int, const EmscriptenKeyboardEvent* e, void* user) {
    // Comes before the page's own keys are sorted out, so that pressing a page button by keyboard
    // also enables sound.
    WebAudio::unlock();
    // The key is not queued, so the app does not act on it a second time, and its default action
    // stays with the page.
    if (cw_page_takes_key(e->key)) return EM_FALSE;
    KeyInput k{e->key,         e->code,         e->ctrlKey != 0, e->shiftKey != 0,
               e->altKey != 0, e->metaKey != 0, e->repeat != 0};
    // Worked out before the move below, which leaves k without its strings.
    const bool prevent = !keeps_default(k);
    backend_of(user)->queue(std::move(k));
    return prevent ? EM_TRUE : EM_FALSE;
}

EM_BOOL on_context_lost(int, const void*, void* user) {
    base::log_warning("window: the WebGL context was lost; drawing waits for it to come back");
    backend_of(user)->context_lost();
    return EM_TRUE;  // asks the browser to restore it
}

EM_BOOL on_context_restored(int, const void*, void* user) {
    backend_of(user)->context_restored();
    return EM_TRUE;
}

}  // namespace

// The renderer is built with a reference to the font atlas, so fonts is declared first and thus
// destroyed after it.
struct WebBackend::Impl {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<CanvasFontAtlas> fonts;
    std::unique_ptr<gl::Renderer> renderer;
    WebAudio audio;
    bool software = false;  // the canvas is drawn by the processor
    FrameMemo memo;
};

// Both checks that throw come before the callbacks are registered: the destructor does not run for
// a half-built object, and the callbacks would be left with a dead pointer.
WebBackend::WebBackend(WindowRequest request)
    : impl_(std::make_unique<Impl>()), request_(std::move(request)) {
    double rect[5] = {0, 0, 0, 0, 1};
    if (!cw_canvas_rect(kCanvas, rect))
        throw std::runtime_error(std::string("no window: the page has no ") + kCanvas);
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    // The browser may drop the buffer's content once it has shown it, so a capture has to read the
    // pixels in the same call that drew them, as render() does.
    attrs.preserveDrawingBuffer = EM_FALSE;
    impl_->context = emscripten_webgl_create_context(kCanvas, &attrs);
    // Failure is reported as zero or a negative error code, not as an exception.
    if (impl_->context <= 0)
        throw std::runtime_error(
            "this browser cannot draw the 3D cube: it gives no WebGL 2 context here (error " +
            std::to_string(impl_->context) +
            "). Turn on hardware acceleration in the browser's settings, or try a current "
            "browser.");
    // The renderer name and glGetString below are read from the current context.
    emscripten_webgl_make_context_current(impl_->context);
    cw_clipboard_listen();
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, on_mouse_button);
    // Releases and moves are heard on the window, so a drag that leaves the canvas still goes on
    // and ends. Keys are too, as the canvas need not have the focus.
    emscripten_set_mouseup_callback(window, this, EM_TRUE, on_mouse_button);
    emscripten_set_mousemove_callback(window, this, EM_TRUE, on_mouse_move);
    emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, on_wheel);
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, on_touch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, on_touch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, on_touch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, on_touch);
    emscripten_set_keydown_callback(window, this, EM_TRUE, on_key);
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_TRUE, on_context_lost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_TRUE, on_context_restored);
    char renderer[256] = {0};
    cw_webgl_renderer(renderer, sizeof renderer);
    // Decides the pixel ratio in measure() and window_scale(), so it must be known before the
    // first pump().
    impl_->software = is_software_renderer(renderer);
    base::log_info(std::string("window: ") +
                   reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " + renderer +
                   (impl_->software ? " (software: drawn at one pixel per CSS pixel)" : ""));
}

// Withdraws each callback from the target it was registered on, so no event reaches a destroyed
// object. The renderer and then the atlas go while their context still exists, and the context
// goes last.
WebBackend::~WebBackend() {
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(window, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(window, nullptr, EM_TRUE, nullptr);
    emscripten_set_wheel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(window, nullptr, EM_TRUE, nullptr);
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    impl_->renderer.reset();
    impl_->fonts.reset();
    emscripten_webgl_destroy_context(impl_->context);
}

CanvasMetrics WebBackend::measure() const {
    // These values stay when the canvas is no longer in the page: an empty rectangle at ratio 1.
    double r[5] = {0, 0, 0, 0, 1};
    cw_canvas_rect(kCanvas, r);
    CanvasMetrics m;
    m.offset = {static_cast<float>(r[0]), static_cast<float>(r[1])};
    m.css_size = {static_cast<float>(r[2]), static_cast<float>(r[3])};
    m.drawable = drawable_size(m.css_size, drawing_pixel_ratio(r[4], impl_->software));
    return m;
}

float WebBackend::window_scale() const {
    // Uses the same rule as measure(), so the scale agrees with the size really drawn.
    return static_cast<float>(
        drawing_pixel_ratio(emscripten_get_device_pixel_ratio(), impl_->software));
}

bool WebBackend::pump(Input& input) {
    const CanvasMetrics m = measure();
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    // Setting the size clears a canvas, so it is done only on a change; otherwise the picture
    // would vanish in frames that render() skips as repeats. After a real change the list's new
    // drawable size makes FrameMemo see a difference.
    if (w != m.drawable.x || h != m.drawable.y)
        emscripten_set_canvas_element_size(kCanvas, m.drawable.x, m.drawable.y);
    input.set_screen_size(m.drawable.x, m.drawable.y);
    // Events are translated in the order they came, with the metrics measured in this call.
    // clicks_ outlives the call, so presses in different frames can still be counted together.
    for (const BrowserEvent& e : events_) translate_event(e, m, clicks_, input);
    events_.clear();
    return !quit_;
}

// The font atlas, then the renderer's shaders: each its own piece of the start.
bool WebBackend::prepare_next() {
    // One piece is made per call: the first call makes the atlas, the second the renderer, which
    // needs the atlas, and the third returns false. Callers loop until false to have both.
    emscripten_webgl_make_context_current(impl_->context);
    if (!impl_->fonts) {
        impl_->fonts = std::make_unique<CanvasFontAtlas>();
        return true;
    }
    if (!impl_->renderer) {
        impl_->renderer = std::make_unique<gl::Renderer>(*impl_->fonts);
        return true;
    }
    return false;
}

FontMetrics& WebBackend::font_metrics() {
    // One step is enough, as the atlas is the first piece made.
    if (!impl_->fonts) prepare_next();
    return *impl_->fonts;
}

void WebBackend::context_restored() {
    // Every GPU object went with the old context: upload everything again.
    emscripten_webgl_make_context_current(impl_->context);
    // The atlas object is kept, because font_metrics() has handed out references to it; only its
    // texture is made anew. The renderer is replaced, and abandon() comes before reset() because
    // its GPU objects belonged to the lost context.
    try {
        if (impl_->fonts) impl_->fonts->recreate_texture();
        if (impl_->renderer) impl_->renderer->abandon();
        impl_->renderer.reset();
        while (prepare_next()) {
        }
        // The new canvas is blank, so a list equal to the remembered one must be drawn too.
        impl_->memo.forget();
        // Reached only when all of it worked. After an exception the flag stays set and render()
        // goes on returning early.
        context_lost_ = false;
        base::log_info("window: the WebGL context is back");
    } catch (const std::exception& e) {
        base::log_error(std::string("window: cannot draw again: ") + e.what());
    }
}

void WebBackend::play_sound(Sound sound) {
    impl_->audio.play(sound);
}

std::unique_ptr<Services> WebBackend::own_services() {
    return std::make_unique<WebServices>();
}

void WebBackend::attach(Services& services) {
    // Fills only what the caller left empty, so a player or clipboard set before wins. The
    // functions hold `this` and must not be called after the backend is gone.
    if (!services.sound_player) services.sound_player = [this](Sound s) { play_sound(s); };
    if (!services.clipboard)
        services.clipboard = [this](const std::string& t) { return set_clipboard(t); };
}

bool WebBackend::set_clipboard(const std::string& text) {
    cw_clipboard_set(text.c_str());
    return true;
}

std::optional<std::string> WebBackend::clipboard() const {
    const int n = cw_clipboard_length();
    if (n < 0) return std::nullopt;
    // One byte more for the terminating zero, cut off again below: for "abc" the buffer has 4
    // bytes and the result 3.
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    cw_clipboard_copy(out.data(), n + 1);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::string WebBackend::capture_next_frame(const std::filesystem::path& file) {
    // Only asks for the capture; it is carried out by frame_drawn() in render(), and the outcome
    // is read from capture_written() and capture_error().
    capture_.next_frame(file);
    return "";
}

void WebBackend::render(const DrawList& list) {
    // The context can be lost before its event arrives, which the direct query catches. The flag
    // covers the time when the context is back but the GPU objects are not yet rebuilt.
    if (context_lost_ || emscripten_is_webgl_context_lost(impl_->context)) return;
    // Makes what is still missing, for a caller that did not go through the steps itself.
    while (prepare_next()) {
    }
    // A frame that repeats the canvas's picture is not drawn: the canvas keeps showing it.
    if (!capture_.pending() && impl_->memo.repeats(list)) return;
    emscripten_webgl_make_context_current(impl_->context);
    impl_->renderer->draw(list);
    // True from the capture ends the program: pump() returns false from its next call on.
    if (capture_.frame_drawn(list.drawable)) quit_ = true;
}

}  // namespace platform::web

namespace platform {

std::unique_ptr<Backend> make_window_backend(const WindowRequest& request) {
    return std::make_unique<web::WebBackend>(request);
}

}  // namespace platform
