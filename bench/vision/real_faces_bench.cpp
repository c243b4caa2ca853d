// The real face photos of the test data, per kind of cube: faces read whole, wrong accepts and
// refusals by the whole road (read_face), and readings whose grid is right whatever their
// colours. A face counts as whole when the reading is the label in one of the four turns of the
// face. Two conditions: the photos as taken, and each made to look like a frame of phone video
// (video_like).
#include <iostream>

#include <benchmark/benchmark.h>

#include "real_face_colours.h"
#include "real_faces.h"
#include "video_like.h"

namespace {

const std::vector<real_faces::Photo>& photos() {
    static const auto all = real_faces::load(CUBEWISE_REAL_FACES);
    return all;
}

void BM_RealFaces(benchmark::State& state) {
    const bool video = state.range(0) != 0;
    state.SetLabel(video ? "video-like" : "photo");
    std::map<std::string, real_faces::Tally> tallies;
    for (auto _ : state) {
        unsigned seed = 0;
        tallies = real_faces::score(photos(), [&](const cv::Mat& m) {
            return vision::read_face(video ? bench_vision::video_like(m, ++seed) : m);
        });
    }
    const std::string condition = video ? "video-like " : "";
    for (const auto& [kind, t] : tallies) {
        state.counters[kind + "_photos"] = t.photos();
        state.counters[kind + "_whole"] = t.whole;
        state.counters[kind + "_wrong"] = t.wrong;
        state.counters[kind + "_refused"] = t.refused;
        state.counters[kind + "_grid"] = t.grid_right;
        state.counters[kind + "_wrong_grid"] = t.wrong_grid;
        if (kind == "all") continue;
        for (const auto& f : t.wrong_files) std::cerr << condition << "wrong accept: " << f << "\n";
        for (const auto& [why, n] : t.refusals)
            std::cerr << condition << kind << " refused " << why << ": " << n << "\n";
    }
}
BENCHMARK(BM_RealFaces)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// The colour reading alone, in the photos' sticker boxes, under each change of light or camera
// white balance: faces read whole, wrong (a wrong accept) and refused (unsure or no cube colour),
// per kind.
void BM_RealFacesColourStress(benchmark::State& state) {
    const real_faces::Stress& stress =
        real_faces::colour_stresses()[static_cast<size_t>(state.range(0))];
    std::map<std::string, real_faces::ColourTally> tallies;
    for (auto _ : state) tallies = real_faces::colour_tally(photos(), stress);
    state.SetLabel(stress.name);
    for (const auto& [kind, t] : tallies) {
        state.counters[kind + "_whole"] = t.whole;
        state.counters[kind + "_wrong"] = t.wrong;
        state.counters[kind + "_refused"] = t.refused;
        if (kind == "all") continue;
        for (const auto& f : t.wrong_files)
            std::cerr << stress.name << ": wrong accept " << f << "\n";
        for (const auto& [pair, n] : t.confusions)
            std::cerr << stress.name << ": " << kind << " sticker " << pair << " x" << n << "\n";
    }
}
BENCHMARK(BM_RealFacesColourStress)
    ->DenseRange(0, static_cast<int>(real_faces::colour_stresses().size()) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
