// Any frame, of any size and layout, ends in an order or 0, never in a crash or an escape.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vision/rubiks_opencv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const int cols = 1 + data[0] % 160, rows = 1 + data[1] % 120;
    static const int kTypes[] = {CV_8UC4, CV_8UC4, CV_8UC3, CV_8UC1, CV_16UC4};
    const int type = kTypes[data[2] % 5];
    const float canny = static_cast<float>(data[3]);
    cv::Mat frame(rows, cols, type, cv::Scalar::all(0));
    const std::size_t bytes = frame.total() * frame.elemSize();
    // The rest of the input tiles the frame, so small inputs still draw shapes.
    if (size > 4)
        for (std::size_t i = 0; i < bytes; ++i) frame.data[i] = data[4 + i % (size - 4)];
    vision::RubiksOpenCV analyser;
    cube::Cubface face;
    const int order = analyser.analyze_cube(frame, face, canny);
    if (order != 0 && face.cubies.size() != static_cast<std::size_t>(order * order))
        __builtin_trap();
    if (order == 0 && !face.cubies.empty()) __builtin_trap();
    return 0;
}
