/*
 * Reads a cubie-level cube into eight integers and then follows moves by table lookup alone, each
 * coordinate starting from its own old value, with URtoDF also rebuilt from two others.
 */
#include "engines/classic/coord_cube.h"

#include "engines/classic/cubie_cube.h"
#include "engines/classic/table_store.h"

namespace Classic {

CoordCube::CoordCube(const CubieCube& c)
    : twist(c.getTwist()),
      flip(c.getFlip()),
      parity(c.cornerParity()),
      FRtoBR(c.getFRtoBR()),
      URFtoDLF(c.getURFtoDLF()),
      URtoUL(c.getURtoUL()),
      UBtoDF(c.getUBtoDF()),
      URtoDF(c.getURtoDF()) {
    tables();
}

const CoordCubeTables& CoordCube::tables() {
    return sharedTables();
}

void CoordCube::move(int m) {
    const CoordCubeTables& t = tables();
    twist = t.twist.at(twist, m);
    flip = t.flip.at(flip, m);
    parity = parityMove[parity][m];
    FRtoBR = t.FRtoBR.at(FRtoBR, m);
    URFtoDLF = t.URFtoDLF.at(URFtoDLF, m);
    URtoUL = t.URtoUL.at(URtoUL, m);
    UBtoDF = t.UBtoDF.at(UBtoDF, m);
    if (isPhase2Move(m) && URtoDF >= 0 && URtoDF < N_URtoDF)
        URtoDF = t.URtoDF.at(URtoDF, m);
    else
        URtoDF = -1;
    // Must come after URtoUL and UBtoDF are updated, because it combines their new values; it can
    // replace a -1 set just above.
    if (URtoUL < N_MERGE && UBtoDF < N_MERGE) URtoDF = t.MergeURtoULandUBtoDF.at(URtoUL, UBtoDF);
}

}  // namespace Classic
