// bench_web_native: the in-page benchmarks of the web build (src/web/web_bench.*) run natively,
// for the figures beside the browser's: one JSON line per measurement.
//   bench_web_native [SOLVE_COUNT] [SCAN_COUNT] [SEED]
#include <cstdlib>
#include <iostream>

#include "base/log.h"
#include "web/web_bench.h"

int main(int argc, char** argv) {
    const int solves = argc > 1 ? std::atoi(argv[1]) : 20;
    const int scans = argc > 2 ? std::atoi(argv[2]) : 10;
    const unsigned seed = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 1;
    base::set_log_sink(nullptr);
    for (int size : {3, 4}) std::cout << web::BenchSolve(size, solves, seed) << std::endl;
    for (int order : {3, 4}) std::cout << web::BenchScan(order, scans) << std::endl;
    return 0;
}
