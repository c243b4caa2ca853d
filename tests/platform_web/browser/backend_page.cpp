// A page that exercises the browser backend without the app: each frame it draws a hand-made
// draw list (a lit box, quads, a clipped quad, texts in three scripts, the camera picture,
// the touches) and publishes what the backend delivered as window.backendState, for
// check_backend_page.py. With ?camera it plays the browser camera.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "base/log.h"
#include "platform/input.h"
#include "platform/settings_store.h"
#include "platform/web/user_data.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_camera.h"

namespace {

using namespace platform;

// Everything that must last from one frame to the next. The main loop callback takes no arguments,
// so frame() reaches it through g_page.
struct Page {
    std::unique_ptr<web::WebBackend> backend;
    Input input;
    std::unique_ptr<web::BrowserCamera> camera;
    // Shared with the draw list, whose camera quad refers to the same texture; the pixels are
    // replaced in place and version goes up with each new picture.
    std::shared_ptr<Texture> picture = std::make_shared<Texture>();
    std::shared_ptr<const Mesh> box = Mesh::box({1, 1, 1});
    std::unique_ptr<SettingsStore> settings;
    int visits = 0;
    int frames = 0, camera_frames = 0, double_clicks = 0, drags = 0, resizes = 0;
    std::string keys, typed, camera_state = "off";
    long long shot_bytes = 0;  // the PNG the backend saved, 0: none yet
    glm::vec2 wheel{0};
    int sounds = 0;
};

Page* g_page = nullptr;
const char* const kShot = "/tmp/shots/frame.png";

// Quotes and backslashes get a backslash and control characters are dropped, so a\"b style input
// cannot end the string early for JSON.parse.
std::string json_string(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        // The cast matters: where char is signed, the bytes of UTF-8 text above 0x7f are negative
        // and would be dropped as control characters.
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
    return out + "\"";
}

// Lays a line out with the backend's advances; canvas units are CSS pixels here.
TextCommand line(FontMetrics& fonts, const std::u32string& text, glm::vec2 at, float size,
                 float scale, glm::vec4 color) {
    TextCommand t;
    // Glyphs are measured at their real pixel size and the advance is divided by the scale again:
    // size 28 at scale 2 is measured at 56 pixels. A glyph without an advance moves the pen by
    // nothing.
    const int pixels = static_cast<int>(std::lround(size * scale));
    for (char32_t c : text) {
        t.glyphs.push_back({c, pixels, at, color});
        at.x += fonts.advance(c, pixels).value_or(0) / scale;
    }
    return t;
}

QuadCommand quad(glm::vec2 min, glm::vec2 size, glm::vec4 color) {
    QuadCommand q;
    // The corners go round from min: along x, to the far corner, then back. The uvs follow the
    // same order, so the two lists must change together.
    q.corners = {min, min + glm::vec2(size.x, 0), min + size, min + glm::vec2(0, size.y)};
    q.uvs = {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)};
    q.color = color;
    return q;
}

// Writes the whole state as one JSON object by hand. Any text from outside has to pass through
// json_string, or a stray quote would make the parse fail.
void publish(Page& p) {
    const Input& in = p.input;
    std::string touches = "[";
    // The string already holds "[", so a size above 1 means that an entry came before and a comma
    // is due.
    for (const Touch& t : in.touches())
        touches += (touches.size() > 1 ? "," : "") + std::string("{\"id\":") +
                   std::to_string(t.finger_id) + ",\"x\":" + std::to_string(t.position.x) +
                   ",\"y\":" + std::to_string(t.position.y) + "}";
    touches += "]";
    // The clipboard may hold no value, which is published as null and so stays distinct from an
    // empty text.
    const auto clip = p.backend->clipboard();
    const std::string json =
        std::string("{") + "\"frames\":" + std::to_string(p.frames) +
        ",\"drawn\":" + std::to_string(p.backend->frames_drawn()) + ",\"screen\":[" +
        std::to_string(in.screen_size().x) + "," + std::to_string(in.screen_size().y) +
        "],\"scale\":" + std::to_string(p.backend->window_scale()) + ",\"pointer\":[" +
        std::to_string(in.pointer_position().x) + "," + std::to_string(in.pointer_position().y) +
        "],\"held\":" + (in.pointer_held() ? "true" : "false") + ",\"touches\":" + touches +
        ",\"keys\":" + json_string(p.keys) + ",\"typed\":" + json_string(p.typed) + ",\"wheel\":[" +
        std::to_string(p.wheel.x) + "," + std::to_string(p.wheel.y) +
        "],\"doubleClicks\":" + std::to_string(p.double_clicks) +
        ",\"drags\":" + std::to_string(p.drags) + ",\"resizes\":" + std::to_string(p.resizes) +
        ",\"visits\":" + std::to_string(p.visits) +
        ",\"persistent\":" + (web::user_data_persistent() ? "true" : "false") +
        ",\"clipboard\":" + (clip ? json_string(*clip) : "null") +
        ",\"fontsOk\":" + (p.backend->font_metrics().available() ? "true" : "false") +
        ",\"camera\":" + json_string(p.camera_state) +
        ",\"cameraFrames\":" + std::to_string(p.camera_frames) + ",\"cameraSize\":[" +
        std::to_string(p.picture->rgba.cols) + "," + std::to_string(p.picture->rgba.rows) +
        "],\"sounds\":" + std::to_string(p.sounds) +
        ",\"shotBytes\":" + std::to_string(p.shot_bytes) + "}";
    EM_ASM({ window.backendState = JSON.parse(UTF8ToString($0)); }, json.c_str());
}

// Adds this frame's events to the running totals. It has to come after begin_frame, which makes
// the queued events visible, and run once a frame, or events would be missed or counted twice.
void record_input(Page& p) {
    for (const InputEvent& e : p.input.events()) {
        if (const auto* k = std::get_if<KeyEvent>(&e)) {
            std::string name = key_name(k->key);
            // Each modifier is put in front of the name so far, so the last one tested comes
            // first: ctrl and shift with Z read "Shift+Ctrl+Z".
            if (k->mods.ctrl) name = "Ctrl+" + name;
            if (k->mods.shift) name = "Shift+" + name;
            if (k->mods.alt) name = "Alt+" + name;
            p.keys += (p.keys.empty() ? "" : " ") + name;
            if (k->key == Key::C && k->mods.ctrl) p.backend->set_clipboard("copied from the page");
            // The modifiers must all be off, so Ctrl+S takes no picture.
            if (k->key == Key::S && k->mods == KeyMods{}) p.backend->capture_next_frame(kShot);
        }
        if (const auto* w = std::get_if<WheelEvent>(&e)) p.wheel += w->delta;
        if (std::holds_alternative<DoubleClickEvent>(e)) ++p.double_clicks;
        // Counting the Began phase alone makes one drag count once, however many moves it has.
        if (const auto* d = std::get_if<DragEvent>(&e); d && d->phase == DragPhase::Began)
            ++p.drags;
        if (std::holds_alternative<ResizeEvent>(e)) ++p.resizes;
    }
    p.typed += p.input.typed_text();
    if (p.input.pointer_pressed_this_frame()) {
        p.backend->play_sound(Sound::Click);
        ++p.sounds;
    }
}

// One turn of the main loop: pump moves browser events into Input, begin_frame releases them, then
// the state is recorded, drawn and published.
void frame() {
    Page& p = *g_page;
    p.backend->pump(p.input);
    p.input.begin_frame();
    record_input(p);
    if (p.camera) {
        p.camera->poll();
        // Copies a picture only when the camera has a new one, so camera_frames counts delivered
        // pictures and not drawn frames.
        if (p.camera->did_update_this_frame()) {
            p.picture->rgba = p.camera->frame();
            ++p.picture->version;
            ++p.camera_frames;
        }
    }

    const glm::ivec2 screen = p.input.screen_size();
    const float scale = p.backend->window_scale();
    // Drawable pixels divided by the scale give canvas units: 1080x1920 at scale 2 is a 540x960
    // canvas.
    const glm::vec2 canvas = glm::vec2(screen) / scale;
    DrawList list;
    list.drawable = screen;
    list.canvas_scale = scale;
    list.commands.push_back(ClearCommand{glm::vec4(0.12f, 0.16f, 0.24f, 1), true});

    MeshPass pass;
    pass.eye = {0, 0, 4};
    pass.view = glm::lookAt(pass.eye, glm::vec3(0), glm::vec3(0, 1, 0));
    pass.projection = glm::perspective(glm::radians(45.0f), canvas.x / canvas.y, 0.1f, 50.0f);
    pass.light_directions = {glm::normalize(glm::vec3(-0.5f, -1, -1))};
    pass.light_colors = {glm::vec3(0.8f)};
    MeshDraw cube;
    cube.mesh = p.box;
    // The box spins about its own y axis and is then tilted by a fixed 0.6 radians. At 0.02
    // radians a frame, a full turn takes about 314 frames.
    cube.model = glm::rotate(glm::rotate(glm::mat4(1), 0.6f, glm::vec3(1, 0, 0)),
                             0.02f * static_cast<float>(p.frames), glm::vec3(0, 1, 0));
    cube.color = {0.95f, 0.55f, 0.1f, 1};
    cube.specular = 0.4f;
    cube.shininess = 24;
    pass.meshes.push_back(cube);
    list.commands.push_back(pass);

    list.commands.push_back(UiBegin{canvas});
    FontMetrics& fonts = p.backend->font_metrics();
    const glm::vec4 white(1);
    // The bar keeps 16 units free on the left, the right and the top: it starts at canvas.y - 72
    // and is 56 high.
    list.commands.push_back(quad({16, canvas.y - 72}, {canvas.x - 32, 56}, {0, 0, 0, 0.5f}));
    list.commands.push_back(
        line(fonts, U"Cubewise in the browser", {28, canvas.y - 54}, 28, scale, white));
    list.commands.push_back(line(fonts, U"魔方 · Кубик · Würfel · 立方体", {28, canvas.y - 110}, 24,
                                 scale, {1, 0.9f, 0.3f, 1}));
    // A clipped quad: only its left half shows.
    list.commands.push_back(ClipCommand{Rect{{16, 16}, {60, 60}}});
    list.commands.push_back(quad({16, 16}, {120, 60}, {0.2f, 0.8f, 0.3f, 1}));
    // An empty clip command lifts the clip; without it the camera picture, the touches and the key
    // line would be cut to the small rectangle.
    list.commands.push_back(ClipCommand{});
    if (!p.picture->rgba.empty()) {
        QuadCommand q = quad({canvas.x - 176, 16}, {160, 120}, white);
        // Image rows start at the top while the quad's corners start at the bottom, so v is turned
        // over to show the picture upright.
        q.uvs = {glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0), glm::vec2(0, 0)};
        q.source.texture = p.picture;
        list.commands.push_back(q);
    }
    for (const Touch& t : p.input.touches()) {
        const glm::vec2 c = t.position / scale;
        list.commands.push_back(quad(c - glm::vec2(12), {24, 24}, {0.3f, 0.7f, 1, 0.8f}));
    }
    // Shows the first 40 characters at most. Each byte becomes one code point, which is right for
    // ASCII names only.
    list.commands.push_back(line(fonts, std::u32string(p.keys.begin(), p.keys.end()).substr(0, 40),
                                 {28, 100}, 18, scale, white));
    p.backend->render(list);
    ++p.frames;
    // Looked up after the render and only while the size is still 0, so the file is measured once.
    if (p.backend->capture_written() && p.shot_bytes == 0) {
        std::error_code ec;
        // With an error code file_size does not throw; a failure returns the largest value, which
        // turns into -1 here.
        p.shot_bytes = static_cast<long long>(std::filesystem::file_size(kShot, ec));
    }
    if (p.camera) {
        // "playing" waits for a first picture, so a camera that has started but delivered nothing
        // still reads "starting". With neither playback nor an error the old state stays.
        if (p.camera->is_playing())
            p.camera_state = p.camera_frames > 0 ? "playing" : "starting";
        else if (!p.camera->error_message().empty())
            p.camera_state = "error: " + p.camera->error_message();
    }
    // Comes last so that the published counts include this frame.
    publish(p);
}

}  // namespace

int main() {
    platform::web::log_to_console();
    // Static because main returns while the browser goes on calling frame(); a local Page would be
    // gone by then.
    static Page page;
    g_page = &page;
    try {
        page.backend = std::make_unique<platform::web::WebBackend>();
    } catch (const std::exception& e) {
        base::log_error(std::string("page: ") + e.what());
        // Publishes the failure in the same place as the state, so whoever waits for
        // window.backendState sees an error object and not nothing.
        EM_ASM({ window.backendState = {error : UTF8ToString($0)}; }, e.what());
        return 1;
    }
    page.settings =
        std::make_unique<platform::SettingsStore>(platform::SettingsStore::default_file());
    page.visits = page.settings->get_int("visits") + 1;
    page.settings->set_int("visits", page.visits);
    // Searches the whole query string, so ?camera=1 also counts.
    const bool want_camera = EM_ASM_INT({ return location.search.indexOf('camera') >= 0; });
    if (want_camera) {
        page.camera = std::make_unique<platform::web::BrowserCamera>();
        page.camera->set_events({nullptr, nullptr, [](platform::CameraError e) {
                                     base::log_info(std::string("page: camera error ") +
                                                    platform::to_string(e));
                                 }});
        page.camera->play();
        page.camera_state = "starting";
    }
    // A rate of 0 follows the browser's animation frames, and the last 0 makes the call return at
    // once instead of holding main here.
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
