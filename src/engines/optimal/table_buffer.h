#pragma once
// The bytes of large tables: aligned to 2 MB and, where the system offers it, backed by huge
// pages, so that the search's random lookups seldom miss the address cache. Move-only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Optimal {

class TableBuffer {
  public:
    TableBuffer() = default;
    // `size` bytes, uninitialised; throws std::bad_alloc.
    explicit TableBuffer(size_t size);
    ~TableBuffer();
    TableBuffer(TableBuffer&& other) noexcept { *this = std::move(other); }
    TableBuffer& operator=(TableBuffer&& other) noexcept;

    uint8_t* data() { return data_; }
    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }
    std::string_view view() const { return {reinterpret_cast<const char*>(data_), size_}; }

    // The whole file when it is a regular file of at most max_bytes; `why` says what failed.
    static TableBuffer read(const std::filesystem::path& path, size_t max_bytes, std::string& why);

  private:
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace Optimal
