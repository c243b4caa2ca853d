/*
 * Holds the six faces being entered and carries them through to a solution with its list of
 * states. InitSolveData sets the faces up, the scan or hand edits fill the slot chosen by
 * recognitionFace, and both Solve and FinishSolve end in Finish. There a failed scan may be
 * replaced by its most likely cube, a failure is diagnosed, and a success is handed to the
 * playback through the hooks. Edits change solveData first and then send the face to the cube
 * view, so the view follows the data.
 */
#include "app/solve/solve_road.h"

#include <algorithm>
#include <array>

#include "app/solve/cube_check.h"
#include "app/solve/diagnosis_messages.h"
#include "base/log.h"
#include "cube/pipelines/make_cube.h"
#include "cube/pipelines/solve_outcome.h"

namespace app {
namespace {
// The face order of a solve input: URFDLB. Building an input and finding a sticker from its index
// both use this table, so they have to change together.
constexpr std::array<cube::EFaceName, 6> kInputFaces = {
    cube::EFaceName::Up,   cube::EFaceName::Right, cube::EFaceName::Front,
    cube::EFaceName::Down, cube::EFaceName::Left,  cube::EFaceName::Back};
}  // namespace

using cube::Cubface;
using cube::EFaceName;

SolveRoad::SolveRoad(Hooks hooks) : hooks_(std::move(hooks)) {}

// Starts all six faces afresh as not accepted. "A" marks a sticker without a colour yet; with no
// cube view the order is 0 and the faces hold no stickers.
void SolveRoad::InitSolveData(bool setDefaultColor) {
    solveData.clear();
    const int n = mode();
    for (int f = 0; f < 6; ++f) {
        Cubface face;
        face.faceName = static_cast<EFaceName>(f);
        face.succeed = false;
        const std::string color = setDefaultColor ? cube::face_letter(face.faceName) : "A";
        for (int i = 0; i < n * n; ++i) face.cubies.emplace_back(0, 0, 0, 0, color, 0, 0, false);
        solveData[face.faceName] = std::move(face);
    }
}

Cubface* SolveRoad::current_face() {
    if (recognitionFace < 0 || recognitionFace > 5) return nullptr;
    auto it = solveData.find(static_cast<EFaceName>(recognitionFace));
    return it == solveData.end() ? nullptr : &it->second;
}

void SolveRoad::RecogPreview(Cubface face) {
    if (recognitionFace < 0 || recognitionFace > 5) return;
    // The slot decides the name, whatever the face came with, and the turns below test that name,
    // so it is set first.
    face.faceName = static_cast<EFaceName>(recognitionFace);
    if (face.faceName == EFaceName::Down) face.D();
    if (face.faceName == EFaceName::Right) face.R();
    solveData[face.faceName] = face;
    color(solveData[face.faceName]);
}

void SolveRoad::RecogSucceed() {
    if (hooks_.usage_event)
        hooks_.usage_event("scan_face",
                           std::to_string(mode()) + "/" + std::to_string(recognitionFace + 1));
    if (Cubface* face = current_face()) face->succeed = true;
    // A face scanned again after the last one keeps the later faces reachable.
    recognitionFaceLast = std::max(recognitionFaceLast, recognitionFace);
    if (hooks_.on_recog_succeed) hooks_.on_recog_succeed();
}

void SolveRoad::ChangeColor(const std::map<int, std::string>& colorDict) {
    Cubface* face = current_face();
    if (!face) return;
    std::vector<int> map;
    // Down and Right are stored turned, so a grid position has to be translated to a stored index;
    // for the other faces the list stays empty and the position is used as it is.
    if (face->faceName == EFaceName::Down) map = face->DD();
    if (face->faceName == EFaceName::Right) map = face->RRu();
    for (const auto& [index, letter] : colorDict) {
        int target = index;
        if (!map.empty()) {
            if (index < 0 || static_cast<size_t>(index) >= map.size()) continue;
            target = map[static_cast<size_t>(index)];
        }
        if (face->SetColor(target, letter))
            face->cubies[static_cast<size_t>(target)].valid = false;  // set by hand now
    }
    color(*face);
    face->succeed = true;
    recognitionFaceLast = std::max(recognitionFaceLast, recognitionFace);
    if (hooks_.on_recog_succeed) hooks_.on_recog_succeed();
}

// Unlike the grid version, this takes a stored index and neither accepts the face nor marks the
// sticker as set by hand.
void SolveRoad::ChangeColor(int index, const std::string& color_letter) {
    Cubface* face = current_face();
    if (!face) return;
    face->SetColor(index, color_letter);
    color(*face);
}

void SolveRoad::ClearColor() {
    for (auto& [name, face] : solveData) {
        face.ClearColor();
        color(face);
    }
}

void SolveRoad::RescanFace(int face) {
    auto it = solveData.find(static_cast<EFaceName>(face));
    if (it != solveData.end()) it->second.succeed = false;
}

bool SolveRoad::AllFacesAccepted() const {
    // Without the size check, a map with no faces at all would pass as accepted.
    if (solveData.size() != 6) return false;
    for (const auto& [name, face] : solveData)
        if (!face.succeed) return false;
    return true;
}

std::string SolveRoad::GetSolveInput() const {
    std::string input;
    for (EFaceName f : kInputFaces) {
        auto it = solveData.find(f);
        if (it != solveData.end()) input += it->second.ToString();
    }
    // Blank stickers go to the solver as U, so an unfinished cube can be judged as if it were
    // complete; GetDiagnosisInput keeps them apart.
    for (char& c : input)
        if (c == 'A') c = 'U';
    return input;
}

std::string SolveRoad::GetDiagnosisInput() const {
    const size_t per_face = static_cast<size_t>(mode() * mode());
    std::string input;
    for (EFaceName f : kInputFaces) {
        // Each face always fills its n * n places, even when missing or short, so later faces keep
        // their indices: on a 3x3x3, Front sticker 4 is at 2 * 9 + 4 = 22.
        std::string letters(per_face, '.');
        auto it = solveData.find(f);
        if (it != solveData.end())
            for (size_t i = 0; i < per_face && i < it->second.cubies.size(); ++i) {
                const std::string& c = it->second.cubies[i].color;
                if (c.size() == 1 && std::string("URFDLB").find(c[0]) != std::string::npos)
                    letters[i] = c[0];
            }
        input += letters;
    }
    return input;
}

SolveRoad::InputPlace SolveRoad::PlaceOfInput(int inputIndex, int n) {
    if (n <= 0 || inputIndex < 0 || inputIndex >= 6 * n * n) return {};
    // For n = 3, index 22 gives 22 / 9 = 2, the Front face, and 22 % 9 = 4 within it.
    return {kInputFaces[static_cast<size_t>(inputIndex / (n * n))], inputIndex % (n * n)};
}

bool SolveRoad::SetInputSticker(int inputIndex, const std::string& color_letter) {
    const InputPlace place = PlaceOfInput(inputIndex, mode());
    // An index outside the cube comes back as face Max, which InitSolveData never stores, so the
    // lookup fails and the result is false.
    auto it = solveData.find(place.face);
    if (it == solveData.end() || !it->second.SetColor(place.index, color_letter)) return false;
    it->second.cubies[static_cast<size_t>(place.index)].valid = false;  // set by hand now
    color(it->second);
    return true;
}

std::map<std::string, int> SolveRoad::GetSolveCount() const {
    // The seven known letters are listed even at a count of 0; another colour text would add an
    // entry of its own.
    std::map<std::string, int> counts = {{"U", 0}, {"L", 0}, {"F", 0}, {"R", 0},
                                         {"B", 0}, {"D", 0}, {"A", 0}};
    for (const auto& [name, face] : solveData)
        for (const auto& sticker : face.cubies) ++counts[sticker.color];
    return counts;
}

// Entry i is the cube after i moves, so there is one state more than there are moves.
std::vector<std::string> SolveRoad::StatesAlong(int mode, const std::string& input,
                                                const std::vector<std::string>& moves) {
    cube::RubiksCube step(input, "URFDLB");
    const bool all = mode == 4;
    std::vector<std::string> states;
    states.reserve(moves.size() + 1);
    states.push_back(step.get_facelet_string(all));
    for (const auto& m : moves) {
        step.rotate(m);
        states.push_back(step.get_facelet_string(all));
    }
    return states;
}

cube::SolveSettings SolveRoad::Settings() const {
    cube::SolveSettings settings;
    settings.shorter = shorterSolutions;
    return settings;
}

// Works on a copy of the letters and leaves solveData alone; the caller applies the changes. A
// result without changes is refused, since it is the reading that has just failed.
std::optional<SolveRoad::Resolved> SolveRoad::TryResolve(int n) const {
    vision::resolve::ResolveOptions options;
    options.keep_passing_reading = false;  // the reading already failed the check or the solve
    options.check = SolvableCubeCheck(n);  // the same resolution as `scan-cube`
    const auto r = vision::resolve::resolve_faces(solveData, options);
    if (!r.error.empty() || !r.passed || r.changes.empty()) return std::nullopt;
    Resolved out{cube::solve_state(n, r.resolved, Settings()), r.resolved, r.changes};
    if (out.outcome.status != cube::SolveStatus::Solved) return std::nullopt;
    base::log_info("colour resolution changed " + std::to_string(r.changes.size()) +
                   " sticker(s) of the scanned cube");
    return out;
}

void SolveRoad::UndoResolution() {
    if (resolvedChanges.empty()) return;
    vision::resolve::apply_changes(solveData, resolvedChanges, true);
    // The face to return to is read before the list is cleared.
    recognitionFace = static_cast<int>(resolvedChanges.front().face);
    resolvedChanges.clear();
}

const char* SolveOriginName(SolveOrigin origin) {
    return origin == SolveOrigin::Scan ? "scan" : "manual";
}

void SolveRoad::Solve(SolveOrigin origin, std::function<void(bool)> action) {
    if (hooks_.usage_event) hooks_.usage_event("solve", SolveOriginName(origin));
    std::string input = GetSolveInput();
    cube::SolveResult outcome = cube::solve_state(mode(), input, Settings());
    last_optimal_ = false;
    Finish(origin, std::move(input), std::move(outcome), std::move(action));
}

// The input is read from the faces again here, so they must still be the ones the outcome was
// searched for; otherwise the states would not match the moves.
void SolveRoad::FinishSolve(SolveOrigin origin, cube::SolveResult outcome,
                            std::function<void(bool)> action, bool optimal) {
    if (hooks_.usage_event) hooks_.usage_event("solve", SolveOriginName(origin));
    last_optimal_ = optimal && outcome.status == cube::SolveStatus::Solved;
    Finish(origin, GetSolveInput(), std::move(outcome), std::move(action));
}

void SolveRoad::Finish(SolveOrigin origin, std::string input, cube::SolveResult outcome,
                       std::function<void(bool)> action) {
    const int n = mode();
    // Cleared before anything else, so that UndoResolution cannot put back the letters of an
    // earlier solve.
    resolvedChanges.clear();
    // A scanned cube that fails the check or the solve may have misread stickers.
    const bool failed = outcome.status != cube::SolveStatus::Solved;
    if (failed && resolveColors && origin == SolveOrigin::Scan) {
        if (auto resolved = TryResolve(n)) {
            // Faces, changes, outcome and input are replaced together: the playback replays the
            // moves from this input, and the view and the undo depend on the changed faces.
            vision::resolve::apply_changes(solveData, resolved->changes);
            resolvedChanges = std::move(resolved->changes);
            outcome = std::move(resolved->outcome);
            input = std::move(resolved->input);
            last_optimal_ = false;  // the resolved cube was solved by the usual engine
            if (hooks_.on_resolved) hooks_.on_resolved(resolvedChanges);
        }
    }
    // A solve without a move (a 2x2x2 met at once) is a solved cube: no playback of nothing.
    if (outcome.status == cube::SolveStatus::Solved &&
        (!outcome.cube || outcome.cube->solution.empty())) {
        // From here on this counts as a failure: the branch below runs and the action gets false.
        outcome.status = cube::SolveStatus::AlreadySolved;
        outcome.message = "the cube is solved already";
        outcome.cube.reset();
    }
    last_status_ = outcome.status;
    last_message_ = outcome.message;
    last_diagnosis_ = {};
    last_diagnosis_.size = n;
    // A success keeps this empty, valid diagnosis; a failure overwrites it.
    last_diagnosis_.valid = true;
    if (outcome.status != cube::SolveStatus::Solved) {
        last_optimal_ = false;
        // Uses the letters with '.' for blanks, not the input that was solved, so that blank
        // stickers can be named. After an applied resolution it sees the changed faces.
        last_diagnosis_ = cube::diagnose(GetDiagnosisInput(), n);
        if (!last_diagnosis_.valid) {
            std::string text;
            for (const std::string& line : EnglishDiagnosis(last_diagnosis_))
                text += (text.empty() ? "" : " ") + line;
            base::log_info("impossible cube: " + text);
        }
        if (action) action(false);
        if (hooks_.log_error)
            hooks_.log_error(outcome.message);
        else
            base::log_error(outcome.message);
        return;
    }
    // The action is not called on success; the hooks alone carry the news.
    if (hooks_.on_solve_accepted) hooks_.on_solve_accepted();
    // The completion owns copies of everything it needs; it may run frames later.
    auto complete = [this, origin, n, input, moves = outcome.cube->solution]() {
        cubeSolution = moves;
        fullSolution = StatesAlong(n, input, cubeSolution);
        if (hooks_.show_playback) hooks_.show_playback(origin);
    };
    // Without a transition hook the lists are ready and the playback is asked for before this
    // function returns.
    if (hooks_.start_transition)
        hooks_.start_transition(complete);
    else
        complete();
}

}  // namespace app
