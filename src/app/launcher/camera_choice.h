#pragma once
// The camera sources the app can switch to while it runs, for a start without a working
// camera: the capture devices found, the demo cube and a folder of photos of one cube.
#include <string>
#include <vector>

namespace app {

class CameraChoice {
  public:
    virtual ~CameraChoice() = default;
    // The capture devices present ("/dev/video0", ...), in order.
    virtual std::vector<std::string> Devices() const = 0;
    // Where the photos of a cube are looked for: six pictures named U, R, F, D, L, B.
    virtual std::string PhotosFolder() const = 0;
    // Makes `source` the camera ("demo", "photos:FOLDER" or a device path) and starts it;
    // the reason when it cannot be made, else empty.
    virtual std::string Use(const std::string& source) = 0;
};

}  // namespace app
