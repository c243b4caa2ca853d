// The diagnosis of hand-made impossible cubes: the case, the stickers it names, the fix it
// offers; and readings of every kind the screens can make: a diagnosis, never a false "real".
#include "cube/diagnosis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "diagnosis_cases.h"

namespace {

using cube::Diagnosis;
using cube::Fault;
using cube::FaultKind;
using diagnosis_cases::Case;

// The result points into d.faults, so it is good only while d lives and its fault list stays
// unchanged. The first match in list order wins, and null means no fault of that kind.
const Fault* first_of(const Diagnosis& d, FaultKind kind) {
    for (const Fault& f : d.faults)
        if (f.kind == kind) return &f;
    return nullptr;
}

std::string describe_kinds(const Diagnosis& d) {
    std::string out;
    for (const Fault& f : d.faults) out += std::string(cube::fault_kind_name(f.kind)) + " ";
    return out;
}

class DiagnosisCase : public ::testing::TestWithParam<Case> {};

TEST_P(DiagnosisCase, NamesTheFaultItsStickersAndTheFix) {
    const Case& c = GetParam();
    std::string input = diagnosis_cases::turned(c.size, c.moves);
    // Checked before the damage is done: were the turned cube already impossible, a fault found
    // later could not be put down to c.change.
    ASSERT_TRUE(cube::find_faults(input, c.size).valid) << "the turned cube is real";
    const std::string before = input;
    c.change(input);
    ASSERT_NE(input, before);
    const Diagnosis d = cube::diagnose(input, c.size);
    EXPECT_EQ(d.valid, c.valid) << describe_kinds(d);
    EXPECT_EQ(d.faults.empty(), d.valid);
    if (c.valid) return;
    const Fault* f = first_of(d, c.kind);
    ASSERT_NE(f, nullptr) << "shows " << describe_kinds(d);
    // Only the expected list is sorted, so the diagnosis itself has to give a fault's stickers in
    // ascending order.
    std::vector<int> expected = c.stickers;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(f->stickers, expected);
    if (!c.missing.empty()) {
        std::string missing = f->missing, expected_missing = c.missing;
        std::sort(missing.begin(), missing.end());
        std::sort(expected_missing.begin(), expected_missing.end());
        EXPECT_EQ(missing, expected_missing);
    }
    // A negative fix marks a case where no single recolouring may be offered. The message reads
    // d.fix only when the check fails, and then there is a fix to read.
    if (c.fix < 0) {
        EXPECT_FALSE(d.fix.has_value()) << "fix at " << d.fix->sticker;
        return;
    }
    ASSERT_TRUE(d.fix.has_value());
    EXPECT_EQ(d.fix->sticker, c.fix);
    EXPECT_EQ(d.fix->colour, before[static_cast<size_t>(c.fix)]);
}

INSTANTIATE_TEST_SUITE_P(Cases, DiagnosisCase, ::testing::ValuesIn(diagnosis_cases::all()),
                         [](const auto& case_info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs unique names. The order in front keeps equal case names
                             // apart, and other characters become underscores: order 3 with "a-b
                             // c" gives 3_a_b_c.
                             std::string name = std::to_string(case_info.param.size) + "_";
                             for (const char* p = case_info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(Diagnosis, ScrambledCubesHeldAnyWayAreReal) {
    std::mt19937 rng(7);
    const char* turns[] = {"U", "R", "F", "D", "L", "B", "U'", "R2", "F'", "Uw", "Rw'", "2F"};
    for (int n : {2, 3, 4})
        for (int round = 0; round < 20; ++round) {
            cube::RubiksCube model(diagnosis_cases::solved(n), "URFDLB");
            for (int i = 0; i < 40; ++i) {
                const std::string t = turns[rng() % 12];
                if (n == 2 && t == "2F") continue;
                model.rotate(t);
            }
            // The holds add up because model is not reset: the four readings are taken as
            // scrambled, after x, after x y' and after x y' z2.
            for (const char* whole : {"", "x", "y'", "z2"}) {
                model.rotate(whole);
                const Diagnosis d = cube::diagnose(model.get_facelet_string(true), n);
                EXPECT_TRUE(d.valid) << n << " round " << round << ": " << describe_kinds(d);
            }
        }
}

// Each colour belongs on 9 stickers, so painting one U sticker R leaves 8 U and 10 R and gives two
// count faults. The colour that is short names no stickers; the one in excess names the suspect
// sticker.
TEST(Diagnosis, ColourCountsNameTheColoursAndHowMany) {
    std::string input = diagnosis_cases::solved(3);
    input[0] = 'R';  // a U corner sticker recoloured red
    const Diagnosis d = cube::diagnose(input, 3);
    const Fault* f = first_of(d, FaultKind::ColourCount);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->colours, "U");
    EXPECT_EQ(f->count, 8);
    EXPECT_EQ(f->expected, 9);
    EXPECT_TRUE(f->stickers.empty());
    // Steps from f to its neighbour in the list, which pins the order as well: the fault for R
    // must come straight after the one for U.
    const Fault* g = &d.faults[static_cast<size_t>(f - d.faults.data()) + 1];
    ASSERT_EQ(g->kind, FaultKind::ColourCount);
    EXPECT_EQ(g->colours, "R");
    EXPECT_EQ(g->count, 10);
    EXPECT_EQ(g->stickers, std::vector<int>{0}) << "the red sticker on a piece no cube has";
    ASSERT_TRUE(d.fix.has_value());
    EXPECT_EQ(d.fix->sticker, 0);
    EXPECT_EQ(d.fix->colour, 'U');
}

TEST(Diagnosis, OneColourEverywhereAndBlankCubes) {
    for (int n : {2, 3, 4}) {
        const int count = 6 * n * n;
        // The length 10 is passed because the literal holds a zero byte; without it the string
        // would end after the space and the zero byte would go untested.
        for (char c : std::string("URFDLB.A \0", 10)) {
            const Diagnosis d = cube::diagnose(std::string(static_cast<size_t>(count), c), n);
            EXPECT_FALSE(d.valid) << n << " all '" << c << "'";
            EXPECT_FALSE(d.fix.has_value());
            const bool colour = std::string("URFDLB").find(c) != std::string::npos && c != 0;
            EXPECT_EQ(d.faults.front().kind, colour ? FaultKind::ColourCount : FaultKind::Blank);
            if (!colour) {
                EXPECT_EQ(d.faults.front().count, count);
            }
        }
    }
}

TEST(Diagnosis, WrongLengthsAndOrders) {
    // An order 3 reading needs 54 stickers, so 0 and 53 fail, and 54 fail for order 4, which needs
    // 96. Orders 1 and 5 are refused with the same kind of fault, which must stand alone and
    // report the length received.
    for (const auto& [input, n] :
         std::vector<std::pair<std::string, int>>{{"", 3},
                                                  {diagnosis_cases::solved(3).substr(1), 3},
                                                  {diagnosis_cases::solved(3), 4},
                                                  {diagnosis_cases::solved(3), 1},
                                                  {diagnosis_cases::solved(3), 5}}) {
        const Diagnosis d = cube::diagnose(input, n);
        EXPECT_FALSE(d.valid);
        ASSERT_EQ(d.faults.size(), 1u);
        EXPECT_EQ(d.faults[0].kind, FaultKind::BadLength);
        EXPECT_EQ(d.faults[0].count, static_cast<int>(input.size()));
    }
}

TEST(Diagnosis, RandomReadingsAreNeverReal) {
    std::mt19937 rng(11);
    // Each face letter appears three times among 20 characters, so about one sticker in ten is no
    // colour. Some 8 in 100 order 2 readings (0.9 to the power 24) still hold colours only and so
    // test more than blanks.
    const std::string letters = "URFDLBURFDLBURFDLB.A";
    for (int n : {2, 3, 4})
        for (int round = 0; round < 300; ++round) {
            std::string input(static_cast<size_t>(6 * n * n), 'U');
            for (char& c : input) c = letters[rng() % letters.size()];
            const Diagnosis d = cube::diagnose(input, n);
            EXPECT_FALSE(d.valid) << input;
            for (int s : d.stickers()) EXPECT_LT(s, static_cast<int>(input.size()));
        }
}

// Shuffled real stickers keep every colour count, so only the piece rules can reject them.
TEST(Diagnosis, ShuffledStickersWithRightCountsAreCaughtByThePieceRules) {
    std::mt19937 rng(5);
    for (int n : {2, 3, 4})
        for (int round = 0; round < 100; ++round) {
            std::string input = diagnosis_cases::solved(n);
            // The seed fixes the generator's numbers, but how std::shuffle uses them is left to
            // the standard library, so the readings can differ between toolchains.
            std::shuffle(input.begin(), input.end(), rng);
            const Diagnosis d = cube::diagnose(input, n);
            EXPECT_FALSE(d.valid) << input;
            EXPECT_EQ(first_of(d, FaultKind::ColourCount), nullptr);
        }
}

}  // namespace

// The colours of a position's home, in its sticker order: the name of the piece there on a
// cube that has not been turned as a whole.
template <size_t K>
std::string home_name(const std::array<int, K>& position, int n) {
    std::string out;
    for (int s : position) out += cube::face_of(s, n);
    return out;
}

// A twisted corner or flipped edge shows only as a wrong total over the pieces of its kind, so
// turning any one of them could make the cube possible again. These cases pin which one is named:
// without usable certainty the piece turned in its own home, otherwise the piece holding the least
// sure sticker.
TEST(Diagnosis, ATurnedPieceCouldBeAnyOfItsKindAndTheLeastSureReadingIsMarked) {
    using diagnosis_cases::corner;
    using diagnosis_cases::edge;
    const int n = 3;
    const auto dlf = corner(n, "DLF"), dlb = corner(n, "DLB");
    const auto df = edge(n, "DF"), dl = edge(n, "DL");
    // Neither U R2 U' nor the R U below moves the DLF and DLB corners or the DF and DL edges, so
    // these pieces are at home and their colours are the letters of their places. The
    // piece_colours check relies on that.
    std::string twisted = diagnosis_cases::turned(n, "U R2 U'");
    diagnosis_cases::twist(twisted, dlf);
    std::string flipped = diagnosis_cases::turned(n, "R U");
    std::swap(flipped[static_cast<size_t>(df[0])], flipped[static_cast<size_t>(df[1])]);
    // Sure everywhere but at one sticker.
    auto doubt_at = [](int sticker) {
        cube::ReadingCertainty c(54, 0.9f);
        c[static_cast<size_t>(sticker)] = 0.3f;
        return c;
    };
    // Hides the outer Case inside this test. input refers to twisted or flipped, which outlive the
    // table, and piece keeps the position's own sticker order because the pieces check compares it
    // unsorted.
    struct Case {
        const char* what;
        const std::string& input;
        FaultKind kind;
        cube::ReadingCertainty certainty;
        std::vector<int> piece;
        bool least_sure;
    };
    // The camera cases put the doubt beside the piece really turned: DLF is twisted but DLB must
    // be named, DF is flipped but DL must be named. A certainty of all -1, or of 9 values for 54
    // stickers, must leave the choice as it is without a camera.
    const Case cases[] = {
        {"twist, no camera: the corner turned in place",
         twisted,
         FaultKind::CornerTwisted,
         {},
         {dlf.begin(), dlf.end()},
         false},
        {"twist, camera: the least sure corner",
         twisted,
         FaultKind::CornerTwisted,
         doubt_at(dlb[2]),
         {dlb.begin(), dlb.end()},
         true},
        {"twist, every sticker by hand",
         twisted,
         FaultKind::CornerTwisted,
         cube::ReadingCertainty(54, -1.0f),
         {dlf.begin(), dlf.end()},
         false},
        {"twist, certainty of the wrong length",
         twisted,
         FaultKind::CornerTwisted,
         cube::ReadingCertainty(9, 0.1f),
         {dlf.begin(), dlf.end()},
         false},
        {"flip, no camera: the edge turned in place",
         flipped,
         FaultKind::EdgeFlipped,
         {},
         {df.begin(), df.end()},
         false},
        {"flip, camera: the least sure edge",
         flipped,
         FaultKind::EdgeFlipped,
         doubt_at(dl[1]),
         {dl.begin(), dl.end()},
         true},
    };
    for (const Case& c : cases) {
        const Diagnosis d = cube::diagnose(c.input, n, c.certainty);
        const Fault* f = first_of(d, c.kind);
        ASSERT_NE(f, nullptr) << c.what << ": " << describe_kinds(d);
        ASSERT_EQ(f->pieces, std::vector<std::vector<int>>{c.piece}) << c.what;
        std::vector<int> sorted = c.piece;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(f->stickers, sorted) << c.what;
        EXPECT_EQ(f->least_sure, c.least_sure) << c.what;
        std::string name;
        for (int s : c.piece) name += cube::face_of(s, n);
        EXPECT_EQ(f->piece_colours, std::vector<std::string>{name}) << c.what;
        EXPECT_FALSE(d.swap.has_value()) << c.what;
    }
}

// One exchange of two edges, or of two corners, makes the arrangement odd for that kind alone,
// which no turning can reach. The offered changes must bring back the exact reading, not just some
// real cube.
TEST(Diagnosis, TwoPiecesInEachOthersPlaceAreOfferedBack) {
    using diagnosis_cases::corner;
    using diagnosis_cases::edge;
    using diagnosis_cases::exchange;
    const int n = 3;
    const std::string right = diagnosis_cases::turned(n, "R U");
    const auto df = edge(n, "DF"), dl = edge(n, "DL");
    const auto dlf = corner(n, "DLF"), dlb = corner(n, "DLB");
    std::string edges = right, corners = right;
    exchange(edges, df, dl);
    exchange(corners, dlf, dlb);
    for (const auto& [input, names] :
         {std::pair{edges, std::vector<std::string>{home_name(dl, n), home_name(df, n)}},
          std::pair{corners, std::vector<std::string>{home_name(dlb, n), home_name(dlf, n)}}}) {
        const Diagnosis d = cube::diagnose(input, n);
        ASSERT_EQ(d.faults.size(), 1u) << describe_kinds(d);
        EXPECT_EQ(d.faults[0].kind, FaultKind::PiecesSwapped);
        std::vector<std::string> named = d.faults[0].piece_colours;
        std::vector<std::string> expected = names;
        std::sort(named.begin(), named.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(named, expected);
        ASSERT_TRUE(d.swap.has_value());
        std::string mended = input;
        for (const cube::StickerFix& change : d.swap->changes)
            mended[static_cast<size_t>(change.sticker)] = change.colour;
        EXPECT_EQ(mended, right);
    }
    // Four edges in a ring: an odd exchange, but no two in each other's place.
    std::string ring = diagnosis_cases::turned(n, "U");
    const auto db = edge(n, "DB"), dr = edge(n, "DR");
    // After the three exchanges DF holds the DR edge, DL the DF edge, DB the DL edge and DR the DB
    // edge. Three exchanges are odd, so the fault remains, but no single pair has traded places to
    // be named or swapped back.
    exchange(ring, df, dl);
    exchange(ring, df, db);
    exchange(ring, df, dr);
    const Diagnosis d = cube::diagnose(ring, n);
    ASSERT_EQ(d.faults.size(), 1u) << describe_kinds(d);
    EXPECT_EQ(d.faults[0].kind, FaultKind::PiecesSwapped);
    EXPECT_TRUE(d.faults[0].pieces.empty());
    EXPECT_FALSE(d.swap.has_value());
}
