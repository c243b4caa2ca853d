/*
 * Reads the back buffer of the current context and writes it as an image file, creating the parent
 * directory if needed. It must run after drawing and before the buffers are swapped, since a swap
 * leaves the back buffer undefined.
 */
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "platform/sdl/gl.h"
#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {

bool save_framebuffer_png(const std::filesystem::path& file, int width, int height,
                          std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (width <= 0 || height <= 0) return fail("empty window");
    cv::Mat rgba(height, width, CV_8UC4);
    // Matches the matrix, whose rows follow each other without padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data);
    if (glGetError() != GL_NO_ERROR) return fail("cannot read the window's pixels");
    cv::Mat bgr;
    cv::flip(rgba, rgba, 0);  // GL rows start at the bottom
    // OpenCV writes images from blue, green, red order; alpha is dropped, so the file is opaque.
    cv::cvtColor(rgba, bgr, cv::COLOR_RGBA2BGR);
    std::error_code ec;
    // An error here is not reported by itself; the write below then fails and gives the message.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    try {
        if (!cv::imwrite(file.string(), bgr)) return fail("cannot write " + file.string());
    } catch (const cv::Exception& e) {
        return fail("cannot write " + file.string() + ": " + e.what());
    }
    return true;
}

}  // namespace platform::sdl
