#pragma once
// Colouring of a cube view: StickerPainter paints the stickers of one face from a face record,
// blanks them, and resets the view's orientation; CubeView2x2x2, CubeView3x3x3 and CubeView4x4x4
// are the view components the app reaches it through (app::ICubeView).
#include <map>
#include <memory>
#include <vector>

#include "app/launcher/i_cube_view.h"
#include "cube/face_record.h"
#include "platform/node.h"
#include "view/materials.h"

namespace view {

// Each face's sticker objects in the face's sticker order (the order of Cubface::cubies).
using CubletDict = std::map<cube::EFaceName, std::vector<platform::NodeRef>>;

class StickerPainter {
  public:
    // The orientation ResetRotation gives the view: the Up face towards the user.
    static constexpr float kResetEuler[3] = {0, -70, 90};

    StickerPainter(CubletDict cubletDict, platform::NodeRef transform,
                   const StickerMaterials& materials = StickerMaterials::Default());

    CubletDict cubletDict;
    platform::NodeRef transform;

    // Paints sticker i of the face with the material of the face's letter i; stickers the
    // record lacks show no colour.
    void DoColor(const cube::Cubface& face);
    // Paints the face's stickers with matNone.
    void ClearFace(const cube::Cubface& face);
    // Paints every sticker with matNone.
    void ClearAllFaces();
    void ResetRotation();

  private:
    const StickerMaterials& materials_;
};

// The component on a cube view's root.
class CubeView : public app::ICubeView {
  public:
    CubletDict cubletDict;  // filled by the view's template

    StickerPainter& painter();  // made from cubletDict and this node on first use
    void start() override { painter(); }

    void DoColor(const cube::Cubface& face) override { painter().DoColor(face); }
    void ClearFace(const cube::Cubface& face) override { painter().ClearFace(face); }
    void ClearAllFaces() override { painter().ClearAllFaces(); }
    void ResetRotation() override { painter().ResetRotation(); }
    // Starts the layer-rotation engine on the same view.
    void DoStart(float rotateTime) override;

  private:
    std::unique_ptr<StickerPainter> painter_;
};

class CubeView2x2x2 : public CubeView {
  public:
    int order() const override { return 2; }
};
class CubeView3x3x3 : public CubeView {
  public:
    int order() const override { return 3; }
};
class CubeView4x4x4 : public CubeView {
  public:
    int order() const override { return 4; }
};

}  // namespace view
