/*
 * Passes camera frames to the scanning steps and carries their results back to the launcher. An
 * Update skips an empty frame, wraps the launcher in a LauncherScanHost, runs scan_ on the frame
 * and then publishes the reason no face was read through ReportHint. The host holds only a
 * reference to the launcher, so anything that must last between frames lives in scan_ or in the
 * launcher. The face queries start from the launcher's Road(), where only a recognitionFace of 0
 * to 5 names a face.
 */
#include "app/states/camera_states.h"

#include "app/launcher/game_launcher.h"
#include "app/launcher/i_cube_view.h"
#include "app/launcher/usage.h"
#include "app/states/state_builder.h"
#include "base/log.h"

namespace app {

float LauncherScanHost::learned_canny() const {
    return launcher_.scan().Canny();
}

void LauncherScanHost::set_learned_canny(float canny) {
    launcher_.scan().SetCanny(canny);
}

int LauncherScanHost::view_mode() const {
    ICubeView* s = launcher_.faces().cubeView();
    // Without a cube view the order is 0, which also makes asked_centre() return 0.
    return s ? s->order() : 0;
}

const cube::Cubface* LauncherScanHost::current_face() const {
    const SolveRoad& road = launcher_.faces().Road();
    // The index is checked before the cast to EFaceName; the lookup then uses find, so asking for
    // a face with no data yet gives null and adds no entry.
    if (road.recognitionFace < 0 || road.recognitionFace > 5) return nullptr;
    auto it = road.solveData.find(static_cast<cube::EFaceName>(road.recognitionFace));
    return it == road.solveData.end() ? nullptr : &it->second;
}

bool LauncherScanHost::current_face_accepted() const {
    const cube::Cubface* face = current_face();
    return face && face->succeed;
}

void LauncherScanHost::BuildCubeSucceed(int order) {
    launcher_.scan().BuildCubeSucceed(order);
}

void LauncherScanHost::RecogPreview(const cube::Cubface& face) {
    launcher_.faces().RecogPreview(face);
}

void LauncherScanHost::ClearCurrentFace(const cube::Cubface& face) {
    launcher_.faces().ClearCurrentFace(face);
}

void LauncherScanHost::RecogSucceed() {
    launcher_.faces().RecogSucceed();
}

std::string LauncherScanHost::current_face_string() const {
    const cube::Cubface* face = current_face();
    return face ? face->ToString() : std::string();
}

void LauncherScanHost::usage_event(const std::string& name) {
    ReportUsage(name);
}

char LauncherScanHost::asked_centre() const {
    const int face = launcher_.faces().Road().recognitionFace;
    // Only a view of order 3 yields a letter; 0 means that no particular centre is asked for.
    if (view_mode() != 3 || face < 0 || face > 5) return 0;
    return cube::face_letter(static_cast<cube::EFaceName>(face))[0];
}

int LauncherScanHost::face_number() const {
    const int face = launcher_.faces().Road().recognitionFace;
    return face >= 0 && face <= 5 ? face : -1;
}

std::vector<cube::Cubface> LauncherScanHost::other_faces() const {
    const SolveRoad& road = launcher_.faces().Road();
    std::vector<cube::Cubface> out;
    // The face being asked for is left out even if it was accepted earlier: with faces 0, 1 and 2
    // accepted and recognitionFace 2, the result holds copies of 0 and 1.
    for (const auto& [name, face] : road.solveData)
        if (face.succeed && static_cast<int>(name) != road.recognitionFace) out.push_back(face);
    return out;
}

namespace {

// The localised text of a reason no face is read; none for a face read.
std::optional<TextId> ProblemText(vision::FaceProblem problem) {
    if (problem == vision::FaceProblem::None) return std::nullopt;
    return static_cast<TextId>(vision::problem_text_id(problem));
}

// Says once in the log why no face is read, and keeps the reason for the scan screen.
template <class Steps>
void ReportHint(GameLauncher& launcher, Steps& steps) {
    const vision::FaceProblem hint = steps.hint();
    char centre = 0;
    // Steps without a hint_centre() still compile here and leave the centre at 0.
    if constexpr (requires { steps.hint_centre(); }) centre = steps.hint_centre();
    // Set on every call, also with no text, so an old message goes away once a face is read; only
    // the log line depends on hint_is_new().
    launcher.scan().SetScanProblem(ProblemText(hint), centre);
    if (steps.hint_is_new()) base::log_info(std::string("scan: ") + vision::problem_advice(hint));
}

}  // namespace

void StateBuildCube::Enter(AppFSM& fsm, const app::StateParams&) {
    fsm.owner()->scan().SetScanProblem(std::nullopt);
    scan_.Enter();
}

void StateBuildCube::Update(AppFSM& fsm, float) {
    GameLauncher& launcher = *fsm.owner();
    // Returning before ReportHint leaves the last reason on display while no frame is available.
    if (launcher.camera().cameraMat.empty()) return;
    LauncherScanHost host(launcher);
    scan_.Update(launcher.camera().cameraMat, host);
    ReportHint(launcher, scan_);
}

void StateRecognition::Enter(AppFSM& fsm, const app::StateParams&) {
    fsm.owner()->scan().SetScanProblem(std::nullopt);
    LauncherScanHost host(*fsm.owner());
    scan_.Enter(host);
}

void StateRecognition::Update(AppFSM& fsm, float) {
    GameLauncher& launcher = *fsm.owner();
    if (launcher.camera().cameraMat.empty()) return;
    LauncherScanHost host(launcher);
    scan_.Update(launcher.camera().cameraMat, host);
    ReportHint(launcher, scan_);
}

void RegisterScanStates() {
    auto& table = StateBuilder::states();
    // One filled slot, 2 (BuildCube) or 3 (Recognition), is enough to leave both as they are.
    if (table[2] || table[3]) return;
    StateBuilder::SetScanStates([] { return std::make_shared<StateBuildCube>(); },
                                [] { return std::make_shared<StateRecognition>(); });
}

}  // namespace app
