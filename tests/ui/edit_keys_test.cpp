// The colouring screens' keys and their undo history.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/colour_history.h"
#include "ui/edit_keys.h"

namespace {

using platform::Key;
using platform::KeyEvent;
using Kind = ui::EditKey::Kind;

TEST(EditKeys, KeysMapToEditCommands) {
    struct Row {
        KeyEvent key;
        Kind kind;
        int colour, step, dx, dy;
    };
    const Row rows[] = {
        {{Key::Z, {true, false, false}}, Kind::Undo, -1, 0, 0, 0},
        {{Key::Z, {true, true, false}}, Kind::Redo, -1, 0, 0, 0},
        {{Key::Y, {true, false, false}}, Kind::Redo, -1, 0, 0, 0},
        {{Key::Z, {}}, Kind::None, -1, 0, 0, 0},
        {{Key::Z, {true, false, true}}, Kind::None, -1, 0, 0, 0},
        {{Key::Digit1, {}}, Kind::Colour, 0, 0, 0, 0},
        {{Key::Digit6, {}}, Kind::Colour, 5, 0, 0, 0},
        {{Key::Digit7, {}}, Kind::None, -1, 0, 0, 0},
        {{Key::Digit0, {}}, Kind::None, -1, 0, 0, 0},
        {{Key::Digit3, {true, false, false}}, Kind::None, -1, 0, 0, 0},
        {{Key::Tab, {}}, Kind::Move, -1, 1, 0, 0},
        {{Key::Tab, {false, true, false}}, Kind::Move, -1, -1, 0, 0},
        {{Key::Left, {}}, Kind::Move, -1, 0, -1, 0},
        {{Key::Down, {}}, Kind::Move, -1, 0, 0, 1},
        {{Key::Enter, {}}, Kind::Confirm, -1, 0, 0, 0},
        {{Key::Escape, {}}, Kind::None, -1, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(platform::key_name(r.key.key));
        const ui::EditKey e = ui::ReadEditKey(r.key);
        EXPECT_EQ(e.kind, r.kind);
        EXPECT_EQ(e.colour, r.colour);
        EXPECT_EQ(e.step, r.step);
        EXPECT_EQ(e.dx, r.dx);
        EXPECT_EQ(e.dy, r.dy);
    }
}

TEST(EditKeys, FocusMovesWithinTheFace) {
    auto move = [](Key key, bool shift = false) {
        return ui::ReadEditKey(KeyEvent{key, {false, shift, false}});
    };
    // No focus yet: any move lands on the first sticker.
    EXPECT_EQ(ui::MoveFocus(-1, move(Key::Down), 3), 0);
    EXPECT_EQ(ui::MoveFocus(-1, move(Key::Tab), 3), 0);
    // Tab wraps in reading order, both ways.
    EXPECT_EQ(ui::MoveFocus(8, move(Key::Tab), 3), 0);
    EXPECT_EQ(ui::MoveFocus(0, move(Key::Tab, true), 3), 8);
    EXPECT_EQ(ui::MoveFocus(15, move(Key::Tab), 4), 0);
    // Arrows move by rows and columns and stop at the edges.
    EXPECT_EQ(ui::MoveFocus(4, move(Key::Up), 3), 1);
    EXPECT_EQ(ui::MoveFocus(4, move(Key::Right), 3), 5);
    EXPECT_EQ(ui::MoveFocus(2, move(Key::Right), 3), 2);
    EXPECT_EQ(ui::MoveFocus(3, move(Key::Down), 2), 3);
    EXPECT_EQ(ui::MoveFocus(1, move(Key::Down), 2), 3);
    // Not a move, or a focus past the face: unchanged / back to the first.
    EXPECT_EQ(ui::MoveFocus(4, move(Key::Enter), 3), 4);
    EXPECT_EQ(ui::MoveFocus(9, move(Key::Left), 3), 0);
}

// A 3x3 face drawn turned: the arrows follow the drawing, not the stored order.
TEST(EditKeys, ArrowsFollowTheFaceAsDrawn) {
    auto move = [](Key key, bool shift = false) {
        return ui::ReadEditKey(KeyEvent{key, {false, shift, false}});
    };
    // Stored sticker i at (column, row) of the reading order, then turned on screen.
    auto drawn = [](auto place) {
        std::vector<glm::vec2> at;
        for (int i = 0; i < 9; ++i) at.push_back(place(glm::vec2(i % 3, i / 3) - glm::vec2(1)));
        return at;
    };
    const auto upright = drawn([](glm::vec2 p) { return p * 50.0f; });
    const auto quarter = drawn([](glm::vec2 p) { return glm::vec2(-p.y, p.x) * 50.0f; });
    const auto mirrored = drawn([](glm::vec2 p) { return glm::vec2(-p.x, p.y) * 50.0f; });
    // A little perspective: rows nearer the bottom drawn wider.
    const auto tilted =
        drawn([](glm::vec2 p) { return glm::vec2(p.x * (1 + 0.2f * p.y), p.y) * 50.0f; });
    struct Row {
        const std::vector<glm::vec2>* at;
        int from;
        Key key;
        int to;
    };
    const Row rows[] = {
        {&upright, 4, Key::Right, 5}, {&upright, 4, Key::Up, 1},     {&upright, 2, Key::Right, 2},
        {&quarter, 4, Key::Right, 1}, {&quarter, 4, Key::Down, 5},   {&quarter, 4, Key::Left, 7},
        {&quarter, 0, Key::Up, 0},    {&mirrored, 4, Key::Right, 3}, {&mirrored, 0, Key::Left, 1},
        {&tilted, 6, Key::Up, 3},     {&tilted, 3, Key::Right, 4},   {&tilted, 8, Key::Left, 7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.from) + " " + platform::key_name(r.key));
        EXPECT_EQ(ui::MoveFocusOnScreen(r.from, move(r.key), *r.at), r.to);
    }
    // Tab keeps the reading order whatever the drawing; no focus lands on the first.
    EXPECT_EQ(ui::MoveFocusOnScreen(4, move(Key::Tab), quarter), 5);
    EXPECT_EQ(ui::MoveFocusOnScreen(0, move(Key::Tab, true), quarter), 8);
    EXPECT_EQ(ui::MoveFocusOnScreen(-1, move(Key::Left), quarter), 0);
    EXPECT_EQ(ui::MoveFocusOnScreen(4, move(Key::Enter), quarter), 4);
    EXPECT_EQ(ui::MoveFocusOnScreen(0, move(Key::Left), {}), 0);
}

TEST(ColourHistory, UndoRedoAndANewChangeDropsTheRedo) {
    ui::ColourHistory h;
    EXPECT_TRUE(h.Undo().empty());
    h.Record(1, "U", "R");
    h.Record(1, "R", "R");  // no change: not kept
    h.Record(2, "", "B");
    auto u = h.Undo();
    ASSERT_EQ(u.size(), 1u);
    EXPECT_EQ(u[0].sticker, 2);
    EXPECT_EQ(u[0].before, "");
    u = h.Undo();
    ASSERT_EQ(u.size(), 1u);
    EXPECT_EQ(u[0].before, "U");
    EXPECT_FALSE(h.CanUndo());
    auto r = h.Redo();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].after, "R");
    EXPECT_TRUE(h.CanRedo());
    h.Record(3, "F", "L");
    EXPECT_FALSE(h.CanRedo());
    EXPECT_EQ(h.Undo()[0].sticker, 3);
    EXPECT_EQ(h.Undo()[0].sticker, 1);
    h.Clear();
    EXPECT_FALSE(h.CanUndo());
    EXPECT_FALSE(h.CanRedo());
}

TEST(ColourHistory, AJoinedStepUndoesAndRedoesAsOne) {
    ui::ColourHistory h;
    h.Record(0, "U", "R");
    h.Record(5, "F", "A");
    h.Record(6, "B", "A", true);
    h.Record(7, "A", "A", true);  // unchanged: not part of it
    h.Record(8, "D", "A", true);
    const auto u = h.Undo();
    ASSERT_EQ(u.size(), 3u);
    // Last change first, so a sticker changed twice in a step ends as it was.
    EXPECT_EQ(u[0].sticker, 8);
    EXPECT_EQ(u[2].sticker, 5);
    EXPECT_TRUE(h.CanUndo());
    const auto r = h.Redo();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].sticker, 5);
    // Joining after an undo starts a step of its own.
    h.Undo();
    h.Record(9, "U", "L", true);
    EXPECT_EQ(h.Undo().size(), 1u);
    EXPECT_EQ(h.Undo().size(), 1u);
    EXPECT_FALSE(h.CanUndo());
}

}  // namespace
