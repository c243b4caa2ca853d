// Reading accuracy on rendered faces, the way the scan works: the sweep learns a threshold on
// the first face of a scene, then the other faces of that scene are read at that threshold.
// Reported as counters: share of faces whose whole string is right, share of stickers right
// (of all, and of the faces found), sweeps that learned nothing (threshold 12 is used then).
#include <benchmark/benchmark.h>

#include "vision/frame_sweep.h"
#include "vision/rubiks_opencv.h"
#include "vision/synthetic/face_renderer.h"

namespace {

constexpr int kScenes = 12;
constexpr int kFacesPerScene = 5;

void BM_Accuracy(benchmark::State& state) {
    const int order = static_cast<int>(state.range(0));
    const double max_turn = static_cast<double>(state.range(1));
    int faces = 0, faces_right = 0, stickers = 0, stickers_right = 0, sweeps_failed = 0;
    int found_stickers = 0;
    for (auto _ : state) {
        std::mt19937 rng(static_cast<unsigned>(1000 * order + state.range(1)));
        for (int scene_no = 0; scene_no < kScenes; ++scene_no) {
            const cv::Size size = scene_no % 2 ? cv::Size(1280, 720) : cv::Size(640, 480);
            vision::synth::FaceScene scene = vision::synth::random_scene(rng, size);
            const double scale = max_turn / 20.0;
            scene.pose.roll *= scale;
            scene.pose.tilt_x *= scale;
            scene.pose.tilt_y *= scale;
            const auto first =
                vision::synth::render_face(vision::synth::random_letters(rng, order), order, scene);
            const auto learned = vision::sweep_frame(first);
            if (!learned) ++sweeps_failed;
            const float canny = learned ? static_cast<float>(learned->canny) : 12.0f;
            for (int k = 0; k < kFacesPerScene; ++k) {
                const std::string letters = vision::synth::random_letters(rng, order);
                scene.look.seed = static_cast<std::uint32_t>(rng());
                const cv::Mat frame = vision::synth::render_face(letters, order, scene);
                vision::RubiksOpenCV analyser;
                cube::Cubface face;
                const bool found = analyser.analyze_cube(frame, face, canny) == order;
                const std::string read = face.ToString();
                ++faces;
                faces_right += found && read == letters;
                stickers += order * order;
                if (found) found_stickers += order * order;
                if (found)
                    for (size_t i = 0; i < letters.size() && i < read.size(); ++i)
                        stickers_right += read[i] == letters[i];
            }
        }
    }
    state.counters["faces_right"] = static_cast<double>(faces_right) / faces;
    state.counters["stickers_right"] = static_cast<double>(stickers_right) / stickers;
    state.counters["stickers_right_of_found"] =
        found_stickers ? static_cast<double>(stickers_right) / found_stickers : 0.0;
    state.counters["sweeps_failed"] = sweeps_failed;
}
// order, largest tilt and turn in degrees
BENCHMARK(BM_Accuracy)
    ->ArgsProduct({{2, 3, 4}, {5, 10, 20}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
