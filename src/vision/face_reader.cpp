#include "vision/face_reader.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

#include "vision/canny_sweep.h"
#include "vision/centre_logo.h"
#include "vision/color_cell_looks.h"
#include "vision/color_detection.h"
#include "vision/color_reading.h"
#include "vision/colour_regions.h"
#include "vision/face_correction.h"
#include "vision/rubiks_opencv.h"
#include "vision/square_blobs.h"
#include "vision/sweep_agreement.h"
#include "vision/turn_ambiguity.h"
#include "vision/working_frame.h"

namespace vision {
namespace {

constexpr double kSampleHalf = 0.28;  // of a cell: the part of each sticker that is measured
constexpr double kDarkFrame = 35;     // mean of the brightest channel below which it is too dark
constexpr int kFewBlobs = 3;

// The corners of an order x order grid, in pixels of the picture `to_picture` maps to, over
// `scale`.
std::vector<cv::Point2f> grid_corners(const cv::Matx33d& to_picture, int order, double scale) {
    const double lo = -0.5, hi = order - 0.5;
    std::vector<cv::Point2f> out;
    for (const auto& [u, v] : {std::pair{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}})
        out.push_back(lattice_point(to_picture, u, v) * (1.0 / scale));
    return out;
}

void set_outline(FaceReading& r, const cv::Matx33d& to_picture, int order) {
    r.outline = grid_corners(to_picture, order, r.scale);
    const double pitch =
        cv::norm(lattice_point(to_picture, 1, 0) - lattice_point(to_picture, 0, 0));
    r.sample_half = static_cast<float>(kSampleHalf * pitch / r.scale);
}

// The colour of the cell's central part: the per-channel median of its more saturated half, so
// that a glare spot over part of a sticker does not wash its colour out.
cv::Vec3f median_colour(const cv::Mat& rgba, const cv::Matx33d& h, int col, int row) {
    // The sample is a quadrilateral mapped through the lattice, not an upright box, so it follows
    // a turned or tilted face. With kSampleHalf at 0.28 it spans 0.56 of the cell each way and
    // stays clear of the sticker's edges.
    std::vector<cv::Point> quad;
    for (const auto& [du, dv] : {std::pair{-kSampleHalf, -kSampleHalf},
                                 {kSampleHalf, -kSampleHalf},
                                 {kSampleHalf, kSampleHalf},
                                 {-kSampleHalf, kSampleHalf}}) {
        const cv::Point2f p = lattice_point(h, col + du, row + dv);
        quad.emplace_back(cvRound(p.x), cvRound(p.y));
    }
    // Clipping to the image keeps the row pointers below in range when a cell lies partly outside;
    // a cell wholly outside gives black.
    const cv::Rect box = cv::boundingRect(quad) & cv::Rect(0, 0, rgba.cols, rgba.rows);
    if (box.area() <= 0) return {0, 0, 0};
    cv::Mat mask(box.size(), CV_8U, cv::Scalar(0));
    // The mask covers only the box, so the corners move to its coordinates before the fill.
    for (auto& q : quad) q -= box.tl();
    cv::fillConvexPoly(mask, quad, cv::Scalar(255));
    std::vector<cv::Vec4b> pixels;
    for (int y = 0; y < box.height; ++y) {
        const auto* px = rgba.ptr<cv::Vec4b>(box.y + y) + box.x;
        const auto* m = mask.ptr<uchar>(y);
        for (int x = 0; x < box.width; ++x)
            if (m[x]) pixels.push_back(px[x]);
    }
    if (pixels.empty()) return {0, 0, 0};
    auto chroma = [](const cv::Vec4b& p) {
        return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
    };
    // Partitions rather than sorts: afterwards the most saturated pixels stand in front, in no
    // particular order.
    const auto half = pixels.begin() + static_cast<std::ptrdiff_t>(pixels.size() / 2);
    std::nth_element(pixels.begin(), half, pixels.end(),
                     [&](const cv::Vec4b& a, const cv::Vec4b& b) { return chroma(a) > chroma(b); });
    // An odd count keeps the middle pixel: of 5 pixels 3 stay, of 4 pixels 2, and a single pixel
    // is kept.
    const size_t kept = std::max<size_t>(1, pixels.size() - pixels.size() / 2);
    std::vector<uchar> ch(kept);
    cv::Vec3f out;
    for (int c = 0; c < 3; ++c) {
        // The buffer is filled anew for each channel because nth_element reorders it. The medians
        // are independent, so the result may be a colour that no single pixel has.
        for (size_t i = 0; i < kept; ++i) ch[i] = pixels[i][c];
        auto mid = ch.begin() + static_cast<std::ptrdiff_t>(kept / 2);
        std::nth_element(ch.begin(), mid, ch.end());
        out[c] = *mid;
    }
    return out;
}

// The one centre tile of an odd order, where a logo may be printed.
bool is_centre(int order, int col, int row) {
    return order % 2 == 1 && col == order / 2 && row == order / 2;
}

FaceReading from_lattice(const Lattice& lattice, const cv::Mat& rgba, double scale) {
    FaceReading r;
    r.scale = scale;
    r.order = lattice.order;
    r.rule = "lattice";
    cube::Cubface face;
    for (int k = 0; k < lattice.order * lattice.order; ++k) {
        const int col = k % lattice.order, row = k / lattice.order;
        cv::Vec3f c = median_colour(rgba, lattice.to_picture, col, row);
        if (is_centre(lattice.order, col, row))
            c = colour_around_logo(rgba, lattice.to_picture, col, row, c);
        const Lab lab = ColorDifferences::rgb2lab(c[0] / 255, c[1] / 255, c[2] / 255);
        const cv::Point2f p = lattice_point(lattice.to_picture, col, row) * (1.0 / scale);
        cube::Cublet s(p.x, p.y, 20, 20, ColorDetection::nearest_letter(lab), p.x, p.y, true);
        s.r = c[0];
        s.g = c[1];
        s.b = c[2];
        face.cubies.push_back(std::move(s));
        r.synthetic.push_back(!lattice.found[static_cast<size_t>(k)]);
    }
    correct_face(face);
    r.face = face.ToString();
    r.stickers = std::move(face.cubies);
    set_outline(r, lattice.to_picture, lattice.order);
    return r;
}

// The described analysis at one threshold, mapped back to frame pixels.
FaceReading analysed(RubiksOpenCV& analyser, const cv::Mat& rgba, float canny, double scale,
                     const char* rule) {
    FaceReading r;
    r.scale = scale;
    r.canny = canny;
    r.rule = rule;
    cube::Cubface face;
    r.order = analyser.analyze_cube(rgba, face, canny);
    if (r.order == 0) {
        r.detail = analyser.failure;
        return r;
    }
    std::vector<cv::Point2f> centres;
    for (const auto& c : RubiksOpenCV::sort_by_row_col(analyser.candidates, analyser.mode)) {
        r.synthetic.push_back(c.index < 0);
        centres.emplace_back(c.cx, c.cy);
    }
    for (auto& s : face.cubies) {
        s.x = static_cast<float>(s.x / scale);
        s.y = static_cast<float>(s.y / scale);
        s.mx = static_cast<float>(s.mx / scale);
        s.my = static_cast<float>(s.my / scale);
    }
    const Lattice through = lattice_through(centres, r.order);
    if (through.order != 0 && r.order % 2 == 1) {
        const int mid = r.order / 2;
        const cv::Vec3f middle = median_colour(rgba, through.to_picture, mid, mid);
        const cv::Vec3f c = colour_around_logo(rgba, through.to_picture, mid, mid, middle);
        if (c != middle) {
            cube::Cublet& s = face.cubies[static_cast<size_t>(mid * r.order + mid)];
            s.r = c[0];
            s.g = c[1];
            s.b = c[2];
            s.color = ColorDetection::nearest_letter(
                ColorDifferences::rgb2lab(c[0] / 255, c[1] / 255, c[2] / 255));
        }
    }
    r.face = face.ToString();
    r.stickers = std::move(face.cubies);
    if (through.order != 0) set_outline(r, through.to_picture, r.order);
    return r;
}

// A sticker-sized blob of the lattice finder just outside the 2x2 grid through the reading's
// stickers (working pixels): the face may be larger than the reading.
bool blob_beside(const std::vector<cube::Cublet>& at_work, int order,
                 const std::vector<SquareBlob>& blobs, std::string& where) {
    std::vector<cv::Point2f> centres;
    for (const auto& s : at_work) centres.emplace_back(s.x, s.y);
    const Lattice through = lattice_through(centres, order);
    // Only a 2x2 reading is checked so: four stickers are the likeliest part of a larger face to
    // be read alone, while beside a larger grid a shape is more often a stray object.
    if (through.order == 0 || order != 2) return false;
    // The inverse takes picture points to cell coordinates, so distances from the grid can be
    // judged in cells whatever the tilt.
    const cv::Matx33d to_cells = through.to_picture.inv();
    const double pitch =
        cv::norm(lattice_point(through.to_picture, 1, 0) - lattice_point(through.to_picture, 0, 0));
    const double mid = (order - 1) / 2.0;
    std::vector<cv::Point2f> beside;  // distinct ones
    for (const auto& b : blobs) {
        // Shapes much smaller or larger than a cell are no neighbouring stickers: at a pitch of 40
        // pixels, sides from 18 to 48 pass.
        if (b.side < 0.45 * pitch || b.side > 1.2 * pitch) continue;
        const cv::Vec3d c = to_cells * cv::Vec3d(b.centre.x, b.centre.y, 1);
        // A third coordinate near zero is a point at infinity, which the division below could not
        // handle.
        if (std::abs(c[2]) < 1e-9) continue;
        // Measures how far the blob lies beyond the outermost cell centres. For order 2 mid is
        // 0.5, so a blob at column 2 gives 1.5 - 0.5 = 1, one cell outside, while the grid's own
        // stickers give about 0 and are dropped by the next test.
        const double out = std::max(std::abs(c[0] / c[2] - mid), std::abs(c[1] / c[2] - mid)) - mid;
        if (out <= 0.6 || out >= 1.5) continue;
        // Blobs closer than half a pitch count as one shape, so a sticker found twice does not
        // raise the reported number.
        const bool seen = std::any_of(beside.begin(), beside.end(), [&](const cv::Point2f& p) {
            return cv::norm(p - b.centre) < 0.5 * pitch;
        });
        if (!seen) beside.push_back(b.centre);
    }
    if (beside.empty()) return false;
    where = std::to_string(beside.size()) + " sticker-sized shapes beside the " +
            std::to_string(order) + "x" + std::to_string(order) + " grid";
    return true;
}

// A reading of the described analysis whose grid leaves sticker-like regions unexplained.
bool doubtful(const FaceReading& r, const WorkingFrame& w, const FaceReading& by_lattice,
              std::string& where, bool look_beside = true,
              const std::vector<SquareBlob>* blobs = nullptr) {
    if (by_lattice.order != 0 && by_lattice.order != r.order) {
        where = "the lattice finder sees a " + std::to_string(by_lattice.order) + "x" +
                std::to_string(by_lattice.order) + " face";
        return true;
    }
    std::vector<cube::Cublet> at_work = r.stickers;
    for (auto& s : at_work) {
        s.x = static_cast<float>(s.x * w.scale);
        s.y = static_cast<float>(s.y * w.scale);
    }
    if (blobs && blob_beside(at_work, r.order, *blobs, where)) return true;
    return stickers_doubtful(at_work, r.order, w.rgba, where, look_beside, &r.synthetic);
}

// What is kept of a refused reading: its grid and the check that refused it.
FaceReading refused(const FaceReading& r, std::string check) {
    FaceReading out;
    out.refused_outline = r.outline;
    out.refused_by = std::move(check);
    return out;
}

FaceReading no_face(FaceProblem problem, std::string detail, double scale) {
    FaceReading r;
    r.problem = problem;
    r.detail = std::move(detail);
    r.scale = scale;
    return r;
}

}  // namespace

bool stickers_doubtful(const std::vector<cube::Cublet>& stickers, int order,
                       const cv::Mat& working_rgba, std::string& where, bool look_beside,
                       const std::vector<bool>* synthetic) {
    std::vector<cv::Point2f> centres;
    for (const auto& s : stickers) centres.emplace_back(s.x, s.y);
    Lattice through = lattice_through(centres, order);
    if (through.order == 0) {
        where = "no lattice through its stickers";
        return true;
    }
    if (synthetic && synthetic->size() == through.found.size())
        for (size_t k = 0; k < synthetic->size(); ++k) through.found[k] = !(*synthetic)[k];
    // An unseen sticker of a larger face may be a white one on white plastic; on a 2x2 it is a
    // quarter of the face, and must look like a sticker, near the picture's edge too.
    if (unseen_cell_doubtful(through, working_rgba, where, order == 2, true)) return true;
    return doubtful_grid(through, working_rgba, where, look_beside);
}

FaceReading read_by_lattice(const cv::Mat& rgba) {
    return read_by_lattice(find_square_blobs(rgba), rgba);
}

FaceReading read_by_lattice(const BlobSearch& search, const cv::Mat& rgba) {
    if (search.blobs.size() < kFewBlobs) {
        const std::string detail = std::to_string(search.blobs.size()) + " sticker-like shapes, " +
                                   std::to_string(search.too_small) + " too small";
        if (search.brightness < kDarkFrame) return no_face(FaceProblem::TooDark, detail, 1);
        if (search.too_small > 4) return no_face(FaceProblem::TooSmall, detail, 1);
        return no_face(FaceProblem::NoSquares, detail, 1);
    }
    const Lattice lattice = fit_lattice(search.blobs, rgba);
    if (lattice.order == 0) {
        FaceProblem p = lattice.problem;
        if (p == FaceProblem::NoGrid && search.brightness < kDarkFrame) p = FaceProblem::TooDark;
        FaceReading r = no_face(p, "lattice: " + lattice.detail, 1);
        if (lattice.refused_order != 0) {
            r.refused_outline = grid_corners(lattice.to_picture, lattice.refused_order, 1);
            r.refused_by = "lattice: " + lattice.refused_by;
        }
        return r;
    }
    FaceReading r = from_lattice(lattice, rgba, 1);
    r.detail = "lattice: " + lattice.detail;
    return r;
}

FaceReading read_face(const cv::Mat& frame, const ReadFaceOptions& options) {
    FaceReading r = read_face_as_measured(frame, options);
    if (r.order == 0) return r;
    if (turn_ambiguous(r.outline)) {
        FaceReading out = no_face(FaceProblem::NoGrid,
                                  "turned about 45 degrees: its rows are not told from its "
                                  "columns; " +
                                      r.detail,
                                  r.scale);
        out.refused_outline = r.outline;
        out.refused_by = "turned about 45 degrees";
        return out;
    }
    if (!picture_has_colour(frame))
        return no_face(FaceProblem::NoColour, "a grey picture; " + r.detail, r.scale);
    // A cell that is no single colour holds no sticker alone: a finger or a reflection.
    if (const int odd = odd_cell(cell_looks(frame, r.stickers, r.sample_half)); odd >= 0)
        return no_face(FaceProblem::StrangeColour,
                       "cell " + std::to_string(odd) + " is no single sticker colour; " + r.detail,
                       r.scale);
    // The colours read again as a face: under its own white point, against cube colours.
    const std::string measured = r.face;
    const ColourVerdict colours = letter_stickers(r.stickers, options.colours);
    if (colours.unfit >= 0)
        return no_face(
            FaceProblem::StrangeColour,
            "sticker " + std::to_string(colours.unfit) + " fits no cube colour; " + r.detail,
            r.scale);
    if (options.refuse_unsure && colours.unsure >= 0)
        return no_face(FaceProblem::UnsureColour,
                       "sticker " + std::to_string(colours.unsure) +
                           " lies between two cube colours; " + r.detail,
                       r.scale);
    cube::Cubface face;
    face.cubies = r.stickers;
    r.face = face.ToString();
    r.relit = r.face != measured;
    return r;
}

FaceReading read_face_as_measured(const cv::Mat& frame, const ReadFaceOptions& options) {
    const WorkingFrame w = working_frame(frame);
    if (w.rgba.empty()) return no_face(FaceProblem::NoPicture, w.error, 1);
    RubiksOpenCV analyser;
    BlobSearch blobs = find_square_blobs(w.rgba);
    FaceReading lattice = read_by_lattice(blobs, w.rgba);
    if (lattice.order == 0) {
        // Outlines from colour as well: tiles that touch, or as bright as the plastic around.
        BlobSearch more = blobs;
        add_colour_blobs(w.rgba, more);
        FaceReading again = read_by_lattice(more, w.rgba);
        if (again.order == 0 && (again.refused_outline.empty() ||
                                 again.refused_by.find(kShapesBeside) != std::string::npos)) {
            // Regions of one colour cut into cells: tiles whose own outlines never show. Only
            // where no grid was found, or one that more of the face may lie beside: a grid
            // refused otherwise (a finger over it) stays refused.
            BlobSearch regions = more;
            add_colour_region_blobs(w.rgba, regions);
            FaceReading by_regions = read_by_lattice(regions, w.rgba);
            if (by_regions.order != 0) {
                again = std::move(by_regions);
                more = std::move(regions);
            }
        }
        if (again.order != 0) {
            lattice = std::move(again);
            blobs = std::move(more);
        }
    }
    // The order of a reading refused because the lattice finder sees a smaller face (it may
    // have missed a row); a larger one explains more and is taken.
    int doubted_order = 0;
    FaceReading doubted;  // the last reading of the described analysis that was refused
    std::string detail;
    FaceProblem problem = FaceProblem::None;
    if (!options.sweep) {
        FaceReading r = analysed(analyser, w.rgba, options.canny, w.scale, "canny");
        if (r.order != 0) return r;
        detail = "canny " + std::to_string(options.canny) + ": " + r.detail;
    } else {
        CannySweep sweep;
        for (int canny = CannySweep::kFirstCanny; canny < CannySweep::kLastCanny; ++canny) {
            cube::Cubface face;
            const int order = analyser.analyze_cube(w.rgba, face, static_cast<float>(canny));
            sweep.add(canny, order, face.ToString());
        }
        if (const auto won = sweep.decide()) {
            FaceReading r =
                analysed(analyser, w.rgba, static_cast<float>(won->canny), w.scale, "sweep");
            std::string where;
            // The sweep's own success is doubted only on strong evidence: a mis-ordered grid,
            // stickers between its cells, or the lattice finder seeing another order.
            if (r.order != 0 && !doubtful(r, w, lattice, where, false)) return r;
            if (r.order != 0 && lattice.order != 0 && lattice.order < r.order)
                doubted_order = r.order;
            if (r.order != 0) {
                detail = "the swept " + std::to_string(r.order) + "x" + std::to_string(r.order) +
                         " reading is doubtful: " + where + "; ";
                problem = FaceProblem::DoubtfulOrder;
                doubted = refused(r, "sweep: " + where);
            }
        }
        detail += "sweep: " + std::to_string(sweep.total()) + " of " +
                  std::to_string(CannySweep::kLastCanny - CannySweep::kFirstCanny) +
                  " thresholds found a grid, " + std::to_string(sweep.readings().size()) +
                  " different readings";
        if (const auto agreed = decide_by_agreement(sweep)) {
            FaceReading r =
                analysed(analyser, w.rgba, static_cast<float>(agreed->canny), w.scale, "agreement");
            std::string where;
            if (r.order != 0 && !doubtful(r, w, lattice, where, true, &blobs.blobs)) {
                r.detail = detail + "; " + std::to_string(agreed->canny) + " agreed";
                return r;
            }
            detail += "; the agreed " + std::to_string(agreed->mode) + "x" +
                      std::to_string(agreed->mode) + " reading is doubtful: " + where;
            problem = FaceProblem::DoubtfulOrder;
            if (r.order != 0) doubted = refused(r, "agreement: " + where);
            if (r.order != 0 && lattice.order != 0 && lattice.order < r.order)
                doubted_order = r.order;
        } else if (sweep.total() >= kMinAgreeing) {
            problem = FaceProblem::Unsteady;
        }
    }
    FaceReading r = lattice;
    if (r.order != 0 && doubted_order != 0) {
        // Two finders that see different orders: the order is doubtful, so there is no face.
        const std::string orders =
            "the lattice finder sees " + std::to_string(r.order) + "x" + std::to_string(r.order) +
            ", the sweep " + std::to_string(doubted_order) + "x" + std::to_string(doubted_order);
        FaceReading out = no_face(FaceProblem::DoubtfulOrder, detail + "; " + orders, w.scale);
        for (const auto& p : r.outline) out.refused_outline.push_back(p * (1.0 / w.scale));
        out.refused_by = orders;
        return out;
    }
    if (r.order != 0) {
        const double s = w.scale;
        for (auto& c : r.stickers) {
            c.x = static_cast<float>(c.x / s);
            c.y = static_cast<float>(c.y / s);
            c.mx = c.x;
            c.my = c.y;
        }
        for (auto& p : r.outline) p *= 1.0 / s;
        r.sample_half = static_cast<float>(r.sample_half / s);
        r.scale = s;
        r.detail = detail + "; " + r.detail;
        return r;
    }
    // The sweep's doubt or disagreement says more than the lattice's failure to fit.
    if (problem == FaceProblem::None ||
        (r.problem == FaceProblem::TooDark || r.problem == FaceProblem::DoubtfulOrder))
        problem = r.problem;
    FaceReading out = no_face(problem, detail + "; " + r.detail, w.scale);
    if (!r.refused_outline.empty()) {
        for (const auto& p : r.refused_outline) out.refused_outline.push_back(p * (1.0 / w.scale));
        out.refused_by = r.refused_by;
    } else {
        out.refused_outline = doubted.refused_outline;
        out.refused_by = doubted.refused_by;
    }
    return out;
}

}  // namespace vision
