/*
 * Saves the drawn canvas as a PNG file, using the browser as the encoder. save_canvas_png reads
 * the pixels with GL, cw_png_encode turns them into PNG bytes parked on Module, and cw_png_take
 * copies those into a buffer of the returned size. The two script calls must therefore run as a
 * pair, in that order. WebGL may discard the drawing buffer once the page is composited unless the
 * context preserves it, so the save belongs right after drawing.
 */
#include <emscripten.h>

#include <fstream>
#include <system_error>
#include <vector>

#include "platform/web/web_backend.h"
#include "platform/web/web_gl.h"

namespace platform::web {
namespace {

// Encodes RGBA rows (bottom first, as GL reads them) as PNG through a 2D canvas; keeps the
// bytes for cw_png_take and returns their count (0 on failure).
EM_JS(int, cw_png_encode, (const unsigned char* rgba, int width, int height), {
    try {
        var c = document.createElement('canvas');
        c.width = width;
        c.height = height;
        var ctx = c.getContext('2d');
        var img = ctx.createImageData(width, height);
        var row = width * 4;
        for (var y = 0; y < height; ++y) {
            // GL's first row is the bottom one and the canvas's is the top, so rows are swapped:
            // with height 3, output row 0 comes from input row 2.
            var from = rgba + (height - 1 - y) * row;
            img.data.set(HEAPU8.subarray(from, from + row), y * row);
        }
        ctx.putImageData(img, 0, 0);
        var url = c.toDataURL('image/png');
        // The data URL carries the file as base64 after its comma; atob yields a string with one
        // character per byte.
        var bin = atob(url.substring(url.indexOf(',') + 1));
        var bytes = new Uint8Array(bin.length);
        for (var i = 0; i < bin.length; ++i) bytes[i] = bin.charCodeAt(i);
        Module['cwPng'] = bytes;
        return bytes.length;
    } catch (e) {
        console.warn('screenshot: ' + e);
        return 0;
    }
});

// The buffer must hold the count that cw_png_encode returned; dropping the reference afterwards
// lets the browser reclaim the bytes.
EM_JS(void, cw_png_take, (unsigned char* out), {
    HEAPU8.set(Module['cwPng'], out);
    Module['cwPng'] = null;
});

}  // namespace

bool save_canvas_png(const std::filesystem::path& file, int width, int height, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (width <= 0 || height <= 0) return fail("empty canvas");
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) return fail("cannot read the canvas's pixels");
    const int size = cw_png_encode(rgba.data(), width, height);
    if (size <= 0) return fail("the browser cannot encode PNG");
    std::vector<unsigned char> png(static_cast<std::size_t>(size));
    cw_png_take(png.data());
    // A failure to create the directories is not reported by itself: opening the file then fails,
    // and the stream test below returns the error.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) return fail("cannot write " + file.string());
    return true;
}

}  // namespace platform::web
