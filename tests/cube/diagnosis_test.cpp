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
    std::vector<int> expected = c.stickers;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(f->stickers, expected);
    if (!c.missing.empty()) {
        std::string missing = f->missing, expected_missing = c.missing;
        std::sort(missing.begin(), missing.end());
        std::sort(expected_missing.begin(), expected_missing.end());
        EXPECT_EQ(missing, expected_missing);
    }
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
            cube::RubiksCube model(cube::solved_state(n), "URFDLB");
            for (int i = 0; i < 40; ++i) {
                const std::string t = turns[rng() % 12];
                if (n == 2 && t == "2F") continue;
                model.rotate(t);
            }
            for (const char* whole : {"", "x", "y'", "z2"}) {
                model.rotate(whole);
                const Diagnosis d = cube::diagnose(model.get_facelet_string(true), n);
                EXPECT_TRUE(d.valid) << n << " round " << round << ": " << describe_kinds(d);
            }
        }
}

TEST(Diagnosis, ColourCountsNameTheColoursAndHowMany) {
    std::string input = cube::solved_state(3);
    input[0] = 'R';  // a U corner sticker recoloured red
    const Diagnosis d = cube::diagnose(input, 3);
    const Fault* f = first_of(d, FaultKind::ColourCount);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->colours, "U");
    EXPECT_EQ(f->count, 8);
    EXPECT_EQ(f->expected, 9);
    EXPECT_TRUE(f->stickers.empty());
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
    for (const auto& [input, n] :
         std::vector<std::pair<std::string, int>>{{"", 3},
                                                  {cube::solved_state(3).substr(1), 3},
                                                  {cube::solved_state(3), 4},
                                                  {cube::solved_state(3), 1},
                                                  {cube::solved_state(3), 5}}) {
        const Diagnosis d = cube::diagnose(input, n);
        EXPECT_FALSE(d.valid);
        ASSERT_EQ(d.faults.size(), 1u);
        EXPECT_EQ(d.faults[0].kind, FaultKind::BadLength);
        EXPECT_EQ(d.faults[0].count, static_cast<int>(input.size()));
    }
}

TEST(Diagnosis, RandomReadingsAreNeverReal) {
    std::mt19937 rng(11);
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
            std::string input = cube::solved_state(n);
            std::shuffle(input.begin(), input.end(), rng);
            const Diagnosis d = cube::diagnose(input, n);
            EXPECT_FALSE(d.valid) << input;
            EXPECT_EQ(first_of(d, FaultKind::ColourCount), nullptr);
        }
}

}  // namespace
