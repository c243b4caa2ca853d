#pragma once
// Runs one piece of work on several threads at once, the calling thread among them, and waits
// for all of them. The work takes its pieces from a shared counter, so one thread alone does it
// all: in the browser it runs on the calling thread only, because the page's main thread must
// not wait for threads its pool may not have.
#include <thread>
#include <vector>

namespace base {

template <class Work>
void run_parallel(int threads, const Work& work) {
#ifdef __EMSCRIPTEN__
    threads = 1;
#endif
    std::vector<std::thread> pool;
    for (int i = 1; i < threads; i++) pool.emplace_back(work);
    try {
        work();
    } catch (...) {
        for (std::thread& t : pool) t.join();
        throw;
    }
    for (std::thread& t : pool) t.join();
}

}  // namespace base
