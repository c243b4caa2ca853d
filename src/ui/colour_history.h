#pragma once
// Undo and redo of sticker colour changes. A change names a sticker by a key its screen
// chooses, and the colour before and after; changes recorded as one step (a clear of every
// sticker) are undone and redone together. A new change drops what was undone.
#include <string>
#include <vector>

namespace ui {

class ColourHistory {
  public:
    struct Change {
        int sticker = -1;
        std::string before, after;
    };

    // Remembers a change as a step of its own, or as part of the step recorded last when
    // `joinLast` (and there is one). A change that changes nothing is not kept.
    void Record(int sticker, const std::string& before, const std::string& after,
                bool joinLast = false);
    // The changes of the last step, to take back (put each `before` on its sticker, last
    // change first); empty when there is nothing to undo.
    std::vector<Change> Undo();
    // The changes of the step undone last, to make again (each `after`, in order).
    std::vector<Change> Redo();
    bool CanUndo() const { return !done_.empty(); }
    bool CanRedo() const { return !undone_.empty(); }
    void Clear();

  private:
    std::vector<std::vector<Change>> done_, undone_;
};

}  // namespace ui
