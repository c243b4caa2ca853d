#pragma once
// The colour-blind aid on a 3D cube view. While on, every sticker of the view is drawn in the
// aid palette and every sticker turned towards the camera carries its colour's letter: a 2D
// text over the sticker's projected centre, sized to the sticker's drawing, placed anew each
// frame after the frame's layer turns and orbit, so the letters follow both.
//
// A sticker hidden behind another cubelet (a turning layer in the way) carries no letter.
//
// A CubeLetters component on a node under a canvas serves one view; its letters are children
// of that node, so the canvas order decides what draws over them. The app's own overlay
// serves the flow's cube view on every screen; a screen that shows a view of its own adds
// one to a node of its layout, set to that view (and its camera, when that is not the last
// one drawing meshes), and the app's late pass switches it with the setting and places it:
//
//     auto& letters = Fill(screenRoot, "CubeLetters").add_component<ui::CubeLetters>();
//     letters.cube = ownView.ref();
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/node.h"

namespace app {
class Preferences;
class SolveSession;
}  // namespace app
namespace platform {
class Runtime;
class Scene;
class SceneCamera;
}  // namespace platform

namespace ui {

class CubeLetters : public platform::Component {
  public:
    // A letter's size follows its sticker's drawing (kLetterShare of the nearer edge's distance
    // from the centre); a sticker seen so edge-on or so small that its letter would come out
    // below kMinFontSize carries none, and so does one facing away.
    static constexpr float kLetterShare = 1.2f;
    static constexpr float kMinFontSize = 20, kMaxFontSize = 96;  // canvas units

    platform::NodeRef cube;    // the view's root; its StickerTile nodes are the stickers
    platform::NodeRef camera;  // the camera that draws it; empty: the last one drawing meshes
    bool on = false;
    // The app's pass sets `on` from the "Colour letters" setting each frame while this holds.
    bool followSetting = true;

    // Paints and places the letters for a drawable of `screen` pixels.
    void Place(platform::Scene& scene, glm::ivec2 screen);

    struct Shown {
        const platform::Node* sticker;
        std::string letter;
        glm::vec2 centre;  // canvas units
        float fontSize;
    };
    // The letters placed by the last Place().
    const std::vector<Shown>& shown() const { return shown_; }

    void on_disable() override { Clear(); }
    void on_destroy() override { Clear(); }

  private:
    platform::Node& LetterNode(std::size_t index);
    void Clear();
    void Unpaint();

    std::vector<platform::NodeRef> letters_;
    std::vector<platform::NodeRef> painted_;  // stickers drawn in the aid palette
    std::vector<Shown> shown_;
};

// The camera a view is seen through when none is named: the one that draws meshes last.
const platform::SceneCamera* TopMeshCamera(platform::Scene& scene);

// Places every active CubeLetters of the scene; overlays that follow the setting take `setting`
// when given.
void PlaceCubeLetters(platform::Runtime& runtime, std::optional<bool> setting);

// The app's overlay: on its own canvas drawn right over the 3D scene and under the screens'
// canvas, it follows the cube view the solve session shows. Adds the late pass that runs
// PlaceCubeLetters with the colour-letters preference each frame while `owner` lives.
CubeLetters& InstallCubeLetters(platform::Runtime& runtime, const app::SolveSession& session,
                                const app::Preferences& preferences, platform::Node& screensCanvas,
                                platform::NodeRef owner);

}  // namespace ui
