#include "ui/edit_keys.h"

#include <algorithm>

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
    if (m.ctrl || m.alt) return out;
    if (key.key >= Key::Digit1 && key.key <= Key::Digit6) {
        out.kind = EditKey::Kind::Colour;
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

int MoveFocus(int focus, const EditKey& move, int n) {
    const int cells = n * n;
    if (n <= 0 || move.kind != EditKey::Kind::Move) return focus;
    if (focus < 0 || focus >= cells) return 0;
    if (move.step != 0) return ((focus + move.step) % cells + cells) % cells;
    const int row = std::clamp(focus / n + move.dy, 0, n - 1);
    const int column = std::clamp(focus % n + move.dx, 0, n - 1);
    return row * n + column;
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
