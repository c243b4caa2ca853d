// Per picture condition and order: faces read whole by the scan's road (read_face) and by
// the sweep of the described analysis alone, and faces accepted with a wrong order. Renders
// are turned to +-30 degrees and tilted to 25 degrees before the condition is applied.
// Frame cost: one live frame (one analysis at a learned threshold, then the lattice finder)
// and the whole sweep, at 640x480 and 4000x3000 after decoding.
#include <algorithm>
#include <iostream>

#include <benchmark/benchmark.h>

#include "vision/face_reader.h"
#include "vision/scan_picture.h"
#include "vision/synthetic/scan_conditions.h"

namespace {

constexpr int kFaces = 20;
constexpr int kLargeFrameFaces = 6;  // the old sweep takes seconds on a 12 MP frame
constexpr int kPoseFaces = 6;        // per condition and order

void BM_Condition(benchmark::State& state) {
    const auto& condition = vision::synth::scan_conditions()[static_cast<size_t>(state.range(0))];
    const int order = static_cast<int>(state.range(1));
    state.SetLabel(condition.name + " " + std::to_string(order) + "x" + std::to_string(order));
    const int faces = condition.name == "frame_4000x3000" ? kLargeFrameFaces : kFaces;
    int right = 0, wrong_order = 0, wrong = 0, old_right = 0, old_wrong_order = 0;
    for (auto _ : state) {
        std::mt19937 rng(static_cast<unsigned>(977 * order + 13));
        for (int k = 0; k < faces; ++k) {
            auto scene = vision::synth::random_scene(rng, {640, 480});
            vision::synth::set_pose_range(scene, rng, 30, 25);
            condition.apply(scene, rng);
            const std::string letters = vision::synth::random_letters(rng, order);
            const cv::Mat frame = vision::synth::render_face(letters, order, scene);
            const auto r = vision::read_face(frame);
            right += r.order == order && r.face == letters;
            wrong_order += r.order != 0 && r.order != order;
            wrong += r.order != 0 && r.face != letters;
            const auto old = vision::sweep_picture(frame);
            old_right += old.order == order && old.face == letters;
            old_wrong_order += old.order != 0 && old.order != order;
        }
    }
    state.counters["faces"] = faces;
    state.counters["whole_pct"] = 100.0 * right / faces;
    state.counters["wrong_order"] = wrong_order;
    state.counters["wrong_accepts"] = wrong;
    state.counters["old_whole_pct"] = 100.0 * old_right / faces;
    state.counters["old_wrong_order"] = old_wrong_order;
}
BENCHMARK(BM_Condition)
    ->ArgsProduct({benchmark::CreateDenseRange(
                       0, static_cast<int>(vision::synth::scan_conditions().size()) - 1, 1),
                   {2, 3, 4}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Every condition but the 12 MP frame, every order, the face turned to +-turn degrees and
// tilted to +-tilt: faces read whole, accepted with a wrong order, accepted wrong at all. A face
// with a finger over a sticker cannot be read whole: the share read whole is also given without
// them, and how many of them were refused.
void BM_PoseRange(benchmark::State& state) {
    const double turn = static_cast<double>(state.range(0));
    const double tilt = static_cast<double>(state.range(1));
    int faces = 0, right = 0, wrong_order = 0, wrong = 0;
    int covered = 0, covered_whole = 0, covered_refused = 0;  // faces with a finger
    for (auto _ : state) {
        std::mt19937 rng(static_cast<unsigned>(31 * turn + tilt));
        for (const auto& condition : vision::synth::scan_conditions()) {
            if (condition.name == "frame_4000x3000") continue;
            for (int order = 2; order <= 4; ++order)
                for (int k = 0; k < kPoseFaces; ++k) {
                    auto scene = vision::synth::random_scene(rng, {640, 480});
                    vision::synth::set_pose_range(scene, rng, turn, tilt);
                    condition.apply(scene, rng);
                    const std::string letters = vision::synth::random_letters(rng, order);
                    const auto r =
                        vision::read_face(vision::synth::render_face(letters, order, scene));
                    ++faces;
                    if (r.order != order || r.face != letters)
                        std::cerr << "turn " << turn << " " << condition.name << " " << order << "x"
                                  << order << " face " << k << ": "
                                  << (r.order == 0 ? std::string("refused ") +
                                                         vision::problem_code(r.problem) + " (" +
                                                         r.refused_by + ")"
                                                   : "read " + r.face + " for " + letters)
                                  << "\n";
                    right += r.order == order && r.face == letters;
                    wrong_order += r.order != 0 && r.order != order;
                    wrong += r.order != 0 && r.face != letters;
                    if (condition.name != "finger") continue;
                    ++covered;
                    covered_whole += r.order == order && r.face == letters;
                    covered_refused += r.order == 0;
                }
        }
    }
    state.SetLabel("turn " + std::to_string(state.range(0)) + ", tilt " +
                   std::to_string(state.range(1)));
    state.counters["faces"] = faces;
    state.counters["whole_pct"] = 100.0 * right / faces;
    state.counters["readable_whole_pct"] =
        100.0 * (right - covered_whole) / std::max(1, faces - covered);
    state.counters["covered_refused"] = covered_refused;
    state.counters["covered"] = covered;
    state.counters["wrong_order"] = wrong_order;
    state.counters["wrong_accepts"] = wrong;
}
BENCHMARK(BM_PoseRange)->Args({15, 15})->Args({30, 25})->Iterations(1)->Unit(benchmark::kSecond);

cv::Mat frame_of(int width, int height) {
    vision::synth::FaceScene scene;
    scene.size = {width, height};
    scene.pose.roll = 25;
    scene.look.clutter = true;
    return vision::synth::render_face("URFDLBURFDLBURFD", 4, scene);
}

// One live frame: the learned threshold's analysis, then the lattice finder when it fails.
void BM_LiveFrame(benchmark::State& state) {
    const cv::Mat frame =
        frame_of(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    vision::ReadFaceOptions options;
    options.sweep = false;
    for (auto _ : state) benchmark::DoNotOptimize(vision::read_face(frame, options));
}
BENCHMARK(BM_LiveFrame)->Args({640, 480})->Args({4000, 3000})->Unit(benchmark::kMillisecond);

void BM_LatticeOnly(benchmark::State& state) {
    const cv::Mat frame = frame_of(640, 480);
    for (auto _ : state) benchmark::DoNotOptimize(vision::read_by_lattice(frame));
}
BENCHMARK(BM_LatticeOnly)->Unit(benchmark::kMillisecond);

void BM_WholeRoad(benchmark::State& state) {
    const cv::Mat frame =
        frame_of(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(vision::read_face(frame));
}
BENCHMARK(BM_WholeRoad)->Args({640, 480})->Args({4000, 3000})->Unit(benchmark::kMillisecond);

void BM_OldSweep(benchmark::State& state) {
    const cv::Mat frame =
        frame_of(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(vision::sweep_picture(frame));
}
BENCHMARK(BM_OldSweep)->Args({640, 480})->Args({4000, 3000})->Unit(benchmark::kMillisecond);

}  // namespace
