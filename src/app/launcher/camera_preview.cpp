/*
 * Carries camera frames from the source to the screen. TakeFrame fills cameraMat, then ShowPreview
 * flips it into cameraTexture and hands that to the image node. The cameraInitialized flag gates
 * both ShowPreview and Release; it is only lowered here, so whoever starts the camera has to raise
 * it.
 */
#include "app/launcher/camera_preview.h"

#include <memory>

#include "platform/widgets.h"

namespace app {

bool CameraPreview::PermissionGranted() const {
    return webCamTextureToMatHelper && webCamTextureToMatHelper->permission_granted();
}

void CameraPreview::TakeFrame() {
    // Cleared first, so a tick without a new frame leaves it empty and ShowPreview returns early
    // with the last picture still showing.
    cameraMat = cv::Mat();
    if (webCamTextureToMatHelper && webCamTextureToMatHelper->is_playing() &&
        webCamTextureToMatHelper->did_update_this_frame())
        cameraMat = webCamTextureToMatHelper->frame();
}

void CameraPreview::CreateTexture() {
    const cv::Mat& frame = webCamTextureToMatHelper ? webCamTextureToMatHelper->frame() : cv::Mat();
    if (!frame.empty()) cameraTexture.create(frame.rows, frame.cols, CV_8UC4);
}

void CameraPreview::ShowPreview(platform::Node* image, glm::ivec2 screen) {
    if (cameraMat.empty() || !cameraInitialized) return;
    if (cameraTexture.size() != cameraMat.size() || cameraTexture.type() != cameraMat.type())
        cameraTexture.create(cameraMat.rows, cameraMat.cols, cameraMat.type());
    // Flip code 0 reverses the order of the rows, which gives the bottom-up picture.
    cv::flip(cameraMat, cameraTexture, 0);
    if (auto* picture = image ? image->get_component<platform::Image>() : nullptr) {
        if (!picture->texture) picture->texture = std::make_shared<platform::Texture>();
        picture->texture->rgba = cameraTexture;
        picture->color = {1, 1, 1, 1};
        ++picture->texture->version;
    }
    if (!image || screen.x <= 0 || screen.y <= 0) return;
    // The picture keeps its own aspect over the preview's 1440 units of height in every
    // window shape (canvas units are square); what is wider than the window is cut off at
    // its sides.
    const float aspect = static_cast<float>(cameraMat.cols) / static_cast<float>(cameraMat.rows);
    // A 640x480 frame has aspect 1.333, so the factor is 1440 * 1.333 / 1080 = 1.778 and an image
    // 1080 units wide spans 1920.
    const float factor = 1440.0f * aspect / 1080.0f;
    image->set_local_scale({factor, 1.0f, 1.0f});
}

void CameraPreview::Release() {
    // Lowering the flag below makes a repeated call end here, without a second stop().
    if (!cameraInitialized) return;
    cameraInitialized = false;
    if (webCamTextureToMatHelper) webCamTextureToMatHelper->stop();
}

}  // namespace app
