#pragma once
// Progress of the table preparation, written by the worker and read from any thread.
#include <string>

namespace ThreePhase {

struct PreparationStatus {
    bool running = false;  // a preparation is under way
    bool done = false;     // a preparation has ended in this process
    bool success = false;  // the last one that ended prepared both tables
    std::string phase;     // what the running preparation does now
    int percent = 0;       // how far the current phase is, 0..100
    std::string error;     // why the last one failed
};

namespace Progress {
void phase(const std::string& name);
void percent(int value);
// Both at once, so a reader never sees the phase with a stale percentage.
void update(const std::string& name, int value);
void start();
void finish(bool success, const std::string& error);
PreparationStatus status();
}  // namespace Progress

}  // namespace ThreePhase
