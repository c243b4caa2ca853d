/*
 * Checks how a face's stickers are read as a string, cleared and reordered. Faces are filled with
 * distinct letters, so a misplaced sticker shows in the string. The index maps are pinned as
 * literal lists first, and the reorientations are then compared with those maps.
 */
#include <gtest/gtest.h>

#include "cube/face_record.h"

namespace {

using cube::Cubface;
using cube::Cublet;

// Sticker i gets the letter 'a' + i, so a face of 16 reads "a" to "p".
Cubface face_of(int stickers) {
    Cubface f;
    for (int i = 0; i < stickers; ++i)
        f.cubies.emplace_back(0, 0, 0, 0, std::string(1, char('a' + i)), 0, 0, false);
    return f;
}

TEST(FaceRecord, StringSkipsClearedStickers) {
    Cubface f = face_of(9);
    EXPECT_EQ(f.ToString(), "abcdefghi");
    f.SetColor(4, "");
    EXPECT_EQ(f.ToString().size(), 8u);
    EXPECT_FALSE(f.SetColor(9, "U"));
    EXPECT_FALSE(f.SetColor(-1, "U"));
    f.ClearColor();
    EXPECT_EQ(f.ToString(), "");
}

// Entry k is the old index of the sticker that lands at k: with four stickers, RR turns "abcd"
// into "cadb". Five stickers form no square, and the map leaves them in place.
TEST(FaceRecord, IndexMapsForEachSize) {
    EXPECT_EQ(face_of(4).RR(), (std::vector<int>{2, 0, 3, 1}));
    EXPECT_EQ(face_of(4).RRu(), (std::vector<int>{1, 3, 0, 2}));
    EXPECT_EQ(face_of(9).RR(), (std::vector<int>{6, 3, 0, 7, 4, 1, 8, 5, 2}));
    EXPECT_EQ(face_of(9).RRu(), (std::vector<int>{2, 5, 8, 1, 4, 7, 0, 3, 6}));
    EXPECT_EQ(face_of(16).RR(),
              (std::vector<int>{12, 8, 4, 0, 13, 9, 5, 1, 14, 10, 6, 2, 15, 11, 7, 3}));
    EXPECT_EQ(face_of(16).RRu(),
              (std::vector<int>{3, 7, 11, 15, 2, 6, 10, 14, 1, 5, 9, 13, 0, 4, 8, 12}));
    EXPECT_EQ(face_of(4).DD(), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(face_of(5).RR(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(FaceRecord, ReorientationsFollowTheirMaps) {
    for (int n : {4, 9, 16}) {
        Cubface f = face_of(n);
        const std::string start = f.ToString();
        const auto rr = f.RR();
        f.R();
        for (int k = 0; k < n; ++k)
            EXPECT_EQ(f.cubies[static_cast<size_t>(k)].color,
                      std::string(1, start[static_cast<size_t>(rr[static_cast<size_t>(k)])]));
        // With the turn above these make four quarter turns, which must restore the start.
        f.R();
        f.R();
        f.R();
        EXPECT_EQ(f.ToString(), start);
        f.D();
        EXPECT_EQ(f.ToString(), std::string(start.rbegin(), start.rend()));
        f.D();
        EXPECT_EQ(f.ToString(), start);
    }
    Cubface empty;
    empty.R();
    empty.D();
    EXPECT_TRUE(empty.cubies.empty());
    EXPECT_FALSE(empty.SetColor(0, "U"));
}

}  // namespace
