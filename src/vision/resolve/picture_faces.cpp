#include "vision/resolve/picture_faces.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "vision/resolve/cube_resolver.h"
#include "vision/scan_picture.h"

namespace vision::resolve {
namespace {

// The picture as RGBA; empty when the file is no picture OpenCV can decode.
cv::Mat load_rgba(const std::string& path) {
    try {
        const cv::Mat bgr = cv::imread(path, cv::IMREAD_COLOR);
        if (bgr.empty()) return {};
        cv::Mat rgba;
        cv::cvtColor(bgr, rgba, cv::COLOR_BGR2RGBA);
        return rgba;
    } catch (const cv::Exception&) {
        return {};
    }
}

}  // namespace

PictureFaces read_face_pictures(const std::array<std::string, 6>& paths) {
    PictureFaces out;
    for (int f = 0; f < 6; ++f) {
        const std::string face = cube::face_letter(kInputFaceOrder[f]);
        const cv::Mat rgba = load_rgba(paths[f]);
        if (rgba.empty()) {
            out.error = "face " + face + ": cannot read the picture " + paths[f];
            return out;
        }
        const ScanOutcome scan = sweep_picture(rgba);
        if (scan.order == 0) {
            out.error =
                "face " + face + ": no face found in " + paths[f] + " (" + scan.failure + ")";
            return out;
        }
        if (out.size != 0 && scan.order != out.size) {
            out.error = "face " + face + " is " + std::to_string(scan.order) + "x" +
                        std::to_string(scan.order) + ", the faces before it " +
                        std::to_string(out.size) + "x" + std::to_string(out.size);
            return out;
        }
        out.size = scan.order;
        out.faces[f].faceName = kInputFaceOrder[f];
        out.faces[f].cubies = scan.stickers;
    }
    return out;
}

}  // namespace vision::resolve
