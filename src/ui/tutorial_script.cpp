/*
 * Builds the scripts of four tutorial cubes around one shared table of whole-cube orientations.
 * The scan and manual scripts carry a running clock `t` over the six faces, stamping each beat
 * before advancing it, which keeps the beats in time order. The solution script derives its
 * scramble from the moves it will play, and the hold script has no beats.
 */
#include "ui/tutorial_script.h"

#include "cube/notation.h"
#include "platform/rotation.h"

namespace ui {
namespace {

constexpr int kFaces = 6;
constexpr float kFaceTurn = 0.5f;        // the whole cube turning to the next face
constexpr float kEndPause = 1.5f;        // the finished cube before the loop starts over
constexpr float kFaceOnDistance = 8.5f;  // a cube seen face on fills about three quarters

TutorialBeat Beat(float at, TutorialBeat::Kind kind, int face, int sticker = -1) {
    TutorialBeat b;
    b.at = at;
    b.kind = kind;
    b.face = face;
    b.sticker = sticker;
    return b;
}

}  // namespace

// From one face to the next a single angle changes by 90 degrees: y climbs from -70 to 110, z
// drops from 90 to 0, then y climbs on to 290. An index outside 0 to 5 gives the identity
// orientation.
glm::quat FaceTowardViewer(int face) {
    // The scan screen's turns of the cube view (Euler degrees x, y, z), by face.
    static const glm::vec3 kTargets[kFaces] = {
        {0, -70, 90}, {0, 20, 90}, {0, 110, 90}, {0, 110, 0}, {0, 200, 0}, {0, 290, 0},
    };
    if (face < 0 || face >= kFaces) return glm::quat(1, 0, 0, 0);
    return platform::euler(kTargets[face]);
}

TutorialScript HoldTutorial() {
    TutorialScript s;
    s.order = 3;
    s.viewDistance = 10;
    // The tilt stands on the left of the product, so it acts after the face has been turned to the
    // viewer.
    s.start = platform::euler({22, 14, 0}) * FaceTowardViewer(0);
    s.length = 1;
    return s;
}

TutorialScript ScanTutorial() {
    TutorialScript s;
    s.order = 3;
    s.scramble = {"R", "U", "F'", "L2", "D", "B"};
    s.blank = true;
    s.viewDistance = kFaceOnDistance;
    s.start = FaceTowardViewer(0);
    s.turnTime = kFaceTurn;
    float t = 0.6f;
    // Face 0 is already in view from `start`, so it gets no ShowFace beat. Paint beats fall at 0.6
    // s, 2.1 s and every 1.5 s after; `t` ends at 8.8, making the loop 10.3 s.
    for (int f = 0; f < kFaces; ++f) {
        if (f > 0) {
            s.beats.push_back(Beat(t, TutorialBeat::Kind::ShowFace, f));
            t += kFaceTurn + 0.3f;
        }
        s.beats.push_back(Beat(t, TutorialBeat::Kind::Paint, f));
        t += 0.7f;
    }
    s.length = t + kEndPause;
    return s;
}

TutorialScript ManualTutorial() {
    TutorialScript s;
    s.order = 2;
    s.scramble = {"R", "U'", "F", "R2"};
    s.blank = true;
    s.viewDistance = kFaceOnDistance;
    s.start = FaceTowardViewer(0);
    s.turnTime = kFaceTurn;
    float t = 0.6f;
    for (int f = 0; f < kFaces; ++f) {
        if (f > 0) {
            s.beats.push_back(Beat(t, TutorialBeat::Kind::ShowFace, f));
            t += kFaceTurn + 0.2f;
        }
        // Face 0 is painted at 0.6, 0.9, 1.2 and 1.5 s; the turn to face 1 follows at 2.0 s.
        for (int i = 0; i < 4; ++i) {
            s.beats.push_back(Beat(t, TutorialBeat::Kind::Paint, f, i));
            t += 0.3f;
        }
        t += 0.2f;
    }
    s.length = t + kEndPause;
    return s;
}

TutorialScript SolutionTutorial() {
    TutorialScript s;
    s.order = 3;
    const std::vector<cube::Move> solution = cube::parse_moves("R U R' U'");
    // The inverse, U R U' R', is what the solution then undoes, so the two cannot drift apart.
    for (const cube::Move& m : cube::inverse(solution)) s.scramble.push_back(cube::format_move(m));
    // From above the corner of the Up, Front and Right faces.
    s.start = platform::angle_axis(-30, {1, 0, 0}) * platform::angle_axis(-45, {0, 1, 0});
    s.turnTime = 0.6f;
    s.viewDistance = 10.5f;
    float t = 1.0f;
    // The beats keep the default kind, Move, and fall at 1.0, 2.1, 3.2 and 4.3 s.
    for (const cube::Move& m : solution) {
        TutorialBeat b;
        b.at = t;
        b.move = cube::format_move(m);
        s.beats.push_back(b);
        t += s.turnTime + 0.5f;
    }
    s.length = t + kEndPause;
    return s;
}

std::vector<std::string> ScriptMoves(const TutorialScript& script) {
    std::vector<std::string> moves;
    for (const TutorialBeat& b : script.beats)
        if (b.kind == TutorialBeat::Kind::Move) moves.push_back(b.move);
    return moves;
}

}  // namespace ui
