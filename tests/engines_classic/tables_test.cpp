/*
 * Checks the Classic move and pruning tables in memory from several independent sides: known
 * entries, moves undone by their inverses, agreement with a CubieCube turned by the same moves,
 * the packing of pruning entries and a complete fresh build. The tests share the one read-only set
 * behind CoordCube::tables(). The last test runs a CoordCube beside a CubieCube, so it covers the
 * way the tables are chained during a move.
 */
#include <gtest/gtest.h>

#include "engines/classic/coord_cube.h"
#include "engines/classic/cubie_cube.h"
#include "engines/classic/table_builder.h"
#include "engines/classic/table_store.h"

namespace Classic {
namespace {

const CoordCubeTables& tables() {
    return CoordCube::tables();
}

// Moves come in threes per face: quarter turn, half turn, reverse quarter turn. The result adds 2,
// 0 or -2, so 6 gives 8, 7 gives 7 and 8 gives 6.
int inverse(int m) {
    return m + 2 - 2 * (m % 3);
}

TEST(ClassicTables, FixedEntries) {
    const CoordCubeTables& t = tables();
    EXPECT_EQ(t.twist.at(0, 0), 0);
    EXPECT_NE(t.twist.at(0, 3), 0);
    EXPECT_EQ(t.MergeURtoULandUBtoDF.at(0, 114), 0);
    EXPECT_EQ(t.MergeURtoULandUBtoDF.at(0, 0), -1);
    for (int m = 0; m < N_MOVE; ++m) {
        // A half turn such as 7 or 16 flips the same edges twice, which leaves the flip coordinate
        // at 0.
        const bool quarterTurnOfFOrB = m == 6 || m == 8 || m == 15 || m == 17;
        EXPECT_EQ(t.flip.at(0, m) != 0, quarterTurnOfFOrB) << m;
    }
}

TEST(ClassicTables, AMoveThenItsInverseRestoresEveryMoveTable) {
    const CoordCubeTables& t = tables();
    for (const Table16* table :
         {&t.twist, &t.flip, &t.FRtoBR, &t.URFtoDLF, &t.URtoDF, &t.URtoUL, &t.UBtoDF}) {
        const bool phase2Only = table == &t.URtoDF;  // other columns are not coordinates
        int failures = 0;
        // The limit is tested between rows, so one bad row can still report several moves before
        // the loop ends.
        for (int i = 0; i < table->rows && failures < 3; ++i) {
            for (int m = 0; m < N_MOVE; ++m) {
                // Skipping has to come before the lookup, because the entry is used as a row index
                // two lines further on.
                if (phase2Only && !isPhase2Move(m)) continue;
                const int after = table->at(i, m);
                if (table->at(after, inverse(m)) != i) {
                    ADD_FAILURE() << "row " << i << " move " << m;
                    ++failures;
                }
            }
        }
    }
}

TEST(ClassicTables, MoveTablesAgreeWithTurnedCubes) {
    const CoordCubeTables& t = tables();
    CubieCube c;
    for (int step = 0; step < 60; ++step) {
        // 7 and 18 have no common factor, so the steps 3, 10, 17, 6 and so on pass through all 18
        // moves before repeating. Sixty steps make three full rounds and six more moves.
        const int m = (step * 7 + 3) % N_MOVE;
        // The move changes c in place, so the old coordinates have to come from a copy.
        const CubieCube before = c;
        c.move(m);
        EXPECT_EQ(t.twist.at(before.getTwist(), m), c.getTwist());
        EXPECT_EQ(t.flip.at(before.getFlip(), m), c.getFlip());
        EXPECT_EQ(t.FRtoBR.at(before.getFRtoBR(), m), c.getFRtoBR());
        EXPECT_EQ(t.URFtoDLF.at(before.getURFtoDLF(), m), c.getURFtoDLF());
        EXPECT_EQ(t.URtoUL.at(before.getURtoUL(), m), c.getURtoUL());
        EXPECT_EQ(t.UBtoDF.at(before.getUBtoDF(), m), c.getUBtoDF());
        EXPECT_EQ(parityMove[before.cornerParity()][m], c.cornerParity());
    }
}

TEST(ClassicTables, PruningTablesAreComplete) {
    const CoordCubeTables& t = tables();
    for (const PruneTable* table : {&t.Slice_URFtoDLF_Parity_Prun, &t.Slice_URtoDF_Parity_Prun,
                                    &t.Slice_Twist_Prun, &t.Slice_Flip_Prun})
        EXPECT_EQ(CoordCube::getPruning(*table, 0), 0);
    EXPECT_EQ(t.Slice_Twist_Prun.size(), 541283u);
    EXPECT_EQ(t.Slice_Flip_Prun.size(), 506880u);
    EXPECT_EQ(t.Slice_URFtoDLF_Parity_Prun.size(), 483840u);
    // 15 is what an entry holds until the build reaches it, so anything below 15 means that the
    // state has a distance.
    for (int32_t i = 0; i < N_SLICE1 * N_TWIST; ++i)
        ASSERT_LT(CoordCube::getPruning(t.Slice_Twist_Prun, i), 15) << i;
    // The number of entries is odd, and this index is the spare high nibble of the last byte,
    // which keeps its initial 15.
    EXPECT_EQ(CoordCube::getPruning(t.Slice_Twist_Prun, N_SLICE1 * N_TWIST), 15);
    for (int32_t i = 0; i < N_SLICE1 * N_FLIP; ++i)
        ASSERT_LT(CoordCube::getPruning(t.Slice_Flip_Prun, i), 15) << i;
}

TEST(ClassicTables, PruningEntriesArePackedTwoPerByte) {
    // Four bytes of 0xFF make eight entries that all read 15.
    PruneTable table(4, static_cast<int8_t>(-1));
    CoordCube::setPruning(table, 5, 3);
    EXPECT_EQ(CoordCube::getPruning(table, 5), 3);
    EXPECT_EQ(CoordCube::getPruning(table, 4), 15);
    CoordCube::setPruning(table, 4, 12);
    EXPECT_EQ(CoordCube::getPruning(table, 4), 12);
    // Entries 4 and 5 share byte 2: the even one is the low nibble, 12 or 0xC, and the odd one the
    // high nibble, 3. Setting one must keep the other.
    EXPECT_EQ(static_cast<uint8_t>(table[2]), 0x3C);
}

TEST(ClassicTables, ShippedTablesEqualFreshlyBuiltOnes) {
    const CoordCubeTables built = CoordCubeBuildTables::buildAll();
    EXPECT_TRUE(built == tables());
}

TEST(ClassicCoordCube, MoveFollowsTheCube) {
    CubieCube c;
    CoordCube k(c);
    for (int m : {0, 10, 13, 4, 7, 16, 3, 9, 15}) {  // phase-2 moves, then any
        c.move(m);
        k.move(m);
        EXPECT_EQ(k.twist, c.getTwist());
        EXPECT_EQ(k.flip, c.getFlip());
        EXPECT_EQ(k.parity, c.cornerParity());
        EXPECT_EQ(k.FRtoBR, c.getFRtoBR());
        EXPECT_EQ(k.URFtoDLF, c.getURFtoDLF());
        EXPECT_EQ(k.URtoUL, c.getURtoUL());
        EXPECT_EQ(k.UBtoDF, c.getUBtoDF());
        // URtoDF comes from merging URtoUL and UBtoDF, which is possible only while both lie below
        // N_MERGE. Outside that range the coordinate is expected to be -1, not a stale value.
        const bool tracked = c.getURtoUL() < N_MERGE && c.getUBtoDF() < N_MERGE;
        EXPECT_EQ(k.URtoDF, tracked ? c.getURtoDF() : -1) << m;
    }
}

}  // namespace
}  // namespace Classic
