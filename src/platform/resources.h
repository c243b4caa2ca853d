#pragma once
// App resources by name from the resource folder: text, bytes and sprites. A name is a
// relative path such as "GenData/l10n_tblanguage"; when no file has that exact name, the
// usual extensions are tried (.json, .txt, .bytes, .png, .jpg). Sprites are decoded once
// into 8-bit RGBA and cached.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <opencv2/core.hpp>

namespace platform {

struct Sprite {
    std::string name;
    cv::Mat rgba;  // CV_8UC4, never empty
    int width() const { return rgba.cols; }
    int height() const { return rgba.rows; }
};

class Resources {
  public:
    // Resources under `dir` (usually base::resource_dir()).
    explicit Resources(std::filesystem::path dir);

    const std::filesystem::path& dir() const { return dir_; }
    // The file of a resource, or nullopt for a missing resource or a name that leaves the
    // folder (absolute, "..").
    std::optional<std::filesystem::path> locate(const std::string& name) const;
    std::optional<std::string> text(const std::string& name) const;
    std::optional<std::string> bytes(const std::string& name) const;
    // The sprite, or null (with an error log line) when it is missing or cannot be decoded.
    std::shared_ptr<const Sprite> sprite(const std::string& name);
    // Registers a sprite made in code (a plain white square, a test picture).
    void add_sprite(const std::string& name, const cv::Mat& image);

  private:
    std::filesystem::path dir_;
    std::map<std::string, std::shared_ptr<const Sprite>> sprites_;
};

// Converts a 1-, 3- or 4-channel 8-bit image (BGR channel order for 3 and 4, as OpenCV
// reads files) into RGBA. Returns an empty Mat for anything else.
cv::Mat to_rgba(const cv::Mat& image, bool bgr = true);

}  // namespace platform
