#pragma once
// The road from six entered faces to a solution ready for playback: the faces being entered,
// the solve input string, the guarded check and solve, and the solution's list of states.
// The launcher owns one; screens, the cube view and the camera are reached through Hooks.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cube/diagnosis.h"
#include "cube/face_record.h"
#include "cube/pipelines/solve_outcome.h"
#include "cube/rubiks_cube.h"
#include "vision/resolve/cube_resolver.h"

namespace app {

// Where the faces of a solve were entered: the scan road (its misread stickers may be
// corrected) or entry by hand.
enum class SolveOrigin { Scan, Manual };

// "scan" or "manual", for the usage log.
const char* SolveOriginName(SolveOrigin origin);

class SolveRoad {
  public:
    // What the road calls outside itself. Every hook may be left empty.
    struct Hooks {
        std::function<int()> mode;  // order of the current cube view, 0 when there is none
        std::function<void(const cube::Cubface&)> do_color;  // colour the cube view
        std::function<void()> on_recog_succeed;              // scan screen: face accepted
        // A solve succeeded: release the camera and switch touch off (scan road).
        std::function<void()> on_solve_accepted;
        // Runs `complete` behind the transition screen when its animation reaches the cue.
        std::function<void(std::function<void()> complete)> start_transition;
        // After the lists are built: place the camera and show the playback screen.
        std::function<void(SolveOrigin origin)> show_playback;
        std::function<void(const std::string& name, const std::string& detail)> usage_event;
        std::function<void(const std::string& message)> log_error;
        // A scanned cube was solved only after misread stickers were changed.
        std::function<void(const std::vector<vision::resolve::StickerChange>&)> on_resolved;
    };

    explicit SolveRoad(Hooks hooks = {});

    std::map<cube::EFaceName, cube::Cubface> solveData;
    int recognitionFace = 0;
    int recognitionFaceLast = 0;
    std::vector<std::string> cubeSolution;
    std::vector<std::string> fullSolution;

    Hooks& hooks() { return hooks_; }

    void InitSolveData(bool setDefaultColor);
    // Store a recognised face as the current face (Right turned with R, Down with D).
    void RecogPreview(cube::Cubface face);
    void RecogSucceed();
    // Colours corrected on the check grid, by grid position; the face is accepted.
    void ChangeColor(const std::map<int, std::string>& colorDict);
    // One sticker of the current face, in the face's own order.
    void ChangeColor(int index, const std::string& color);
    void ClearColor();
    // The face is to be scanned again: no longer accepted, its stickers kept until then.
    void RescanFace(int face);
    // All six faces are entered and accepted.
    bool AllFacesAccepted() const;
    std::string GetSolveInput() const;
    std::map<std::string, int> GetSolveCount() const;

    // Checks and solves the entered cube. On failure calls action(false) and logs the message;
    // on success builds the result lists behind the transition and shows the playback screen.
    void Solve(SolveOrigin origin, std::function<void(bool)> action);

    // Whole-cube colour resolution on the scan road: when the faces as read fail the check or
    // the solve, the most likely cube is tried; it is used only when it solves. Stickers set by
    // hand (on the check grid) are never changed. Off when false.
    bool resolveColors = true;
    // "Shorter solutions": a 3x3x3 is solved by the second engine within a short time budget.
    bool shorterSolutions = false;
    // "Optimal (slow)": a 3x3x3 gets a shortest solution from the optimal search, which the
    // asking screen runs off the frame (ui/solve_request.h) and hands to FinishSolve.
    bool optimalSolutions = false;
    bool WantsOptimal() const { return optimalSolutions && mode() == 3; }
    // The last successful solve's solution is a shortest one.
    bool last_optimal() const { return last_optimal_; }
    // The stickers the last successful solve changed (empty when the reading was used).
    std::vector<vision::resolve::StickerChange> resolvedChanges;
    // Puts the letters as read back into the faces and moves to the first changed face.
    void UndoResolution();

    // How the last solve ended (none before the first). AlreadySolved: the cube as solved
    // (blank stickers read as "U") is solved already; its diagnosis still names the blank
    // stickers.
    std::optional<cube::SolveStatus> last_status() const { return last_status_; }
    bool last_failed() const { return last_status_ && *last_status_ != cube::SolveStatus::Solved; }
    // The pipeline's English reason for the last failure, for the log ("" after a success).
    const std::string& last_message() const { return last_message_; }
    // What makes the cube of the last failed solve impossible, its stickers as solve input
    // indices (see PlaceOfInput); valid, with no faults, after a success or when only the
    // solver refused.
    const cube::Diagnosis& last_diagnosis() const { return last_diagnosis_; }

    // The solve input with stickers not coloured yet ("A" or cleared) kept as '.'.
    std::string GetDiagnosisInput() const;
    // Where a solve input index lives in solveData: the face and the index in its stickers.
    struct InputPlace {
        cube::EFaceName face = cube::EFaceName::Max;
        int index = -1;
    };
    static InputPlace PlaceOfInput(int inputIndex, int n);
    // Colours the sticker at a solve input index (a diagnosis sticker, its fix); false when
    // the index is outside the faces.
    bool SetInputSticker(int inputIndex, const std::string& color);

    // The states along a solution: the cube before the first move and after every move.
    static std::vector<std::string> StatesAlong(int mode, const std::string& input,
                                                const std::vector<std::string>& moves);
    // Finishes a solve of the entered cube whose outcome was found elsewhere, as Solve does
    // after its own search; `optimal`: the solution is a shortest one.
    void FinishSolve(SolveOrigin origin, cube::SolveResult outcome,
                     std::function<void(bool)> action, bool optimal);

  private:
    // Everything after the search: the resolution of a failed scan, the diagnosis, the
    // transition to the playback.
    void Finish(SolveOrigin origin, std::string input, cube::SolveResult outcome,
                std::function<void(bool)> action);
    cube::SolveSettings Settings() const;
    struct Resolved {
        cube::SolveResult outcome;
        std::string input;
        std::vector<vision::resolve::StickerChange> changes;
    };
    // The solved most likely cube of the scanned faces, if it differs from the reading and solves.
    std::optional<Resolved> TryResolve(int mode) const;
    int mode() const { return hooks_.mode ? hooks_.mode() : 0; }
    cube::Cubface* current_face();
    void color(const cube::Cubface& face) {
        if (hooks_.do_color) hooks_.do_color(face);
    }
    Hooks hooks_;
    std::optional<cube::SolveStatus> last_status_;
    std::string last_message_;
    bool last_optimal_ = false;
    cube::Diagnosis last_diagnosis_;
};

}  // namespace app
