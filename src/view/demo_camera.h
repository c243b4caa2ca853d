#pragma once
// The demo camera: a camera source that shows a hidden scrambled cube the way a person would
// hold it while the app asks for a face. It follows the face being entered (0..5 in the
// order Up, Right, Down, Back, Left, Front) and delivers photo-like RGBA frames of that face,
// turned as the on-screen cube shows it, so that the app reads it as the face record expects.
// The pictures are drawn on the camera's worker thread (or, synchronously, one per poll).
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "cube/rubiks_cube.h"
#include "platform/reader_camera.h"
#include "view/face_camera.h"

namespace view {

struct DemoCameraOptions {
    int order = 3;           // 2, 3 or 4
    std::string scramble;    // moves separated by blanks; empty: a random scramble
    std::uint32_t seed = 1;  // the random scramble, the hand's wobble, the picture noise
    int width = 640, height = 480;
    double frames_per_second = 15;
    platform::ReaderCamera::Mode mode = platform::ReaderCamera::Mode::Threaded;
};

class DemoCamera : public FaceCamera {
  public:
    // Throws std::invalid_argument for an order outside 2..4, a frame size outside
    // 16..4096 pixels, or a scramble move the cube model does not accept.
    explicit DemoCamera(DemoCameraOptions options);
    ~DemoCamera() override;

    // The face being entered; values outside 0..5 keep the nearest face in range.
    void set_face(int face) override;
    int face() const override;
    // Asked once per poll for the face being entered, when set (e.g. the launcher's).

    const cube::RubiksCube& hidden() const;
    const std::string& scramble() const;
    // The letters a face shows, in the reading order of the frame.
    std::string face_letters(int face) const;

    struct Shared;  // the hidden cube and the face shown, read by the drawing thread

  private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace view
