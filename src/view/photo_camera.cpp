/*
 * Loads six face photos, turns each one upright for the cube view, and replays them as slightly
 * unsteady camera frames. All loading, turning and shrinking happens in the PhotoCamera
 * constructor, which starts the reader only when every photo is in place. From then on the photos
 * are only read, and set_face steers the reader through the atomic face number in Shared. The
 * reader itself remembers the last face it showed, so that it can put a few plain frames between
 * two faces.
 */
#include "view/photo_camera.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "view/face_entry.h"
#include "vision/image_file.h"

namespace view {

namespace {

// Face numbers as the app enters them: Up, Right, Down, Back, Left, Front.
constexpr char kFaceLetters[] = "URDBLF";
constexpr int kMaxLongSide = 1920;  // photos are shown at most this large

// Shrinks but never enlarges: 4000x3000 gives s = 0.48 and so 1920x1440. A photo that already fits
// is returned as it is, sharing its pixels with the argument.
cv::Mat camera_sized(const cv::Mat& rgba) {
    const int longest = std::max(rgba.cols, rgba.rows);
    if (longest <= kMaxLongSide) return rgba;
    const double s = static_cast<double>(kMaxLongSide) / longest;
    cv::Mat out;
    cv::resize(rgba, out, cv::Size(), s, s, cv::INTER_AREA);
    return out;
}

// The photo turned by `quarters` clockwise quarter turns.
cv::Mat turned(const cv::Mat& photo, int quarters) {
    // Indexed by turns minus one, so 3 clockwise turns pick the counter-clockwise entry. The count
    // must not be negative, because % keeps the sign and the index would fall before the array.
    static const cv::RotateFlags kTurns[] = {cv::ROTATE_90_CLOCKWISE, cv::ROTATE_180,
                                             cv::ROTATE_90_COUNTERCLOCKWISE};
    if (quarters % 4 == 0) return photo;
    cv::Mat out;
    cv::rotate(photo, out, kTurns[quarters % 4 - 1]);
    return out;
}

}  // namespace

// Finds the turn by trial: the stickers of an unturned photo are numbered 0..8 and turned
// clockwise until they match what FaceOnScreen lists. Both an unknown face and a list that no turn
// matches give 0.
int PhotoQuarterTurns(int face) {
    constexpr int n = 3;  // any order turns alike; 3 tells every turn apart
    const std::vector<int> shown = FaceOnScreen(n, face);
    if (shown.empty()) return 0;
    std::vector<int> photo(n * n);
    for (int k = 0; k < n * n; ++k) photo[static_cast<size_t>(k)] = k;
    for (int quarters = 0; quarters < 4; ++quarters) {
        if (photo == shown) return quarters;
        std::vector<int> next(photo.size());
        // One clockwise turn: the left column, read from the bottom up, becomes the top row, so 0
        // 1 2 / 3 4 5 / 6 7 8 starts with 6 3 0 afterwards.
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                next[static_cast<size_t>(r * n + c)] =
                    photo[static_cast<size_t>((n - 1 - c) * n + r)];
        photo = std::move(next);
    }
    return 0;
}

struct PhotoCamera::Shared {
    std::string folder;
    std::array<cv::Mat, 6> photos;  // by face number
    std::atomic<int> face{0};
};

namespace {

class PhotoFrameReader final : public platform::FrameReader {
  public:
    PhotoFrameReader(std::shared_ptr<const PhotoCamera::Shared> shared, double fps,
                     std::uint32_t seed)
        : shared_(std::move(shared)), fps_(fps), rng_(seed) {}

    platform::CameraError open() override { return platform::CameraError::None; }
    double frames_per_second() const override { return fps_; }
    std::string describe() const override { return "photo camera (" + shared_->folder + ")"; }

    std::optional<cv::Mat> read() override {
        const int face = std::clamp(shared_->face.load(), 0, 5);
        const cv::Mat& photo = shared_->photos[static_cast<size_t>(face)];
        // The cube turned to another face: for a moment the camera sees no face, only the
        // room (the photo's mean colour), as a live camera does while the hand turns it.
        if (shown_ >= 0 && face != shown_) turn_left_ = kTurnFrames;
        // Updated even while plain frames are running, so another change of face starts the count
        // of eight again. The initial -1 lets the very first frame show its photo directly.
        shown_ = face;
        if (turn_left_ > 0) {
            --turn_left_;
            return cv::Mat(photo.size(), photo.type(), cv::mean(photo));
        }
        // Shifts are fractions of the photo's size and turns are degrees: at 1000 pixels wide the
        // picture moves by at most about 3 pixels.
        std::uniform_real_distribution<double> shift(-0.003, 0.003), turn(-0.4, 0.4);
        const cv::Point2f centre(photo.cols / 2.0f, photo.rows / 2.0f);
        cv::Mat m = cv::getRotationMatrix2D(centre, turn(rng_), 1.0);
        // The last column of the 2x3 matrix holds the translation, and OpenCV makes this matrix of
        // doubles, which at<double> relies on.
        m.at<double>(0, 2) += shift(rng_) * photo.cols;
        m.at<double>(1, 2) += shift(rng_) * photo.rows;
        cv::Mat moved;
        cv::warpAffine(photo, moved, m, photo.size(), cv::INTER_LINEAR, cv::BORDER_REPLICATE);
        // Noise goes below zero, so it is added in signed 16-bit values; the conversion back to 8
        // bits then saturates, turning 254 + 3 into 255 instead of wrapping round.
        cv::Mat noise(moved.size(), CV_16SC4), noisy;
        cv::RNG(static_cast<std::uint64_t>(rng_())).fill(noise, cv::RNG::NORMAL, 0, 2.0);
        moved.convertTo(noisy, CV_16SC4);
        noisy += noise;
        noisy.convertTo(moved, CV_8UC4);
        return moved;
    }

  private:
    static constexpr int kTurnFrames = 8;  // about half a second at 15 frames a second
    std::shared_ptr<const PhotoCamera::Shared> shared_;
    double fps_;
    std::mt19937 rng_;
    int shown_ = -1;  // the face of the last frame
    int turn_left_ = 0;
};

}  // namespace

// The name must match in case as well. Directory order is unspecified, so among several matches
// the smallest file name wins: U.jpg comes before U.png. A folder that cannot be opened gives an
// empty result, not an exception.
std::string FacePhotoPath(const std::string& folder, char letter) {
    std::error_code ec;
    std::string found;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        // Any file but a folder: the picture reader says why a special file is no picture.
        if (entry.is_directory(ec)) continue;
        const auto& p = entry.path();
        if (p.stem().string() == std::string(1, letter) &&
            (found.empty() ||
             p.filename().string() < std::filesystem::path(found).filename().string()))
            found = p.string();
    }
    return found;
}

PhotoCamera::PhotoCamera(const std::string& folder, platform::ReaderCamera::Mode mode,
                         double frames_per_second, std::uint32_t seed)
    : shared_(std::make_shared<Shared>()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        throw std::invalid_argument("photo camera: " + folder + " is not a folder");
    shared_->folder = folder;
    for (int f = 0; f < 6; ++f) {
        const std::string path = FacePhotoPath(folder, kFaceLetters[f]);
        if (path.empty())
            throw std::invalid_argument("photo camera: no picture " +
                                        std::string(1, kFaceLetters[f]) +
                                        ".png (or another format) in " + folder);
        const vision::ImageFile file = vision::read_image_file(path);
        if (file.rgba.empty()) throw std::invalid_argument("photo camera: " + file.error);
        // Turning here, once per photo, spares the reader that work on every frame.
        shared_->photos[static_cast<size_t>(f)] =
            camera_sized(turned(file.rgba, PhotoQuarterTurns(f)));
    }
    const double fps = frames_per_second > 0 ? std::min(frames_per_second, 60.0) : 15;
    start_reader(std::make_unique<platform::ReaderCamera>(
        std::make_unique<PhotoFrameReader>(shared_, fps, seed), mode));
}

PhotoCamera::~PhotoCamera() = default;

void PhotoCamera::set_face(int face) {
    shared_->face = std::clamp(face, 0, 5);
}

int PhotoCamera::face() const {
    return shared_->face.load();
}

}  // namespace view
