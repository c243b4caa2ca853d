// Whole-cube resolution on faces with known true colours.
#include "vision/resolve/cube_resolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "vision/resolve/piece_check.h"
#include "vision/resolve/synthetic/lit_stickers.h"

namespace {

using namespace vision::resolve;
using synth::Rgb;

// Plain sticker colours: what a camera sees of each colour in even light.
Rgb plain(char letter) {
    // The default serves B, and any other letter too, so a mistyped letter would silently become
    // blue.
    switch (letter) {
        case 'U':
            return {225, 225, 220};
        case 'R':
            return {185, 20, 50};
        case 'F':
            return {0, 155, 70};
        case 'D':
            return {245, 210, 15};
        case 'L':
            return {250, 100, 10};
        default:
            return {0, 70, 175};
    }
}

// Blends linearly from a at t = 0 to b at t = 1; at 0.56 the result is slightly nearer to b.
Rgb mix(const Rgb& a, const Rgb& b, float t) {
    return {a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * (b[2] - a[2])};
}

// Letters and colours run in parallel, one entry per sticker, face after face. They are set
// independently, so a test can give a sticker a letter that contradicts its measured colour.
std::array<cube::Cubface, 6> faces_with(const std::string& letters, std::vector<Rgb> colours,
                                        int n) {
    std::array<cube::Cubface, 6> faces;
    for (size_t i = 0; i < letters.size(); ++i) {
        // The last argument marks the sticker as read by the camera; the tests clear it for
        // stickers entered by hand or unset.
        cube::Cublet c(0, 0, 20, 20, std::string(1, letters[i]), 0, 0, true);
        c.r = colours[i][0];
        c.g = colours[i][1];
        c.b = colours[i][2];
        // With n = 3, sticker 22 goes to face 22 / 9 = 2 and, as stickers arrive in order, to
        // index 22 % 9 = 4.
        faces[i / (n * n)].cubies.push_back(c);
    }
    return faces;
}

std::vector<Rgb> plain_colours(const std::string& letters) {
    std::vector<Rgb> out;
    for (char l : letters) out.push_back(plain(l));
    return out;
}

// The cube is random but fixed by the seed, so the picks made from it are the same on each run.
std::string cube_of(int n, unsigned seed) {
    std::mt19937 rng(seed);
    return synth::random_cube(n, rng);
}

// The letter must occur at or after `from`; callers use the result as an index without checking
// it.
int first_of(const std::string& s, char letter, int from = 0) {
    return static_cast<int>(s.find(letter, from));
}

TEST(CubeResolver, AMisreadStickerIsPutBackAndReported) {
    for (int n : {2, 3, 4}) {
        const std::string truth = cube_of(n, 3);
        std::string read = truth;
        // The search starts in the second face, so the face number in the reported change is
        // checked with a value other than 0.
        const int i = first_of(truth, 'R', n * n + 1);  // not the first sticker of a face
        read[i] = 'L';                                  // red taken for orange
        // Only the letter is wrong; the colours still come from the true cube, and they are what
        // leads the resolver back to red.
        const auto r = resolve_faces(faces_with(read, plain_colours(truth), n));
        ASSERT_TRUE(r.error.empty()) << r.error;
        // One red turned orange leaves the colour counts uneven, for order 3 eight R and ten L, so
        // the reading cannot pass.
        EXPECT_FALSE(r.reading_passed);
        EXPECT_TRUE(r.passed);
        EXPECT_EQ(r.resolved, truth) << "order " << n;
        ASSERT_EQ(r.changes.size(), 1u);
        // A change names face and index, not the position in the string: for order 3, i = 13 is
        // face 1, index 4.
        EXPECT_EQ(r.changes[0].face, kInputFaceOrder[i / (n * n)]);
        EXPECT_EQ(r.changes[0].index, i % (n * n));
        EXPECT_EQ(r.changes[0].from, "L");
        EXPECT_EQ(r.changes[0].to, "R");
        EXPECT_EQ(r.letters[i / (n * n)][i % (n * n)], "R");
    }
}

TEST(CubeResolver, AValidCubeIsPreferredToASlightlyCloserInvalidOne) {
    for (int n : {2, 3, 4}) {
        const std::string truth = cube_of(n, 5);
        // A red and an orange sticker, each measured a little nearer the other's colour.
        std::vector<Rgb> colours = plain_colours(truth);
        const int red = first_of(truth, 'R'), orange = first_of(truth, 'L');
        // Red lies 0.56 of the way to orange and orange only 0.44, so judged by distance alone
        // each looks like the other.
        colours[red] = mix(plain('R'), plain('L'), 0.56f);
        colours[orange] = mix(plain('R'), plain('L'), 0.44f);
        std::string read = truth;
        // Exchanging the two letters keeps the count of each colour right, so counting cannot
        // expose the mistake.
        std::swap(read[red], read[orange]);
        const auto faces = faces_with(read, colours, n);

        ResolveOptions any_cube;
        // This check accepts no cube at all, so validity cannot steer the result and the exchanged
        // letters stay. It shows that in the second half of the test the piece check is what
        // brings back the true cube.
        any_cube.check = [](const std::string&) { return false; };
        EXPECT_EQ(resolve_faces(faces, any_cube).resolved, read) << "order " << n;

        const auto r = resolve_faces(faces);
        EXPECT_TRUE(r.passed);
        EXPECT_EQ(r.resolved, truth) << "order " << n;
        // Both stickers must be reported, since correcting only one would upset the colour counts.
        EXPECT_EQ(r.changes.size(), 2u);
    }
}

TEST(CubeResolver, APassingReadingIsKept) {
    const std::string truth = cube_of(3, 9);
    // Colours that would pull two stickers elsewhere; the reading is a real cube all the same.
    std::vector<Rgb> colours = plain_colours(truth);
    // One white sticker measures exactly as yellow, yet its letter is right, so a resolver that
    // trusted colour over a passing reading would fail here.
    colours[first_of(truth, 'U')] = plain('D');
    const auto r = resolve_faces(faces_with(truth, colours, 3));
    EXPECT_TRUE(r.reading_passed);
    EXPECT_TRUE(r.passed);
    EXPECT_EQ(r.resolved, truth);
    EXPECT_TRUE(r.changes.empty());
}

TEST(CubeResolver, HandEnteredStickersNeverChange) {
    const std::string truth = cube_of(3, 4);
    std::string read = truth;
    const int i = first_of(truth, 'B', 1);
    // The reading now has ten F and eight B.
    read[i] = 'F';
    auto faces = faces_with(read, plain_colours(truth), 3);
    // Clearing the flag pins this F, although the measured colour is still blue.
    faces[i / 9].cubies[i % 9].valid = false;  // entered by hand as green
    const auto r = resolve_faces(faces);
    EXPECT_EQ(r.resolved[i], 'F');
    // The pinned F counts among the nine, so a different sticker that was read as F has to give
    // way.
    EXPECT_EQ(std::count(r.resolved.begin(), r.resolved.end(), 'F'), 9);
    for (const auto& c : r.changes)
        EXPECT_FALSE(c.face == kInputFaceOrder[i / 9] && c.index == i % 9);
}

TEST(CubeResolver, UnsetStickersCountAsWhiteAndStayUnset) {
    const std::string truth = cube_of(2, 6);
    auto faces = faces_with(truth, plain_colours(truth), 2);
    const int i = first_of(truth, 'U');
    // A is the letter of an unset sticker. A true U is replaced, so that counting the unset one as
    // white gives the real cube.
    faces[i / 4].cubies[i % 4] = cube::Cublet(0, 0, 0, 0, "A", 0, 0, false);
    const auto r = resolve_faces(faces);
    EXPECT_TRUE(r.passed);
    EXPECT_EQ(r.resolved, truth);
    // The assumed white appears only in `resolved`; the letter for the face itself stays A, so the
    // sticker still shows as unset.
    EXPECT_EQ(r.letters[i / 4][i % 4], "A");
}

TEST(CubeResolver, TooManyHandEnteredOfOneColourLeavesTheReading) {
    const std::string truth = cube_of(3, 8);
    std::string read = truth;
    auto faces = faces_with(read, plain_colours(truth), 3);
    // Two full faces entered as U pin 18 white stickers where the cube has room for 9, so no
    // balanced assignment exists.
    for (int k = 0; k < 9; ++k) faces[0].cubies[k] = cube::Cublet(0, 0, 0, 0, "U", 0, 0, false);
    for (int k = 0; k < 9; ++k) faces[1].cubies[k] = cube::Cublet(0, 0, 0, 0, "U", 0, 0, false);
    const auto r = resolve_faces(faces);
    // The faces are well formed, so this is no error: the resolver hands back the reading
    // unchanged and reports that it did not pass.
    EXPECT_TRUE(r.error.empty());
    EXPECT_FALSE(r.passed);
    EXPECT_EQ(r.resolved, r.reading);
    EXPECT_TRUE(r.changes.empty());
}

TEST(CubeResolver, BadFacesGiveAnError) {
    const std::string truth = cube_of(3, 2);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        std::function<void(std::array<cube::Cubface, 6>&)> spoil;
    } cases[] = {
        {"no stickers", [](auto& f) { f[2].cubies.clear(); }},
        {"a face of another order", [](auto& f) { f[5].cubies.resize(4); }},
        {"all faces of order 5",
         [](auto& f) {
             // All faces agree on 25 stickers, so the order itself must be refused and not a
             // mismatch between faces.
             for (auto& x : f) x.cubies.resize(25, x.cubies[0]);
         }},
        {"a cleared sticker", [](auto& f) { f[1].cubies[3].color = ""; }},
        {"an unknown letter", [](auto& f) { f[1].cubies[3].color = "Q"; }},
        {"two letters", [](auto& f) { f[1].cubies[3].color = "UR"; }},
        {"a colour that is not a number", [nan](auto& f) { f[4].cubies[0].g = nan; }},
        {"a colour above 255", [](auto& f) { f[4].cubies[0].r = 300; }},
        {"a negative colour", [](auto& f) { f[4].cubies[0].b = -1; }},
    };
    for (const auto& c : cases) {
        // Faces are rebuilt for each case, so one spoiled field cannot hide behind an earlier one.
        auto faces = faces_with(truth, plain_colours(truth), 3);
        c.spoil(faces);
        EXPECT_FALSE(resolve_faces(faces).error.empty()) << c.name;
    }
    // The map holds no faces here, and the overload that takes a map must report that too.
    std::map<cube::EFaceName, cube::Cubface> five;
    EXPECT_FALSE(resolve_faces(five).error.empty());
}

TEST(CubeResolver, ChangesApplyToTheRoadsFacesAndUndo) {
    const std::string truth = cube_of(3, 12);
    std::string read = truth;
    read[first_of(truth, 'D', 10)] = 'F';
    const auto ordered = faces_with(read, plain_colours(truth), 3);
    std::map<cube::EFaceName, cube::Cubface> faces;
    for (int f = 0; f < 6; ++f) faces[kInputFaceOrder[f]] = ordered[f];
    const auto r = resolve_faces(faces);
    ASSERT_EQ(r.resolved, truth);
    // The faces are joined in kInputFaceOrder, because a map iterates in the order of its keys,
    // which need not be that of the solve string.
    auto spelled = [&faces] {
        std::string s;
        for (auto name : kInputFaceOrder) s += faces[name].ToString();
        return s;
    };
    apply_changes(faces, r.changes);
    EXPECT_EQ(spelled(), truth);
    // With the last argument true the same list is played backwards in effect, putting the old
    // letter back for each change.
    apply_changes(faces, r.changes, true);
    EXPECT_EQ(spelled(), read);
}

// Synthetic colours under five lightings: the resolver never spoils a right reading and
// reads more whole cubes right than the per-sticker classification.
TEST(CubeResolver, SyntheticLightingNeverWorseAndMostlyBetter) {
    for (int n : {2, 3, 4}) {
        // One generator runs through all lightings of an order, so adding or removing a draw
        // changes the cubes that follow.
        std::mt19937 rng(100 + n);
        int plain_right = 0, resolved_right = 0;
        for (auto lighting : synth::kLightings)
            for (int k = 0; k < 12; ++k) {
                const std::string truth = synth::random_cube(n, rng);
                const auto faces =
                    synth::classified_faces(synth::lit_colours(truth, n, lighting, rng), n);
                const auto r = resolve_faces(faces);
                ASSERT_TRUE(r.error.empty()) << r.error;
                // Where the reading was already right, the resolver must leave it right; elsewhere
                // a single miss is tolerated.
                if (r.reading == truth) {
                    ++plain_right;
                    EXPECT_EQ(r.resolved, truth) << synth::lighting_name(lighting);
                }
                resolved_right += r.resolved == truth;
            }
        // The gain is demanded for each order separately, over all its lightings together, and
        // must be strict.
        EXPECT_GT(resolved_right, plain_right) << "order " << n;
    }
}

}  // namespace
