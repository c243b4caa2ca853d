/*
 * Keeps two stacks of steps, each step a list of changes; undoing or redoing moves the top step to
 * the other stack and hands the caller a copy to apply.
 */
#include "ui/colour_history.h"

#include <algorithm>

namespace ui {

void ColourHistory::Record(int sticker, const std::string& before, const std::string& after,
                           bool joinLast) {
    if (before == after) return;
    // Joining also needs an empty redo stack, so right after an undo a joined change starts its
    // own step.
    if (joinLast && !done_.empty() && undone_.empty())
        done_.back().push_back({sticker, before, after});
    else
        done_.push_back({{sticker, before, after}});
    undone_.clear();
}

std::vector<ColourHistory::Change> ColourHistory::Undo() {
    if (done_.empty()) return {};
    std::vector<Change> step = std::move(done_.back());
    done_.pop_back();
    undone_.push_back(step);
    std::reverse(step.begin(), step.end());
    return step;
}

std::vector<ColourHistory::Change> ColourHistory::Redo() {
    if (undone_.empty()) return {};
    std::vector<Change> step = std::move(undone_.back());
    undone_.pop_back();
    done_.push_back(step);
    return step;
}

void ColourHistory::Clear() {
    done_.clear();
    undone_.clear();
}

}  // namespace ui
