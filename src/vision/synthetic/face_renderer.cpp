/*
 * Renders pictures of a cube face from its letters, with known geometry and reproducible
 * disturbances. The face is first drawn flat as a texture with a fixed number of pixels per cell,
 * then warped into a background by a homography computed from the scene's pose. Objects and
 * fingers are placed through the same homography, after which light, shadow, colour cast, blur,
 * noise, stretching and JPEG loss are applied in turn to the whole picture. Sticker centres come
 * from that homography as well, so they match the drawn face. Colours are in RGB order throughout,
 * apart from the JPEG round trip.
 */
#include "vision/synthetic/face_renderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace vision::synth {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kPitch = 100;  // texture pixels per sticker cell
constexpr int kGap = 9;      // plastic between stickers, texture pixels
constexpr int kCornerRadius = 10;
constexpr int kStickerlessGap = 3;  // half the dark gap between the tiles of a stickerless face
const cv::Scalar kPlastic(22, 22, 24);
const cv::Scalar kWhitePlastic(232, 232, 226);

double rad(double degrees) {
    return degrees * kPi / 180.0;
}

// Each cell brings its sticker and the gap before it; the extra gap closes the far edge. Order 3
// gives 309 pixels.
int texture_side(int order) {
    return order * kPitch + kGap;
}

// Two crossed bars leave the four corners open and a disc fills each. The far disc centres
// subtract one because the last pixel of the rectangle is at x + width - 1. The radius must not
// exceed half of either side, or a bar would get a negative size.
void fill_rounded_rect(cv::Mat& img, cv::Rect r, int radius, const cv::Scalar& colour) {
    cv::rectangle(img, cv::Rect(r.x + radius, r.y, r.width - 2 * radius, r.height), colour,
                  cv::FILLED);
    cv::rectangle(img, cv::Rect(r.x, r.y + radius, r.width, r.height - 2 * radius), colour,
                  cv::FILLED);
    for (const cv::Point c : {cv::Point(r.x + radius, r.y + radius),
                              cv::Point(r.x + r.width - 1 - radius, r.y + radius),
                              cv::Point(r.x + radius, r.y + r.height - 1 - radius),
                              cv::Point(r.x + r.width - 1 - radius, r.y + r.height - 1 - radius)})
        cv::circle(img, c, radius, colour, cv::FILLED, cv::LINE_AA);
}

// A palette counts only when it has exactly six colours, in the order U, R, F, D, L, B. With
// another size, or for a letter outside the six, the built-in colours apply.
cv::Vec3b letter_rgb(char letter, const std::vector<cv::Vec3b>& palette) {
    static const std::string kOrder = "URFDLB";
    const auto at = kOrder.find(letter);
    if (palette.size() == 6 && at != std::string::npos) return palette[at];
    return sticker_rgb(letter);
}

// A light logo plate with a few dark strokes over the middle of a cell.
void draw_logo(cv::Mat& tex, cv::Rect cell) {
    const cv::Point c(cell.x + cell.width / 2, cell.y + cell.height / 2);
    // Half the width of the plate: a cell 91 pixels wide gives 27, so the plate is 54 wide and
    // leaves the sticker's colour visible around it.
    const int r = cell.width * 3 / 10;
    fill_rounded_rect(tex, cv::Rect(c.x - r, c.y - r, 2 * r, 2 * r), r / 3,
                      cv::Scalar(238, 236, 230));
    const cv::Scalar ink(40, 36, 40);
    cv::line(tex, {c.x - r / 2, c.y - r / 3}, {c.x + r / 2, c.y - r / 3}, ink, 3, cv::LINE_AA);
    cv::line(tex, {c.x, c.y - r / 2}, {c.x, c.y + r / 2}, ink, 3, cv::LINE_AA);
    cv::circle(tex, {c.x - r / 3, c.y + r / 4}, r / 5, ink, 2, cv::LINE_AA);
}

// Draws the face seen straight on. `letters` is in reading order and must hold order * order
// entries, which render_face checks beforehand.
cv::Mat face_texture(const std::string& letters, int order, const FaceScene& scene) {
    const int side = texture_side(order);
    cv::Mat tex(side, side, CV_8UC3, scene.white_plastic ? kWhitePlastic : kPlastic);
    for (int k = 0; k < order * order; ++k) {
        const int row = k / order, col = k % order;
        const cv::Vec3b c = letter_rgb(letters[static_cast<size_t>(k)], scene.palette);
        const cv::Scalar colour(c[0], c[1], c[2]);
        cv::Rect cell(kGap + col * kPitch, kGap + row * kPitch, kPitch - kGap, kPitch - kGap);
        if (scene.stickerless) {
            // Tiles reach the face's edge; thin dark gaps between them, or none with soft seams.
            const int half = kGap / 2, inset = scene.soft_seams ? 0 : kStickerlessGap;
            // Inner borders lie at multiples of the pitch plus 4. With an inset of 3 the first
            // tile ends at 101 and the second starts at 107, leaving 6 pixels of plastic; with
            // soft seams both meet at 104.
            const int x0 = col == 0 ? 0 : col * kPitch + half + inset;
            const int y0 = row == 0 ? 0 : row * kPitch + half + inset;
            const int x1 = col == order - 1 ? side : (col + 1) * kPitch + half - inset;
            const int y1 = row == order - 1 ? side : (row + 1) * kPitch + half - inset;
            cell = cv::Rect(x0, y0, x1 - x0, y1 - y0);
            fill_rounded_rect(tex, cell, 3, colour);
        } else {
            fill_rounded_rect(tex, cell, kCornerRadius, colour);
        }
        // Only odd orders have a middle cell: index 4 for order 3.
        if (scene.logo_centre && order % 2 == 1 && row == order / 2 && col == order / 2)
            draw_logo(tex, cell);
    }
    if (scene.stickerless && scene.soft_seams) {
        // A faint groove where the tiles meet, blurred as a lens sees it.
        cv::Mat seams(tex.size(), CV_32F, cv::Scalar(1));
        // The grooves run along the tile borders computed above. The map holds 1 where nothing
        // changes and 0.8 on a groove, and blurring it before multiplying darkens the seam
        // gradually without softening the tiles themselves.
        for (int k = 1; k < order; ++k) {
            const int at = k * kPitch + kGap / 2;
            cv::line(seams, {at, 0}, {at, side}, cv::Scalar(0.8), 2);
            cv::line(seams, {0, at}, {side, at}, cv::Scalar(0.8), 2);
        }
        cv::GaussianBlur(seams, seams, cv::Size(0, 0), 1.5);
        cv::Mat f3, lit;
        // Repeats the one factor in three channels so that red, green and blue are scaled alike.
        // The light, shadow and glare steps below do the same.
        cv::cvtColor(seams, f3, cv::COLOR_GRAY2BGR);
        tex.convertTo(lit, CV_32FC3);
        lit = lit.mul(f3);
        lit.convertTo(tex, CV_8UC3);
    }
    return tex;
}

// Projects a point of the face plane (origin at the face centre, picture pixels) into the
// picture after rotating the face in space.
struct Projector {
    cv::Matx33d rotation;
    double focal, distance;
    cv::Point2d centre;

    explicit Projector(const FaceScene& s) {
        const auto& p = s.pose;
        const double cr = std::cos(rad(p.roll)), sr = std::sin(rad(p.roll));
        const double cx = std::cos(rad(p.tilt_x)), sx = std::sin(rad(p.tilt_x));
        const double cy = std::cos(rad(p.tilt_y)), sy = std::sin(rad(p.tilt_y));
        const cv::Matx33d rz(cr, -sr, 0, sr, cr, 0, 0, 0, 1);
        const cv::Matx33d rx(1, 0, 0, 0, cx, -sx, 0, sx, cx);
        const cv::Matx33d ry(cy, 0, sy, 0, 1, 0, -sy, 0, cy);
        // The rightmost matrix acts first: the face is rolled in its own plane, then tilted about
        // x, then about y. Changing the order changes the pose that the same angles give.
        rotation = ry * rx * rz;
        focal = std::max(s.size.width, s.size.height);
        // With the distance equal to the focal length a point at depth 0 is projected at scale 1,
        // so an untilted face has exactly the size asked for in pixels.
        distance = focal;
        centre = {p.centre_x * s.size.width, p.centre_y * s.size.height};
    }

    cv::Point2f operator()(cv::Point2d q) const {
        const cv::Vec3d v = rotation * cv::Vec3d(q.x, q.y, 0);
        // Stays positive as long as the point is nearer to the face centre than `distance`, since
        // rotation cannot move it further in depth than that.
        const double z = distance + v[2];
        return cv::Point2f(static_cast<float>(centre.x + focal * v[0] / z),
                           static_cast<float>(centre.y + focal * v[1] / z));
    }
};

double face_side_pixels(const FaceScene& s) {
    return s.pose.face_size * std::min(s.size.width, s.size.height);
}

cv::Mat face_homography(int order, const FaceScene& s) {
    const double half = face_side_pixels(s) / 2;
    const Projector project(s);
    const float t = static_cast<float>(texture_side(order));
    // Both lists go round the corners in the same order, from top left through top right. Four
    // corner pairs determine the mapping of a flat face completely, so interior points need no
    // projection of their own.
    const std::vector<cv::Point2f> from{{0, 0}, {t, 0}, {t, t}, {0, t}};
    const std::vector<cv::Point2f> to{project({-half, -half}), project({half, -half}),
                                      project({half, half}), project({-half, half})};
    return cv::getPerspectiveTransform(from, to);
}

// A finger over sticker k, reaching in from the nearest edge of the face (texture space).
void draw_finger(cv::Mat& picture, const cv::Mat& homography, int order, int k) {
    const int row = k / order, col = k % order;
    const float t = static_cast<float>(texture_side(order));
    // The middle of the sticker in texture pixels: 4.5 + 50 = 54.5 for the first one, which agrees
    // with a sticker starting at 9 and 91 wide.
    const cv::Point2f centre(kGap / 2.0f + (col + 0.5f) * kPitch,
                             kGap / 2.0f + (row + 0.5f) * kPitch);
    const float to_left = centre.x, to_right = t - centre.x, to_top = centre.y,
                to_bottom = t - centre.y;
    const float nearest = std::min({to_left, to_right, to_top, to_bottom});
    // From the sticker's centre to the nearest edge and one and a half cells beyond, so that the
    // finger's base lies outside the face.
    const float reach = nearest + 1.5f * kPitch;
    // Ties go to the first match, so the centre of a 3x3 is reached from the left and the finger
    // also crosses the sticker to its left.
    cv::Point2f tip_to_base = nearest == to_left    ? cv::Point2f(-reach, 0)
                              : nearest == to_right ? cv::Point2f(reach, 0)
                              : nearest == to_top   ? cv::Point2f(0, -reach)
                                                    : cv::Point2f(0, reach);
    // The tip reaches a little past the centre so its round end covers the whole sticker.
    const cv::Point2f tip = centre - tip_to_base * (0.2f * kPitch / reach);
    // The third point lies half a cell beside the tip. Its distance after projection, doubled,
    // gives a finger one cell wide at the scale of that place in the picture.
    std::vector<cv::Point2f> ends{tip, centre + tip_to_base, tip + cv::Point2f(kPitch / 2.0f, 0)},
        out;
    cv::perspectiveTransform(ends, out, homography);
    const int width = static_cast<int>(2 * cv::norm(out[2] - out[0]));
    // cv::line takes whole numbers; sixteenths of a pixel together with its shift of 4 keep the
    // sub-pixel position.
    const auto shift = [](cv::Point2f p) {
        return cv::Point(cvRound(p.x * 16), cvRound(p.y * 16));
    };
    cv::line(picture, shift(out[0]), shift(out[1]), cv::Scalar(224, 172, 140), width, cv::LINE_AA,
             4);
}

cv::Mat background(const FaceScene& s, std::mt19937& rng) {
    std::uniform_int_distribution<int> level(60, 200);
    const cv::Scalar a(level(rng), level(rng), level(rng)), b(level(rng), level(rng), level(rng));
    cv::Mat bg(s.size, CV_8UC3);
    for (int y = 0; y < bg.rows; ++y) {
        const double t = static_cast<double>(y) / std::max(1, bg.rows - 1);
        // Blends from colour `a` in the top row to `b` in the bottom row.
        bg.row(y).setTo(a * (1 - t) + b * t);
    }
    if (!s.look.clutter) return bg;
    std::uniform_int_distribution<int> px(0, s.size.width), py(0, s.size.height);
    std::uniform_int_distribution<int> colour(0, 255), extent(10, s.size.width / 6);
    std::uniform_int_distribution<int> thick(1, 6), angle(0, 179);
    for (int i = 0; i < 14; ++i) {
        const cv::Scalar c(colour(rng), colour(rng), colour(rng));
        const cv::Point p(px(rng), py(rng));
        // Of the 14 shapes the even ones are ellipses, filled for 0, 4, 8 and 12 and outlined for
        // the others, and the odd ones are lines.
        if (i % 2 == 0)
            cv::ellipse(bg, p, cv::Size(extent(rng), extent(rng) / 2 + 5), angle(rng), 0, 360, c,
                        i % 4 == 0 ? cv::FILLED : thick(rng), cv::LINE_AA);
        else
            cv::line(bg, p, cv::Point(px(rng), py(rng)), c, thick(rng), cv::LINE_AA);
    }
    return bg;
}

void apply_light(cv::Mat& img, const FaceLook& look) {
    const double dx = std::cos(rad(look.light_direction)), dy = std::sin(rad(look.light_direction));
    // The length of the picture measured along the light direction. With the start corner chosen
    // below, `t` runs from 0 at the bright end to about 1 at the far end for any angle. At
    // direction 0, brightness 1 and gradient 0.35 the factor falls from 1 at the left to about
    // 0.65 at the right.
    const double span = std::abs(dx) * img.cols + std::abs(dy) * img.rows;
    cv::Mat factor(img.size(), CV_32F);
    const double x0 = dx < 0 ? img.cols : 0, y0 = dy < 0 ? img.rows : 0;
    for (int y = 0; y < img.rows; ++y) {
        auto* row = factor.ptr<float>(y);
        for (int x = 0; x < img.cols; ++x) {
            const double t = ((x - x0) * dx + (y - y0) * dy) / std::max(1.0, span);
            row[x] = static_cast<float>(look.brightness * (1 - look.light_gradient * t));
        }
    }
    cv::Mat f3;
    cv::cvtColor(factor, f3, cv::COLOR_GRAY2BGR);
    cv::Mat lit;
    img.convertTo(lit, CV_32FC3);
    cv::multiply(lit, f3, lit);
    // The conversion back to 8 bits clips at 255, so a brightness above 1 burns out light stickers
    // as an overexposed camera would.
    lit.convertTo(img, CV_8UC3);
}

// A white rounded box of about one sticker's size beside the face (a charger, a phone).
void draw_stray_object(cv::Mat& picture, const cv::Mat& homography, int order) {
    const float t = static_cast<float>(texture_side(order));
    // In texture space, 0.4 of a cell to the right of the face and 0.9 of a cell on each side, so
    // the box tilts and shrinks with the face.
    std::vector<cv::Point2f> box{{t + 0.4f * kPitch, 0.3f * t},
                                 {t + 1.3f * kPitch, 0.3f * t},
                                 {t + 1.3f * kPitch, 0.3f * t + 0.9f * kPitch},
                                 {t + 0.4f * kPitch, 0.3f * t + 0.9f * kPitch}},
        out;
    cv::perspectiveTransform(box, out, homography);
    std::vector<cv::Point> poly;
    for (const auto& p : out) poly.emplace_back(cvRound(p.x), cvRound(p.y));
    cv::fillConvexPoly(picture, poly, cv::Scalar(240, 240, 236), cv::LINE_AA);
}

// Soft bright reflections on the face, blending towards white.
void add_glare(cv::Mat& picture, const cv::Mat& homography, int order, const FaceLook& look) {
    // A generator of its own, derived from the scene's seed: the spots repeat for the same seed
    // and do not depend on how many numbers the background drew.
    std::mt19937 rng(look.seed * 7919u + 3);
    const float t = static_cast<float>(texture_side(order));
    std::uniform_real_distribution<float> where(0.1f * t, 0.9f * t);
    std::vector<cv::Point2f> spots, out;
    for (int i = 0; i < look.glare_spots; ++i) spots.emplace_back(where(rng), where(rng));
    // Two helper points one cell apart, added last so that their projected distance gives the spot
    // radius in picture pixels. The drawing loop stops before them.
    spots.emplace_back(0, 0);
    spots.emplace_back(static_cast<float>(kPitch), 0);
    cv::perspectiveTransform(spots, out, homography);
    const double radius = 0.35 * cv::norm(out.back() - out[out.size() - 2]);
    cv::Mat weight(picture.size(), CV_32F, cv::Scalar(0));
    for (int i = 0; i < look.glare_spots; ++i)
        cv::circle(weight, out[static_cast<size_t>(i)], std::max(1, cvRound(radius)),
                   cv::Scalar(0.85), cv::FILLED, cv::LINE_AA);
    cv::GaussianBlur(weight, weight, cv::Size(0, 0), std::max(1.0, radius / 2));
    cv::Mat w3, lit;
    cv::cvtColor(weight, w3, cv::COLOR_GRAY2BGR);
    picture.convertTo(lit, CV_32FC3);
    // Mixes each pixel with white by the weight: at 0.5 a value of 100 becomes 50 + 127.5 = 177.5.
    lit = lit.mul(cv::Scalar(1, 1, 1) - w3) + w3 * 255.0;
    lit.convertTo(picture, CV_8UC3);
}

// A soft-edged shadow over the half of the picture beyond a line through the face's centre.
void apply_shadow(cv::Mat& picture, const FaceScene& s) {
    if (s.shadow <= 0) return;
    const double dx = std::cos(rad(s.shadow_angle)), dy = std::sin(rad(s.shadow_angle));
    const double cx = s.pose.centre_x * s.size.width, cy = s.pose.centre_y * s.size.height;
    const double soft = 0.03 * std::min(s.size.width, s.size.height);
    cv::Mat factor(picture.size(), CV_32F);
    for (int y = 0; y < picture.rows; ++y) {
        auto* row = factor.ptr<float>(y);
        for (int x = 0; x < picture.cols; ++x) {
            // Signed distance from the shadow line in units of `soft`. On the line the shade is
            // 0.5 and one unit beyond it about 0.73, so a shadow of 0.5 gives a factor of 0.75 on
            // the line and approaches 0.5 deep inside.
            const double d = ((x - cx) * dx + (y - cy) * dy) / soft;
            const double shade = 1 / (1 + std::exp(-d));  // 0 lit, 1 in the shadow
            row[x] = static_cast<float>(1 - s.shadow * shade);
        }
    }
    cv::Mat f3, lit;
    cv::cvtColor(factor, f3, cv::COLOR_GRAY2BGR);
    picture.convertTo(lit, CV_32FC3);
    lit = lit.mul(f3);
    lit.convertTo(picture, CV_8UC3);
}

void apply_white_balance(cv::Mat& picture, const cv::Vec3d& gains) {
    // Neutral gains skip the conversion to float and back. The gains are in the order red, green,
    // blue, and products above 255 are clipped.
    if (gains == cv::Vec3d(1, 1, 1)) return;
    cv::Mat lit;
    picture.convertTo(lit, CV_32FC3);
    lit = lit.mul(cv::Scalar(gains[0], gains[1], gains[2]));
    lit.convertTo(picture, CV_8UC3);
}

cv::Mat through_jpeg(const cv::Mat& rgb, int quality) {
    cv::Mat bgr;
    // The OpenCV codecs work on BGR, so the channels are swapped before encoding and back after
    // decoding; otherwise the chroma loss would act on exchanged red and blue.
    cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
    std::vector<uchar> bytes;
    cv::imencode(".jpg", bgr, bytes, {cv::IMWRITE_JPEG_QUALITY, std::clamp(quality, 1, 100)});
    cv::Mat decoded = cv::imdecode(bytes, cv::IMREAD_COLOR), out;
    cv::cvtColor(decoded, out, cv::COLOR_BGR2RGB);
    return out;
}

}  // namespace

// A letter outside the six gives mid grey instead of an error, so render_face checks how many
// letters there are but not which.
cv::Vec3b sticker_rgb(char letter) {
    switch (letter) {
        case 'U':
            return {236, 236, 232};
        case 'R':
            return {196, 18, 36};
        case 'F':
            return {0, 158, 80};
        case 'D':
            return {250, 214, 0};
        case 'L':
            return {255, 96, 0};
        case 'B':
            return {0, 72, 176};
        default:
            return {128, 128, 128};
    }
}

// Throws std::invalid_argument for an order outside 2 to 4, a wrong number of letters or a picture
// under 16 pixels on a side. The same arguments give the same random choices, since the generators
// are seeded from the scene.
cv::Mat render_face(const std::string& letters, int order, const FaceScene& scene) {
    if (order < 2 || order > 4) throw std::invalid_argument("face order must be 2, 3 or 4");
    if (letters.size() != static_cast<size_t>(order * order))
        throw std::invalid_argument("a face of order " + std::to_string(order) + " needs " +
                                    std::to_string(order * order) + " letters");
    if (scene.size.width < 16 || scene.size.height < 16)
        throw std::invalid_argument("picture too small");

    std::mt19937 rng(scene.look.seed);
    cv::Mat picture = background(scene, rng);
    const cv::Mat tex = face_texture(letters, order, scene);
    const cv::Mat h = face_homography(order, scene);
    cv::Mat face, mask;
    cv::warpPerspective(tex, face, h, scene.size, cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    // A white sheet warped like the texture marks where the face lies. Copying only where it
    // exceeds 127 keeps the black that warpPerspective puts outside the face from covering the
    // background.
    cv::warpPerspective(cv::Mat(tex.size(), CV_8UC1, cv::Scalar(255)), mask, h, scene.size,
                        cv::INTER_LINEAR, cv::BORDER_CONSTANT);
    face.copyTo(picture, mask > 127);
    if (scene.stray_object) draw_stray_object(picture, h, order);
    for (int k : scene.hidden)
        if (k >= 0 && k < order * order) draw_finger(picture, h, order, k);

    // Glare comes before light and shadow, so these dim the reflections too. Noise follows the
    // blur, which would otherwise smooth the grain away.
    if (scene.look.glare_spots > 0) add_glare(picture, h, order, scene.look);
    apply_light(picture, scene.look);
    apply_shadow(picture, scene);
    apply_white_balance(picture, scene.look.white_balance);
    if (scene.look.blur_sigma > 0)
        cv::GaussianBlur(picture, picture, cv::Size(0, 0), scene.look.blur_sigma);
    if (scene.look.noise_sigma > 0) {
        // Signed 16-bit values hold negative noise and sums outside 0 to 255; clipping happens
        // once, on the way back to 8 bits.
        cv::Mat noise(picture.size(), CV_16SC3);
        cv::RNG cv_rng(scene.look.seed * 2654435761u + 1);
        cv_rng.fill(noise, cv::RNG::NORMAL, 0, scene.look.noise_sigma);
        cv::Mat noisy;
        picture.convertTo(noisy, CV_16SC3);
        noisy += noise;
        noisy.convertTo(picture, CV_8UC3);
    }
    if (scene.stretched_square) {
        // Distorts the proportions on purpose: 640 x 480 becomes 640 x 640, making the face a
        // third taller.
        const int side = std::max(picture.cols, picture.rows);
        cv::resize(picture, picture, cv::Size(side, side), 0, 0, cv::INTER_LINEAR);
    }
    if (scene.look.jpeg_quality > 0) picture = through_jpeg(picture, scene.look.jpeg_quality);
    cv::Mat rgba;
    cv::cvtColor(picture, rgba, cv::COLOR_RGB2RGBA);
    return rgba;
}

// Returns the centres in reading order, in pixels of scene.size, that is before the stretch to a
// square that render_face may apply.
std::vector<cv::Point2f> sticker_centres(int order, const FaceScene& scene) {
    const cv::Mat h = face_homography(order, scene);
    std::vector<cv::Point2f> in, out;
    for (int k = 0; k < order * order; ++k)
        in.emplace_back(kGap / 2.0f + (k % order + 0.5f) * kPitch,
                        kGap / 2.0f + (k / order + 0.5f) * kPitch);
    cv::perspectiveTransform(in, out, h);
    return out;
}

// The draws happen in a fixed sequence, so adding or moving one changes the later values for a
// given generator state. Fields not set here, such as the shadow and the hidden stickers, keep
// their defaults.
FaceScene random_scene(std::mt19937& rng, cv::Size size) {
    std::uniform_real_distribution<double> turn(-20, 20), unit(0, 1);
    FaceScene s;
    s.size = size;
    s.pose.tilt_x = turn(rng);
    s.pose.tilt_y = turn(rng);
    s.pose.roll = turn(rng);
    s.pose.face_size = 0.66 + 0.1 * unit(rng);
    s.pose.centre_x = 0.47 + 0.06 * unit(rng);
    s.pose.centre_y = 0.47 + 0.06 * unit(rng);
    s.look.brightness = 0.9 + 0.25 * unit(rng);
    s.look.light_gradient = 0.35 * unit(rng);
    s.look.light_direction = 360 * unit(rng);
    s.look.blur_sigma = 0.3 + 0.6 * unit(rng);
    s.look.noise_sigma = 2 + 5 * unit(rng);
    s.look.clutter = true;
    s.look.seed = static_cast<std::uint32_t>(rng());
    return s;
}

// Each letter is drawn independently, so a colour may be missing or fill the face; six such faces
// need not form a possible cube.
std::string random_letters(std::mt19937& rng, int order) {
    static const char kLetters[] = "URFDLB";
    std::uniform_int_distribution<int> pick(0, 5);
    std::string s;
    for (int k = 0; k < order * order; ++k) s += kLetters[pick(rng)];
    return s;
}

}  // namespace vision::synth
