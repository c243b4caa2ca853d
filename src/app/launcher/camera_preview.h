#pragma once
// The camera source and its on-screen preview: this frame's camera frame, the preview picture
// (rows bottom-up) and its horizontal scale for the screen's aspect ratio.
#include <glm/glm.hpp>
#include <opencv2/core.hpp>

#include "platform/camera_source.h"
#include "platform/node.h"

namespace app {

class CameraPreview {
  public:
    platform::CameraSource* webCamTextureToMatHelper = nullptr;
    cv::Mat cameraTexture;  // preview picture, rows bottom-up; empty until the camera starts
    cv::Mat cameraMat;      // this frame's camera frame; empty when none arrived
    bool cameraInitialized = false;
    bool requestCameraPermission = false;

    bool PermissionGranted() const;
    // cameraMat = the frame the source delivered in this frame, else empty.
    void TakeFrame();
    // Sizes the preview picture after the source's current frame.
    void CreateTexture();
    // Copies cameraMat into the picture of `image` and scales it for `screen` (width, height).
    void ShowPreview(platform::Node* image, glm::ivec2 screen);
    void Release();
};

}  // namespace app
