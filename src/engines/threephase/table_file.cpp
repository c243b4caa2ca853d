/*
 * Converts table values to and from four bytes, low byte first, with shifts, so the layout does
 * not depend on the machine's byte order.
 */
#include "engines/threephase/table_file.h"

#include "engines/threephase/errors.h"

namespace ThreePhase {

int32_t LittleEndianReader::readInt() {
    if (remaining() < 4) throw TableError("the table file ends early");
    uint32_t v = 0;
    // The uint8_t cast keeps bytes from 0x80 up from being sign-extended.
    for (int i = 0; i < 4; i++)
        v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[pos_ + i])) << (8 * i);
    pos_ += 4;
    return static_cast<int32_t>(v);
}

void LittleEndianWriter::writeInt(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; i++) bytes_.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
}

}  // namespace ThreePhase
