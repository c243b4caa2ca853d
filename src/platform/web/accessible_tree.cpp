/*
 * Walks the node tree depth first, collects controls and visible texts with their screen
 * rectangles, sorts them into reading order and writes them as tab-separated lines. A control is
 * named by the first text in its subtree and ends the walk there, so its texts are not listed
 * again. Items keep y growing upwards from the bottom; only accessible_lines turns it round for
 * the page.
 */
#include "platform/web/accessible_tree.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/rect_transform.h"
#include "platform/rich_text.h"
#include "platform/widgets.h"

namespace platform::web {
namespace {

// Tabs and line breaks separate fields and items in the output, so they become spaces here. Only
// the ends are trimmed; runs of spaces inside stay. A blank string gives "", which the callers
// take as no text.
std::string one_line(std::string s) {
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The first text shown in a control's subtree.
std::string shown_text(Node& node) {
    if (!node.active_in_scene()) return "";
    // A text with alpha of 0.05 or less counts as unseen, but the search still goes on into its
    // children.
    if (const Text* t = node.get_component<Text>(); t && t->color.a > 0.05f)
        if (std::string s = one_line(plain_text(t->text)); !s.empty()) return s;
    for (std::size_t i = 0; i < node.child_count(); ++i)
        if (std::string s = shown_text(node.child(i)); !s.empty()) return s;
    return "";
}

// Fills in the item's rectangle and tells whether at least one pixel of it shows in each
// direction. The rectangle itself stays unclipped: an item from x -30 to 50 is kept with its full
// width of 80.
bool place(const Node& node, glm::ivec2 screen, AccessibleItem& item) {
    const std::optional<Rect> r = canvas_rect(node, screen);
    if (!r) return false;
    item.min = canvas_to_screen(r->min, screen);
    item.max = canvas_to_screen(r->max(), screen);
    const glm::vec2 lo = glm::max(item.min, glm::vec2(0));
    const glm::vec2 hi = glm::min(item.max, glm::vec2(screen));
    return hi.x - lo.x >= 1 && hi.y - lo.y >= 1;
}

void collect(Node& node, glm::ivec2 screen, const std::set<std::string>& live_names,
             std::vector<AccessibleItem>& out) {
    if (!node.active_in_scene()) return;
    const Button* button = node.get_component<Button>();
    const Toggle* toggle = node.get_component<Toggle>();
    if (button || toggle) {
        AccessibleItem item;
        // A node with both components is a switch, and then its enabled state comes from the
        // toggle as well.
        item.role = toggle ? AccessibleItem::Role::Switch : AccessibleItem::Role::Button;
        item.name = shown_text(node);
        if (item.name.empty()) item.name = name_from_node(node.name());
        item.checked = toggle && toggle->is_on();
        item.enabled = toggle ? toggle->interactable : button->interactable;
        item.node = node.ref();
        // A control that is off the screen is dropped, and the return below still skips its whole
        // subtree.
        if (place(node, screen, item)) out.push_back(std::move(item));
        return;  // its texts are its name
    }
    if (const Text* t = node.get_component<Text>(); t && t->color.a > 0.05f) {
        AccessibleItem item;
        item.name = one_line(plain_text(t->text));
        // The parent's name counts too, so naming a container makes the texts directly under it
        // live, but not deeper ones.
        item.live = live_names.count(node.name()) > 0 ||
                    (node.parent() && live_names.count(node.parent()->name()) > 0);
        item.node = node.ref();
        if (!item.name.empty() && place(node, screen, item)) out.push_back(std::move(item));
    }
    for (std::size_t i = 0; i < node.child_count(); ++i)
        collect(node.child(i), screen, live_names, out);
}

}  // namespace

std::string name_from_node(const std::string& node_name) {
    std::string base = node_name;
    // The prefixes are tried in this order on what is left, so "Button_Toggle_Sound" loses both
    // and gives "Sound".
    for (const char* prefix : {"Button_", "Toggle_", "Slider_"})
        if (base.rfind(prefix, 0) == 0) base = base.substr(std::string(prefix).size());
    std::string out;
    for (std::size_t i = 0; i < base.size(); ++i) {
        const char c = base[i];
        if (c == '_') {
            // Only a capital right after a small letter starts a new word and is lowered.
            // "Speed_Up" therefore gives "Speed Up", and "HTMLView" stays as it is.
            out += ' ';
        } else if (i > 0 && std::isupper(static_cast<unsigned char>(c)) &&
                   std::islower(static_cast<unsigned char>(base[i - 1]))) {
            out += ' ';
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<AccessibleItem> accessible_items(Node& root, glm::ivec2 screen,
                                             const std::set<std::string>& live_names) {
    std::vector<AccessibleItem> out;
    collect(root, screen, live_names, out);
    // Reading order: rows from the top (items whose tops are within a few pixels share a
    // row), left to right in a row.
    const float row = std::max(4.0f, screen.y / 100.0f);
    // A stable sort keeps tree order for items in the same row with the same left edge.
    std::stable_sort(
        out.begin(), out.end(), [row](const AccessibleItem& a, const AccessibleItem& b) {
            // Tops fall into fixed bands, negated because y grows upwards. On a screen 1000 high a
            // band is 10: tops 995 and 991 both give -100 and share a row, 989 gives -99 and comes
            // after them. Comparing the distance between two tops instead would not be a
            // consistent order for the sort.
            const float ra = std::floor(-a.max.y / row), rb = std::floor(-b.max.y / row);
            if (ra != rb) return ra < rb;
            return a.min.x < b.min.x;
        });
    return out;
}

std::string accessible_lines(const std::vector<AccessibleItem>& items, glm::ivec2 screen) {
    std::string out;
    for (const AccessibleItem& item : items) {
        const char* role = item.role == AccessibleItem::Role::Button   ? "button"
                           : item.role == AccessibleItem::Role::Switch ? "switch"
                                                                       : "text";
        const auto px = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
        // The top edge is max.y, so y is measured from there: with a height of 1000, an item from
        // 940 to 980 gets y 20 and height 40. The name is cleaned once more because one made from
        // a node name has not been through one_line.
        out += std::string(role) + '\t' + (item.checked ? "1" : "0") + '\t' +
               (item.enabled ? "1" : "0") + '\t' + (item.live ? "1" : "0") + '\t' + px(item.min.x) +
               '\t' + px(static_cast<float>(screen.y) - item.max.y) + '\t' +
               px(item.max.x - item.min.x) + '\t' + px(item.max.y - item.min.y) + '\t' +
               one_line(item.name) + '\n';
    }
    return out;
}

}  // namespace platform::web
