#pragma once
// The photo camera: a camera source that shows six photos of one cube (U, R, F, D, L, B in a
// folder, any picture format), the photo of the face the app is asking for, with a little
// frame-to-frame noise and jitter as a held camera gives. It follows the face being entered
// (0..5 in the order Up, Right, Down, Back, Left, Front) like the demo camera.
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include <opencv2/core.hpp>

#include "platform/camera_source.h"
#include "platform/reader_camera.h"

namespace view {

class PhotoCamera : public platform::CameraSource {
  public:
    // Throws std::invalid_argument when a face's photo is missing or cannot be read.
    PhotoCamera(const std::string& folder, platform::ReaderCamera::Mode mode,
                double frames_per_second = 15, std::uint32_t seed = 1);
    ~PhotoCamera() override;
    PhotoCamera(const PhotoCamera&) = delete;
    PhotoCamera& operator=(const PhotoCamera&) = delete;

    void set_face(int face);
    int face() const;
    void follow(std::function<int()> face_being_entered) {
        follow_ = std::move(face_being_entered);
    }

    void play() override;
    void stop() override;
    bool is_playing() const override;
    std::string describe() const override;
    void poll() override;

    struct Shared;  // the six photos and the face shown

  private:
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<platform::ReaderCamera> camera_;
    std::function<int()> follow_;
};

// The photo of `letter` (U R F D L B) in the folder: the file whose name without extension is
// the letter; empty when there is none.
std::string FacePhotoPath(const std::string& folder, char letter);

}  // namespace view
