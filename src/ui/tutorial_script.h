#pragma once
// What the help screen's tutorials play on their cubes: a timeline of beats (a layer move
// for the view's engine, a turn of the whole cube to show a face, stickers taking their
// colours) on a cube of a given order coloured from a scrambled sticker model, looped with a
// pause at the end.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

namespace ui {

struct TutorialBeat {
    enum class Kind { Move, ShowFace, Paint };
    float at = 0;  // seconds into the loop
    Kind kind = Kind::Move;
    std::string move;  // Move: the move as the view's queue takes it
    int face = 0;      // ShowFace, Paint: the face (EFaceName order)
    int sticker = -1;  // Paint: the face's sticker in its Cubface order; -1 every sticker
};

struct TutorialScript {
    int order = 3;
    // Turned on the sticker model: the colours the cube shows (or takes, when blank).
    std::vector<std::string> scramble;
    // The stickers start without colour and take the model's colours from Paint beats.
    bool blank = false;
    glm::quat start{1, 0, 0, 0};      // the view's orientation as the loop starts
    float turnTime = 0.5f;            // seconds per quarter turn, and per turn to a face
    float viewDistance = 10;          // from the viewer to the cube's middle, cube view units
    std::vector<TutorialBeat> beats;  // in time order
    float length = 1;                 // the loop, the pause after the last beat included
};

// Scanning: a blank 3x3x3 turns to each face in the order the scan asks for them, and each
// face takes the colours read from it.
TutorialScript ScanTutorial();
// Colouring by hand: a blank 2x2x2 takes its colours sticker by sticker, face by face.
TutorialScript ManualTutorial();
// Following a solution: a scrambled 3x3x3 seen from a corner turns back to solved.
TutorialScript SolutionTutorial();

// Holding the cube for the scan: a solved 3x3x3, still, its first face (white) towards the
// viewer as the scan asks for it, tilted to show the faces beside it.
TutorialScript HoldTutorial();

// The orientation that shows a face (EFaceName order) to the viewer, as the scan turns it.
glm::quat FaceTowardViewer(int face);
// The moves of a script's Move beats, in order.
std::vector<std::string> ScriptMoves(const TutorialScript& script);

}  // namespace ui
