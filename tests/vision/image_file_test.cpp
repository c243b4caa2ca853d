// Picture files: the size is read from the header and a picture above the cap is refused
// before it is decoded; missing files, folders, damaged and truncated files get a reason.
#include "vision/image_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <opencv2/imgcodecs.hpp>

namespace vision {
namespace {

namespace fs = std::filesystem;

// A scratch directory named after the process id, so test programs running at once keep apart. The
// destructor deletes it with everything inside, so a path returned by write is good only while its
// Folder lives. Tests in one process reuse the same path one after another.
struct Folder {
    fs::path dir =
        fs::temp_directory_path() / ("cubewise-image-file-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(dir); }
    ~Folder() { fs::remove_all(dir); }
    std::string write(const std::string& name, const std::vector<unsigned char>& bytes) const {
        const auto p = dir / name;
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the path is handed back. Opening it truncates, which lets a loop write the same
        // name again.
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }
};

// The start of a PNG that claims the given size (a header and nothing else).
std::vector<unsigned char> png_header(std::uint32_t w, std::uint32_t h) {
    // The eight signature bytes, then a chunk length of 13 (two 4-byte sizes and five single
    // bytes) and the chunk type.
    std::vector<unsigned char> b = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a,
                                    0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // PNG numbers are big-endian, so the high byte goes first: 20000 is written as 00 00 4e 20.
    for (std::uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<unsigned char>(v >> s));
    // Bit depth 8, colour type 2 (RGB), three zero settings, and four zeros in the checksum field.
    for (int i = 0; i < 9; ++i) b.push_back(i == 0 ? 8 : i == 1 ? 2 : 0);
    return b;
}

std::vector<unsigned char> encoded(const std::string& ext, cv::Size size) {
    std::vector<unsigned char> bytes;
    // Green is the middle channel in both BGR and RGBA, so a reader can check index 1 without
    // minding the channel order.
    cv::imencode(ext, cv::Mat(size, CV_8UC3, cv::Scalar(10, 200, 30)), bytes);
    return bytes;
}

TEST(ImageFile, ReadsPicturesAndTheirHeaderSize) {
    Folder f;
    for (const char* ext : {".png", ".jpg", ".bmp", ".ppm"}) {
        const auto path = f.write(std::string("a") + ext, encoded(ext, {64, 48}));
        int w = 0, h = 0;
        ASSERT_TRUE(probe_image_size(path, w, h)) << ext;
        EXPECT_EQ(w, 64) << ext;
        EXPECT_EQ(h, 48) << ext;
        const ImageFile img = read_image_file(path);
        ASSERT_TRUE(img.error.empty()) << img.error;
        EXPECT_EQ(img.rgba.type(), CV_8UC4);
        EXPECT_NEAR(img.rgba.at<cv::Vec4b>(0, 0)[1], 200, 4) << ext;  // JPEG is lossy
    }
}

// The JPEG with `bytes` of metadata (APP segments) between its start and its frame header.
std::vector<unsigned char> jpeg_with_metadata(const std::vector<unsigned char>& jpeg,
                                              size_t bytes) {
    // The two-byte start marker has to stay first; the metadata goes straight after it.
    std::vector<unsigned char> out(jpeg.begin(), jpeg.begin() + 2);
    for (size_t left = bytes; left > 0;) {
        // A segment's 16-bit length counts its own two bytes, so one segment holds at most 65533
        // bytes of data. Parts of 60000 stay below that: 300000 bytes become five segments, each
        // with length 60002, written as ea 62.
        const size_t part = std::min<size_t>(left, 60000);
        const size_t length = part + 2;
        out.insert(out.end(), {0xff, 0xe1, static_cast<unsigned char>(length >> 8),
                               static_cast<unsigned char>(length & 0xff)});
        out.insert(out.end(), part, 'x');
        left -= part;
    }
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

TEST(ImageFile, AJpegsFrameHeaderIsFoundBehindLargeMetadata) {
    Folder f;
    const auto jpg = encoded(".jpg", {64, 48});
    // One, five and 34 segments, so the frame header moves ever further from the start of the
    // file.
    for (size_t metadata : {size_t{1000}, size_t{300'000}, size_t{2'000'000}}) {
        const auto path = f.write("meta.jpg", jpeg_with_metadata(jpg, metadata));
        int w = 0, h = 0;
        ASSERT_TRUE(probe_image_size(path, w, h)) << metadata;
        EXPECT_EQ(w, 64);
        EXPECT_EQ(h, 48);
        const ImageFile img = read_image_file(path);
        EXPECT_TRUE(img.ok()) << metadata << ": " << img.error;
        EXPECT_EQ(img.rgba.cols, 64) << metadata;
    }
    // Metadata that runs past the end of the file, or image data before any frame header.
    auto cut = jpeg_with_metadata(jpg, 300'000);
    // Each full segment takes 60004 bytes, so the cut falls inside the fourth, which claims to run
    // on to byte 240018.
    cut.resize(200'000);
    // A start marker followed at once by a scan marker: no frame header ever states a size.
    std::vector<unsigned char> scan_first = {0xff, 0xd8, 0xff, 0xda, 0x00, 0x08};
    scan_first.insert(scan_first.end(), 100, 0);
    for (const auto& bytes : {cut, scan_first}) {
        const ImageFile img = read_image_file(f.write("bad.jpg", bytes));
        EXPECT_TRUE(img.rgba.empty());
        EXPECT_NE(img.error.find("not a PNG"), std::string::npos) << img.error;
    }
}

TEST(ImageFile, BadFilesGiveAClearReason) {
    Folder f;
    auto png = encoded(".png", {64, 48});
    auto truncated = png;
    // The half that is kept still begins with the PNG signature, hence Damaged below and not
    // NotAPicture.
    truncated.resize(png.size() / 2);
    auto jpg = encoded(".jpg", {64, 48});
    jpg.resize(jpg.size() / 3);
    // The files are all written while this array is built, before the first is read, so each needs
    // its own name. The width 0xffffffff would turn into -1 in a signed 32-bit int, and must still
    // count as too large.
    const struct {
        std::string path;
        ImageError reason;
        const char* says;
    } cases[] = {
        {(f.dir / "missing.png").string(), ImageError::Missing, "no such file"},
        {f.dir.string(), ImageError::NotAFile, "folder"},
        {f.write("huge.png", png_header(20000, 20000)), ImageError::TooLarge, "too large"},
        {f.write("wide.png", png_header(0xffffffffu, 2)), ImageError::TooLarge, "too large"},
        {f.write("zero.png", png_header(0, 10)), ImageError::Damaged, "damaged"},
        {f.write("text.png", {'h', 'e', 'l', 'l', 'o'}), ImageError::NotAPicture, "not a PNG"},
        {f.write("empty.png", {}), ImageError::NotAPicture, "not a PNG"},
        {f.write("cut.png", truncated), ImageError::Damaged, "damaged"},
        // A cut JPEG may decode partly: no crash is the point.
        {f.write("cut.jpg", jpg), ImageError::None, ""},
    };
    for (const auto& c : cases) {
        const ImageFile img = read_image_file(c.path);
        // The read above has already run, so the cut JPEG does go through the decoder; only the
        // checks are skipped, and its listed reason is not compared.
        if (std::string(c.says).empty()) continue;
        EXPECT_TRUE(img.rgba.empty()) << c.path;
        EXPECT_FALSE(img.ok()) << c.path;
        EXPECT_EQ(img.reason, c.reason) << c.path;
        EXPECT_NE(img.error.find(c.says), std::string::npos) << c.path << ": " << img.error;
    }
}

}  // namespace
}  // namespace vision
