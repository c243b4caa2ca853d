#pragma once
// A checksum trailer for files whose content readers index from byte 0. The content stays as
// it is; a 40-byte little-endian trailer after it says what it is and lets a reader check it:
//
//   offset  size  field
//        0     8  magic "CWSEAL1\0"
//        8     8  kind, NUL-padded (e.g. "twophase")
//       16     4  version of the content's layout
//       20     4  reserved, 0
//       24     8  content size in bytes
//       32     8  checksum64 of the content
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {

inline constexpr std::size_t kSealBytes = 40;

// A 64-bit checksum over 8-byte words in four lanes; any change of a single byte or word is
// always detected.
uint64_t checksum64(std::string_view bytes);

// The trailer of `content`, for content that is not held in a string.
std::string seal_of(std::string_view content, std::string_view kind, uint32_t version);
// Appends the trailer of `content` (its current bytes) to it.
void append_seal(std::string& content, std::string_view kind, uint32_t version);

// The content of a sealed file of this kind and version; nullopt with the reason in `why` when
// the trailer is missing, names another kind or version, or the size or checksum disagree.
std::optional<std::string_view> unseal(std::string_view file, std::string_view kind,
                                       uint32_t version, std::string& why);

}  // namespace base
