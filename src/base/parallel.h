#pragma once
// Runs one piece of work on several threads at once, the calling thread among them, and waits
// for all of them.
#include <thread>
#include <vector>

namespace base {

template <class Work>
void run_parallel(int threads, const Work& work) {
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
