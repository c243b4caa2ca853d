/*
 * Builds and checks the trailer that follows a file's content. Both directions share the integer
 * helpers, the padded kind field and checksum64, while the field offsets are written out
 * separately in seal_of and unseal, so a layout change has to touch both. Reading goes from cheap
 * checks to dear ones: size and magic, kind, version, stored size, and last the checksum over the
 * whole content.
 */
#include "base/sealed_file.h"

#include <cstring>

namespace base {
namespace {

constexpr char kMagic[8] = {'C', 'W', 'S', 'E', 'A', 'L', '1', '\0'};
constexpr std::size_t kKindBytes = 8;

void put(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

uint64_t get(std::string_view in, std::size_t at, int bytes) {
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= uint64_t(static_cast<uint8_t>(in[at + i])) << (8 * i);
    return value;
}

// A kind longer than eight bytes is cut, so kinds must differ within their first eight; "twophase"
// fills the field without a NUL.
std::string kindField(std::string_view kind) {
    std::string field(kind.substr(0, kKindBytes));
    field.resize(kKindBytes, '\0');
    return field;
}

}  // namespace

uint64_t checksum64(std::string_view bytes) {
    constexpr uint64_t kPrime = 0x100000001b3ULL;
    uint64_t lane[4] = {0xcbf29ce484222325ULL, 0x84222325cbf29ce4ULL, 0x9e3779b97f4a7c15ULL,
                        0xc2b2ae3d27d4eb4fULL};
    const char* p = bytes.data();
    std::size_t n = bytes.size();
    while (n >= 32) {
        for (int l = 0; l < 4; l++) {
            uint64_t w;
            // memcpy because p need not be aligned for a 64-bit read.
            std::memcpy(&w, p + 8 * l, 8);
            lane[l] = (lane[l] ^ w) * kPrime;
        }
        p += 32;
        n -= 32;
    }
    uint64_t h = 0xcbf29ce484222325ULL;
    for (; n > 0; --n, ++p) h = (h ^ static_cast<uint8_t>(*p)) * kPrime;
    // The multiplication carries changes only upwards, so the shift brings each lane's high bits
    // down first.
    for (uint64_t l : lane) h = (h ^ l ^ (l >> 29)) * kPrime;
    return (h ^ bytes.size()) * kPrime;
}

std::string seal_of(std::string_view content, std::string_view kind, uint32_t version) {
    std::string seal(kMagic, sizeof kMagic);
    seal += kindField(kind);
    put(seal, version, 4);
    put(seal, 0, 4);
    put(seal, content.size(), 8);
    put(seal, checksum64(content), 8);
    return seal;
}

void append_seal(std::string& content, std::string_view kind, uint32_t version) {
    // seal_of returns a finished string before content grows, so its view of the old bytes is
    // never left dangling.
    content += seal_of(content, kind, version);
}

std::optional<std::string_view> unseal(std::string_view file, std::string_view kind,
                                       uint32_t version, std::string& why) {
    // The size test comes first: the subtraction would wrap round on a shorter file.
    if (file.size() < kSealBytes ||
        std::memcmp(file.data() + file.size() - kSealBytes, kMagic, sizeof kMagic) != 0) {
        why = "no checksum trailer: an older or a damaged file";
        return std::nullopt;
    }
    const std::size_t at = file.size() - kSealBytes;
    if (file.substr(at + 8, kKindBytes) != kindField(kind)) {
        why = "the trailer names another kind of file";
        return std::nullopt;
    }
    if (get(file, at + 16, 4) != version) {
        why = "layout version " + std::to_string(get(file, at + 16, 4)) + ", expected " +
              std::to_string(version);
        return std::nullopt;
    }
    if (get(file, at + 20, 4) != 0 || get(file, at + 24, 8) != at) {
        why = "the trailer does not match the file size";
        return std::nullopt;
    }
    const std::string_view content = file.substr(0, at);
    if (checksum64(content) != get(file, at + 32, 8)) {
        why = "checksum mismatch";
        return std::nullopt;
    }
    // A view into the caller's bytes, valid only as long as they are.
    return content;
}

}  // namespace base
