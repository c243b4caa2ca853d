/*
 * Opens a window with a GL context and ties it to the input and drawing of a frame loop. In a
 * frame, pump turns queued events into input, then render draws the list, offers the frame to the
 * capture and swaps buffers. Both can set the shared quit_ flag, which nothing here clears again.
 * Impl holds the window, the context and the objects that need them; they are built in dependency
 * order and torn down in reverse.
 */
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <stdexcept>

#include "base/log.h"
#include "platform/gl/renderer.h"
#include "platform/input.h"
#include "platform/sdl/event_translation.h"
#include "platform/sdl/font_atlas.h"
#include "platform/sdl/tone_audio.h"
#include "platform/window_backend.h"

namespace platform::sdl {

struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<FontAtlas> fonts;
    std::unique_ptr<gl::Renderer> renderer;
    std::unique_ptr<ToneAudio> audio;

    glm::ivec2 drawable() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        // A zero size is raised to 1, so 0 x 600 is reported as 1 x 600. The window size in
        // metrics() is not raised, which is why window_scale tests for zero.
        return {std::max(1, w), std::max(1, h)};
    }
    WindowMetrics metrics() const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        return {{ww, wh}, drawable()};
    }
};

SdlBackend::SdlBackend(WindowOptions options)
    : impl_(std::make_unique<Impl>()), options_(std::move(options)) {
    // Touches arrive as fingers only, not doubled as mouse events (and the reverse).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("no window: ") + SDL_GetError());
    // SDL reads these attributes while it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.hidden) flags |= SDL_WINDOW_HIDDEN;
    // A requested side outside 64..8192 is pulled to the nearer limit: a width of 10 opens as 64.
    const int w = std::clamp(options_.width, 64, 8192), h = std::clamp(options_.height, 64, 8192);
    const int x = options_.position ? options_.position->x : int(SDL_WINDOWPOS_CENTERED);
    const int y = options_.position ? options_.position->y : int(SDL_WINDOWPOS_CENTERED);
    impl_->window = SDL_CreateWindow(options_.title.c_str(), x, y, w, h, flags);
    if (!impl_->window) {
        // The message is copied first because the cleanup calls below may replace SDL's error
        // text.
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("no window: " + why);
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(impl_->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("no OpenGL 3.3 context: " + why);
    }
    SDL_GL_SetSwapInterval(0);
    try {
        impl_->fonts = std::make_unique<FontAtlas>();
        impl_->renderer = std::make_unique<gl::Renderer>(*impl_->fonts);
    } catch (...) {
        // The destructor does not run when the constructor throws, so everything is released by
        // hand. The atlas goes first: left to impl_, it would be destroyed only after its context
        // was gone.
        impl_->fonts.reset();
        SDL_GL_DeleteContext(impl_->context);
        SDL_DestroyWindow(impl_->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw;
    }
    impl_->audio = std::make_unique<ToneAudio>();
    SDL_StartTextInput();
    base::log_info(std::string("window: OpenGL ") +
                   reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

SdlBackend::~SdlBackend() {
    // The renderer was built on a reference to the atlas, so it goes before it, and both go while
    // the GL context still exists.
    impl_->audio.reset();
    impl_->renderer.reset();
    impl_->fonts.reset();
    SDL_StopTextInput();
    SDL_GL_DeleteContext(impl_->context);
    SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::play_sound(Sound sound) {
    impl_->audio->play(sound);
}

bool SdlBackend::set_clipboard(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::optional<std::string> SdlBackend::clipboard() const {
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text) return std::nullopt;
    // SDL hands over ownership of the buffer, so the text is copied out and the buffer returned
    // with SDL_free.
    std::string out = text;
    SDL_free(text);
    return out;
}

void SdlBackend::attach(Services& services) {
    // Functions that are already set stay. The new ones capture this backend, so it must outlive
    // every call made through them.
    if (!services.sound_player) services.sound_player = [this](Sound s) { play_sound(s); };
    if (!services.clipboard)
        services.clipboard = [this](const std::string& t) { return set_clipboard(t); };
}

FontMetrics& SdlBackend::font_metrics() {
    return *impl_->fonts;
}

float SdlBackend::window_scale() const {
    const WindowMetrics m = impl_->metrics();
    // A window 540 wide with a drawable 1080 wide gives 2.
    return m.window.x > 0 ? static_cast<float>(m.drawable.x) / static_cast<float>(m.window.x) : 1;
}

std::optional<glm::ivec2> SdlBackend::window_position() const {
    int x = 0, y = 0;
    SDL_GetWindowPosition(impl_->window, &x, &y);
    return glm::ivec2(x, y);
}

bool SdlBackend::pump(Input& input) {
    // Measured once, so all events of this call are translated with the same sizes; a resize among
    // them counts from the next call.
    const WindowMetrics m = impl_->metrics();
    input.set_screen_size(m.drawable.x, m.drawable.y);
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (translate_event(e, m, input)) quit_ = true;
    return !quit_;
}

std::string SdlBackend::capture_next_frame(const std::filesystem::path& file) {
    capture_.next_frame(file);
    return "";
}

void SdlBackend::render(const DrawList& list) {
    impl_->renderer->draw(list);
    // The capture comes before the swap, since the back buffer's contents are undefined
    // afterwards. A true result makes the next pump return false.
    if (capture_.frame_drawn(list.drawable)) quit_ = true;
    SDL_GL_SwapWindow(impl_->window);
}

}  // namespace platform::sdl

namespace platform {

std::unique_ptr<Backend> make_window_backend(const WindowRequest& request) {
    return std::make_unique<sdl::SdlBackend>(request);
}

}  // namespace platform
