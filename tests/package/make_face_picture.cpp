// Writes a plain photo-like picture of one cube face: make_face_picture OUT.png LETTERS.
// The package test scans it with the installed program.
#include <cmath>
#include <iostream>
#include <string>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "vision/synthetic/face_renderer.h"

// Renders a string of face letters with a fixed pose, blur and noise and saves it as an image
// file. The exit code is 2 for a wrong argument count and 1 when rendering throws or the file
// can't be written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_face_picture OUT.png LETTERS\n";
        return 2;
    }
    const std::string letters = argv[2];
    // The face's order comes from the letter count, so 9 letters give 3 and 16 give 4.
    const int order = static_cast<int>(std::lround(std::sqrt(letters.size())));
    try {
        vision::synth::FaceScene scene;
        scene.pose = {8, -6, 4, 0.7, 0.5, 0.5};
        scene.look.blur_sigma = 0.6;
        scene.look.noise_sigma = 2;
        const cv::Mat rgba = vision::synth::render_face(letters, order, scene);
        cv::Mat bgr;
        // imwrite expects blue first, so the rendered RGBA is reordered and its alpha dropped.
        cv::cvtColor(rgba, bgr, cv::COLOR_RGBA2BGR);
        if (!cv::imwrite(argv[1], bgr)) {
            std::cerr << "make_face_picture: cannot write " << argv[1] << "\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "make_face_picture: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
