#pragma once
// The scan's one road from a frame to a face, shared by the app's scan states, `cubewise scan`
// and `scan-cube`: the frame is analysed at working size; the threshold sweep of the described
// analysis decides first; when its rule rejects, a clearly agreed reading is taken unless a
// sticker-like cell lies beside its grid; when neither reads the face, the lattice finder does.
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "cube/face_record.h"
#include "vision/color_reading.h"
#include "vision/face_problem.h"
#include "vision/lattice_fit.h"
#include "vision/square_blobs.h"

namespace vision {

struct FaceReading {
    int order = 0;                       // 2, 3 or 4; 0 when no face was read
    std::string face;                    // letters in reading order
    std::vector<cube::Cublet> stickers;  // in reading order, positions in frame pixels
    std::vector<bool> synthetic;         // per sticker: nothing was outlined there
    FaceProblem problem = FaceProblem::None;
    std::string detail;                // internal detail: what each step found
    std::string rule;                  // what decided: "sweep", "agreement", "lattice", "canny"
    float canny = 0;                   // threshold of the reading (sweep, agreement, canny)
    bool relit = false;                // letters changed by reading the colours as a face
    double scale = 1;                  // working pixels per frame pixel
    std::vector<cv::Point2f> outline;  // corners of the face's grid in frame pixels
    float sample_half = 0;             // half side of each sticker's sample area, frame pixels
    // No face: the corners of the candidate grid that was refused (frame pixels; empty when
    // none was found), and the check that refused it.
    std::vector<cv::Point2f> refused_outline;
    std::string refused_by;
};

struct ReadFaceOptions {
    bool sweep = true;  // false: skip the sweep (one analysis at `canny`, then the lattice)
    float canny = 12;
    ColourContext colours;  // what is known of the face's colours besides the picture
    // A sticker whose colour lies between two cube colours refuses the face (UnsureColour);
    // false where the six faces are resolved together.
    bool refuse_unsure = true;
};

// Never throws; a frame that cannot be used gives FaceProblem::NoPicture. The colours are
// read as a face (color_reading).
FaceReading read_face(const cv::Mat& frame, const ReadFaceOptions& options = {});
// The same with the colours classified as measured.
FaceReading read_face_as_measured(const cv::Mat& frame, const ReadFaceOptions& options = {});

// True when the grid through the stickers (working pixels, reading order) leaves sticker-like
// regions unexplained or is mis-ordered (doubtful_grid); `where` says why. `synthetic`, when
// given, marks the stickers whose outline was not seen.
bool stickers_doubtful(const std::vector<cube::Cublet>& stickers, int order,
                       const cv::Mat& working_rgba, std::string& where, bool look_beside = true,
                       const std::vector<bool>* synthetic = nullptr);

// The lattice finder alone on a working-size RGBA frame (positions in working pixels).
FaceReading read_by_lattice(const cv::Mat& working_rgba);
// The same on blobs already found in it.
FaceReading read_by_lattice(const BlobSearch& search, const cv::Mat& working_rgba);

}  // namespace vision
