/*
 * Tests ReaderCamera from the outside: a test hands it a frame reader, hooks up a Recorder, calls
 * play() and then poll(), and checks the current frame and the events. The fixture gives each test
 * its own temporary folder of small pictures, and other files are written there as needed.
 * Synchronous mode makes the outcome of each poll predictable, so exact frame sequences can be
 * compared. Threaded mode needs loops that poll and sleep until something arrives, with a limit so
 * that a failure ends the test. The mailbox is tested alone at the end.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include "base/log.h"
#include "platform/reader_camera.h"

namespace platform {
namespace {
namespace fs = std::filesystem;

// Turns the three camera callbacks into one ordered list of strings, so a test can compare the
// whole sequence at once. The lambdas capture this, so events land in this very object and not in
// a copy of it.
struct Recorder {
    std::vector<std::string> events;
    CameraSource::Events hooks() {
        return {[this] { events.push_back("initialized"); },
                [this] { events.push_back("disposed"); },
                [this](CameraError e) { events.push_back(std::string("error:") + to_string(e)); }};
    }
};

class CameraTest : public ::testing::Test {
  protected:
    // The process id keeps test processes running side by side out of each other's folder.
    // Removing the folder first clears what an earlier process with the same id may have left.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("cubewise_cam_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "faces");
        // Two pictures of different sizes and layouts, and a file that is no picture.
        cv::imwrite((dir_ / "faces/a.png").string(), cv::Mat(4, 6, CV_8UC3, cv::Scalar(0, 0, 200)));
        // One grey channel, so the reader has to widen 77 to (77, 77, 77, 255).
        cv::imwrite((dir_ / "faces/b.png").string(), cv::Mat(1, 1, CV_8UC1, cv::Scalar(77)));
        // The name says picture but the content does not, so this file reaches the decoder and
        // fails there. The temporary stream closes at the end of the statement, which puts the
        // bytes on disk before a reader looks.
        std::ofstream(dir_ / "faces/c.jpg") << "garbage";
        std::ofstream(dir_ / "faces/notes.txt") << "ignored";
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(CameraTest, SynchronousFolderPlaysPicturesInOrderAsRgba) {
    base::LogCapture log;
    ReaderCamera cam(folder_reader((dir_ / "faces").string()), ReaderCamera::Mode::Synchronous);
    Recorder rec;
    cam.set_events(rec.hooks());
    cam.play();
    EXPECT_TRUE(rec.events.empty());  // events arrive in poll()
    cam.poll();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"initialized"}));
    ASSERT_TRUE(cam.did_update_this_frame());
    EXPECT_EQ(cam.frame().type(), CV_8UC4);
    // cv::Mat takes rows first and cv::Size takes width first, so the 4 x 6 matrix is 6 wide and 4
    // high.
    EXPECT_EQ(cam.frame().size(), cv::Size(6, 4));
    // imwrite takes BGR: the stored (0, 0, 200) is red and comes back as RGBA (200, 0, 0, 255).
    EXPECT_EQ(cam.frame().at<cv::Vec4b>(0, 0), cv::Vec4b(200, 0, 0, 255));
    cam.poll();
    EXPECT_EQ(cam.frame().size(), cv::Size(1, 1));
    EXPECT_EQ(cam.frame().at<cv::Vec4b>(0, 0), cv::Vec4b(77, 77, 77, 255));
    cam.poll();
    EXPECT_EQ(cam.frame().size(), cv::Size(6, 4));  // loops; the broken picture is skipped
    EXPECT_TRUE(log.contains("camera: " + (dir_ / "faces/c.jpg").string() +
                             " is not a PNG, JPEG, BMP, PNM or WebP picture; skipping it"));
    cam.stop();
    EXPECT_FALSE(cam.is_playing());
    cam.poll();
    EXPECT_FALSE(cam.did_update_this_frame());
    EXPECT_EQ(rec.events.back(), "disposed");
}

TEST_F(CameraTest, MissingOrEmptySourcesFailThroughTheErrorEvent) {
    base::LogCapture log;
    std::string why;
    EXPECT_EQ(reader_for_path((dir_ / "nothing").string(), &why), nullptr);
    EXPECT_NE(why.find("no such file"), std::string::npos);
    fs::create_directories(dir_ / "empty");
    for (auto mode : {ReaderCamera::Mode::Synchronous, ReaderCamera::Mode::Threaded}) {
        ReaderCamera cam(folder_reader((dir_ / "empty").string()), mode);
        Recorder rec;
        cam.set_events(rec.hooks());
        cam.play();
        // In threaded mode the error may come some polls after play(), so wait for up to 1000
        // rounds of 5 ms, about five seconds, and leave at the first event.
        for (int i = 0; i < 1000 && rec.events.empty(); ++i) {
            cam.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The whole list is compared: a failed start must report neither "initialized" nor
        // "disposed".
        EXPECT_EQ(rec.events, (std::vector<std::string>{"error:camera not found"}));
        EXPECT_FALSE(cam.is_playing());
        EXPECT_FALSE(cam.did_update_this_frame());
    }
    // A file that is not a video.
    ReaderCamera cam(reader_for_path((dir_ / "faces/notes.txt").string()),
                     ReaderCamera::Mode::Synchronous);
    Recorder rec;
    cam.set_events(rec.hooks());
    cam.play();
    cam.poll();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"error:camera could not be opened"}));
}

// A JPEG of `size` whose EXIF block says it is stored turned (orientation 6: the camera was
// held so that the picture must be turned a quarter clockwise to stand upright).
std::vector<unsigned char> sideways_jpeg(cv::Size size) {
    cv::Mat bgr(size, CV_8UC3, cv::Scalar(0, 0, 0));
    bgr(cv::Rect(0, 0, size.width / 2, size.height)).setTo(cv::Scalar(255, 255, 255));
    std::vector<unsigned char> jpeg;
    cv::imencode(".jpg", bgr, jpeg);
    // The segment length 34 leaves out the two marker bytes: 2 for the length itself, 6 for the
    // Exif name, 8 for the TIFF header, 2 for the entry count, 12 for the entry and 4 for the next
    // IFD offset.
    const unsigned char exif[] = {0xff, 0xe1, 0, 34, 'E', 'x', 'i', 'f', 0, 0,  // APP1
                                  'M',  'M',  0, 42, 0,   0,   0,   8,          // TIFF header
                                  0,    1,                                      // one entry
                                  0x01, 0x12, 0, 3,  0,   0,   0,   1,   0, 6,
                                  0,    0,            // orientation 6
                                  0,    0,    0, 0};  // no next IFD
    // The first two bytes are the JPEG start marker, which must stay in front; the EXIF block goes
    // directly after it.
    jpeg.insert(jpeg.begin() + 2, std::begin(exif), std::end(exif));
    return jpeg;
}

// The first frame a synchronous camera over `reader` shows, empty when it fails.
cv::Mat first_frame(std::unique_ptr<FrameReader> reader) {
    // The camera dies on return, so the frame is cloned to own its pixels.
    ReaderCamera cam(std::move(reader), ReaderCamera::Mode::Synchronous);
    cam.play();
    cam.poll();
    return cam.frame().clone();
}

TEST_F(CameraTest, PicturesAreCheckedTurnedAndShownAtTheCamerasSize) {
    base::LogCapture log;
    // Upright by EXIF: stored 64 x 32 with its white half on the left, shown 32 x 64 with the
    // white half on top.
    const auto jpeg = sideways_jpeg({64, 32});
    std::ofstream(dir_ / "sideways.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()),
               static_cast<std::streamsize>(jpeg.size()));
    const cv::Mat upright = first_frame(picture_reader({(dir_ / "sideways.jpg").string()}));
    ASSERT_EQ(upright.size(), cv::Size(32, 64));
    // Rows 8 and 56 lie well inside the two halves, which meet at row 32, and the loose limits
    // leave room for JPEG loss.
    EXPECT_GT(upright.at<cv::Vec4b>(8, 16)[0], 200);
    EXPECT_LT(upright.at<cv::Vec4b>(56, 16)[0], 50);

    // A large photo is shown at the camera's size, a JPEG decoded straight at a reduced scale.
    cv::imwrite((dir_ / "large.png").string(), cv::Mat(3000, 4000, CV_8UC3, cv::Scalar(9, 9, 9)));
    // Rows come first, so this photo is 4500 wide and 6000 high. The longer side becomes 1920:
    // 1920 / 6000 = 0.32 and 4500 * 0.32 = 1440. The PNG scales by 0.48, from 4000 x 3000 to 1920
    // x 1440.
    cv::imwrite((dir_ / "large.jpg").string(), cv::Mat(6000, 4500, CV_8UC3, cv::Scalar(9, 9, 9)));
    EXPECT_EQ(first_frame(picture_reader({(dir_ / "large.png").string()})).size(),
              cv::Size(1920, 1440));
    EXPECT_EQ(first_frame(picture_reader({(dir_ / "large.jpg").string()})).size(),
              cv::Size(1440, 1920));

    // A header claiming 15000 x 15000 is refused before anything is decoded.
    const unsigned char png[] = {0x89, 'P',  'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0,    0, 0,
                                 13,   'I',  'H', 'D', 'R',  0,    0,    0x3a, 0x98, 0, 0,
                                 0x3a, 0x98, 8,   2,   0,    0,    0,    0,    0,    0, 0};
    // The 33 bytes are the signature and the header chunk alone, with 0x3a98 = 15000 for both
    // sides. No pixel data follows, so the size in the error text can only come from the header.
    std::ofstream(dir_ / "huge.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png), sizeof png);
    EXPECT_TRUE(first_frame(picture_reader({(dir_ / "huge.png").string()})).empty());
    const auto errors = log.texts(base::LogLevel::Error);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [](const std::string& e) {
                                return e.find("too large to scan (15000 x 15000 pixels") !=
                                       std::string::npos;
                            }))
        << "no refusal among " << errors.size() << " error lines";
}

TEST_F(CameraTest, ThreadedSourceHandsOverTheNewestFrame) {
    ReaderCamera cam(picture_reader({(dir_ / "faces/a.png").string()}, 200));
    Recorder rec;
    cam.set_events(rec.hooks());
    cam.play();
    cam.play();  // a second request while playing does nothing
    int frames = 0;
    for (int i = 0; i < 2000 && frames < 3; ++i) {
        cam.poll();
        // Counts new frames, not polls. The single picture has to be delivered again and again to
        // reach three.
        frames += cam.did_update_this_frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(rec.events.front(), "initialized");
    EXPECT_EQ(cam.frame().size(), cv::Size(6, 4));
    cam.stop();
    cam.stop();
    // Counted with no poll after stop(), so stop() itself delivers "disposed", and the second call
    // adds nothing.
    EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), "disposed"), 1);
}

TEST_F(CameraTest, VideoFilePlaysAndLoops) {
    const std::string file = (dir_ / "clip.avi").string();
    {
        // The inner block destroys the writer, which finishes the file before the camera opens it.
        cv::VideoWriter w(file, cv::CAP_FFMPEG, cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), 10,
                          cv::Size(32, 24));
        if (!w.isOpened()) GTEST_SKIP() << "no video encoder";
        for (int i = 0; i < 3; ++i) w.write(cv::Mat(24, 32, CV_8UC3, cv::Scalar(0, 0, 80 * i)));
    }
    ReaderCamera cam(reader_for_path(file), ReaderCamera::Mode::Synchronous);
    Recorder rec;
    cam.set_events(rec.hooks());
    cam.play();
    std::vector<int> reds;
    for (int i = 0; i < 7; ++i) {
        cam.poll();
        ASSERT_TRUE(cam.did_update_this_frame()) << i;
        ASSERT_EQ(cam.frame().size(), cv::Size(32, 24));
        // The reds written are 0, 80 and 160, which become 0, 2 and 4. Integer division hides
        // small codec errors: anything from 80 to 119 reads as 2.
        reds.push_back(cam.frame().at<cv::Vec4b>(12, 16)[0] / 40);
    }
    // Seven polls over three frames wrap around twice, and starting over must not report
    // "initialized" again.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"initialized"}));
    EXPECT_EQ(reds, (std::vector<int>{0, 2, 4, 0, 2, 4, 0}));
}

// The two matrices differ in size, so the row count tells which one came out. A second put()
// replaces the waiting frame, and take() leaves the box empty.
TEST(FrameMailbox, KeepsOnlyTheNewestFrame) {
    FrameMailbox box;
    EXPECT_FALSE(box.take());
    box.put(cv::Mat(1, 1, CV_8UC4, cv::Scalar::all(1)));
    box.put(cv::Mat(2, 2, CV_8UC4, cv::Scalar::all(2)));
    auto m = box.take();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->rows, 2);
    EXPECT_FALSE(box.take());
}

}  // namespace
}  // namespace platform
