#pragma once
// Whole-cube colour resolution: reads the six faces of a scan together and returns the letters
// of the most likely cube. Each colour ends on exactly N*N stickers; measured stickers go to
// colour centroids by CIEDE2000 (from the letters as read, the centroids are re-estimated and
// the balanced assignment solved exactly until it is stable); where another assignment is
// nearly as good and the best is no valid cube, the valid one is taken. Stickers entered by
// hand (valid false) are never changed.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cube/face_record.h"

namespace vision::resolve {

// True when the solve input (faces U, R, F, D, L, B; letters URFDLB) is a cube that can exist.
using CubeCheck = std::function<bool(const std::string& solve_input)>;

// The default CubeCheck of an order: check_pieces.
CubeCheck piece_check(int size);

struct ResolveOptions {
    CubeCheck check;  // empty: piece_check of the cube's order
    // A valid assignment is preferred when its summed CIEDE2000 distance to the centroids
    // exceeds the best one's by at most this much.
    double near_margin = 30.0;
    // A reading that passes the check is returned unchanged.
    bool keep_passing_reading = true;
};

struct StickerChange {
    cube::EFaceName face;
    int index;  // position in the face's sticker list
    std::string from, to;
};

struct Resolution {
    std::string error;  // the faces are no cube reading (sizes, letters, colours); nothing else set
    int size = 0;
    std::string reading;   // the solve input as read ("A" read as "U")
    std::string resolved;  // the solve input of the most likely cube
    // Resolved letters per face in the order U, R, F, D, L, B, per sticker.
    std::array<std::vector<std::string>, 6> letters;
    std::vector<StickerChange> changes;  // in solve input order
    bool reading_passed = false;         // the reading as read passes the check
    bool passed = false;                 // the resolved reading passes the check
};

// Faces in the order of the solve input: U, R, F, D, L, B, each as stored for the solve (the
// Right face after R(), the Down face after D()). Never throws for bad faces: `error` says why.
Resolution resolve_faces(const std::array<cube::Cubface, 6>& faces,
                         const ResolveOptions& options = {});
// The same for the solve road's faces by name; a missing face is an error.
Resolution resolve_faces(const std::map<cube::EFaceName, cube::Cubface>& faces,
                         const ResolveOptions& options = {});

// Sets the changed letters in the faces (`undo`: puts the letters as read back).
void apply_changes(std::map<cube::EFaceName, cube::Cubface>& faces,
                   const std::vector<StickerChange>& changes, bool undo = false);

// The faces of the solve input in order: Up, Right, Front, Down, Left, Back.
constexpr std::array<cube::EFaceName, 6> kInputFaceOrder = {
    cube::EFaceName::Up,   cube::EFaceName::Right, cube::EFaceName::Front,
    cube::EFaceName::Down, cube::EFaceName::Left,  cube::EFaceName::Back};

}  // namespace vision::resolve
