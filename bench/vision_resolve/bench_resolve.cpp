// Whole-cube colour resolution: time per resolve, and accuracy on synthetic sticker colours
// under five lightings, with and without the resolver (fixed seeds).
//   Accuracy/<order>/<lighting>: counters plain_* (per-sticker classification) and
//   resolved_* (the reading the scan road would take: resolved only when the reading as read
//   fails the piece check); *_stickers is the share of stickers right, *_cubes of whole cubes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "vision/resolve/cube_resolver.h"
#include "vision/resolve/synthetic/lit_stickers.h"

namespace {

using namespace vision::resolve;

struct Sample {
    std::string truth;
    std::array<cube::Cubface, 6> faces;
};

std::vector<Sample> samples(int n, synth::Lighting lighting, int count, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<Sample> out;
    for (int k = 0; k < count; ++k) {
        Sample s;
        s.truth = synth::random_cube(n, rng);
        s.faces = synth::classified_faces(synth::lit_colours(s.truth, n, lighting, rng), n);
        out.push_back(std::move(s));
    }
    return out;
}

int right_stickers(const std::string& a, const std::string& b) {
    int right = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) right += a[i] == b[i];
    return right;
}

void Accuracy(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto lighting = synth::kLightings[state.range(1)];
    state.SetLabel(synth::lighting_name(lighting));
    const auto set =
        samples(n, lighting, 300, 1000 + 10 * n + static_cast<unsigned>(state.range(1)));
    double plain_stickers = 0, plain_cubes = 0, resolved_stickers = 0, resolved_cubes = 0;
    double spoiled = 0;
    for (auto _ : state) {
        plain_stickers = plain_cubes = resolved_stickers = resolved_cubes = spoiled = 0;
        for (const Sample& s : set) {
            const Resolution r = resolve_faces(s.faces);
            plain_stickers += right_stickers(r.reading, s.truth);
            plain_cubes += r.reading == s.truth;
            resolved_stickers += right_stickers(r.resolved, s.truth);
            resolved_cubes += r.resolved == s.truth;
            spoiled += r.reading == s.truth && r.resolved != s.truth;
        }
    }
    const double stickers = static_cast<double>(set.size()) * 6 * n * n;
    state.counters["plain_stickers"] = plain_stickers / stickers;
    state.counters["plain_cubes"] = plain_cubes / set.size();
    state.counters["resolved_stickers"] = resolved_stickers / stickers;
    state.counters["resolved_cubes"] = resolved_cubes / set.size();
    state.counters["spoiled_cubes"] = spoiled;
}
BENCHMARK(Accuracy)
    ->ArgsProduct({{2, 3, 4}, {0, 1, 2, 3, 4}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// One resolve of a reading that fails the check (the case the scan road pays for), over a
// pool of such readings under all lightings.
void Resolve(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Sample> failing;
    for (int l = 0; l < 5; ++l)
        for (Sample& s : samples(n, synth::kLightings[l], 200, 77 + l))
            if (!resolve_faces(s.faces).reading_passed) failing.push_back(std::move(s));
    size_t next = 0;
    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(resolve_faces(failing[next].faces));
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
        next = (next + 1) % failing.size();
    }
    state.counters["pool"] = static_cast<double>(failing.size());
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(Resolve)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
