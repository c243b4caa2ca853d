#pragma once
// Timings taken inside the page for the browser benchmarks (bench/web/): the checked solve
// over the random cubes `cubewise bench` draws, and the scan's analysis of one camera frame.
// Plain C entry points so that JavaScript calls them as Module._cubewise_bench_*; each returns
// a JSON text (owned here, valid until the next call).
#include <string>

namespace web {

// Tables prepared and a first solve done, then `count` warm solves of size 2..4 over the
// states of `cubewise bench --seed seed`: {"size","count","tables_ms","first_solve_ms",
// "median_ms","mean_ms","failures"}.
std::string BenchSolve(int size, int count, unsigned seed);

// The scan's analysis of a 640x480 frame of an order x order face, `count` times: one live
// frame (analysis at the learned threshold, then the lattice finder) and the whole road
// with the sweep: {"order","count","live_median_ms","whole_median_ms","read"}.
std::string BenchScan(int order, int count);

}  // namespace web

extern "C" {
const char* cubewise_bench_solve(int size, int count, unsigned seed);
const char* cubewise_bench_scan(int order, int count);
}
