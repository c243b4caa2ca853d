// demo_y4m: writes the demo camera's pictures of a scrambled cube as a raw YUV 4:2:0 video
// (YUV4MPEG2), each face in the order the app asks for them (Up, Right, Down, Back, Left,
// Front), for a browser's fake camera.
//   demo_y4m OUT.y4m [--size N] [--scramble MOVES] [--seed S] [--fps F] [--face-seconds T]
//            [--gap-seconds G] [--lead-seconds L] [--width W] [--height H]
// Each face is shown for T seconds, followed by G seconds of an empty background (no cube);
// the video starts with L seconds of the first face. Prints the scramble and the face order.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include <opencv2/imgproc.hpp>

#include "view/demo_camera.h"

namespace {

struct Options {
    std::string out;
    int size = 3;
    std::string scramble;
    unsigned seed = 1;
    int fps = 10;
    double faceSeconds = 3;
    double gapSeconds = 0;
    double leadSeconds = 0;
    int width = 640, height = 480;
};

class Y4mWriter {
  public:
    Y4mWriter(const std::string& path, int width, int height, int fps)
        : out_(path, std::ios::binary), width_(width), height_(height) {
        if (!out_) throw std::runtime_error("cannot write " + path);
        // Planar 4:2:0 in the layout cvtColor's I420 gives: Y, then U and V at half size.
        out_ << "YUV4MPEG2 W" << width << " H" << height << " F" << fps << ":1 Ip A1:1 C420\n";
    }

    void frame(const cv::Mat& rgba) {
        if (rgba.cols != width_ || rgba.rows != height_ || rgba.type() != CV_8UC4)
            throw std::runtime_error("frame of the wrong size or type");
        cv::Mat yuv;
        cv::cvtColor(rgba, yuv, cv::COLOR_RGBA2YUV_I420);
        out_ << "FRAME\n";
        out_.write(reinterpret_cast<const char*>(yuv.data),
                   static_cast<std::streamsize>(yuv.total() * yuv.elemSize()));
        if (!out_) throw std::runtime_error("write failed");
    }

  private:
    std::ofstream out_;
    int width_, height_;
};

// A plain background with mild noise: frames in which no cube is shown.
cv::Mat EmptyFrame(int width, int height) {
    cv::Mat rgba(height, width, CV_8UC4, cv::Scalar(92, 88, 80, 255));
    cv::Mat noise(height, width, CV_8UC4);
    cv::randn(noise, cv::Scalar::all(0), cv::Scalar(3, 3, 3, 0));
    rgba += noise;
    return rgba;
}

int Run(const Options& o) {
    view::DemoCameraOptions camera;
    camera.order = o.size;
    camera.scramble = o.scramble;
    camera.seed = o.seed;
    camera.width = o.width;
    camera.height = o.height;
    camera.mode = platform::ReaderCamera::Mode::Synchronous;
    view::DemoCamera demo(camera);
    demo.play();
    Y4mWriter writer(o.out, o.width, o.height, o.fps);
    auto frames = [&](double seconds) { return static_cast<int>(seconds * o.fps + 0.5); };
    auto show = [&](int face, int count) {
        demo.set_face(face);
        for (int i = 0; i < count; ++i) {
            demo.poll();
            if (demo.frame().empty()) throw std::runtime_error("the demo camera gave no frame");
            writer.frame(demo.frame());
        }
    };
    show(0, frames(o.leadSeconds));
    for (int face = 0; face < 6; ++face) {
        show(face, frames(o.faceSeconds));
        for (int i = 0; i < frames(o.gapSeconds); ++i) writer.frame(EmptyFrame(o.width, o.height));
    }
    std::cout << "scramble: " << demo.scramble() << "\n";
    for (int face = 0; face < 6; ++face)
        std::cout << "face " << face << ": " << demo.face_letters(face) << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App app{"writes the demo camera's pictures of a scrambled cube as a y4m video"};
    app.add_option("out", o.out, "the y4m file to write")->required();
    app.add_option("--size", o.size, "the cube's order")->check(CLI::Range(2, 4));
    app.add_option("--scramble", o.scramble, "moves of the hidden cube (default: random)");
    app.add_option("--seed", o.seed, "seed of the random scramble and the picture noise");
    app.add_option("--fps", o.fps, "frames per second")->check(CLI::Range(1, 60));
    app.add_option("--face-seconds", o.faceSeconds, "seconds each face is shown")
        ->check(CLI::Range(0.1, 60.0));
    app.add_option("--gap-seconds", o.gapSeconds, "seconds without a cube after each face")
        ->check(CLI::Range(0.0, 60.0));
    app.add_option("--lead-seconds", o.leadSeconds, "extra seconds of the first face at the start")
        ->check(CLI::Range(0.0, 600.0));
    app.add_option("--width", o.width, "frame width")->check(CLI::Range(16, 4096));
    app.add_option("--height", o.height, "frame height")->check(CLI::Range(16, 4096));
    CLI11_PARSE(app, argc, argv);
    if (o.width % 2 || o.height % 2) {
        std::cerr << "demo_y4m: width and height must be even\n";
        return 2;
    }
    try {
        return Run(o);
    } catch (const std::exception& e) {
        std::cerr << "demo_y4m: " << e.what() << "\n";
        return 1;
    }
}
