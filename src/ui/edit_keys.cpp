/*
 * Turns a key press into an edit command, runs the screen's callback for it and works out which
 * sticker a focus move lands on. ReadEditKey fills an EditKey and ApplyEditKey hands it to one
 * callback; a move can then go to MoveFocus for a plain n x n grid, or to MoveFocusOnScreen with
 * the points that WidgetsOnScreen measures. Nothing is remembered here: the caller holds the focus
 * and the history.
 */
#include "ui/edit_keys.h"

#include <algorithm>
#include <cmath>

#include "platform/rect_transform.h"
#include "platform/widgets.h"
#include "ui/ui_kit.h"

namespace ui {

using platform::Key;

EditKey ReadEditKey(const platform::KeyEvent& key) {
    EditKey out;
    const platform::KeyMods& m = key.mods;
    if (m.ctrl && !m.alt && key.key == Key::Z) {
        out.kind = m.shift ? EditKey::Kind::Redo : EditKey::Kind::Undo;
        return out;
    }
    if (m.ctrl && !m.alt && !m.shift && key.key == Key::Y) {
        out.kind = EditKey::Kind::Redo;
        return out;
    }
    // The Ctrl combinations above are the only ones taken. Any other press with Ctrl or Alt stays
    // None, so Ctrl+1 does not pick a colour.
    if (m.ctrl || m.alt) return out;
    if (key.key >= Key::Digit1 && key.key <= Key::Digit6) {
        out.kind = EditKey::Kind::Colour;
        // Digit1 gives 0 and Digit6 gives 5, which needs the digit keys to be consecutive in
        // platform::Key.
        out.colour = static_cast<int>(key.key) - static_cast<int>(Key::Digit1);
        return out;
    }
    switch (key.key) {
        case Key::Tab:
            out.kind = EditKey::Kind::Move;
            out.step = m.shift ? -1 : 1;
            break;
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down:
            if (m.shift) break;
            out.kind = EditKey::Kind::Move;
            out.dx = key.key == Key::Left ? -1 : key.key == Key::Right ? 1 : 0;
            out.dy = key.key == Key::Up ? -1 : key.key == Key::Down ? 1 : 0;
            break;
        case Key::Enter:
        case Key::Space:
            if (!m.shift) out.kind = EditKey::Kind::Confirm;
            break;
        default:
            break;
    }
    return out;
}

// The callback is called without a test, and an empty std::function throws when called, so the
// caller must fill in each one that its keys can reach.
bool ApplyEditKey(const EditKey& edit, const EditKeyActions& actions) {
    switch (edit.kind) {
        case EditKey::Kind::Undo:
            actions.undo();
            return true;
        case EditKey::Kind::Redo:
            actions.redo();
            return true;
        case EditKey::Kind::Colour:
            actions.colour(edit.colour);
            return true;
        case EditKey::Kind::Move:
            actions.move(edit);
            return true;
        case EditKey::Kind::Confirm:
            actions.confirm();
            return true;
        case EditKey::Kind::None:
            break;
    }
    return false;
}

int MoveFocus(int focus, const EditKey& move, int n) {
    const int cells = n * n;
    // n is tested itself because n * n is positive for a negative n too; the divisions below rely
    // on it.
    if (n <= 0 || move.kind != EditKey::Kind::Move) return focus;
    if (focus < 0 || focus >= cells) return 0;
    // The remainder of a negative number is negative in C++, hence the second round: on a 3 x 3
    // face, focus 0 with step -1 gives -1, then 8.
    if (move.step != 0) return ((focus + move.step) % cells + cells) % cells;
    const int row = std::clamp(focus / n + move.dy, 0, n - 1);
    const int column = std::clamp(focus % n + move.dx, 0, n - 1);
    return row * n + column;
}

int MoveFocusOnScreen(int focus, const EditKey& move, const std::vector<glm::vec2>& positions) {
    const int cells = static_cast<int>(positions.size());
    if (cells == 0 || move.kind != EditKey::Kind::Move) return focus;
    if (focus < 0 || focus >= cells) return 0;
    if (move.step != 0) return ((focus + move.step) % cells + cells) % cells;
    const glm::vec2 direction{static_cast<float>(move.dx), static_cast<float>(move.dy)};
    if (direction == glm::vec2(0)) return focus;
    const glm::vec2 from = positions[static_cast<size_t>(focus)];
    int best = focus;
    float bestScore = 0;
    for (int i = 0; i < cells; ++i) {
        const glm::vec2 offset = positions[static_cast<size_t>(i)] - from;
        const float along = glm::dot(offset, direction);
        // The direction is one unit along an axis, so these two are the distances along the arrow
        // and sideways from it.
        const float across = std::abs(offset.x * direction.y - offset.y * direction.x);
        // Only stickers clearly in the arrow's direction (within about 60 degrees of it).
        if (i == focus || along <= 0 || across > 1.8f * along) continue;
        // A sticker 50 ahead and 20 aside scores 90 and loses to one 80 straight ahead. While best
        // is still the focus nothing has been found, so the starting score of 0 is not compared;
        // on a tie the lower index stays.
        const float score = along + 2 * across;
        if (best == focus || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

std::vector<glm::vec2> WidgetsOnScreen(const std::vector<const platform::Node*>& widgets, int n,
                                       glm::ivec2 screen) {
    std::vector<glm::vec2> at;
    std::vector<glm::vec2> grid;
    for (size_t i = 0; i < widgets.size(); ++i) {
        const int k = static_cast<int>(i);
        grid.push_back(
            {static_cast<float>(k % std::max(n, 1)), static_cast<float>(k / std::max(n, 1))});
        const auto rect = widgets[i] ? platform::canvas_rect(*widgets[i], screen) : std::nullopt;
        if (rect) at.push_back({rect->center().x, -rect->center().y});
    }
    // One widget without a rectangle switches the whole list to grid cells. Pixels and cells are
    // never mixed, and entry i always belongs to widget i.
    return at.size() == widgets.size() ? at : grid;
}

void ShowEditButtons(platform::Node& undo, platform::Node& redo, const ColourHistory& history) {
    for (auto [button, active] :
         {std::pair{&undo, history.CanUndo()}, std::pair{&redo, history.CanRedo()}}) {
        if (auto* b = button->get_component<platform::Selectable>()) b->interactable = active;
        if (platform::Image* img = PictureOf(button))
            img->color = active ? look::kWhite : look::kDisabled;
    }
}

}  // namespace ui
