#pragma once
// What the scan screen offers when there is no camera to scan with: it says so (none found,
// or the one found would not open) and offers colouring by hand, the demo cube, a folder of
// photos and, when there are several cameras, a choice between them.
#include <functional>
#include <string>
#include <vector>

#include "app/launcher/camera_choice.h"
#include "app/text_ids.h"
#include "platform/camera_source.h"
#include "platform/node.h"

namespace ui {

struct NoCameraButton {
    static constexpr const char* kByHand = "Button_ByHand";
    static constexpr const char* kDemo = "Button_DemoCube";
    static constexpr const char* kPhotos = "Button_Photos";
    static constexpr const char* kDevice = "Button_Device";  // + number from 1
    static constexpr int kDevices = 4;
};

// Builds the offer, hidden, as "NoCameraPart" under `panel`; `textId` registers a node's
// localisation text.
void BuildNoCameraOffer(platform::Node& panel,
                        const std::function<void(platform::Node&, app::TextId)>& textId);

class NoCameraOffer {
  public:
    using Texts = std::function<std::string(app::TextId)>;

    // Shows the offer under `root` for `error`; the device buttons when `cameras` knows more
    // than one device, and the demo and photo buttons only when it can switch at all.
    static void Show(platform::Node& root, platform::CameraError error, app::CameraChoice* cameras,
                     const Texts& text);
    // Answers a click of one of its buttons (the colouring by hand is the caller's); false for
    // another button. A source that cannot be used leaves the offer up and says why.
    static bool OnClick(platform::Node& root, const std::string& btn, app::CameraChoice* cameras,
                        const Texts& text);
};

}  // namespace ui
