#pragma once
// The photo camera: a camera source that shows six photos of one cube (U, R, F, D, L, B in a
// folder, any picture format, each as the solve input reads it, as `scan-cube` takes them), the
// photo of the face the app is asking for turned as the cube view shows that face, with a little
// frame-to-frame noise and jitter as a held camera gives, and a few frames without a face when
// the face asked for changes (the cube turning). It follows the face being entered
// (0..5 in the order Up, Right, Down, Back, Left, Front) like the demo camera.
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include <opencv2/core.hpp>

#include "platform/reader_camera.h"
#include "view/face_camera.h"

namespace view {

class PhotoCamera : public FaceCamera {
  public:
    // Throws std::invalid_argument when a face's photo is missing or cannot be read.
    PhotoCamera(const std::string& folder, platform::ReaderCamera::Mode mode,
                double frames_per_second = 15, std::uint32_t seed = 1);
    ~PhotoCamera() override;

    void set_face(int face) override;
    int face() const override;

    struct Shared;  // the six photos and the face shown

  private:
    std::shared_ptr<Shared> shared_;
};

// Clockwise quarter turns that bring a photo of app face `face` (0..5), as the solve input
// reads it, to the orientation in which the cube view shows that face.
int PhotoQuarterTurns(int face);

// The photo of `letter` (U R F D L B) in the folder: the file whose name without extension is
// the letter; empty when there is none.
std::string FacePhotoPath(const std::string& folder, char letter);

}  // namespace view
