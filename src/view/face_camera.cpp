/*
 * Wraps a reader camera, passing on its events and frames and steering which face it shows. A
 * derived class calls start_reader once in construction, before any other call reaches the camera.
 */
#include "view/face_camera.h"

namespace view {

FaceCamera::~FaceCamera() {
    // Empty when a derived constructor throws before start_reader.
    if (!camera_) return;
    // Events are cut off first, since the derived part is already destroyed while the reader shuts
    // down.
    camera_->set_events({});
    camera_.reset();  // joins the drawing thread
}

void FaceCamera::start_reader(std::unique_ptr<platform::ReaderCamera> camera) {
    camera_ = std::move(camera);
    // The lambdas look up events_ when they fire, so handlers set later are still reached.
    camera_->set_events({[this] {
                             if (events_.initialized) events_.initialized();
                         },
                         [this] {
                             if (events_.disposed) events_.disposed();
                         },
                         [this](platform::CameraError e) {
                             if (events_.error) events_.error(e);
                         }});
}

void FaceCamera::play() {
    camera_->play();
}

void FaceCamera::stop() {
    camera_->stop();
    frame_.release();
    updated_ = false;
}

bool FaceCamera::is_playing() const {
    return camera_->is_playing();
}

std::string FaceCamera::describe() const {
    return camera_->describe();
}

void FaceCamera::poll() {
    // The face is set before polling, so a picture drawn during this poll already shows it.
    if (follow_) set_face(follow_());
    camera_->poll();
    updated_ = camera_->did_update_this_frame();
    if (updated_) frame_ = camera_->frame();
}

}  // namespace view
