#pragma once
// "Hold your cube like this": a solved cube of the app's own (ui/tutorial_cube.h) drawn as the
// scan wants it held for its first face, what to do, and a button that closes the note. The
// scan screen shows it once, before the first scan; the help screen shows it again on asking.
#include <functional>
#include <memory>

#include "app/text_ids.h"
#include "platform/node.h"

namespace platform {
class Runtime;
}

namespace ui {

class TutorialCube;

struct HoldNotePart {
    static constexpr const char* kNote = "HoldNote";
    static constexpr const char* kPicture = "HoldCube";
    static constexpr const char* kOk = "Button_HoldOk";
    // The settings key that is 1 once the note was closed.
    static constexpr const char* kSeenKey = "HoldNoteSeen";
};

class HoldCubeNote {
  public:
    HoldCubeNote();
    ~HoldCubeNote();

    // Builds the hidden note over all of `parent` (call after the parent's other children,
    // so that it draws over them); `registerText` takes each text node and its text id.
    static platform::Node& Build(
        platform::Node& parent,
        const std::function<void(platform::Node&, app::TextId)>& registerText);

    // Shows the note under `root` with its cube drawn at the picture's size on this screen.
    void Show(platform::Node& root, platform::Runtime& runtime);
    // Hides it and stores that it was seen.
    void Hide(platform::Node& root, platform::Runtime& runtime);
    // Whether the note (a child of `root`) is shown.
    static bool Shown(const platform::Node& root);

  private:
    std::unique_ptr<TutorialCube> cube_;
};

}  // namespace ui
