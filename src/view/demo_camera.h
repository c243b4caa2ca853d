#pragma once
// The demo camera: a camera source that shows a hidden scrambled cube the way a person would
// hold it while the app asks for a face. It follows the face being entered (0..5 in the
// order Up, Right, Down, Back, Left, Front) and delivers photo-like RGBA frames of that face,
// turned as the on-screen cube shows it, so that the app reads it as the face record expects.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "cube/rubiks_cube.h"
#include "platform/camera_source.h"

namespace view {

struct DemoCameraOptions {
    int order = 3;           // 2, 3 or 4
    std::string scramble;    // moves separated by blanks; empty: a random scramble
    std::uint32_t seed = 1;  // the random scramble, the hand's wobble, the picture noise
    int width = 640, height = 480;
};

class DemoCamera : public platform::CameraSource {
  public:
    // Throws std::invalid_argument for an order outside 2..4, a frame size outside
    // 16..4096 pixels, or a scramble move the cube model does not accept.
    explicit DemoCamera(DemoCameraOptions options);

    // The face being entered; values outside 0..5 keep the nearest face in range.
    void set_face(int face);
    int face() const { return face_; }
    // Asked once per poll for the face being entered, when set (e.g. the launcher's).
    void follow(std::function<int()> face_being_entered) {
        follow_ = std::move(face_being_entered);
    }

    const cube::RubiksCube& hidden() const { return *hidden_; }
    const std::string& scramble() const { return scramble_; }
    // The letters a face shows, in the reading order of the frame.
    std::string face_letters(int face) const;
    // A picture of the current face (a new wobble and new noise each call).
    cv::Mat render();

    void play() override;
    void stop() override;
    bool is_playing() const override { return playing_; }
    std::string describe() const override;
    void poll() override;

  private:
    int order_;
    cv::Size size_;
    std::string scramble_;
    std::unique_ptr<cube::RubiksCube> hidden_;
    std::mt19937 rng_;
    int face_ = 0;
    std::function<int()> follow_;
    bool playing_ = false;
    bool announce_ = false;
};

// A random scramble of `moves` outer-layer turns (wide turns too on a 4x4x4), no layer
// turned twice in a row.
std::string RandomScramble(int order, int moves, std::mt19937& rng);

}  // namespace view
