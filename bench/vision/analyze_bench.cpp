// Cost of one analysis per camera frame, of the five analyses the sweep runs per frame, and of
// measuring a sticker's colour.
#include <benchmark/benchmark.h>

#include "vision/rubiks_opencv.h"
#include "vision/sticker_mean.h"
#include "vision/synthetic/face_renderer.h"

namespace {

cv::Mat face_frame(cv::Size size) {
    vision::synth::FaceScene s;
    s.size = size;
    s.pose = {8, -6, 4, 0.7, 0.5, 0.5};
    s.look.light_gradient = 0.25;
    s.look.blur_sigma = 0.6;
    s.look.noise_sigma = 4;
    s.look.clutter = true;
    return vision::synth::render_face("UURFDLBBU", 3, s);
}

cv::Size size_arg(const benchmark::State& state) {
    return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
}

// A new analyser per frame, as the scan states make them.
void BM_AnalyzeCube(benchmark::State& state) {
    const cv::Mat frame = face_frame(size_arg(state));
    int order = 0;
    for (auto _ : state) {
        vision::RubiksOpenCV analyser;
        cube::Cubface face;
        order = analyser.analyze_cube(frame, face, 12);
        benchmark::DoNotOptimize(face);
    }
    if (order != 3) state.SkipWithError("the benchmark face was not read");
}
BENCHMARK(BM_AnalyzeCube)
    ->Args({640, 480})
    ->Args({1280, 720})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// Five consecutive thresholds on one analyser: the sweep's work in one camera frame.
void BM_SweepFiveThresholds(benchmark::State& state) {
    const cv::Mat frame = face_frame(size_arg(state));
    for (auto _ : state) {
        vision::RubiksOpenCV analyser;
        for (int canny = 20; canny < 25; ++canny) {
            cube::Cubface face;
            benchmark::DoNotOptimize(analyser.analyze_cube(frame, face, static_cast<float>(canny)));
        }
    }
}
BENCHMARK(BM_SweepFiveThresholds)
    ->Args({640, 480})
    ->Args({1280, 720})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

template <bool kFullMask>
void BM_StickerMean(benchmark::State& state) {
    const cv::Mat frame = face_frame({1280, 720});
    const std::vector<cv::Point> outline{{600, 300}, {680, 302}, {678, 380}, {598, 378}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(kFullMask ? vision::mean_under_outline_full_mask(frame, outline)
                                           : vision::mean_under_outline(frame, outline));
    }
}
BENCHMARK(BM_StickerMean<true>)->Name("BM_StickerMean/full_frame_mask");
BENCHMARK(BM_StickerMean<false>)->Name("BM_StickerMean/bounding_box_mask");

}  // namespace
