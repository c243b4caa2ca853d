#pragma once
// One cube's coordinates, moved through the tables, and the 4-bit packing of the pruning tables.
#include <array>
#include <cstdint>

#include "engines/classic/tables.h"

namespace Classic {

class CubieCube;

// Corner parity after move m: row 0 from an even, row 1 from an odd permutation.
inline constexpr std::array<std::array<int16_t, N_MOVE>, 2> parityMove{{
    {1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1},
    {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0},
}};

class CoordCube {
  public:
    int16_t twist = 0;
    int16_t flip = 0;
    int16_t parity = 0;
    int16_t FRtoBR = 0;
    int16_t URFtoDLF = 0;
    int16_t URtoUL = 0;
    int16_t UBtoDF = 0;
    // -1 once a move has taken one of the six edges UR..DF out of the U and D layers, where no
    // table follows it.
    int32_t URtoDF = 0;

    // Reads the coordinates of `c`; loads the tables on first use.
    explicit CoordCube(const CubieCube& c);

    // Advances every coordinate through its move table. URtoDF follows its own table only for a
    // phase-2 move, and comes from the merge table whenever URtoUL and UBtoDF allow it.
    void move(int m);

    // The process-wide tables (loaded or built once, thread-safely).
    static const CoordCubeTables& tables();

    // Stores a 4-bit entry by masking; the entry must still hold 15.
    static void setPruning(PruneTable& table, int32_t index, int8_t value) {
        auto& byte = table[index >> 1];
        if ((index & 1) == 0)
            byte = static_cast<int8_t>(byte & (0xF0 | value));
        else
            byte = static_cast<int8_t>(byte & (0x0F | (value << 4)));
    }

    static int8_t getPruning(const PruneTable& table, int32_t index) {
        const auto byte = static_cast<uint8_t>(table[index >> 1]);
        return static_cast<int8_t>((index & 1) == 0 ? byte & 0x0F : byte >> 4);
    }
};

}  // namespace Classic
