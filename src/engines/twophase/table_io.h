#pragma once
// Little-endian table streams: 16-bit values as UTF-8 characters (1 to 3 bytes), bytes, and
// 32-bit integers. The reader never reads past its buffer and reports damage as TableFileError.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace TwoPhase {

struct TableFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TableWriter {
  public:
    // Values from 0xD800 to 0xDFFF have no UTF-8 form; writing one is a bug (logic_error).
    void writeChar(uint16_t v);
    void writeByte(uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
    void writeInt(int32_t v);
    const std::string& bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

class TableReader {
  public:
    explicit TableReader(std::string_view bytes) : bytes_(bytes) {}
    uint16_t readChar();
    uint8_t readByte();
    int32_t readInt();
    bool atEnd() const { return pos_ == bytes_.size(); }
    size_t position() const { return pos_; }

  private:
    uint8_t next();
    std::string_view bytes_;
    size_t pos_ = 0;
};

}  // namespace TwoPhase
