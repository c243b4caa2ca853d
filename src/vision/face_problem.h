#pragma once
// Why no face was read from a picture, as the user is told: each reason has a stable code
// (logs, --json), a localised text id and the English text, which says what to change.
#include <string>

namespace vision {

enum class FaceProblem {
    None,
    NoPicture,      // the frame is empty, too large or of a type no scan reads
    TooDark,        // too little light to see the stickers
    NoSquares,      // nothing sticker-like in the picture
    TooSmall,       // sticker-like shapes, but too small to read
    NoGrid,         // sticker-like shapes that form no face grid
    DoubtfulOrder,  // a grid, but the face may be larger than the stickers found
    Unsteady,       // readings disagree from one threshold to the next
    NoColour,       // a grey picture: no colour, so no face
    StrangeColour,  // a cell's colour fits no cube colour (a finger, a reflection)
    FaceAgain,      // the face was read already
    WrongCentre,    // the centre is not the one asked for
    UnsureColour,   // a sticker's colour lies between two cube colours
};

// "no_picture", "too_dark", ...
const char* problem_code(FaceProblem problem);

// The localisation id of the user-facing text (10200 + the reason's number).
int problem_text_id(FaceProblem problem);

// The user-facing text in English.
const char* problem_advice(FaceProblem problem);

}  // namespace vision
