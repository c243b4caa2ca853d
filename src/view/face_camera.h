#pragma once
// A camera that shows a picture of the face the app is asking for, drawn on a reader thread:
// the shared part of the demo and photo cameras. It forwards to its reader camera and asks a
// follower (the launcher's face being entered) once per poll which face to show.
#include <functional>
#include <memory>
#include <string>

#include "platform/camera_source.h"
#include "platform/reader_camera.h"

namespace view {

class FaceCamera : public platform::CameraSource {
  public:
    ~FaceCamera() override;
    FaceCamera(const FaceCamera&) = delete;
    FaceCamera& operator=(const FaceCamera&) = delete;

    // The face being entered (0..5, Up, Right, Down, Back, Left, Front); values outside keep
    // the nearest face in range.
    virtual void set_face(int face) = 0;
    virtual int face() const = 0;
    // Asked once per poll for the face being entered, when set (e.g. the launcher's).
    void follow(std::function<int()> face_being_entered) {
        follow_ = std::move(face_being_entered);
    }

    void play() override;
    void stop() override;
    bool is_playing() const override;
    std::string describe() const override;
    void poll() override;

  protected:
    FaceCamera() = default;
    // Takes the reader camera and passes its events on as this camera's.
    void start_reader(std::unique_ptr<platform::ReaderCamera> camera);

  private:
    std::unique_ptr<platform::ReaderCamera> camera_;
    std::function<int()> follow_;
};

}  // namespace view
