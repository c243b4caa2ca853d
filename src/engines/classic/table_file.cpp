/*
 * Turns a table into a byte string of header and payload, and back again. Encoding lays out the
 * payload first, because the header carries its size and checksum. Decoding goes through one gate
 * that compares name, shape, size and checksum with the catalogue entry, stops at the first
 * mismatch and leaves the reason in `why`; cells are built only after that. Numbers are moved byte
 * by byte with shifts, so the format does not depend on the byte order of the host.
 */
#include "engines/classic/table_file.h"

#include <algorithm>
#include <cstring>

namespace Classic {
namespace {

constexpr char MAGIC[8] = {'C', 'W', 'C', 'L', 'T', 'B', 'L', '1'};
constexpr std::size_t NAME_SIZE = 40;

struct Header {
    std::string name;
    uint16_t elementSize = 0;
    uint32_t rows = 0;
    uint32_t cols = 0;
    uint64_t payloadSize = 0;
    uint64_t checksum = 0;
};

// Overwrites bytes in place and never grows `out`, which must already reach at + bytes. With bytes
// = 2, 2187 (0x088B) is stored as 8B 08.
void putLE(std::string& out, std::size_t at, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint64_t getLE(std::string_view in, std::size_t at, int bytes) {
    uint64_t value = 0;
    // The step through uint8_t matters where char is signed: a byte of 0xFF would otherwise widen
    // to all ones and spoil the higher bytes.
    for (int i = 0; i < bytes; ++i) value |= uint64_t(static_cast<uint8_t>(in[at + i])) << (8 * i);
    return value;
}

std::string encode(const TableInfo& info, uint16_t elementSize, uint32_t rows, uint32_t cols,
                   std::string payload) {
    std::string out(TABLE_HEADER_SIZE, '\0');
    std::memcpy(out.data(), MAGIC, sizeof MAGIC);
    std::memcpy(out.data() + 8, info.name, std::min(std::strlen(info.name), NAME_SIZE));
    putLE(out, 48, elementSize, 2);
    putLE(out, 52, rows, 4);
    putLE(out, 56, cols, 4);
    putLE(out, 64, payload.size(), 8);
    putLE(out, 72, fnv1a64(payload), 8);
    return out + payload;
}

std::optional<Header> readHeader(std::string_view file, std::string& why) {
    // The fixed offsets read below, and the size subtraction in checkedPayload(), rely on this
    // length.
    if (file.size() < TABLE_HEADER_SIZE) {
        why = "file too short for a table header (" + std::to_string(file.size()) + " bytes)";
        return std::nullopt;
    }
    if (std::memcmp(file.data(), MAGIC, sizeof MAGIC) != 0) {
        why = "not a table file (bad magic)";
        return std::nullopt;
    }
    Header h;
    const std::string_view rawName = file.substr(8, NAME_SIZE);
    // A name that fills all 40 bytes has no NUL; find() then returns npos and the whole field is
    // kept.
    h.name = std::string(rawName.substr(0, rawName.find('\0')));
    h.elementSize = static_cast<uint16_t>(getLE(file, 48, 2));
    h.rows = static_cast<uint32_t>(getLE(file, 52, 4));
    h.cols = static_cast<uint32_t>(getLE(file, 56, 4));
    h.payloadSize = getLE(file, 64, 8);
    h.checksum = getLE(file, 72, 8);
    return h;
}

// The payload, when the header and the payload match what `info` expects.
std::optional<std::string_view> checkedPayload(const TableInfo& info, std::string_view file,
                                               uint16_t elementSize, uint32_t rows, uint32_t cols,
                                               std::string& why) {
    const auto h = readHeader(file, why);
    if (!h) return std::nullopt;
    if (h->name != info.name) {
        why = "holds table \"" + h->name + "\"";
        return std::nullopt;
    }
    if (h->elementSize != elementSize || h->rows != rows || h->cols != cols) {
        why = "wrong shape (element size " + std::to_string(h->elementSize) + ", " +
              std::to_string(h->rows) + " x " + std::to_string(h->cols) + ")";
        return std::nullopt;
    }
    // The size stated in the header and the real one must both match, so a truncated file and one
    // with trailing bytes are both refused.
    if (h->payloadSize != info.bytes || file.size() - TABLE_HEADER_SIZE != info.bytes) {
        why = "wrong size (" + std::to_string(file.size() - TABLE_HEADER_SIZE) +
              " payload bytes, expected " + std::to_string(info.bytes) + ")";
        return std::nullopt;
    }
    const std::string_view payload = file.substr(TABLE_HEADER_SIZE);
    if (fnv1a64(payload) != h->checksum) {
        why = "bad checksum";
        return std::nullopt;
    }
    return payload;
}

}  // namespace

// Xor first, then multiply, wrapping modulo 2^64; the order is part of the format, since stored
// checksums depend on it. Empty input returns the starting constant.
uint64_t fnv1a64(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (char c : bytes) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::string encodeTable(const TableInfo& info, const Table16& table) {
    std::string payload(table.cells.size() * 2, '\0');
    // Negative cells survive the round trip: -1 becomes 0xFFFF here, and the int16_t cast in
    // decodeTable16() restores it.
    for (std::size_t i = 0; i < table.cells.size(); ++i)
        putLE(payload, 2 * i, static_cast<uint16_t>(table.cells[i]), 2);
    return encode(info, 2, static_cast<uint32_t>(table.rows), static_cast<uint32_t>(table.cols),
                  std::move(payload));
}

std::string encodeTable(const TableInfo& info, const PruneTable& table) {
    std::string payload(reinterpret_cast<const char*>(table.data()), table.size());
    // The row field holds the number of entries, not bytes: Twist_Flip_Prun stores 4478976 there
    // with a payload of 2239488 bytes.
    return encode(info, 1, static_cast<uint32_t>(info.entries), 1, std::move(payload));
}

std::optional<Table16> decodeTable16(const TableInfo& info, std::string_view file,
                                     std::string& why) {
    const auto payload = checkedPayload(info, file, 2, static_cast<uint32_t>(info.rows),
                                        static_cast<uint32_t>(info.cols), why);
    if (!payload) return std::nullopt;
    Table16 table(info.rows, info.cols);
    // The payload is known to be info.bytes long, which the catalogue sets to rows * cols * 2, so
    // the last read ends exactly at its end.
    for (std::size_t i = 0; i < table.cells.size(); ++i)
        table.cells[i] = static_cast<int16_t>(getLE(*payload, 2 * i, 2));
    return table;
}

std::optional<PruneTable> decodePruneTable(const TableInfo& info, std::string_view file,
                                           std::string& why) {
    const auto payload = checkedPayload(info, file, 1, static_cast<uint32_t>(info.entries), 1, why);
    if (!payload) return std::nullopt;
    return PruneTable(payload->begin(), payload->end());
}

}  // namespace Classic
