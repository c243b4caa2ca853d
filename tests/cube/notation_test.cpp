/*
 * Checks the path from move text to a Move and back to one canonical spelling, and then what those
 * moves do to a cube. Parsing knows nothing of the cube's order, so "3U" parses alone and is
 * refused by layer_span only when the order is 2. Sequences are parsed, formatted and inverted,
 * and state_after applies them to the model to show that different spellings turn it alike.
 * Scrambles are tested for their rules, for being undone by their inverse and for repeating from
 * equal seeds.
 */
#include <gtest/gtest.h>

#include <random>

#include "cube/notation.h"
#include "cube/rubiks_cube.h"

namespace {

using cube::Move;

TEST(Notation, SpellingsParseToOneMoveAndFormatCanonically) {
    const struct {
        const char* text;
        // The values are layer letter, depth, wide flag and clockwise quarter turns from 1 to 3. A
        // prime negates the count modulo 4, so "R3'" becomes 1 and "U2'" stays 2. A wide turn of
        // depth 1 is just the outer layer, so "1Rw" loses its wide flag.
        Move move;
        const char* canonical;
    } table[] = {
        {"R", {'R', 1, false, 1}, "R"},      {"R'", {'R', 1, false, 3}, "R'"},
        {"R`", {'R', 1, false, 3}, "R'"},    {"R3", {'R', 1, false, 3}, "R'"},
        {"U2'", {'U', 1, false, 2}, "U2"},   {"R3'", {'R', 1, false, 1}, "R"},
        {"2R", {'R', 2, false, 1}, "2R"},    {"Rw", {'R', 2, true, 1}, "Rw"},
        {"r", {'R', 2, true, 1}, "Rw"},      {"3Rw2", {'R', 3, true, 2}, "3Rw2"},
        {"3r'", {'R', 3, true, 3}, "3Rw'"},  {"1Rw", {'R', 1, false, 1}, "R"},
        {"12B", {'B', 12, false, 1}, "12B"}, {"M'", {'M', 1, false, 3}, "M'"},
        {"E2", {'E', 1, false, 2}, "E2"},    {"z2", {'z', 1, false, 2}, "z2"},
        {"x2'", {'x', 1, false, 2}, "x2"},
    };
    for (const auto& [text, move, canonical] : table) {
        EXPECT_EQ(cube::parse_move(text), move) << text;
        EXPECT_EQ(cube::format_move(move), canonical) << text;
        EXPECT_EQ(cube::parse_move(canonical), move) << text;
    }
}

TEST(Notation, MalformedTextsAreRefusedWithTheirFault) {
    const struct {
        const char* text;
        // Part of the expected message, not the whole. In "uw" the small letter already means
        // wide, so the "w" is left over; in "R2 " the blank is refused because only parse_moves
        // splits on blanks.
        const char* fault;
    } table[] = {
        {"", "names no layer"},     {"'", "names no layer"},       {"w", "names no layer"},
        {"2", "names no layer"},    {"Q", "names no layer"},       {"\xff", "names no layer"},
        {"0U", "turns no layer"},   {"100U", "deeper than 99"},    {"2M", "takes no depth"},
        {"3x", "takes no depth"},   {"U0", "1 to 3 times, not 0"}, {"U'2", "has \"2\" after"},
        {"UU", "has \"U\" after"},  {"uw", "has \"w\" after"},     {"Mw", "has \"w\" after"},
        {"R2 ", "has \" \" after"}, {"x y", "has \" y\" after"},   {"U4", "1 to 3 times, not 4"},
    };
    for (const auto& [text, fault] : table) {
        try {
            cube::parse_move(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const cube::InvalidMove& e) {
            EXPECT_NE(std::string(e.what()).find(fault), std::string::npos)
                << text << ": " << e.what();
        }
    }
}

TEST(Notation, SequencesParseAcrossAnyBlanksAndInvertLastFirst) {
    const std::vector<Move> moves = cube::parse_moves("  R U2\t3Fw'\nM ");
    EXPECT_EQ(cube::format_moves(moves), "R U2 3Fw' M");
    // The order is reversed and each turn is reversed too: R becomes R' and 3Fw' becomes 3Fw,
    // while U2 is its own inverse.
    EXPECT_EQ(cube::format_moves(cube::inverse(moves)), "M' 3Fw U2 R'");
    EXPECT_TRUE(cube::parse_moves(" \n").empty());
    EXPECT_THROW(cube::parse_moves("R Q"), cube::InvalidMove);
}

// Every spelling of a turn turns the model's stickers as its plain form does.
TEST(Notation, EquivalentSpellingsTurnTheModelAlike) {
    // Inner layers are counted from the named face, so on order 3 "3R" is the left layer.
    // Clockwise seen from the right is counter-clockwise seen from the left, hence "L'". M is "2L"
    // on order 3 but "3L" on order 5, the middle layer both times.
    const struct {
        int n;
        const char* move;
        const char* same_as;
    } table[] = {
        {3, "M", "2L"},     {3, "E'", "2D'"},      {3, "S2", "2F2"},  {5, "M", "3L"},
        {5, "S'", "3F'"},   {3, "u", "Uw"},        {4, "3r", "3Rw"},  {3, "x", "3Rw"},
        {4, "y'", "4Uw'"},  {3, "z2", "F2 S2 B2"}, {3, "R3", "R'"},   {3, "3R", "L'"},
        {4, "4U", "D'"},    {2, "Uw", "y"},        {3, "U2'", "U U"}, {3, "x2'", "x' x'"},
        {4, "2R", "Rw R'"}, {5, "3Lw", "Lw 3L"},
    };
    for (const auto& [n, move, same_as] : table)
        EXPECT_EQ(cube::state_after(n, cube::parse_moves(move)),
                  cube::state_after(n, cube::parse_moves(same_as)))
            << n << " " << move;
}

TEST(Notation, OppositeFacesPairUpAndOtherLettersStay) {
    const std::string faces = "URFDLB", opposite = "DLBURF";
    for (std::size_t i = 0; i < faces.size(); ++i)
        EXPECT_EQ(cube::opposite_face(faces[i]), opposite[i]) << faces[i];
    for (char other : {'x', 'M', 'u', '\0'}) EXPECT_EQ(cube::opposite_face(other), other);
}

TEST(Notation, LayersTheCubeLacksAreRefused) {
    // An even order has no middle layer, so M is refused on order 4. For counted layers the limit
    // is the order itself: "3U" still fits order 3.
    EXPECT_THROW(cube::layer_span(cube::parse_move("M"), 4), cube::InvalidMove);
    EXPECT_THROW(cube::layer_span(cube::parse_move("3U"), 2), cube::InvalidMove);
    EXPECT_THROW(cube::layer_span(cube::parse_move("4Rw"), 3), cube::InvalidMove);
    EXPECT_NO_THROW(cube::layer_span(cube::parse_move("3U"), 3));
}

TEST(Notation, SolvedStateAndScramblesOfEachSize) {
    EXPECT_EQ(cube::solved_state(2), "UUUURRRRFFFFDDDDLLLLBBBB");
    for (int n : {2, 3, 4}) {
        cube::RubiksCube solved(cube::solved_state(n), "URFDLB");
        EXPECT_TRUE(solved.solved());
        std::mt19937 rng(7);
        const std::vector<Move> scramble = cube::random_scramble(n, 200, rng);
        ASSERT_EQ(scramble.size(), 200u);
        bool wide_seen = false;
        for (std::size_t i = 0; i < scramble.size(); ++i) {
            const Move& m = scramble[i];
            EXPECT_TRUE(m.depth == 1 || (n == 4 && m.depth == 2 && m.wide)) << format_move(m);
            wide_seen = wide_seen || m.wide;
            if (i > 0) {
                // Neighbouring moves may share a letter only if one is wide, so R then Rw passes
                // while R then R2 does not, being one turn in two steps.
                EXPECT_FALSE(m.layer == scramble[i - 1].layer && m.wide == scramble[i - 1].wide)
                    << "the same layer twice at " << i;
            }
        }
        EXPECT_EQ(wide_seen, n == 4);
        // The scramble undone by its inverse is the solved cube again.
        std::vector<Move> both = scramble;
        for (const Move& m : cube::inverse(scramble)) both.push_back(m);
        EXPECT_EQ(cube::state_after(n, both), cube::solved_state(n));
        std::mt19937 a(3), b(3);
        EXPECT_EQ(cube::random_state(n, a), cube::random_state(n, b));
        // Generator a has already produced one state, so this looks at its second; that one must
        // not come out solved either.
        EXPECT_NE(cube::random_state(n, a), cube::solved_state(n));
    }
}

}  // namespace
