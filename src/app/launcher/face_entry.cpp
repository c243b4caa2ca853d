/*
 * Keeps the cube view in the scene and the solve road's face data side by side. BuildCubeView
 * replaces the view, and the other view operations look up its ICubeView through cubeView() at
 * each call, doing nothing while there is none. The road holds the colours that were entered; the
 * view only shows them, so a rebuilt or cleared view stays blank until ColourView paints the
 * road's faces again.
 */
#include "app/launcher/face_entry.h"

#include "app/launcher/i_cube_view.h"
#include "app/launcher/table_setup.h"
#include "app/launcher/view_placement.h"
#include "base/log.h"
#include "platform/runtime.h"

namespace app {
namespace {

// The scene templates of the cube views, by order.
const char* ViewTemplate(int order) {
    // A null result marks an unsupported order, which BuildCubeView logs before it gives up.
    switch (order) {
        case 2:
            return "solver2x2x2";
        case 3:
            return "solver3x3x3";
        case 4:
            return "solver4x4x4";
        default:
            return nullptr;
    }
}

}  // namespace

FaceEntry::FaceEntry(platform::Runtime& runtime, ViewPlacement& views, TableSetup& tables,
                     StateChange changeState)
    : runtime_(runtime), views_(views), tables_(tables), changeState_(std::move(changeState)) {}

// Replaces the view but leaves the entered faces in the road alone; StartEntry or ForgetFaces
// resets those. After a failure the old view is gone too, so ViewOrder() gives 0.
void FaceEntry::BuildCubeView(int order) {
    // Stopped first, since the turn works on the view that is destroyed next.
    StopRotate();
    if (platform::Node* old = solverViewer.get()) runtime_.scene().destroy(*old);
    solverViewer = {};
    const char* name = ViewTemplate(order);
    platform::Node* anchor = views_.Anchor(order);
    // Done before the checks, so the current face is 0 even when no view can be built.
    road_.recognitionFace = 0;
    road_.recognitionFaceLast = 0;
    if (!name || !anchor) {
        base::log(base::LogLevel::Error, "Core",
                  "BuildCubeView: no cube of size " + std::to_string(order));
        return;
    }
    if (!runtime_.scene().has_template(name)) {
        base::log(base::LogLevel::Error, "Core",
                  std::string("BuildCubeView: the cube view template ") + name + " is missing");
        return;
    }
    platform::Node& view = runtime_.scene().instantiate(name, runtime_.scene().root());
    AddChild(view, *anchor);
    // Only order 4 asks for its table data here, before the view becomes active and starts.
    if (order == 4) tables_.InitTableData();
    view.set_active(true);
    solverViewer = view.ref();
    if (ICubeView* s = cubeView()) {
        s->ClearAllFaces();
        s->ResetRotation();
        s->DoStart(1.0f);
    }
}

void FaceEntry::AddChild(platform::Node& child, platform::Node& parent) {
    child.set_parent(parent, false);
}

// Goes through the node reference each time instead of keeping a pointer, so a missing view or one
// without the component simply gives null.
ICubeView* FaceEntry::cubeView() const {
    platform::Node* view = solverViewer.get();
    return view ? view->get_component<ICubeView>() : nullptr;
}

void FaceEntry::ColourView() {
    if (ICubeView* s = cubeView())
        for (const auto& [name, face] : road_.solveData) s->DoColor(face);
}

// Touches the view alone; the road still holds its faces, and ColourView can bring them back.
void FaceEntry::ClearView() {
    if (ICubeView* s = cubeView()) {
        s->ClearAllFaces();
        s->ResetRotation();
    }
}

void FaceEntry::UntwistView() {
    if (ICubeView* s = cubeView()) s->ResetRotation();
}

int FaceEntry::ViewOrder() const {
    ICubeView* s = cubeView();
    return s ? s->order() : 0;
}

void FaceEntry::SetSolveChoices(const SolveChoices& choices) {
    road_.resolveColors = choices.resolveColors;
    road_.shorterSolutions = choices.shorterSolutions;
    road_.optimalSolutions = choices.optimalSolutions;
}

// The pointer leads into the road's map, so it must not be kept across ForgetFaces or a new entry.
const cube::Cubface* FaceEntry::EnteredFace(cube::EFaceName name) const {
    auto it = road_.solveData.find(name);
    return it == road_.solveData.end() ? nullptr : &it->second;
}

void FaceEntry::SetCurrentFace(int face) {
    // Keeping the index within 0 to 5 here lets it be cast to a face name later: 5 is taken, 6
    // leaves the current face as it was.
    if (face >= 0 && face <= 5) road_.recognitionFace = face;
}

void FaceEntry::RecogPreview(cube::Cubface face) {
    road_.RecogPreview(std::move(face));
}

void FaceEntry::ClearCurrentFace(cube::Cubface face) {
    if (road_.recognitionFace < 0 || road_.recognitionFace > 5) return;
    // The current face decides which one is cleared, whatever name the caller put in.
    face.faceName = static_cast<cube::EFaceName>(road_.recognitionFace);
    if (ICubeView* s = cubeView()) s->ClearFace(face);
}

TablePreparation& FaceEntry::tablePreparation() {
    return tables_.preparation();
}

TablePreparation* FaceEntry::classicPreparation() {
    return tables_.classicPreparation();
}

}  // namespace app
