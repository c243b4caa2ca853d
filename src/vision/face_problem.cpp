/*
 * Turns the reason a picture gave no face into three forms: a fixed code, a numeric text id and an
 * English sentence. The three functions share no state and depend only on the enum, so they can be
 * called in any order. Two are switches that need a case for each new reason, while the id is
 * computed from the enumerator's position.
 */
#include "vision/face_problem.h"

namespace vision {

const char* problem_code(FaceProblem problem) {
    switch (problem) {
        case FaceProblem::None:
            return "none";
        case FaceProblem::NoPicture:
            return "no_picture";
        case FaceProblem::TooDark:
            return "too_dark";
        case FaceProblem::NoSquares:
            return "no_squares";
        case FaceProblem::TooSmall:
            return "too_small";
        case FaceProblem::NoGrid:
            return "no_grid";
        case FaceProblem::DoubtfulOrder:
            return "doubtful_order";
        case FaceProblem::Unsteady:
            return "unsteady";
        case FaceProblem::NoColour:
            return "no_colour";
        case FaceProblem::StrangeColour:
            return "strange_colour";
        case FaceProblem::FaceAgain:
            return "face_again";
        case FaceProblem::WrongCentre:
            return "wrong_centre";
        case FaceProblem::UnsureColour:
            return "unsure_colour";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. The switch has no
    // default, so a compiler that checks enum switches can point out a reason left without a case.
    return "unknown";
}

// The enumerators have no explicit values, so they count from None = 0: NoGrid is 5 and gives
// 10205, UnsureColour is 12 and gives 10212. Inserting or reordering a reason shifts the ids after
// it; appending at the end keeps them.
int problem_text_id(FaceProblem problem) {
    return 10200 + static_cast<int>(problem);
}

// Returns string literals, which live as long as the program and must not be freed. None has a
// text too, so a non-empty result does not mean failure.
const char* problem_advice(FaceProblem problem) {
    switch (problem) {
        case FaceProblem::None:
            return "Face read.";
        case FaceProblem::NoPicture:
            return "The picture cannot be used: show the camera's picture or choose another file.";
        case FaceProblem::TooDark:
            return "Too dark: turn on more light or move to a brighter place.";
        case FaceProblem::NoSquares:
            return "No stickers seen: hold one face of the cube in the guide, facing the camera.";
        case FaceProblem::TooSmall:
            return "The cube is too small in the picture: bring it closer so the face fills the "
                   "guide.";
        case FaceProblem::NoGrid:
            return "The face's grid is not clear: hold the face square to the camera and avoid "
                   "glare.";
        case FaceProblem::DoubtfulOrder:
            return "Not all stickers of the face are seen: show one whole face, square on, with "
                   "nothing in front of it.";
        case FaceProblem::Unsteady:
            return "The reading is not steady: hold the cube still, with even light on the face.";
        case FaceProblem::NoColour:
            return "The picture has no colour: use a colour camera or a colour photo.";
        case FaceProblem::StrangeColour:
            return "A sticker's colour is no cube colour: keep fingers and reflections off the "
                   "face.";
        case FaceProblem::FaceAgain:
            return "This face was read already: turn the cube to show the face the screen asks "
                   "for.";
        case FaceProblem::WrongCentre:
            return "This is not the face asked for: turn the cube until its centre has the "
                   "colour the screen asks for.";
        case FaceProblem::UnsureColour:
            return "A sticker's colour lies between two cube colours: light the face evenly, "
                   "without coloured light.";
    }
    // An unlisted value gives an empty text here, not a null pointer.
    return "";
}

}  // namespace vision
