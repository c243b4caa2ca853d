#pragma once
// Undo and redo of sticker colour changes. A change names a sticker by a key its screen
// chooses, and the colour before and after; a new change drops what was undone.
#include <optional>
#include <string>
#include <vector>

namespace ui {

class ColourHistory {
  public:
    struct Change {
        int sticker = -1;
        std::string before, after;
    };

    // Remembers a change; one that changes nothing is not kept.
    void Record(int sticker, const std::string& before, const std::string& after);
    // The change to take back (put `before` on its sticker), or none.
    std::optional<Change> Undo();
    // The change to make again (put `after` on its sticker), or none.
    std::optional<Change> Redo();
    bool CanUndo() const { return !done_.empty(); }
    bool CanRedo() const { return !undone_.empty(); }
    void Clear();

  private:
    std::vector<Change> done_, undone_;
};

}  // namespace ui
