/*
 * Checks a string of sticker colours in stages, collects the faults, then looks for a small
 * repair. find_faults rejects a wrong length and otherwise lets a FaultFinder work through blanks,
 * colour counts, centres and pieces; the twist, flip and parity rules follow just when nothing was
 * found before them. The stages share the relabelling set by the centre stage, the home tables
 * filled by match and the stickers of bad pieces, so their order matters. diagnose tries repairs
 * on a copy and accepts one when find_faults calls the result valid.
 */
#include "cube/diagnosis.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <set>

#include "cube/pieces.h"

namespace cube {
namespace {

constexpr const char* kLetters = "URFDLB";

bool is_colour(char c) {
    return c == 'U' || c == 'R' || c == 'F' || c == 'D' || c == 'L' || c == 'B';
}

// 0 for U and D, 1 for R and L, 2 for F and B, -1 for anything else.
int axis_of(char letter) {
    switch (letter) {
        case 'U':
        case 'D':
            return 0;
        case 'R':
        case 'L':
            return 1;
        case 'F':
        case 'B':
            return 2;
        default:
            return -1;
    }
}

char opposite(char letter) {
    switch (letter) {
        case 'U':
            return 'D';
        case 'D':
            return 'U';
        case 'R':
            return 'L';
        case 'L':
            return 'R';
        case 'F':
            return 'B';
        case 'B':
            return 'F';
        default:
            return letter;
    }
}

// False for a repeated colour and for two opposite ones, such as U and D, which no piece can carry
// together. The axis is tested for -1 before it is used as an index.
template <size_t K>
bool distinct_axes(const std::array<char, K>& colours) {
    std::array<bool, 3> seen{};
    for (char c : colours) {
        const int axis = axis_of(c);
        if (axis < 0 || seen[axis]) return false;
        seen[axis] = true;
    }
    return true;
}

// The same key for any reading order: R, U, F and F, R, U both give "FRU". Whether the order
// itself is right must be tested separately.
template <size_t K>
std::string sorted_key(const std::array<char, K>& colours) {
    std::string key(colours.begin(), colours.end());
    std::sort(key.begin(), key.end());
    return key;
}

// Returns 0 for even and 1 for odd. A cycle of length n takes n - 1 swaps, so the swaps are the
// size minus the cycles: {1, 0, 2} has 2 cycles and 3 - 2 = 1, odd. The entries must be a full
// permutation; a -1 would index out of range.
int permutation_parity(const std::vector<int>& perm) {
    std::vector<bool> seen(perm.size(), false);
    int cycles = 0;
    for (size_t i = 0; i < perm.size(); ++i) {
        if (seen[i]) continue;
        ++cycles;
        for (size_t j = i; !seen[j]; j = static_cast<size_t>(perm[j])) seen[j] = true;
    }
    return static_cast<int>(perm.size() - static_cast<size_t>(cycles)) % 2;
}

// Works on one reading and is run once. It keeps a reference to the input, which must outlive it.
class FaultFinder {
  public:
    // Certainties that do not match the input sticker for sticker are dropped, which least_sure
    // treats as having none. Both colour maps start as the identity, so colours read unchanged
    // until an orientation is found.
    FaultFinder(const std::string& input, int size, const ReadingCertainty& certainty)
        : input_(input),
          size_(size),
          per_face_(size * size),
          groups_(sticker_groups(size)),
          certainty_(certainty.size() == input.size() ? certainty : ReadingCertainty{}) {
        for (int c = 0; c < 256; ++c) relabel_[c] = unlabel_[c] = static_cast<char>(c);
    }

    std::vector<Fault> run() {
        blanks();
        counts();
        if (size_ % 2 == 1)
            odd_centres();
        else
            even_centres();
        // Pieces are read through relabel_, so this has to follow the centre stage. Without an
        // orientation the identity map still tells real pieces from impossible ones, because
        // turning a whole cube maps real pieces onto real pieces; just the home places then mean
        // little.
        corner_home_ = match(groups_.corners, false);
        edge_home_ = match(groups_.edges, groups_.edges_keep_order);
        // Needs bad_pieces_, which the two match calls fill.
        count_stickers();
        // With no fault so far, the home tables are full permutations and the orientation is set,
        // and the rules depend on both.
        if (faults_.empty()) rules();
        for (Fault& f : faults_) {
            std::sort(f.stickers.begin(), f.stickers.end());
            // unique drops just neighbouring repeats, hence the sort before it.
            f.stickers.erase(std::unique(f.stickers.begin(), f.stickers.end()), f.stickers.end());
        }
        return faults_;
    }

  private:
    const std::string& input_;
    const int size_;
    const int per_face_;
    const StickerGroups& groups_;
    const ReadingCertainty certainty_;
    // relabel_ turns a colour of the reading into the standard one, and unlabel_ turns it back for
    // the texts of a fault.
    std::array<char, 256> relabel_{}, unlabel_{};
    bool oriented_ = false;  // relabel_ turns the reading into the cube held in standard colours
    // Entry p is the position where the piece now at p belongs, or -1 when that is unknown.
    std::vector<int> corner_home_, edge_home_;
    std::set<int> bad_pieces_;  // stickers of pieces named by a piece fault
    std::vector<Fault> faults_;

    // The cast keeps a character with a negative value from becoming a negative index.
    char colour(int index) const { return relabel_[static_cast<unsigned char>(input_[index])]; }

    template <size_t K>
    std::array<char, K> read(const std::array<int, K>& stickers) const {
        std::array<char, K> out{};
        for (size_t i = 0; i < K; ++i) out[i] = colour(stickers[i]);
        return out;
    }
    // The colours these stickers show on a solved cube in standard colours.
    template <size_t K>
    std::array<char, K> home_colours(const std::array<int, K>& stickers) const {
        std::array<char, K> out{};
        for (size_t i = 0; i < K; ++i) out[i] = face_of(stickers[i], size_);
        return out;
    }
    // Letters in the reading's own colours.
    template <size_t K>
    std::string as_read(const std::array<char, K>& relabelled) const {
        std::string out;
        for (char c : relabelled) out += unlabel_[static_cast<unsigned char>(c)];
        return out;
    }
    // Takes the input directly, so the result needs no as_read.
    template <size_t K>
    std::string raw(const std::array<int, K>& stickers) const {
        std::string out;
        for (int s : stickers) out += input_[s];
        return out;
    }

    void add(Fault fault) { faults_.push_back(std::move(fault)); }

    // The position of each piece by its key, built once per order and piece kind.
    template <size_t K, class Key>
    const std::map<std::string, int>& home_index(const std::vector<std::array<int, K>>& positions,
                                                 Key key_of) const {
        // Statics in a template exist once per instantiation, so corners and edges have their own
        // tables. The slot is size_ - 2, 0 to 2 for orders 2 to 4. The key function of the first
        // call is used for good, which works because whether keys keep their order depends on the
        // cube order alone. Threads arriving during the build wait in call_once, and later calls
        // just read.
        static std::once_flag once[3];
        static std::map<std::string, int> index[3];
        std::call_once(once[size_ - 2], [&] {
            for (size_t q = 0; q < positions.size(); ++q)
                index[size_ - 2][key_of(home_colours(positions[q]))] = static_cast<int>(q);
        });
        return index[size_ - 2];
    }

    // All blanks share one fault, whose count is the number of stickers it names.
    void blanks() {
        Fault f;
        f.kind = FaultKind::Blank;
        for (int i = 0; i < static_cast<int>(input_.size()); ++i)
            if (!is_colour(input_[i])) f.stickers.push_back(i);
        f.count = static_cast<int>(f.stickers.size());
        if (f.count) add(std::move(f));
    }

    // Counts the input as it stands, before any relabelling. A blank therefore often brings a
    // second fault for the colour it leaves short, for example 8 of 9 on order 3.
    void counts() {
        std::array<int, 256> count{};
        for (char c : input_) ++count[static_cast<unsigned char>(c)];
        for (const char* l = kLetters; *l; ++l)
            if (count[static_cast<unsigned char>(*l)] != per_face_) {
                Fault f;
                f.kind = FaultKind::ColourCount;
                f.colours = std::string(1, *l);
                f.count = count[static_cast<unsigned char>(*l)];
                f.expected = per_face_;
                add(std::move(f));
            }
    }

    // Three colours on different axes fix all six, as each brings its opposite along. With F, R, D
    // shown on U, R, F, the map sends F to U, B to D, D to F and U to B, while R and L stay.
    // Callers test the colours with real_corner_order first; two on one axis would overwrite each
    // other's entries.
    void set_orientation(const std::array<char, 3>& shown, const std::array<char, 3>& faces) {
        for (int i = 0; i < 3; ++i) {
            relabel_[static_cast<unsigned char>(shown[i])] = faces[i];
            relabel_[static_cast<unsigned char>(opposite(shown[i]))] = opposite(faces[i]);
            unlabel_[static_cast<unsigned char>(faces[i])] = shown[i];
            unlabel_[static_cast<unsigned char>(opposite(faces[i]))] = opposite(shown[i]);
        }
        oriented_ = true;
    }

    // Whether three colours read around a corner clockwise are a real corner's order.
    bool real_corner_order(const std::array<char, 3>& colours) const {
        if (!distinct_axes(colours)) return false;
        const std::string key = sorted_key(colours);
        for (const auto& corner : groups_.corners) {
            const auto home = home_colours(corner);
            // The key finds the one corner with these three colours, but a mirrored reading has
            // the same key, so the direction is compared as well.
            if (sorted_key(home) == key) return same_rotation(colours, home);
        }
        return false;
    }

    // Odd cubes: six centre colours, opposite ones of one axis, in a real cube's sense; the
    // colours are then read as the face whose centre shows them.
    void odd_centres() {
        std::array<char, 6> shown{};
        std::array<int, 6> where{};
        // Faces follow one another in the input, so on order 3 the centres are at 4, 13, 22, 31,
        // 40 and 49.
        for (int f = 0; f < 6; ++f) {
            where[f] = f * per_face_ + per_face_ / 2;
            shown[f] = input_[where[f]];
            // blanks has already reported this sticker. Leaving here keeps the identity map.
            if (!is_colour(shown[f])) return;
        }
        bool same = false;
        for (const char* l = kLetters; *l; ++l) {
            Fault f;
            f.kind = FaultKind::CentresSame;
            f.colours = std::string(1, *l);
            for (int k = 0; k < 6; ++k)
                if (shown[k] == *l) f.stickers.push_back(where[k]);
            f.count = static_cast<int>(f.stickers.size());
            if (f.count > 1) {
                same = true;
                add(std::move(f));
            }
        }
        // With a colour repeated, the tests for opposite and mirrored centres would just report
        // the same mistake again.
        if (same) return;
        bool crossed = false;
        // In the order U, R, F, D, L, B a face and its opposite are three apart.
        for (int k = 0; k < 3; ++k)
            if (shown[k + 3] != opposite(shown[k])) {
                Fault f;
                f.kind = FaultKind::CentresOpposite;
                f.stickers = {where[k], where[k + 3]};
                f.colours = {shown[k], shown[k + 3]};
                add(std::move(f));
                crossed = true;
            }
        if (crossed) return;
        // All six colours are now different and properly paired, so three neighbouring centres
        // settle the rest. The one thing still open is whether they run the right way round.
        const std::array<char, 3> urf{shown[0], shown[1], shown[2]};
        if (!real_corner_order(urf)) {
            Fault f;
            f.kind = FaultKind::CentresMirrored;
            f.stickers.assign(where.begin(), where.end());
            add(std::move(f));
            return;
        }
        set_orientation(urf, {'U', 'R', 'F'});
    }

    // Even cubes: each colour on as many centre stickers as the others; the orientation is
    // taken from the corner at down-left-back, when it is a real corner.
    void even_centres() {
        if (!groups_.centres.empty()) {
            // The share of each colour: 24 centre stickers give 4.
            const int expected = static_cast<int>(groups_.centres.size()) / 6;
            for (const char* l = kLetters; *l; ++l) {
                Fault f;
                f.kind = FaultKind::CentreCount;
                f.colours = std::string(1, *l);
                f.expected = expected;
                for (int s : groups_.centres)
                    if (input_[s] == *l) f.stickers.push_back(s);
                f.count = static_cast<int>(f.stickers.size());
                // When a colour is short, the stickers that do show it are not the suspects, so
                // none are marked. The count was taken before this and stays.
                if (f.count < expected) f.stickers.clear();
                if (f.count != expected) add(std::move(f));
            }
        }
        // An even cube has no fixed centre to hold it by, so one corner serves as the reference
        // and counts as being at home and untwisted.
        for (const auto& corner : groups_.corners) {
            const auto faces = home_colours(corner);
            if (sorted_key(faces) != sorted_key(std::array<char, 3>{'B', 'D', 'L'})) continue;
            const auto shown = read(corner);
            // A blank or impossible corner leaves the reading unoriented, and match reports the
            // latter. One position has these faces, so the search ends either way.
            if (real_corner_order(shown)) set_orientation(shown, faces);
            return;
        }
    }

    // The home position of the piece at each position, -1 for a piece with a blank sticker or
    // one no cube has. Adds the faults of pieces no cube has and of pieces found twice.
    template <size_t K>
    std::vector<int> match(const std::vector<std::array<int, K>>& positions, bool ordered) {
        // An ordered key keeps the two wings of one colour pair apart: "UF" and "FU" are different
        // pieces. A sorted key treats both as one edge, whose flip is judged later in rules.
        auto key_of = [ordered](const std::array<char, K>& c) {
            return ordered ? std::string(c.begin(), c.end()) : sorted_key(c);
        };
        const std::map<std::string, int>& home_of = home_index(positions, key_of);
        std::vector<int> home(positions.size(), -1);
        // The inverse of home: the positions whose piece belongs at q. An empty list means a
        // missing piece, and two or more entries mean a duplicate.
        std::vector<std::vector<int>> holders(positions.size());
        for (size_t p = 0; p < positions.size(); ++p) {
            const auto colours = read(positions[p]);
            // Skipped without a fault of its own, since blanks has named the sticker. The piece it
            // hides may still show up as missing.
            if (std::any_of(colours.begin(), colours.end(), [](char c) { return !is_colour(c); }))
                continue;
            const auto found = home_of.find(key_of(colours));
            // Corners must also run in the right direction around the corner. Edges are done once
            // their key is found: an ordered key holds the direction, and an unordered one leaves
            // it to the flip rule.
            const bool real =
                distinct_axes(colours) && found != home_of.end() &&
                (K == 2 || same_rotation(colours, home_colours(positions[found->second])));
            if (!real) {
                Fault f;
                f.kind = FaultKind::NoSuchPiece;
                f.stickers.assign(positions[p].begin(), positions[p].end());
                f.colours = raw(positions[p]);
                bad_pieces_.insert(f.stickers.begin(), f.stickers.end());
                add(std::move(f));
                continue;
            }
            home[p] = found->second;
            holders[found->second].push_back(static_cast<int>(p));
        }
        // Collected before the duplicates are reported, because naming a missing piece needs to
        // know that it is the sole one.
        std::vector<int> missing;
        for (size_t q = 0; q < positions.size(); ++q)
            if (holders[q].empty()) missing.push_back(static_cast<int>(q));
        for (size_t q = 0; q < positions.size(); ++q) {
            if (holders[q].size() < 2) continue;
            Fault f;
            f.kind = FaultKind::DuplicatePiece;
            f.colours = as_read(home_colours(positions[q]));
            std::vector<int> named = holders[q];
            // A wing turned over shows the colours of its twin. If "UF" is held twice and "FU" not
            // at all, the likely cause is one turned wing, so the fault changes its kind and names
            // the twin as missing.
            if (ordered) {
                auto twin_colours = home_colours(positions[q]);
                std::reverse(twin_colours.begin(), twin_colours.end());
                const auto twin_home = home_of.find(key_of(twin_colours));
                const int twin = twin_home == home_of.end() ? -1 : twin_home->second;
                if (twin >= 0 && holders[twin].empty()) {
                    f.kind = FaultKind::WingFlipped;
                    f.missing = as_read(home_colours(positions[twin]));
                    // The holder at its own place is the sound one.
                    std::vector<int> away;
                    for (int p : holders[q])
                        if (p != static_cast<int>(q)) away.push_back(p);
                    // Home places count just when the reading is oriented, and exactly one holder
                    // must be at home. Otherwise nothing tells the holders apart and all are
                    // named.
                    if (oriented_ && away.size() + 1 == holders[q].size()) named = away;
                }
            }
            // With several pieces missing there is no telling which one this duplicate replaces.
            if (f.kind == FaultKind::DuplicatePiece && missing.size() == 1)
                f.missing = as_read(home_colours(positions[missing[0]]));
            for (int p : named)
                f.stickers.insert(f.stickers.end(), positions[p].begin(), positions[p].end());
            bad_pieces_.insert(f.stickers.begin(), f.stickers.end());
            add(std::move(f));
        }
        return home;
    }

    // A colour on too many stickers names its stickers on faulty pieces, or all of them.
    void count_stickers() {
        for (Fault& f : faults_) {
            if (f.kind != FaultKind::ColourCount) continue;
            // Both the fault's colour and the input are in the reading's own colours, so they
            // compare without relabelling.
            const char c = f.colours[0];
            for (int s : bad_pieces_)
                if (input_[s] == c) f.stickers.push_back(s);
            // No faulty piece carries the colour, so any sticker showing it could be the extra
            // one. A colour that is short has nothing to mark here and keeps an empty list.
            if (f.stickers.empty() && f.count > f.expected)
                for (int i = 0; i < static_cast<int>(input_.size()); ++i)
                    if (input_[i] == c) f.stickers.push_back(i);
        }
    }

    // Every piece is real and found once: the twist, flip and swap rules of a real cube.
    void rules() {
        const auto& corners = groups_.corners;
        std::vector<int> twist(corners.size());
        int total = 0;
        for (size_t p = 0; p < corners.size(); ++p) {
            const auto colours = read(corners[p]);
            // A real corner has one U or D colour, so this sets the twist once: 0 when it is on
            // the first sticker listed, and 2 for colours read as R, F, U.
            for (int i = 0; i < 3; ++i)
                if (axis_of(colours[i]) == 0) twist[p] = i;
            total += twist[p];
        }
        // Turning faces keeps the sum of twists a multiple of 3. Twists of 1 and 2 add up to 3 and
        // pass, while a single 1 cannot occur on a real cube.
        if (total % 3 != 0)
            add(turned_piece(FaultKind::CornerTwisted, corners, corner_home_,
                             [&](size_t p) { return twist[p] != 0; }));
        // Order 2 has no edges, and two wings of a 4x4x4 can change places without the corners, so
        // the flip and parity rules hold for neither.
        if (groups_.edges_keep_order || groups_.edges.empty()) return;
        const auto& edges = groups_.edges;
        std::vector<bool> flipped(edges.size());
        int flips = 0;
        for (size_t p = 0; p < edges.size(); ++p) {
            // Compares the first sticker here with the first one at home: an edge listed as U, F
            // at home but read as F, U is flipped. Face turns keep the number of flipped edges
            // even.
            flipped[p] = read(edges[p])[0] != home_colours(edges[edge_home_[p]])[0];
            flips += flipped[p];
        }
        if (flips % 2 != 0)
            add(turned_piece(FaultKind::EdgeFlipped, edges, edge_home_,
                             [&](size_t p) { return flipped[p]; }));
        // A quarter turn moves four corners and four edges in a cycle, an odd permutation of each,
        // so on a real cube the two parities agree.
        if (permutation_parity(corner_home_) != permutation_parity(edge_home_)) {
            Fault f;
            f.kind = FaultKind::PiecesSwapped;
            // May find no pairs at all, as in a cycle of four; the fault is then added with no
            // stickers marked.
            swapped_pairs(corners, corner_home_, f);
            swapped_pairs(edges, edge_home_, f);
            add(std::move(f));
        }
    }

    // Marks the piece at position p and names it by its colours as read, in its home's
    // sticker order.
    template <size_t K>
    void name_piece(Fault& f, const std::vector<std::array<int, K>>& positions,
                    const std::vector<int>& home, size_t p) const {
        f.stickers.insert(f.stickers.end(), positions[p].begin(), positions[p].end());
        f.pieces.emplace_back(positions[p].begin(), positions[p].end());
        f.piece_colours.push_back(as_read(home_colours(positions[static_cast<size_t>(home[p])])));
    }

    // The position whose least sure sticker is the least sure of all, or -1 without
    // certainties (or when every sticker was entered by hand).
    template <size_t K>
    int least_sure(const std::vector<std::array<int, K>>& positions) const {
        if (certainty_.empty()) return -1;
        int best = -1;
        float lowest = 0;
        for (size_t p = 0; p < positions.size(); ++p)
            for (int s : positions[p]) {
                const float c = certainty_[static_cast<size_t>(s)];
                // Negative values, entered by hand, are passed over. The first usable value is
                // taken as it comes, and the strict comparison keeps the earlier piece on a tie.
                if (c >= 0 && (best < 0 || c < lowest)) {
                    best = static_cast<int>(p);
                    lowest = c;
                }
            }
        return best;
    }

    // Any piece of the kind could be the turned one: the least surely read, else those turned
    // at their own place, else every turned one.
    template <size_t K, class Turned>
    Fault turned_piece(FaultKind kind, const std::vector<std::array<int, K>>& positions,
                       const std::vector<int>& home, Turned turned) const {
        Fault f;
        f.kind = kind;
        // The marked piece need not be one that looks turned: the rule is about the sum, so a
        // misread piece can seem right while another seems wrong.
        const int doubtful = least_sure(positions);
        if (doubtful >= 0) {
            f.least_sure = true;
            name_piece(f, positions, home, static_cast<size_t>(doubtful));
            return f;
        }
        // The second pass runs just when the first named nothing. The broken sum guarantees at
        // least one turned piece, so something is marked by then.
        for (int pass = 0; pass < 2 && f.stickers.empty(); ++pass)
            for (size_t p = 0; p < positions.size(); ++p)
                if (turned(p) && (pass == 1 || home[p] == static_cast<int>(p)))
                    name_piece(f, positions, home, p);
        return f;
    }

    // Pairs of pieces each sitting in the other's place.
    template <size_t K>
    void swapped_pairs(const std::vector<std::array<int, K>>& positions,
                       const std::vector<int>& home, Fault& f) const {
        for (size_t p = 0; p < positions.size(); ++p) {
            // Asking for q > p names a pair once and skips pieces at home: with home[2] = 5 and
            // home[5] = 2, the pair is found at p = 2 and passed over at p = 5.
            const int q = home[p];
            if (q > static_cast<int>(p) && home[q] == static_cast<int>(p)) {
                name_piece(f, positions, home, p);
                name_piece(f, positions, home, static_cast<size_t>(q));
            }
        }
    }
};

}  // namespace

// Without a default label, compilers can warn when a new kind has no name here.
const char* fault_kind_name(FaultKind kind) {
    switch (kind) {
        case FaultKind::BadLength:
            return "bad_length";
        case FaultKind::Blank:
            return "blank_stickers";
        case FaultKind::ColourCount:
            return "colour_count";
        case FaultKind::CentreCount:
            return "centre_count";
        case FaultKind::CentresSame:
            return "centres_same";
        case FaultKind::CentresOpposite:
            return "centres_opposite";
        case FaultKind::CentresMirrored:
            return "centres_mirrored";
        case FaultKind::NoSuchPiece:
            return "no_such_piece";
        case FaultKind::DuplicatePiece:
            return "duplicate_piece";
        case FaultKind::WingFlipped:
            return "wing_flipped";
        case FaultKind::CornerTwisted:
            return "corner_twisted";
        case FaultKind::EdgeFlipped:
            return "edge_flipped";
        case FaultKind::PiecesSwapped:
            return "pieces_swapped";
    }
    return "unknown";
}

// The set merges stickers named by several faults and yields them in ascending order.
std::vector<int> Diagnosis::stickers() const {
    std::set<int> all;
    for (const Fault& f : faults) all.insert(f.stickers.begin(), f.stickers.end());
    return {all.begin(), all.end()};
}

Diagnosis find_faults(const std::string& solve_input, int size, const ReadingCertainty& certainty) {
    Diagnosis d;
    d.size = size;
    // FaultFinder indexes its tables by size - 2 and reads stickers without bounds checks, so both
    // conditions must hold before it is built.
    if (size < 2 || size > 4 || solve_input.size() != static_cast<size_t>(6 * size * size)) {
        Fault f;
        f.kind = FaultKind::BadLength;
        f.count = static_cast<int>(solve_input.size());
        // 54 for order 3, and 0 for an order that is not supported.
        f.expected = size >= 2 && size <= 4 ? 6 * size * size : 0;
        d.faults.push_back(std::move(f));
        return d;
    }
    d.faults = FaultFinder(solve_input, size, certainty).run();
    d.valid = d.faults.empty();
    return d;
}

namespace {

// The two pieces of a lone swap exchanged sticker by sticker, when that gives a real cube.
std::optional<PieceSwap> swap_back(const std::string& solve_input, int size, const Fault& f) {
    // Two pieces mean one pair. A corner pair together with an edge pair makes four and is left
    // alone.
    if (f.kind != FaultKind::PiecesSwapped || f.pieces.size() != 2) return std::nullopt;
    PieceSwap swap;
    std::string trial = solve_input;
    const auto& a = f.pieces[0];
    const auto& b = f.pieces[1];
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const size_t x = static_cast<size_t>(a[i]), y = static_cast<size_t>(b[i]);
        // After the exchange trial holds the new colours, so the changes recorded below are the
        // ones to apply. Matching stickers by their place in the list keeps each piece's twist or
        // flip.
        std::swap(trial[x], trial[y]);
        swap.changes.push_back({a[i], trial[x]});
        swap.changes.push_back({b[i], trial[y]});
    }
    // Asks find_faults rather than diagnose, which would come back here.
    if (!find_faults(trial, size).valid) return std::nullopt;
    return swap;
}

}  // namespace

Diagnosis diagnose(const std::string& solve_input, int size, const ReadingCertainty& certainty) {
    Diagnosis d = find_faults(solve_input, size, certainty);
    // Without a supported order and length, the counts below would have no meaning.
    if (d.valid || d.faults.front().kind == FaultKind::BadLength) return d;
    if (d.faults.size() == 1) d.swap = swap_back(solve_input, size, d.faults.front());
    // Colour counts must come out exact after the change: one blank or one colour too many
    // becomes the one colour too few.
    const int per_face = size * size;
    std::map<char, int> count;
    int blanks = 0;
    for (char c : solve_input) is_colour(c) ? ++count[c] : ++blanks;
    std::vector<char> over, under;
    for (const char* l = kLetters; *l; ++l) {
        if (count[*l] == per_face + 1) over.push_back(*l);
        if (count[*l] == per_face - 1) under.push_back(*l);
        // One changed sticker moves a count by one, so a colour off by two or more rules out a
        // single fix. A swap found above is still returned.
        if (count[*l] > per_face + 1 || count[*l] < per_face - 1) return d;
    }
    // One colour must be short, and either one blank or one extra colour must make up for it. On
    // order 3 that is 8 of one colour with a blank, or 8 of one and 10 of another. Exact counts
    // also end here.
    if (under.size() != 1 || over.size() + static_cast<size_t>(blanks) != 1) return d;
    std::vector<StickerFix> fixes;
    std::string trial = solve_input;
    for (int i = 0; i < static_cast<int>(trial.size()); ++i) {
        const char was = trial[i];
        // With a blank, that sticker is the one candidate. Otherwise all stickers of the extra
        // colour are tried, 10 on order 3, each with a full check.
        if (blanks ? is_colour(was) : was != over[0]) continue;
        trial[i] = under[0];
        if (find_faults(trial, size).valid) fixes.push_back({i, under[0]});
        // Put back so that the next trial again differs from the input in one sticker.
        trial[i] = was;
    }
    // Several working changes leave the fix unset, as nothing tells which sticker was misread.
    if (fixes.size() == 1) d.fix = fixes[0];
    return d;
}

}  // namespace cube
