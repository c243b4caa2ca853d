/*
 * Times the cube solver and the face reader with a steady clock and reports the figures as JSON
 * text. Both benchmarks refuse arguments out of range with an error object, build their input from
 * a fixed seed so that equal arguments give equal work, take one time a round and reduce the times
 * to a median. Random states and frames are made before the clock is read, so their cost is not
 * counted. The C entry points wrap the two for JavaScript.
 */
#include "web/web_bench.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <sstream>
#include <vector>

#include "cube/notation.h"
#include "cube/pipelines/solve_outcome.h"
#include "vision/face_reader.h"
#include "vision/synthetic/face_renderer.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
// Keeps the function in the linked module: nothing in C++ calls it, so the linker could drop it.
#define CUBEWISE_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define CUBEWISE_EXPORT
#endif

namespace web {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Takes a copy because it sorts. An even count averages the middle two: 4, 1, 3, 2 sorts to 1, 2,
// 3, 4, mid is 2, and (2 + 3) / 2 gives 2.5.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t mid = v.size() / 2;
    return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

double Mean(const std::vector<double>& v) {
    double total = 0;
    for (double x : v) total += x;
    return v.empty() ? 0 : total / static_cast<double>(v.size());
}

// Replays the solution on a fresh cube of the same state, so a wrong solution reported as Solved
// still counts as a failure. The replay is part of the time measured.
bool SolveChecked(int size, const std::string& state) {
    const cube::SolveResult r = cube::solve_state(size, state);
    if (r.status != cube::SolveStatus::Solved) return false;
    cube::RubiksCube replay(state, "URFDLB");
    for (const auto& m : r.cube->solution) replay.rotate(m);
    return replay.solved();
}

cv::Mat FaceFrame(int order, std::mt19937& rng) {
    vision::synth::FaceScene scene;
    scene.size = {640, 480};
    scene.pose.roll = 25;
    scene.look.clutter = true;
    return vision::synth::render_face(vision::synth::random_letters(rng, order), order, scene);
}

// The text goes in unescaped, so it must hold no quotes or backslashes.
std::string Error(const std::string& what) {
    return "{\"error\":\"" + what + "\"}";
}

}  // namespace

std::string BenchSolve(int size, int count, unsigned seed) {
    if (size < 2 || size > 4 || count < 1 || count > 10000)
        return Error("size 2..4, count 1..10000");
    std::ostringstream out;
    const auto t0 = Clock::now();
    cube::prepare_tables(size);
    const double tables = MsSince(t0);
    // The first solve has its own generator, so the counted states start at the first draw of
    // `seed`.
    std::mt19937 warm(seed + 1000);
    const auto t1 = Clock::now();
    SolveChecked(size, cube::random_state(size, warm));
    const double first = MsSince(t1);
    std::mt19937 rng(seed);
    std::vector<double> ms;
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        const std::string state = cube::random_state(size, rng);
        const auto t = Clock::now();
        failures += !SolveChecked(size, state);
        ms.push_back(MsSince(t));
    }
    out << "{\"size\":" << size << ",\"count\":" << count << ",\"tables_ms\":" << tables
        << ",\"first_solve_ms\":" << first << ",\"median_ms\":" << Median(ms)
        << ",\"mean_ms\":" << Mean(ms) << ",\"failures\":" << failures << "}";
    return out.str();
}

std::string BenchScan(int order, int count) {
    if (order < 2 || order > 4 || count < 1 || count > 1000)
        return Error("order 2..4, count 1..1000");
    // Seeded by the order alone: each order gets the same frame in every run.
    std::mt19937 rng(static_cast<unsigned>(order));
    const cv::Mat frame = FaceFrame(order, rng);
    vision::ReadFaceOptions live;
    live.sweep = false;
    std::vector<double> liveMs, wholeMs;
    int read = 0;
    for (int i = 0; i < count; ++i) {
        auto t = Clock::now();
        // Both reads of a round count here, so 10 rounds without a miss report 20.
        read += vision::read_face(frame, live).order == order;
        liveMs.push_back(MsSince(t));
        t = Clock::now();
        read += vision::read_face(frame).order == order;
        wholeMs.push_back(MsSince(t));
    }
    std::ostringstream out;
    out << "{\"order\":" << order << ",\"count\":" << count
        << ",\"live_median_ms\":" << Median(liveMs) << ",\"whole_median_ms\":" << Median(wholeMs)
        << ",\"read\":" << read << "}";
    return out.str();
}

}  // namespace web

namespace {
// One buffer for both entry points: a call to either replaces the text the other returned.
std::string g_reply;
}

extern "C" {

CUBEWISE_EXPORT const char* cubewise_bench_solve(int size, int count, unsigned seed) {
    g_reply = web::BenchSolve(size, count, seed);
    return g_reply.c_str();
}

CUBEWISE_EXPORT const char* cubewise_bench_scan(int order, int count) {
    g_reply = web::BenchScan(order, count);
    return g_reply.c_str();
}
}
