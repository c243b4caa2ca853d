/*
 * Reads the finished frame back from OpenGL and writes it as a PNG through OpenCV, with a
 * per-frame check that decides when. The check counts drawn frames and picks between a picture
 * asked for by next_frame and the start-up one. A failure leaves its reason in error_ and is
 * logged.
 */
#include "platform/gl/frame_capture.h"

#include <algorithm>
#include <system_error>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "base/log.h"
#include "platform/gl/gl_api.h"

namespace platform::gl {

bool save_framebuffer_png(const std::filesystem::path& file, glm::ivec2 size, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (size.x <= 0 || size.y <= 0) return fail("nothing drawn (empty drawable)");
    glFinish();
    cv::Mat rgba(size.y, size.x, CV_8UC4);
    // Rows are read tightly packed, which is how a newly allocated Mat stores them.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data);
    if (glGetError() != GL_NO_ERROR) return fail("cannot read the drawn pixels");
    cv::Mat bgr;
    cv::flip(rgba, rgba, 0);  // GL rows start at the bottom
    // imwrite expects BGR order; dropping alpha also makes the PNG opaque whatever the
    // framebuffer's alpha holds.
    cv::cvtColor(rgba, bgr, cv::COLOR_RGBA2BGR);
    std::error_code ec;
    // An error here is not reported by itself; the write below then fails and gives the reason.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    try {
        if (!cv::imwrite(file.string(), bgr)) return fail("cannot write " + file.string());
    } catch (const cv::Exception& e) {
        return fail("cannot write " + file.string() + ": " + e.what());
    }
    return true;
}

bool FrameCapture::frame_drawn(glm::ivec2 drawable) {
    ++frames_;
    const bool requested = !next_.empty();
    // A count of 0 or less means the first frame; with 3, the third call is the first one due. A
    // recorded error keeps a failed start-up picture from being tried again.
    const bool due =
        !file_.empty() && !written_ && error_.empty() && frames_ >= std::max(1, after_frames_);
    if (!requested && !due) return false;
    error_.clear();
    written_ = save_framebuffer_png(requested ? next_ : file_, drawable, &error_);
    if (!written_) base::log_error("window: screenshot failed: " + error_);
    next_.clear();
    // Also true after a failed start-up picture, so the run stops either way.
    return !requested;
}

}  // namespace platform::gl
