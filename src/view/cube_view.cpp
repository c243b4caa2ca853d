/*
 * Changes sticker colours by swapping the material on each sticker's renderer. CubeView forwards
 * its calls to a StickerPainter made on first use, which looks up a face's sticker nodes and
 * paints them in order. Starting the layer engine is passed to the component on the same node.
 */
#include "view/cube_view.h"

#include "platform/mesh.h"
#include "platform/rotation.h"
#include "view/rotate_layers.h"

namespace view {
namespace {

// A sticker whose node is gone or has no renderer is skipped, so the rest of its face is still
// painted.
void paint(const platform::NodeRef& sticker, const StickerMaterials::MaterialPtr& material) {
    if (platform::Node* node = sticker.get())
        if (auto* renderer = node->get_component<platform::MeshRenderer>())
            renderer->material = material;
}

}  // namespace

// The materials are held by reference and must outlive the painter.
StickerPainter::StickerPainter(CubletDict dict, platform::NodeRef tr,
                               const StickerMaterials& materials)
    : cubletDict(std::move(dict)), transform(std::move(tr)), materials_(materials) {}

void StickerPainter::DoColor(const cube::Cubface& face) {
    const auto found = cubletDict.find(face.faceName);
    if (found == cubletDict.end()) return;
    const std::vector<platform::NodeRef>& stickers = found->second;
    // The loop runs over the stickers, not the record: with 9 stickers and 4 cubies, stickers 4 to
    // 8 count as unknown, and surplus cubies are ignored.
    for (std::size_t i = 0; i < stickers.size(); ++i) {
        const bool known = i < face.cubies.size();
        paint(stickers[i], materials_.ForLetter(known ? face.cubies[i].ToString() : ""));
    }
}

void StickerPainter::ClearFace(const cube::Cubface& face) {
    const auto found = cubletDict.find(face.faceName);
    if (found == cubletDict.end()) return;
    for (const platform::NodeRef& sticker : found->second) paint(sticker, materials_.matNone);
}

void StickerPainter::ClearAllFaces() {
    for (const auto& [face, stickers] : cubletDict)
        for (const platform::NodeRef& sticker : stickers) paint(sticker, materials_.matNone);
}

void StickerPainter::ResetRotation() {
    if (platform::Node* node = transform.get())
        node->set_local_euler({kResetEuler[0], kResetEuler[1], kResetEuler[2]});
}

void CubeView::DoStart(float rotateTime) {
    // Looked up by the base class, so one implementation serves the engines of all three orders.
    if (auto* engine = node().get_component<RotateLayers>()) engine->DoStart(rotateTime);
}

StickerPainter& CubeView::painter() {
    // The painter gets a copy of cubletDict, so later changes to the component's own dictionary do
    // not reach it.
    if (!painter_) painter_ = std::make_unique<StickerPainter>(cubletDict, node().ref());
    return *painter_;
}

}  // namespace view
