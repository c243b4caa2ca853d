/*
 * Runs a job on each input line, on several threads if asked, and emits the results in input
 * order. The calling thread reads and numbers the lines, workers take them from a queue and file
 * the results by number, and a printer thread emits the next number as soon as it is there. One
 * mutex guards the queue, the results and the counters; jobs and output run outside it. The exit
 * code is the highest of all lines.
 */
#include "cli/ordered_batch.h"

#include "cli/commands.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace cli {
namespace {

// Stands for a line longer than kMaxLineBytes; no line read can hold a newline.
const std::string kTooLong = "\n";

// One line of at most kMaxLineBytes; a longer one is skipped to its end and returned as the
// marker alone. False at the end of the input.
bool read_line(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buf = in.rdbuf();
    for (;;) {
        const int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // Reading from the buffer directly does not set the stream's state, so it is set by
            // hand.
            in.setstate(std::ios::eofbit);
            // Empty here means that nothing followed the last newline. A last line without a
            // newline is still returned, and a blank line inside the input comes back as an empty
            // string with true.
            if (line.empty()) return false;
            break;
        }
        if (c == '\n') break;
        // Reached only with one more byte in hand that is no newline, so a line of exactly
        // kMaxLineBytes still passes.
        if (line.size() == kMaxLineBytes) {
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            line = kTooLong;
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// A job that throws gives an error line of its own instead of ending the process.
LineResult guarded(const std::function<LineResult(const std::string&)>& job,
                   const std::string& line) {
    if (line == kTooLong) {
        const std::string text =
            "a line longer than " + std::to_string(kMaxLineBytes) + " bytes was skipped";
        return {"error: " + text + "\n", "cubewise: " + text + "\n", kExitBadInput};
    }
    try {
        return job(line);
    } catch (const std::exception& e) {
        // An exception that left a worker thread would end the whole process.
        return {"error: " + std::string(e.what()) + "\n", "", 1};
    }
}

}  // namespace

int run_ordered(std::istream& in, int jobs,
                const std::function<LineResult(const std::string&)>& job,
                const std::function<void(const LineResult&)>& emit) {
    int worst = 0;
    auto read = [&in](std::string& line) { return read_line(in, line); };
    // With one job each result is emitted before the next line is read, and no thread is started.
    if (jobs <= 1) {
        for (std::string line; read(line);) {
            LineResult r = guarded(job, line);
            worst = std::max(worst, r.exit_code);
            emit(r);
        }
        return worst;
    }

    std::mutex m;
    std::condition_variable work_ready, result_ready, room;
    std::deque<std::pair<std::size_t, std::string>> todo;
    std::map<std::size_t, LineResult> done;
    std::size_t read_count = 0, emitted = 0;
    bool eof = false;
    // Lines read ahead of the output: enough to keep every worker busy, bounded in memory.
    const std::size_t window = static_cast<std::size_t>(jobs) * 8;

    std::vector<std::thread> workers;
    for (int w = 0; w < jobs; ++w)
        workers.emplace_back([&] {
            std::unique_lock lock(m);
            for (;;) {
                // After the end of input the workers still empty the queue; they return only when
                // nothing is left in it.
                work_ready.wait(lock, [&] { return !todo.empty() || eof; });
                if (todo.empty()) return;
                auto [index, line] = std::move(todo.front());
                todo.pop_front();
                lock.unlock();
                LineResult r = guarded(job, line);
                lock.lock();
                done.emplace(index, std::move(r));
                result_ready.notify_all();
            }
        });
    std::thread printer([&] {
        std::unique_lock lock(m);
        for (;;) {
            result_ready.wait(
                lock, [&] { return done.count(emitted) || (eof && emitted == read_count); });
            if (!done.count(emitted)) return;
            LineResult r = std::move(done.at(emitted));
            done.erase(emitted++);
            room.notify_all();
            lock.unlock();
            // Needs no lock, as only this thread touches the value until it is joined.
            worst = std::max(worst, r.exit_code);
            emit(r);
            lock.lock();
        }
    });
    for (std::string line; read(line);) {
        std::unique_lock lock(m);
        room.wait(lock, [&] { return read_count - emitted < window; });
        todo.emplace_back(read_count++, std::move(line));
        work_ready.notify_one();
    }
    {
        std::lock_guard lock(m);
        // Set under the mutex, so that no thread can miss it between testing its condition and
        // going to sleep.
        eof = true;
    }
    work_ready.notify_all();
    result_ready.notify_all();
    for (auto& t : workers) t.join();
    printer.join();
    return worst;
}

}  // namespace cli
