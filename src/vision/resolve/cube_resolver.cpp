/*
 * Turns the stickers of six faces into the letters of one likely cube. The faces are first checked
 * and flattened into a single list in solve input order, so an index gives both face and position.
 * Unless the reading is kept because it passes, the resolver groups the measured colours from
 * several starting centroids and tries the resulting fits against the check, cheapest first, then
 * their near alternatives. The outcome is finally compared with the reading to list the changes,
 * which can be applied to the stored faces or undone.
 */
#include "vision/resolve/cube_resolver.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "vision/color_detection.h"
#include "vision/color_differences.h"
#include "vision/resolve/balanced_assignment.h"
#include "vision/resolve/piece_check.h"
#include "vision/resolve/valid_alternative.h"

namespace vision::resolve {
namespace {

// A letter's position here is its class number, which indexes capacities, centroids and the
// columns of the cost table.
constexpr const char* kLetters = "URFDLB";
constexpr int kClasses = 6;
// Bounds the loop in converge; a fit that reaches the bound is still used.
constexpr int kMaxRounds = 20;

// Gives -1 for a letter that is no class. Stickers that got through collect never cause this,
// because it refuses unknown letters and stores "A" as 'U'.
int class_of(char letter) {
    for (int c = 0; c < kClasses; ++c)
        if (kLetters[c] == letter) return c;
    return -1;
}

const char* face_label(int f) {
    return cube::face_letter(kInputFaceOrder[f]);
}

// One sticker of the six faces, in solve input order.
struct Sticker {
    std::string as_read;  // the letter as stored
    char letter;          // as the solve input reads it ("A" as "U")
    // False for a sticker entered by hand: its lab stays zero and must not enter a centroid or a
    // cost.
    bool measured;
    Lab lab{};
};

// Returns the first fault as text, or nothing when the stickers were all taken. The first face
// sets the expected count, and size 0 refuses even six equal faces, for example with 5 stickers
// each.
std::optional<std::string> collect(const std::array<cube::Cubface, 6>& faces,
                                   std::vector<Sticker>& stickers, int& size) {
    const size_t per_face = faces[0].cubies.size();
    size = per_face == 4 ? 2 : per_face == 9 ? 3 : per_face == 16 ? 4 : 0;
    for (int f = 0; f < 6; ++f)
        if (faces[f].cubies.size() != per_face || size == 0)
            return std::string("the faces need 4, 9 or 16 stickers each; face ") + face_label(f) +
                   " has " + std::to_string(faces[f].cubies.size());
    for (int f = 0; f < 6; ++f)
        for (size_t k = 0; k < per_face; ++k) {
            const cube::Cublet& c = faces[f].cubies[k];
            const std::string where =
                std::string("face ") + face_label(f) + " sticker " + std::to_string(k);
            const bool known = c.color.size() == 1 && (class_of(c.color[0]) >= 0 || c.color == "A");
            if (!known) return where + " has no colour letter (\"" + c.color + "\")";
            Sticker s{c.color, c.color == "A" ? 'U' : c.color[0], c.valid, {}};
            if (c.valid) {
                // NaN fails both range comparisons, so it needs the isfinite test; it would
                // otherwise spread through the centroids into the costs.
                for (float v : {c.r, c.g, c.b})
                    if (!std::isfinite(v) || v < 0 || v > 255)
                        return where + " has a colour outside 0 to 255";
                s.lab = ColorDifferences::rgb2lab(c.r / 255.f, c.g / 255.f, c.b / 255.f);
            }
            stickers.push_back(std::move(s));
        }
    return std::nullopt;
}

// The nominal colour of a letter: its first reference sample.
Lab reference_lab(int cls) {
    for (const ColorSamples& samples : ColorDetection::colorMap())
        if (samples.letter.size() == 1 && samples.letter[0] == kLetters[cls] &&
            !samples.samples.empty()) {
            const Rgba& s = samples.samples.front();
            return ColorDifferences::rgb2lab(s[0] / 255.f, s[1] / 255.f, s[2] / 255.f);
        }
    // Mid grey stands in when the colour map has no sample for the letter, so each class still has
    // a centroid.
    return {50.f, 0.f, 0.f};
}

// Finds the letters for one set of stickers. Two numberings meet here: a sticker index counts all
// stickers, an item index only the measured ones, and measured_ leads from item to sticker.
// Assignments and cost rows go by item. The check is held by reference, so it must outlive the
// resolver.
class Resolver {
  public:
    Resolver(std::vector<Sticker> stickers, int size, const CubeCheck& check, double margin)
        : stickers_(std::move(stickers)), size_(size), check_(check), margin_(margin) {
        for (size_t i = 0; i < stickers_.size(); ++i)
            if (stickers_[i].measured) measured_.push_back(static_cast<int>(i));
    }

    // The resolved solve input.
    std::string run() {
        const std::string letters = reading();
        if (measured_.empty()) return letters;
        // Each colour has N*N places, less those taken by hand-entered stickers: on a 3x3 with two
        // entered as U, U takes 7 measured ones. The capacities then add up to the number of
        // items, as balanced_assignment demands.
        capacity_.assign(kClasses, size_ * size_);
        for (const Sticker& s : stickers_)
            if (!s.measured) --capacity_[class_of(s.letter)];
        for (int cap : capacity_)
            if (cap < 0) return letters;  // hand-entered colours alone overfill a colour

        // Several starts, since a bad first reading can lead the centroids astray: the
        // letters as read, the nominal colours, and on odd cubes the six centre stickers.
        std::vector<int> as_read;
        for (int i : measured_) as_read.push_back(class_of(stickers_[i].letter));
        const std::vector<Lab> read_centres = centroids(as_read);
        std::vector<Lab> nominal;
        for (int c = 0; c < kClasses; ++c) nominal.push_back(reference_lab(c));
        std::vector<Fit> fits;
        // On even cubes centre_seeds returns the read centroids unchanged, so the third start
        // repeats the first and its fit is dropped as already seen.
        for (const auto& start : {read_centres, nominal, centre_seeds(read_centres)}) {
            Fit fit = converge(start);
            const bool seen = std::any_of(fits.begin(), fits.end(), [&fit](const Fit& f) {
                return f.assigned == fit.assigned;
            });
            if (!fit.assigned.empty() && !seen) fits.push_back(std::move(fit));
        }
        if (fits.empty()) return letters;
        std::sort(fits.begin(), fits.end(),
                  [](const Fit& a, const Fit& b) { return a.total < b.total; });
        // The fits are sorted by total, so the first that passes is the cheapest valid one.
        for (const Fit& fit : fits)
            if (check_(spelled(fit.assigned))) return spelled(fit.assigned);
        // Alternatives are searched only after each fit has failed the check itself.
        for (const Fit& fit : fits)
            if (auto valid = nearest_valid_to(fit)) return spelled(*valid);
        // Nothing passed: the cheapest fit is returned all the same, and resolve_faces reports it
        // through `passed`.
        return spelled(fits.front().assigned);
    }

    std::string reading() const {
        std::string letters;
        for (const Sticker& s : stickers_) letters += s.letter;
        return letters;
    }

  private:
    const std::vector<Sticker> stickers_;
    const int size_;
    const CubeCheck& check_;
    const double margin_;
    std::vector<int> measured_;  // sticker index of each assigned item
    std::vector<int> capacity_;  // measured stickers each colour still takes

    // A stable balanced assignment, its costs against its own centroids and their sum.
    struct Fit {
        std::vector<int> assigned;
        std::vector<double> cost;
        double total = 0;
    };

    // Works like k-means with fixed group sizes: assign, recompute the centroids, repeat. When a
    // round repeats the previous assignment, the costs are already measured against that
    // assignment's own centroids. If the rounds run out, they are measured against the centroids
    // of the assignment before. An empty fit means that no assignment was possible.
    Fit converge(std::vector<Lab> centres) const {
        Fit fit;
        for (int round = 0; round < kMaxRounds; ++round) {
            fit.cost = costs(centres);
            std::vector<int> next = balanced_assignment(fit.cost, kClasses, capacity_);
            if (next.empty()) return {};
            // Must be compared before `next` is moved from. The first round is never stable, since
            // it compares with an empty list.
            const bool stable = next == fit.assigned;
            fit.assigned = std::move(next);
            if (stable) break;
            centres = centroids(fit.assigned);
        }
        // Each item has a row of six costs; item 2 in class 3 adds cost[15].
        for (size_t m = 0; m < fit.assigned.size(); ++m)
            fit.total += fit.cost[m * kClasses + fit.assigned[m]];
        return fit;
    }

    // Odd cubes show one centre of each colour: the measured centres, lettered by the best
    // one-to-one match with `centres`, become the centroids of their colours.
    std::vector<Lab> centre_seeds(std::vector<Lab> centres) const {
        if (size_ % 2 == 0) return centres;
        const int per_face = size_ * size_;
        std::vector<double> cost;
        for (int f = 0; f < 6; ++f) {
            // The middle of an odd face: 9 / 2 = 4 is row 1, column 1 of a 3x3.
            const Sticker& s = stickers_[f * per_face + per_face / 2];
            // A hand-entered centre costs 0 for each class, so it takes whichever class is left
            // and does not sway the match of the others.
            for (const Lab& q : centres)
                cost.push_back(s.measured ? ColorDifferences::delta_E00(s.lab[0], s.lab[1],
                                                                        s.lab[2], q[0], q[1], q[2])
                                          : 0.0);
        }
        const std::vector<int> match = balanced_assignment(cost, kClasses, {1, 1, 1, 1, 1, 1});
        for (int f = 0; f < 6 && !match.empty(); ++f) {
            const Sticker& s = stickers_[f * per_face + per_face / 2];
            // The class matched to a hand-entered centre keeps the centroid passed in.
            if (s.measured) centres[match[f]] = s.lab;
        }
        return centres;
    }

    // Looks for a valid assignment close to the fit, with the stickers of impossible or doubled
    // pieces as suspects. check_pieces names these by sticker index, so they are translated to
    // items; hand-entered stickers have no item and drop out. The search only points at the fit's
    // lists, so the fit must stay alive during the call.
    std::optional<std::vector<int>> nearest_valid_to(const Fit& fit) const {
        AlternativeSearch search;
        search.cost = &fit.cost;
        search.assigned = &fit.assigned;
        search.margin = margin_;
        std::vector<int> item_of(stickers_.size(), -1);
        for (size_t m = 0; m < measured_.size(); ++m) item_of[measured_[m]] = static_cast<int>(m);
        for (int s : check_pieces(spelled(fit.assigned), size_).bad_stickers)
            if (item_of[s] >= 0) search.suspects.push_back(item_of[s]);
        return nearest_valid(search,
                             [this](const std::vector<int>& a) { return check_(spelled(a)); });
    }

    // Averages the Lab values of the items in each class.
    std::vector<Lab> centroids(const std::vector<int>& assigned) const {
        std::vector<std::array<double, 3>> sum(kClasses, {0, 0, 0});
        std::vector<int> count(kClasses, 0);
        for (size_t m = 0; m < measured_.size(); ++m) {
            if (assigned[m] < 0) continue;
            const Lab& lab = stickers_[measured_[m]].lab;
            for (int k = 0; k < 3; ++k) sum[assigned[m]][k] += lab[k];
            ++count[assigned[m]];
        }
        std::vector<Lab> out(kClasses);
        for (int c = 0; c < kClasses; ++c) {
            // A class can be empty when no sticker was read as it or when hand-entered ones fill
            // it. The nominal colour then avoids a division by zero.
            if (count[c] == 0) {
                out[c] = reference_lab(c);
                continue;
            }
            for (int k = 0; k < 3; ++k) out[c][k] = static_cast<float>(sum[c][k] / count[c]);
        }
        return out;
    }

    // One row per measured sticker and one column per centroid, the layout that
    // balanced_assignment and converge index.
    std::vector<double> costs(const std::vector<Lab>& centres) const {
        std::vector<double> cost;
        cost.reserve(measured_.size() * kClasses);
        for (int i : measured_) {
            const Lab& p = stickers_[i].lab;
            for (const Lab& q : centres)
                cost.push_back(ColorDifferences::delta_E00(p[0], p[1], p[2], q[0], q[1], q[2]));
        }
        return cost;
    }

    // Starts from the reading and overwrites measured positions only, which is what keeps
    // hand-entered letters unchanged.
    std::string spelled(const std::vector<int>& assigned) const {
        std::string letters = reading();
        for (size_t m = 0; m < measured_.size(); ++m) letters[measured_[m]] = kLetters[assigned[m]];
        return letters;
    }
};

}  // namespace

// The size is captured by value, so the returned check can outlive this call.
CubeCheck piece_check(int size) {
    return [size](const std::string& input) { return check_pieces(input, size).valid; };
}

Resolution resolve_faces(const std::array<cube::Cubface, 6>& faces, const ResolveOptions& options) {
    Resolution out;
    std::vector<Sticker> stickers;
    if (auto why = collect(faces, stickers, out.size)) {
        out.error = *why;
        return out;
    }
    // A named local, because the resolver keeps a reference to it.
    const CubeCheck check = options.check ? options.check : piece_check(out.size);
    Resolver resolver(stickers, out.size, check, options.near_margin);
    out.reading = resolver.reading();
    out.reading_passed = check(out.reading);
    out.resolved =
        out.reading_passed && options.keep_passing_reading ? out.reading : resolver.run();
    // An unchanged reading reuses its earlier verdict and is not checked twice.
    out.passed = out.resolved == out.reading ? out.reading_passed : check(out.resolved);

    const int per_face = out.size * out.size;
    // The flat index splits into face and position: on a 3x3, 31 is face 3 (Down), sticker 4.
    for (int i = 0; i < 6 * per_face; ++i) {
        const int f = i / per_face;
        const Sticker& s = stickers[i];
        // Compared with the letter as solved, not as stored: a sticker stored as "A" that resolves
        // to U is no change and keeps its "A".
        const bool changed = out.resolved[i] != s.letter;
        out.letters[f].push_back(changed ? std::string(1, out.resolved[i]) : s.as_read);
        if (changed)
            out.changes.push_back(
                {kInputFaceOrder[f], i % per_face, s.as_read, std::string(1, out.resolved[i])});
    }
    return out;
}

Resolution resolve_faces(const std::map<cube::EFaceName, cube::Cubface>& faces,
                         const ResolveOptions& options) {
    std::array<cube::Cubface, 6> ordered;
    for (int f = 0; f < 6; ++f) {
        // Faces are looked up in solve input order, so the map's own ordering does not matter.
        const auto found = faces.find(kInputFaceOrder[f]);
        if (found == faces.end()) {
            Resolution out;
            out.error = std::string("face ") + face_label(f) + " is missing";
            return out;
        }
        ordered[f] = found->second;
    }
    return resolve_faces(ordered, options);
}

// A change whose face is not in the map is skipped. Undo writes the letter as stored, so an "A"
// comes back as "A" and not as "U".
void apply_changes(std::map<cube::EFaceName, cube::Cubface>& faces,
                   const std::vector<StickerChange>& changes, bool undo) {
    for (const StickerChange& change : changes) {
        const auto found = faces.find(change.face);
        if (found != faces.end())
            found->second.SetColor(change.index, undo ? change.from : change.to);
    }
}

}  // namespace vision::resolve
