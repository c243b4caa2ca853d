#pragma once
// The scan screen's hints per face and the place of the small cube view beside the camera
// frame.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "app/text_ids.h"
#include "platform/rect_transform.h"

namespace ui {

// "Face 3 of 6" for face `face` (0..5, the app's face order), with the centre colour that
// face shows on a 3x3x3 ("Show the face with the red centre"); 2x2x2 and 4x4x4 have no
// fixed centres. `text` gives a localised text by id. Empty for a face outside 0..5.
std::string FaceHint(int face, int size, const std::function<std::string(app::TextId)>& text);

// The scan's hint for problem text `problem`: on a 3x3x3, a face read already or not the one
// asked for names the centre seen (`seenCentre`, a letter U R F D L B, or 0) and the one the
// road asks for on face `face` ("This is the face with the white centre again: turn the cube to
// show the face with the green centre"); any other hint is its text.
std::string ProblemHint(app::TextId problem, char seenCentre, int face,
                        const std::function<std::string(app::TextId)>& text);

// Where the small cube view goes on the scan screen (canvas units): the free room right of
// the camera frame when the canvas is wide, else the strip between the frame and the bottom
// bar, at its right end. `frame` and `bar` are the frame's and the bottom bar's rectangles.
platform::Rect MiniCubeSpot(const platform::Rect& canvas, const platform::Rect& frame,
                            float barTop);
// In landscape: a square in the controls' column between the bottom bar's top and the hints'
// lower edge, as large as that room allows.
platform::Rect MiniCubeSpotInColumn(const platform::Rect& column, float barTop, float hintsBottom);

}  // namespace ui
