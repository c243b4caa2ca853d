/*
 * Assembles widget nodes from small steps and finds them again later. Box and Fill create a child
 * with its rectangle, Picture and Label add a component to it, and MakeButton and MakeToggle
 * combine these. The lookups come in two kinds: some give null or do nothing when a part is
 * absent, while Part and ChildPart throw.
 */
#include "ui/ui_kit.h"

#include <stdexcept>

namespace ui {

platform::Node& Box(platform::Node& parent, const std::string& name, glm::vec2 anchor,
                    glm::vec2 size, glm::vec2 position) {
    platform::Node& node = parent.create_child(name);
    node.add_component<platform::RectTransform>().set_fixed(anchor, size, position);
    return node;
}

// The child stretches with its parent, so its size follows later changes of the parent's
// rectangle.
platform::Node& Fill(platform::Node& parent, const std::string& name) {
    platform::Node& node = parent.create_child(name);
    node.add_component<platform::RectTransform>().set_stretch();
    return node;
}

platform::Image& Picture(platform::Node& node, glm::vec4 color) {
    platform::Image& image = node.add_component<platform::Image>();
    image.color = color;
    return image;
}

platform::Text& Label(platform::Node& node, const std::string& text, float fontSize,
                      glm::vec4 color, platform::TextAlign align) {
    platform::Text& label = node.add_component<platform::Text>();
    label.text = text;
    label.font_size = fontSize;
    label.color = color;
    label.align = align;
    return label;
}

platform::Button& MakeButton(platform::Node& parent, const std::string& name, glm::vec2 anchor,
                             glm::vec2 size, glm::vec2 position, const std::string& text,
                             glm::vec4 color, glm::vec4 textColor, float fontSize) {
    platform::Node& node = Box(parent, name, anchor, size, position);
    Picture(node, color);
    // The button component joins the node that already holds the picture, so the tinted rectangle
    // and the control are one node and only the text is a child.
    platform::Button& button = node.add_component<platform::Button>();
    // The label keeps clear of the button's edges, so a wrapped line never touches them.
    platform::Node& label = Fill(node, "Label");
    // On a stretched rectangle the size is relative to the parent, so a negative width shrinks it:
    // a button 200 wide leaves 200 - 36 = 164 for the text. Fill has just added the RectTransform,
    // which is why the pointer is used unchecked.
    label.get_component<platform::RectTransform>()->size_delta = {-2 * kLabelInset, 0};
    Label(label, text, fontSize, textColor);
    return button;
}

platform::Toggle& MakeToggle(platform::Node& parent, const std::string& name, glm::vec2 anchor,
                             glm::vec2 size, glm::vec2 position, glm::vec4 color,
                             platform::ToggleGroup* group) {
    platform::Node& node = Box(parent, name, anchor, size, position);
    Picture(node, color);
    platform::Toggle& toggle = node.add_component<platform::Toggle>();
    toggle.group = group;
    // The check mark: a dark ring shown while the toggle is on.
    platform::Node& mark = Box(node, "Checkmark", anchor::kCentre, size * 0.4f);
    // The mark lies over the toggle's own picture, so it is kept out of pointer hits and a press
    // there still reaches the toggle.
    Picture(mark, look::kBlack).raycast_target = false;
    mark.set_active(false);
    return toggle;
}

platform::Text* ButtonLabel(platform::Node& button) {
    // This name must match the one MakeButton gives its text child; renaming either alone makes
    // this return null.
    platform::Node* label = button.find_child("Label");
    return label ? label->get_component<platform::Text>() : nullptr;
}

// Accepts null so that the result of a lookup can be passed straight in; TextOf does the same.
platform::Image* PictureOf(platform::Node* node) {
    return node ? node->get_component<platform::Image>() : nullptr;
}

platform::Text* TextOf(platform::Node* node) {
    return node ? node->get_component<platform::Text>() : nullptr;
}

void SetShown(platform::Node& root, const std::string& name, bool shown) {
    if (platform::Node* node = root.find(name)) node->set_active(shown);
}

// Follows a path from `root`, which tells apart parts that share a name in different branches;
// SetShown goes by the bare name.
void SetShownAt(platform::Node& root, const std::string& path, bool shown) {
    if (platform::Node* node = root.find_child(path)) node->set_active(shown);
}

// For parts the caller cannot do without: the exception names both the root and the missing part,
// where a null would fail later with less to go on.
platform::Node& Part(platform::Node& root, const std::string& name) {
    platform::Node* node = root.find(name);
    if (!node) throw std::logic_error(root.name() + " has no part named " + name);
    return *node;
}

platform::Node& ChildPart(platform::Node& parent, const std::string& name) {
    platform::Node* node = parent.find_child(name);
    if (!node) throw std::logic_error(parent.name() + " has no child named " + name);
    return *node;
}

}  // namespace ui
