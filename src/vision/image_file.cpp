/*
 * Tells a picture's format and size from its first bytes and decodes it only when that size passes
 * the pixel cap. Each header parser returns false for a format it does not know, and the probe
 * tries them in turn, with JPEG handled apart on the open stream. Reading runs from cheap to
 * costly: file status, header probe, zero size, pixel cap, then decode, shrink and conversion to
 * RGBA. The first check that fails sets both reason and message and returns with no pixels.
 */
#include "vision/image_file.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <vector>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace vision {
namespace {

constexpr size_t kProbeBytes = 64 * 1024;  // every header but a JPEG's (walked in the file)

// Does no bounds check: the caller must have made sure that at + bytes lies within the buffer. The
// bytes 00 00 02 80 give 640.
std::uint32_t big_endian(const std::vector<unsigned char>& b, size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

std::uint32_t little_endian(const std::vector<unsigned char>& b, size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

// The 24-byte minimum covers the signature and both size fields, at offsets 16 and 20. Sizes are
// clamped to 2^30 before the cast, so a huge value stays positive and meets the pixel cap instead
// of turning negative.
bool png_size(const std::vector<unsigned char>& b, int& w, int& h) {
    static const unsigned char sig[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (b.size() < 24 || !std::equal(sig, sig + 8, b.begin())) return false;
    w = static_cast<int>(std::min<std::uint32_t>(big_endian(b, 16, 4), 1u << 30));
    h = static_cast<int>(std::min<std::uint32_t>(big_endian(b, 20, 4), 1u << 30));
    return true;
}

// A JPEG's frame header may follow metadata of any size: its segments are walked in the file.
bool jpeg_file_size(std::istream& in, int& w, int& h) {
    // A file shorter than the probe buffer has left the stream in a failed state, in which the
    // seek would not work.
    in.clear();
    in.seekg(0);
    // Returns int, not char, so that EOF stays distinct from the byte 0xff.
    auto byte = [&in]() { return in.get(); };
    if (byte() != 0xff || byte() != 0xd8) return false;
    for (;;) {
        int c = byte();
        if (c != 0xff) return false;
        while (c == 0xff) c = byte();  // fill bytes
        if (c == EOF) return false;
        const int marker = c;
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // no length
        const int hi = byte(), lo = byte();
        // Testing the second byte is enough: once the first read hits the end, the next one
        // returns EOF as well.
        if (lo == EOF) return false;
        const int length = (hi << 8) | lo;
        // The length counts its own two bytes. A smaller value would make the seek below step
        // backwards, and the walk might never end.
        if (length < 2) return false;
        // The range c0 to cf holds the frame headers, except c4, c8 and cc, which carry no picture
        // size.
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            // One byte of sample precision, then height before width: 08 04 38 07 80 is 1920 wide
            // and 1080 high.
            unsigned char f[5];
            if (!in.read(reinterpret_cast<char*>(f), 5)) return false;
            h = (f[1] << 8) | f[2];
            w = (f[3] << 8) | f[4];
            return true;
        }
        if (marker == 0xda || marker == 0xd9) return false;  // image data or end before a frame
        in.seekg(length - 2, std::ios::cur);
        if (!in) return false;
    }
}

bool bmp_size(const std::vector<unsigned char>& b, int& w, int& h) {
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') return false;
    const auto sw = static_cast<std::int32_t>(little_endian(b, 18, 4));
    const auto sh = static_cast<std::int32_t>(little_endian(b, 22, 4));
    // A negative width becomes 2^30, to be refused as oversized. A negative height is legal in a
    // BMP and means rows stored top down, so its absolute value counts; INT32_MIN is taken apart
    // because its absolute value overflows.
    w = sw < 0 ? 1 << 30 : sw;
    h = sh == INT32_MIN ? 1 << 30 : std::abs(sh);
    return true;
}

bool pnm_size(const std::vector<unsigned char>& b, int& w, int& h) {
    if (b.size() < 3 || b[0] != 'P' || b[1] < '1' || b[1] > '6') return false;
    size_t at = 2;
    long long values[2] = {-1, -1};
    for (long long& v : values) {
        // Whitespace and comments running to the end of the line may stand before either number.
        while (at < b.size() && (std::isspace(b[at]) || b[at] == '#')) {
            if (b[at] == '#')
                while (at < b.size() && b[at] != '\n') ++at;
            else
                ++at;
        }
        v = 0;
        bool digits = false;
        // Stops adding digits once the value reaches 2^31, so a long run of digits cannot
        // overflow; the result is clamped to 2^30 below.
        while (at < b.size() && std::isdigit(b[at]) && v < (1LL << 31)) {
            v = v * 10 + (b[at++] - '0');
            digits = true;
        }
        if (!digits) return false;
    }
    w = static_cast<int>(std::min(values[0], 1LL << 30));
    h = static_cast<int>(std::min(values[1], 1LL << 30));
    return true;
}

bool webp_size(const std::vector<unsigned char>& b, int& w, int& h) {
    if (b.size() < 30 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WEBP")
        return false;
    const std::string chunk(b.begin() + 12, b.begin() + 16);
    // The extended header stores each side less one in 24 bits: 7f 07 00 is 1919, so 1920 pixels.
    if (chunk == "VP8X") {
        w = static_cast<int>(little_endian(b, 24, 3)) + 1;
        h = static_cast<int>(little_endian(b, 27, 3)) + 1;
    } else if (chunk == "VP8L") {
        // Both sides are packed as 14-bit fields, each less one: 7848575 holds 639 and 479, so 640
        // x 480.
        const std::uint32_t bits = little_endian(b, 21, 4);
        w = static_cast<int>(bits & 0x3fff) + 1;
        h = static_cast<int>((bits >> 14) & 0x3fff) + 1;
    } else if (chunk == "VP8 ") {
        // The low 14 bits are the size itself, with nothing to add; the upper two are a scaling
        // hint and are masked off.
        w = static_cast<int>(little_endian(b, 26, 2) & 0x3fff);
        h = static_cast<int>(little_endian(b, 28, 2) & 0x3fff);
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Width and height are written only when a size is found; on false they keep the caller's values.
bool probe_image_size(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<unsigned char> head(kProbeBytes);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // Cut to what was really read, so that the parsers' length checks hold for short files.
    head.resize(static_cast<size_t>(in.gcount()));
    if (head.size() >= 2 && head[0] == 0xff && head[1] == 0xd8)
        return jpeg_file_size(in, width, height);
    return png_size(head, width, height) || bmp_size(head, width, height) ||
           pnm_size(head, width, height) || webp_size(head, width, height);
}

ImageFile read_image_file(const std::string& path, std::uint64_t max_pixels) {
    // A limit of 0 turns off both the reduced decode and the resize.
    return read_image_file_at_most(path, 0, max_pixels);
}

ImageFile read_image_file_at_most(const std::string& path, int max_long_side,
                                  std::uint64_t max_pixels) {
    ImageFile out;
    std::error_code ec;
    // The error_code overload reports a failed lookup through ec instead of throwing.
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        out.reason = ImageError::Missing;
        out.error = "no such file: " + path;
        return out;
    }
    if (std::filesystem::is_directory(status)) {
        out.reason = ImageError::NotAFile;
        out.error = path + " is a folder, not a picture";
        return out;
    }
    if (!std::filesystem::is_regular_file(status)) {
        out.reason = ImageError::NotAFile;
        out.error = path + " is not a regular file";
        return out;
    }
    int w = 0, h = 0;
    if (!probe_image_size(path, w, h)) {
        out.reason = ImageError::NotAPicture;
        out.error = path + " is not a PNG, JPEG, BMP, PNM or WebP picture";
        return out;
    }
    if (w <= 0 || h <= 0) {
        out.reason = ImageError::Damaged;
        out.error = path + " is a damaged picture (no size in its header)";
        return out;
    }
    // Widened before multiplying: two sides of 2^30 give 2^60, which fits 64 bits but not an int.
    const std::uint64_t pixels = static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h);
    if (pixels > max_pixels) {
        out.reason = ImageError::TooLarge;
        out.error = path + " is too large to scan (" + std::to_string(w) + " x " +
                    std::to_string(h) + " pixels; at most " + std::to_string(max_pixels / 1000000) +
                    " million)";
        return out;
    }
    try {
        // The colour decodes (reduced or not) turn the picture by its EXIF orientation.
        const int longest = std::max(w, h);
        int flags = cv::IMREAD_COLOR;
        // Tries the strongest reduction first and takes the one that still leaves the long side at
        // or above the limit, so the resize below never has to enlarge. For 4000 pixels and a
        // limit of 1920, 500 and 1000 are too small and 2000 fits, so the picture is decoded at
        // half size.
        if (max_long_side > 0)
            for (const auto& [factor, reduced] : {std::pair{8, cv::IMREAD_REDUCED_COLOR_8},
                                                  std::pair{4, cv::IMREAD_REDUCED_COLOR_4},
                                                  std::pair{2, cv::IMREAD_REDUCED_COLOR_2}})
                if (longest / factor >= max_long_side) {
                    flags = reduced;
                    break;
                }
        cv::Mat bgr = cv::imread(path, flags);
        if (bgr.empty()) {
            out.reason = ImageError::Damaged;
            out.error = path + " is a damaged or truncated picture";
            return out;
        }
        if (const int side = std::max(bgr.cols, bgr.rows);
            max_long_side > 0 && side > max_long_side) {
            // Keeps the proportions, rounding down: 2000 x 1500 becomes 1920 x 1440. At least one
            // pixel is kept, since a very thin picture would otherwise round to zero and the
            // resize would fail.
            const auto scaled = [&](int n) {
                return std::max(1,
                                static_cast<int>(static_cast<long long>(n) * max_long_side / side));
            };
            cv::resize(bgr, bgr, cv::Size(scaled(bgr.cols), scaled(bgr.rows)), 0, 0,
                       cv::INTER_AREA);
        }
        cv::cvtColor(bgr, out.rgba, cv::COLOR_BGR2RGBA);
    } catch (const cv::Exception&) {
        out.reason = ImageError::Damaged;
        out.error = path + " is a damaged or truncated picture";
        // The failure may come after pixels were stored, and an error must leave the picture
        // empty.
        out.rgba.release();
    }
    return out;
}

}  // namespace vision
