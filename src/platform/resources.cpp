/*
 * Finds files below one folder by name and loads them as bytes or as cached RGBA sprites. File
 * lookups pass through locate(), which checks the name before touching the disk; then bytes()
 * applies the size limit and sprite() decodes. Sprites from add_sprite() share the cache, so they
 * take precedence over files of the same name.
 */
#include "platform/resources.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "base/atomic_file.h"
#include "base/log.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr const char* kExtensions[] = {"", ".json", ".txt", ".bytes", ".png", ".jpg"};
constexpr std::uintmax_t kMaxResourceBytes = 512u << 20;

bool safe_name(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    const fs::path p(name);
    if (p.is_absolute() || p.has_root_name()) return false;
    // Whole path parts are compared, so "a/../b" is refused but "a..b" is allowed.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

cv::Mat to_rgba(const cv::Mat& image, bool bgr) {
    if (image.empty() || image.depth() != CV_8U) return {};
    cv::Mat out;
    switch (image.channels()) {
        case 1:
            cv::cvtColor(image, out, cv::COLOR_GRAY2RGBA);
            break;
        case 3:
            cv::cvtColor(image, out, bgr ? cv::COLOR_BGR2RGBA : cv::COLOR_RGB2RGBA);
            break;
        case 4:
            if (bgr)
                cv::cvtColor(image, out, cv::COLOR_BGRA2RGBA);
            else
                out = image.clone();
            break;
        default:
            return {};
    }
    return out;
}

Resources::Resources(fs::path dir) : dir_(std::move(dir)) {}

std::optional<fs::path> Resources::locate(const std::string& name) const {
    if (!safe_name(name)) return std::nullopt;
    // The empty extension comes first, so an exact name wins, and directories are passed over.
    for (const char* ext : kExtensions) {
        fs::path p = dir_ / (name + ext);
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::bytes(const std::string& name) const {
    auto p = locate(name);
    if (!p) return std::nullopt;
    std::error_code ec;
    // file_size reports failure through ec, so ec is read only after the call. The limit of 512
    // MiB also keeps the size within int for sprite().
    if (fs::file_size(*p, ec) > kMaxResourceBytes || ec) {
        base::log_error("resources: \"" + name + "\" is too large or unreadable");
        return std::nullopt;
    }
    return base::read_file(*p);
}

std::optional<std::string> Resources::text(const std::string& name) const {
    return bytes(name);
}

std::shared_ptr<const Sprite> Resources::sprite(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    std::shared_ptr<const Sprite> made;
    if (auto data = bytes(name)) {
        // This Mat only wraps the bytes of data without copying, so data must outlive the
        // decoding.
        const cv::Mat raw(1, static_cast<int>(data->size()), CV_8U, data->data());
        cv::Mat decoded;
        try {
            decoded = cv::imdecode(raw, cv::IMREAD_UNCHANGED);
        } catch (const cv::Exception&) {
            decoded.release();
        }
        // Dividing by 257 maps the full 16-bit range exactly onto 8 bits: 65535 becomes 255.
        if (decoded.depth() == CV_16U) decoded.convertTo(decoded, CV_8U, 1.0 / 257);
        cv::Mat rgba = to_rgba(decoded);
        if (!rgba.empty()) made = std::make_shared<Sprite>(Sprite{name, rgba});
        if (!made) base::log_error("resources: sprite \"" + name + "\" cannot be decoded");
    } else {
        base::log_error("resources: no sprite \"" + name + "\"");
    }
    sprites_[name] = made;  // a failure is remembered too, so it is logged once
    return made;
}

void Resources::add_sprite(const std::string& name, const cv::Mat& image) {
    // Four 8-bit channels are taken as RGBA already; cloning keeps later changes to the caller's
    // pixels out of the sprite.
    cv::Mat rgba =
        image.channels() == 4 && image.depth() == CV_8U ? image.clone() : to_rgba(image, false);
    if (rgba.empty()) throw std::invalid_argument("sprite \"" + name + "\" is not an 8-bit image");
    sprites_[name] = std::make_shared<Sprite>(Sprite{name, rgba});
}

}  // namespace platform
