#pragma once
// One tutorial of the help screen: a cube view of the app's own (the playback's cubelets,
// stickers, materials and layer-rotation engine) that is kept out of the scene, plays its
// script in a loop on a clock of its own and is drawn into a picture for the page.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/node.h"
#include "platform/routines.h"
#include "platform/widgets.h"
#include "ui/tutorial_script.h"

namespace view {
class RotateLayers;
class CubeView;
}  // namespace view

namespace ui {

// A sticker that faces the tutorial's camera: where its middle is drawn in the picture
// (pixels, origin bottom left), about how far its edge is from there, how squarely it faces
// the viewer (1 head on, towards 0 edge on) and its colour letter ("" while it has none).
struct StickerSpot {
    glm::vec2 at{0};
    float radius = 0;
    float facing = 0;
    std::string letter;
};

class TutorialCube {
  public:
    explicit TutorialCube(TutorialScript script);
    ~TutorialCube();
    TutorialCube(const TutorialCube&) = delete;
    TutorialCube& operator=(const TutorialCube&) = delete;

    const TutorialScript& script() const { return script_; }
    // Seconds into the present loop.
    float time() const { return time_; }
    // Brings the cube to `time` seconds into its loop (taken modulo the loop's length); a
    // time before the present one starts the loop over from the scrambled or blank cube.
    void SeekTo(float time);
    // Times beyond the loop's last beat and its turn show the finished cube.
    bool Finished() const;
    // Counts the changes of what the cube shows (a start over, a beat, a frame of a turn):
    // while it stays the same, the picture needs no new drawing.
    std::uint64_t changes() const { return changes_; }

    platform::Node& view() { return *view_; }
    const platform::Node& view() const { return *view_; }
    // The last move started, while it turns or until the next; "" before the first.
    const std::string& move() const { return move_; }
    // The colour letter of the last sticker painted; "" before the first.
    const std::string& paintedLetter() const { return painted_; }

    // Draws the cube into picture() at `pixels` (each side 1 to 1024); with `letters`, each
    // sticker facing the viewer also carries its colour-blind letter. Changes the picture's
    // version.
    void Draw(glm::ivec2 pixels, bool letters);
    const std::shared_ptr<platform::Texture>& picture() const { return picture_; }
    // The stickers facing the camera in a picture of `pixels`.
    std::vector<StickerSpot> VisibleStickers(glm::ivec2 pixels) const;

  private:
    void Restart();
    void Advance(float delta);
    void Fire(const TutorialBeat& beat);
    void PaintFace(int face, int upTo);

    TutorialScript script_;
    // The face letters of the scrambled model, by face (EFaceName order).
    std::vector<std::vector<std::string>> letters_;
    std::vector<int> paintedCount_;
    std::unique_ptr<platform::Node> view_;
    std::unique_ptr<platform::Node> camera_;
    view::RotateLayers* engine_ = nullptr;
    view::CubeView* solver_ = nullptr;
    platform::Scheduler routines_;
    std::shared_ptr<platform::Texture> picture_;
    float time_ = 0;
    std::uint64_t changes_ = 0;
    std::size_t nextBeat_ = 0;
    std::string move_, painted_;
    // The whole cube turning to show a face.
    glm::quat turnFrom_{1, 0, 0, 0}, turnTo_{1, 0, 0, 0};
    float turnElapsed_ = -1;
};

}  // namespace ui
