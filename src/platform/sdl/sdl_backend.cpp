#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <stdexcept>

#include "base/log.h"
#include "platform/input.h"
#include "platform/runtime.h"
#include "platform/sdl/gl.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/tone_audio.h"

namespace platform::sdl {

struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<ToneAudio> audio;
    bool attached = false;

    glm::ivec2 drawable() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return {std::max(1, w), std::max(1, h)};
    }
    // SDL's window coordinates (top left, y down) to drawable pixels (bottom left, y up).
    glm::vec2 to_screen(float x, float y) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        const glm::ivec2 d = drawable();
        const float sx = ww > 0 ? static_cast<float>(d.x) / ww : 1;
        const float sy = wh > 0 ? static_cast<float>(d.y) / wh : 1;
        return {x * sx, d.y - y * sy};
    }
};

SdlBackend::SdlBackend(WindowOptions options)
    : impl_(std::make_unique<Impl>()), options_(std::move(options)) {
    // Touches arrive as fingers only, not doubled as mouse events (and the reverse).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("no window: ") + SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.hidden) flags |= SDL_WINDOW_HIDDEN;
    const int w = std::clamp(options_.width, 64, 8192), h = std::clamp(options_.height, 64, 8192);
    impl_->window = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!impl_->window) {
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
        impl_->renderer = std::make_unique<Renderer>();
    } catch (...) {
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
    impl_->audio.reset();
    impl_->renderer.reset();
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

void SdlBackend::attach(Services& services) {
    if (!services.sound_player) services.sound_player = [this](Sound s) { play_sound(s); };
    if (!services.clipboard)
        services.clipboard = [this](const std::string& t) { return set_clipboard(t); };
}

bool SdlBackend::pump(Input& input) {
    const glm::ivec2 d = impl_->drawable();
    input.set_screen_size(d.x, d.y);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    const glm::vec2 p = impl_->to_screen(e.button.x, e.button.y);
                    input.pointer_down(p);
                    input.touch_down(0, p);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    const glm::vec2 p = impl_->to_screen(e.button.x, e.button.y);
                    input.pointer_up(p);
                    input.touch_up(0, p);
                }
                break;
            case SDL_MOUSEMOTION: {
                const glm::vec2 p = impl_->to_screen(e.motion.x, e.motion.y);
                input.pointer_move(p);
                if (e.motion.state & SDL_BUTTON_LMASK) input.touch_move(0, p);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger coordinates are 0..1 of the window; finger ids start after the mouse.
                const glm::vec2 p(e.tfinger.x * d.x, (1 - e.tfinger.y) * d.y);
                const int id = 1 + static_cast<int>(e.tfinger.fingerId % 1000);
                if (e.type == SDL_FINGERDOWN) input.touch_down(id, p), input.pointer_down(p);
                if (e.type == SDL_FINGERMOTION) input.touch_move(id, p), input.pointer_move(p);
                if (e.type == SDL_FINGERUP) input.touch_up(id, p), input.pointer_up(p);
                break;
            }
            case SDL_TEXTINPUT:
                input.text_typed(e.text.text);
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) input.key_pressed();
                break;
            default:
                break;
        }
    }
    return !quit_;
}

void SdlBackend::screenshot_next_frame(const std::filesystem::path& file) {
    next_screenshot_ = file;
    screenshot_written_ = false;
}

void SdlBackend::render(Runtime& runtime) {
    if (!impl_->attached) {
        attach(runtime.services());
        impl_->attached = true;
    }
    const glm::ivec2 d = impl_->drawable();
    impl_->renderer->draw(runtime, d);
    ++frames_;
    const bool requested = !next_screenshot_.empty();
    const bool due = !options_.screenshot.empty() && !screenshot_written_ &&
                     screenshot_error_.empty() &&
                     frames_ >= std::max(1, options_.screenshot_frames);
    if (requested || due) {
        glFinish();
        screenshot_error_.clear();
        screenshot_written_ = save_framebuffer_png(
            requested ? next_screenshot_ : options_.screenshot, d.x, d.y, &screenshot_error_);
        if (!screenshot_written_)
            base::log_error("window: screenshot failed: " + screenshot_error_);
        if (!requested) quit_ = true;
        next_screenshot_.clear();
    }
    SDL_GL_SwapWindow(impl_->window);
}

}  // namespace platform::sdl
