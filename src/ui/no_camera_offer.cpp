/*
 * Builds a hidden panel of buttons for going on without a working camera, fills it in for the
 * error at hand, and turns clicks into a source name for CameraChoice::Use. The nodes are found
 * again by name, so Build, Show and OnClick must agree on the names, including the device numbers
 * that start at 1. Without a CameraChoice only colouring by hand remains on offer.
 */
#include "ui/no_camera_offer.h"

#include <filesystem>

#include "app/text_ids.h"
#include "ui/ui_kit.h"

namespace ui {

using platform::Node;

void BuildNoCameraOffer(Node& panel, const std::function<void(Node&, app::TextId)>& textId) {
    Node& part = Fill(panel, "NoCameraPart");
    Label(Box(part, "Title", anchor::kTop, {900, 110}, {0, -80}), "", 54);
    Node& body = Box(part, "Body", anchor::kCentre, {900, 300}, {0, 60});
    Label(body, "", 36);
    const float devices = static_cast<float>(NoCameraButton::kDevices);
    for (int i = 0; i < NoCameraButton::kDevices; ++i) {
        // Centres the row on the panel: four buttons stand at -337.5, -112.5, 112.5 and 337.5, and
        // their width of 210 leaves gaps of 15.
        const float x = (static_cast<float>(i) - (devices - 1) / 2) * 225;
        platform::Button& button =
            MakeButton(part, NoCameraButton::kDevice + std::to_string(i + 1), anchor::kBottom,
                       {210, 100}, {x, 250}, "", look::kButton, look::kBlack, 34);
        button.node().set_active(false);
    }
    // The two arrays are paired by index; the first button, colouring by hand, gets the accent
    // colour.
    const char* names[] = {NoCameraButton::kByHand, NoCameraButton::kDemo, NoCameraButton::kPhotos};
    const app::TextId ids[] = {app::TextId::kColourByHand, app::TextId::kDemoCube,
                               app::TextId::kUsePhotos};
    for (int i = 0; i < 3; ++i) {
        platform::Button& button = MakeButton(
            part, names[i], anchor::kBottom, {290, 130}, {static_cast<float>(i - 1) * 305, 100}, "",
            i == 0 ? look::kAccent : look::kButton, look::kBlack, 38);
        textId(ChildPart(button.node(), "Label"), ids[i]);
    }
    part.set_active(false);
}

namespace {

void SetBody(Node& part, const std::string& text) {
    if (platform::Text* body = TextOf(&ChildPart(part, "Body"))) body->text = text;
}

// Names the folder to put photos in; empty without a CameraChoice, since there is then no folder
// to name.
std::string Hint(app::CameraChoice* cameras, const NoCameraOffer::Texts& text) {
    if (!cameras) return "";
    return text(app::TextId::kNoCameraHint) + "\n" + cameras->PhotosFolder();
}

}  // namespace

void NoCameraOffer::Show(Node& root, platform::CameraError error, app::CameraChoice* cameras,
                         const Texts& text) {
    Node& part = Part(root, "NoCameraPart");
    part.set_active(true);
    if (platform::Text* title = TextOf(&ChildPart(part, "Title")))
        title->text =
            text(error == platform::CameraError::NotFound ? app::TextId::kNoCameraFound
                                                          : app::TextId::kCameraNotOpened);
    SetBody(part, Hint(cameras, text));
    SetShown(part, NoCameraButton::kDemo, cameras != nullptr);
    SetShown(part, NoCameraButton::kPhotos, cameras != nullptr);
    const std::vector<std::string> devices =
        cameras ? cameras->Devices() : std::vector<std::string>{};
    for (int i = 0; i < NoCameraButton::kDevices; ++i) {
        Node& button = ChildPart(part, NoCameraButton::kDevice + std::to_string(i + 1));
        // A single device gets no button, as there is nothing to choose between. With two devices
        // buttons 1 and 2 show; devices beyond kDevices have no button.
        const bool shown = devices.size() > 1 && i < static_cast<int>(devices.size());
        button.set_active(shown);
        if (platform::Text* label = ButtonLabel(button))
            label->text = text(app::TextId::kCameraNumber) + " " + std::to_string(i + 1);
    }
}

// The result tells whether the button belongs to the offer, not whether the source worked.
// Colouring by hand falls through to false, which leaves it to the caller.
bool NoCameraOffer::OnClick(Node& root, const std::string& btn, app::CameraChoice* cameras,
                            const Texts& text) {
    std::string source;
    if (btn == NoCameraButton::kDemo) {
        source = "demo";
    } else if (btn == NoCameraButton::kPhotos) {
        if (cameras) {
            std::error_code ec;
            // With the error_code a failure does not throw, and the click goes on to Use either
            // way.
            std::filesystem::create_directories(cameras->PhotosFolder(), ec);
            source = "photos:" + cameras->PhotosFolder();
        }
    } else if (btn.rfind(NoCameraButton::kDevice, 0) == 0) {
        const std::vector<std::string> devices =
            cameras ? cameras->Devices() : std::vector<std::string>{};
        // "Button_Device2" gives index 1. A name without a number gives 0 - 1, which wraps to a
        // huge size_t and fails the range check below.
        const size_t index = static_cast<size_t>(
            std::atoi(btn.c_str() + std::string(NoCameraButton::kDevice).size()) - 1);
        if (index < devices.size()) source = devices[index];
    } else {
        return false;
    }
    // The click was the offer's own, but there is nothing to switch to, for instance a device that
    // has been unplugged since Show.
    if (!cameras || source.empty()) return true;
    // An empty string from Use means success. Otherwise the body is written anew, for photos with
    // a line above the folder hint saying that there are none yet.
    if (cameras->Use(source).empty()) return true;
    Node& part = Part(root, "NoCameraPart");
    SetBody(part, (btn == NoCameraButton::kPhotos ? text(app::TextId::kNoPhotosYet) + "\n"
                                                  : std::string()) +
                      Hint(cameras, text));
    return true;
}

}  // namespace ui
