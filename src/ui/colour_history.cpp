#include "ui/colour_history.h"

namespace ui {

void ColourHistory::Record(int sticker, const std::string& before, const std::string& after) {
    if (before == after) return;
    done_.push_back({sticker, before, after});
    undone_.clear();
}

std::optional<ColourHistory::Change> ColourHistory::Undo() {
    if (done_.empty()) return std::nullopt;
    Change change = done_.back();
    done_.pop_back();
    undone_.push_back(change);
    return change;
}

std::optional<ColourHistory::Change> ColourHistory::Redo() {
    if (undone_.empty()) return std::nullopt;
    Change change = undone_.back();
    undone_.pop_back();
    done_.push_back(change);
    return change;
}

void ColourHistory::Clear() {
    done_.clear();
    undone_.clear();
}

}  // namespace ui
