/*
 * Checks the conversion of raw camera pictures to RGBA by round trip: a synthetic picture is
 * encoded, decoded with picture_to_rgba and compared with the original by its largest channel
 * error. The format number picks the layout: 0 RGBA, 1 NV12, 2 I420, 3 RGBX and 4 BGRX. The planar
 * tests also decode with a wrong layout or colour space and demand a large error, which proves the
 * picture colourful enough to reveal a mix-up.
 */
#include "platform/web/camera_picture.h"

#include <cmath>

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

namespace platform::web {
namespace {

// Blocks of colour two pixels wide and high (so half-size chroma loses nothing), plus a
// grey ramp, in RGBA.
cv::Mat test_picture(int w, int h) {
    cv::Mat rgba(h, w, CV_8UC4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int bx = x / 2, by = y / 2;
            // The upper half varies red by column, green by row and blue by both, so a swapped
            // channel shows. At x = 6, y = 2 the block is (3, 1) and the colour (151, 93, 156).
            rgba.at<cv::Vec4b>(y, x) =
                y < h / 2 ? cv::Vec4b(static_cast<uchar>(40 + (bx * 37) % 180),
                                      static_cast<uchar>(40 + (by * 53) % 180),
                                      static_cast<uchar>(40 + ((bx + by) * 29) % 180), 255)
                          : cv::Vec4b(static_cast<uchar>(20 + bx * 7 % 220),
                                      static_cast<uchar>(20 + bx * 7 % 220),
                                      static_cast<uchar>(20 + bx * 7 % 220), 255);
        }
    return rgba;
}

double largest_difference(const cv::Mat& a, const cv::Mat& b) {
    cv::Mat d;
    cv::absdiff(a, b, d);
    double most = 0;
    // reshape(1) lays the four channels out as one, so the result is the worst single byte, alpha
    // included, not a distance per pixel.
    cv::minMaxLoc(d.reshape(1), nullptr, &most);
    return most;
}

TEST(CameraPicture, PlanarFormatsComeBackAsTheColoursTheyWereMadeFrom) {
    const int w = 64, h = 48;
    const cv::Mat original = test_picture(w, h);
    cv::Mat i420;
    cv::cvtColor(original, i420, cv::COLOR_RGBA2YUV_I420);
    ASSERT_EQ(i420.total(), picture_bytes(2, w, h));
    // NV12: the same luma, then U and V interleaved.
    cv::Mat nv12 = i420.clone();
    // For 64 x 48 the luma takes 3072 bytes and each chroma plane 768, so U starts at 3072 and V
    // at 3840.
    const int quarter = w * h / 4;
    const uchar* u = i420.data + w * h;
    const uchar* v = u + quarter;
    for (int i = 0; i < quarter; ++i) {
        nv12.data[w * h + 2 * i] = u[i];
        nv12.data[w * h + 2 * i + 1] = v[i];
    }
    for (const auto& [format, data] : {std::pair{1, nv12.data}, std::pair{2, i420.data}}) {
        cv::Mat rgba;
        ASSERT_TRUE(picture_to_rgba(format, w, h, data, rgba)) << format;
        ASSERT_EQ(rgba.type(), CV_8UC4);
        ASSERT_EQ(rgba.size(), original.size());
        EXPECT_LE(largest_difference(rgba, original), 8) << format;
    }
    // U and V swapped would show: the formats are not interchangeable.
    cv::Mat wrong;
    ASSERT_TRUE(picture_to_rgba(1, w, h, i420.data, wrong));
    EXPECT_GT(largest_difference(wrong, original), 30);
}

// Encodes RGBA as I420 in a colour space with the textbook formulas.
cv::Mat encode_i420(const cv::Mat& rgba, YuvSpace space) {
    const double kr = space.bt709 ? 0.2126 : 0.299, kb = space.bt709 ? 0.0722 : 0.114;
    // Limited range squeezes luma into 16..235 and chroma into 16..240: white gives 16 + 219 =
    // 235.
    const double ys = space.full_range ? 1 : 219.0 / 255, cs = space.full_range ? 1 : 224.0 / 255;
    const double yo = space.full_range ? 0 : 16;
    const int w = rgba.cols, h = rgba.rows;
    cv::Mat out(h * 3 / 2, w, CV_8UC1);
    uchar* u = out.data + w * h;
    uchar* v = u + w * h / 4;
    // Full-range chroma of a pure blue comes to 128 + 127.5, which can round to 256; the
    // saturating cast holds it at 255.
    const auto byte = [](double x) { return cv::saturate_cast<uchar>(std::lround(x)); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const cv::Vec4b p = rgba.at<cv::Vec4b>(y, x);
            const double l = kr * p[0] + (1 - kr - kb) * p[1] + kb * p[2];
            out.at<uchar>(y, x) = byte(yo + ys * l);
            // The top left pixel stands for its 2 x 2 block without averaging, which is exact only
            // because test_picture paints blocks of that size.
            if (y % 2 == 0 && x % 2 == 0) {
                const std::size_t c = static_cast<std::size_t>(y / 2) * (w / 2) + x / 2;
                u[c] = byte(128 + cs * (p[2] - l) / (2 * (1 - kb)));
                v[c] = byte(128 + cs * (p[0] - l) / (2 * (1 - kr)));
            }
        }
    return out;
}

TEST(CameraPicture, EachColourSpaceDecodesWithItsOwnWeightsAndRange) {
    const int w = 32, h = 16;
    const cv::Mat original = test_picture(w, h);
    for (bool bt709 : {false, true})
        for (bool full : {false, true}) {
            const YuvSpace space{bt709, full};
            const cv::Mat i420 = encode_i420(original, space);
            cv::Mat rgba;
            ASSERT_TRUE(picture_to_rgba(2, w, h, i420.data, rgba, space));
            EXPECT_LE(largest_difference(rgba, original), 3) << bt709 << full;
            // Decoded as the other range or weights, the colours move.
            const YuvSpace wrong{!bt709, full};
            ASSERT_TRUE(picture_to_rgba(2, w, h, i420.data, rgba, wrong));
            EXPECT_GT(largest_difference(rgba, original), 8) << bt709 << full;
            ASSERT_TRUE(picture_to_rgba(2, w, h, i420.data, rgba, YuvSpace{bt709, !full}));
            EXPECT_GT(largest_difference(rgba, original), 8) << bt709 << full;
        }
}

TEST(CameraPicture, FourByteFormatsAreOpaqueRgba) {
    const int w = 6, h = 4;
    cv::Mat rgbx = test_picture(w, h);
    // A filler of 7 in the fourth byte tells a decoder that writes 255 from one that copies the
    // byte through.
    rgbx.forEach<cv::Vec4b>([](cv::Vec4b& p, const int*) { p[3] = 7; });
    cv::Mat bgrx;
    cv::cvtColor(rgbx, bgrx, cv::COLOR_RGBA2BGRA);
    cv::Mat expected = rgbx.clone();
    expected.forEach<cv::Vec4b>([](cv::Vec4b& p, const int*) { p[3] = 255; });

    cv::Mat out;
    ASSERT_TRUE(picture_to_rgba(3, w, h, rgbx.data, out));
    EXPECT_EQ(largest_difference(out, expected), 0);
    ASSERT_TRUE(picture_to_rgba(4, w, h, bgrx.data, out));
    EXPECT_EQ(largest_difference(out, expected), 0);
    // A canvas's RGBA keeps its alpha.
    ASSERT_TRUE(picture_to_rgba(0, w, h, rgbx.data, out));
    EXPECT_EQ(largest_difference(out, rgbx), 0);
}

TEST(CameraPicture, SizesAndFormatsItCannotHaveAreRefused) {
    EXPECT_EQ(picture_bytes(1, 640, 480), 640u * 480 * 3 / 2);
    EXPECT_EQ(picture_bytes(0, 640, 480), 640u * 480 * 4);
    // An odd size is fine with four bytes per pixel, 3 x 3 x 4 = 36, while the planar formats
    // refuse odd sides below.
    EXPECT_EQ(picture_bytes(4, 3, 3), 36u);
    // A single byte backs these calls, so a refusal has to come before any pixel is read.
    const unsigned char byte = 0;
    cv::Mat out;
    struct Case {
        int format, w, h;
    };
    for (const Case& c : {Case{1, 641, 480}, Case{2, 640, 479}, Case{5, 4, 4}, Case{-1, 4, 4},
                          Case{0, 0, 4}, Case{0, 4, -1}, Case{3, 9000, 2}}) {
        EXPECT_EQ(picture_bytes(c.format, c.w, c.h), 0u) << c.format << " " << c.w << "x" << c.h;
        EXPECT_FALSE(picture_to_rgba(c.format, c.w, c.h, &byte, out));
    }
    EXPECT_FALSE(picture_to_rgba(0, 2, 2, nullptr, out));
}

}  // namespace
}  // namespace platform::web
