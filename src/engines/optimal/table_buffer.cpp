/*
 * Owns the raw memory of a large table and loads it from a file. Exactly one buffer frees each
 * block: a move takes the pointer and leaves the source empty.
 */
#include "engines/optimal/table_buffer.h"

#include <cstdlib>
#include <fstream>
#include <new>
#include <utility>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

namespace Optimal {
namespace {

constexpr size_t kAlign = size_t{2} << 20;

}  // namespace

TableBuffer::TableBuffer(size_t size) : size_(size) {
    // aligned_alloc wants a multiple of the alignment, so 3 MB becomes 4 MB; size 0 rounds to 0
    // and gets one whole unit instead.
    const size_t rounded = (size + kAlign - 1) / kAlign * kAlign;
    data_ = static_cast<uint8_t*>(std::aligned_alloc(kAlign, rounded == 0 ? kAlign : rounded));
    if (!data_) throw std::bad_alloc();
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(MADV_HUGEPAGE)
    madvise(data_, rounded, MADV_HUGEPAGE);  // advice only: without it the tables still work
#endif
}

TableBuffer::~TableBuffer() {
    std::free(data_);
}

// The move constructor comes through here too, with data_ still null, which free accepts.
TableBuffer& TableBuffer::operator=(TableBuffer&& other) noexcept {
    if (this != &other) {
        std::free(data_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

TableBuffer TableBuffer::read(const std::filesystem::path& path, size_t max_bytes,
                              std::string& why) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        why = "no file " + path.string();
        return {};
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > max_bytes) {
        why = ec ? ec.message() : path.string() + " is larger than any table file";
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    TableBuffer out(static_cast<size_t>(size));
    // A file that shrank after its size was taken fails the read; one that grew still has a byte
    // to peek at.
    if (!in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size)) ||
        in.peek() != std::char_traits<char>::eof()) {
        why = "could not read " + path.string();
        return {};
    }
    return out;
}

}  // namespace Optimal
