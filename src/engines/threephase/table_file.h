#pragma once
// The file of the 4x4x4 tables: the centre move table (15582 x 36) and the pairing pruning
// table (1937880 words), every value a 32-bit little-endian integer, followed by the checksum
// trailer of base/sealed_file.h (kind "3phase"), which the readers strip before indexing.
#include <cstdint>
#include <string>
#include <string_view>

namespace ThreePhase {

constexpr std::size_t CTSMV_VALUES = 15582 * 36;
constexpr std::size_t EPRUN_WORDS = 1937880;
constexpr std::size_t TABLE_FILE_BYTES = (CTSMV_VALUES + EPRUN_WORDS) * 4;

// Reads 32-bit little-endian values; throws TableError past the end.
class LittleEndianReader {
  public:
    explicit LittleEndianReader(std::string_view bytes) : bytes_(bytes) {}
    int32_t readInt();
    std::size_t remaining() const { return bytes_.size() - pos_; }

  private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

class LittleEndianWriter {
  public:
    void writeInt(int32_t v);
    std::string& bytes() { return bytes_; }

  private:
    std::string bytes_;
};

}  // namespace ThreePhase
