#pragma once
// Small enums shared by the model, vision, the view and the app.

namespace cube {

// Faces in the order they are entered.
enum class EFaceName { Up = 0, Right = 1, Down = 2, Back = 3, Left = 4, Front = 5, Max = 6 };

// Cube order as the layer-rotation engine names it.
enum class EModeType { Reserved = 0, M2 = 1, M3 = 2, M4 = 3 };

// The letter of a face's own colour in the reference orientation ("U", "R", "D", "B", "L", "F").
const char* face_letter(EFaceName face);

}  // namespace cube
