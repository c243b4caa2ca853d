/*
 * Encodes table values into a byte string and decodes them again. The stream carries no types or
 * counts, so a reader must ask for the same kinds of value in the same order as they were written.
 * Each read goes through next(), so its end check also covers values cut off in the middle.
 */
#include "engines/twophase/table_io.h"

namespace TwoPhase {

void TableWriter::writeChar(uint16_t v) {
    if (v >= 0xD800 && v <= 0xDFFF) throw std::logic_error("TwoPhase: surrogate value in a table");
    if (v < 0x80) {
        bytes_.push_back(static_cast<char>(v));
    } else if (v < 0x800) {
        bytes_.push_back(static_cast<char>(0xC0 | v >> 6));
        bytes_.push_back(static_cast<char>(0x80 | (v & 0x3F)));
    } else {
        bytes_.push_back(static_cast<char>(0xE0 | v >> 12));
        bytes_.push_back(static_cast<char>(0x80 | (v >> 6 & 0x3F)));
        bytes_.push_back(static_cast<char>(0x80 | (v & 0x3F)));
    }
}

void TableWriter::writeInt(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; i++) bytes_.push_back(static_cast<char>(u >> (8 * i) & 0xFF));
}

uint8_t TableReader::next() {
    if (pos_ >= bytes_.size())
        throw TableFileError("the table file ends early, at byte " + std::to_string(pos_));
    return static_cast<uint8_t>(bytes_[pos_++]);
}

uint16_t TableReader::readChar() {
    const size_t at = pos_;
    const uint8_t b0 = next();
    auto bad = [at] { return TableFileError("malformed character at byte " + std::to_string(at)); };
    auto tail = [&]() -> unsigned {
        const uint8_t b = next();
        if ((b & 0xC0) != 0x80) throw bad();
        return b & 0x3Fu;
    };
    if (b0 < 0x80) return b0;
    if ((b0 & 0xE0) == 0xC0) {
        const unsigned v = (b0 & 0x1Fu) << 6 | tail();
        // A value below 0x80 fits one byte; refusing the longer form leaves one encoding per
        // value.
        if (v < 0x80) throw bad();
        return static_cast<uint16_t>(v);
    }
    if ((b0 & 0xF0) == 0xE0) {
        unsigned v = (b0 & 0x0Fu) << 12;
        // Two statements, because the operands of | have no fixed evaluation order and each tail()
        // consumes a byte.
        v |= tail() << 6;
        v |= tail();
        if (v < 0x800 || (v >= 0xD800 && v <= 0xDFFF)) throw bad();
        return static_cast<uint16_t>(v);
    }
    // Reached by a stray continuation byte (0x80 to 0xBF) or a lead byte from 0xF0 up.
    throw bad();
}

uint8_t TableReader::readByte() {
    return next();
}

int32_t TableReader::readInt() {
    uint32_t u = 0;
    for (int i = 0; i < 4; i++) u |= static_cast<uint32_t>(next()) << (8 * i);
    return static_cast<int32_t>(u);
}

}  // namespace TwoPhase
