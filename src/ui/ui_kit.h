#pragma once
// Builders of widget nodes on the 1080-wide portrait canvas, shared by every screen: boxes,
// texts, buttons with a label, toggles, and the colours of the look.
#include <string>

#include <glm/glm.hpp>

#include "platform/node.h"
#include "platform/rect_transform.h"
#include "platform/widgets.h"

namespace ui {

namespace look {
inline constexpr glm::vec4 kPanel{0.12f, 0.13f, 0.15f, 0.94f};
inline constexpr glm::vec4 kBar{0.08f, 0.09f, 0.10f, 0.96f};
inline constexpr glm::vec4 kButton{1, 1, 1, 1};
inline constexpr glm::vec4 kAccent{0.101960786f, 0.85882354f, 0.3529412f, 1};
inline constexpr glm::vec4 kPlay{0.101960786f, 0.54509807f, 0.85882354f, 1};
inline constexpr glm::vec4 kDisabled{0.78431374f, 0.78431374f, 0.78431374f, 1};
inline constexpr glm::vec4 kBlack{0, 0, 0, 1};
inline constexpr glm::vec4 kWhite{1, 1, 1, 1};
inline constexpr glm::vec4 kClear{0, 0, 0, 0};
inline constexpr float kTouch = 150;  // smallest side of a touch target, canvas units
}  // namespace look

// Anchors of a parent's rectangle.
namespace anchor {
inline constexpr glm::vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f}, kTopLeft{0, 1},
    kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};
}

// A node with a fixed rectangle: centre at `anchor` of the parent plus `position`.
platform::Node& Box(platform::Node& parent, const std::string& name, glm::vec2 anchor,
                    glm::vec2 size, glm::vec2 position = {0, 0});
// A node filling its parent.
platform::Node& Fill(platform::Node& parent, const std::string& name);
// A plain rectangle in `color`.
platform::Image& Picture(platform::Node& node, glm::vec4 color);
platform::Text& Label(platform::Node& node, const std::string& text, float fontSize,
                      glm::vec4 color = look::kWhite,
                      platform::TextAlign align = platform::TextAlign::Center);

// A button: a tinted picture with a child "Label" text, kLabelInset canvas units in from its
// left and right edges.
constexpr float kLabelInset = 18;
platform::Button& MakeButton(platform::Node& parent, const std::string& name, glm::vec2 anchor,
                             glm::vec2 size, glm::vec2 position, const std::string& text,
                             glm::vec4 color = look::kButton, glm::vec4 textColor = look::kBlack,
                             float fontSize = 44);
platform::Toggle& MakeToggle(platform::Node& parent, const std::string& name, glm::vec2 anchor,
                             glm::vec2 size, glm::vec2 position, glm::vec4 color,
                             platform::ToggleGroup* group);

// The text of a button's "Label" child (null when it has none).
platform::Text* ButtonLabel(platform::Node& button);
// The picture of a node (null when it has none).
platform::Image* PictureOf(platform::Node* node);
platform::Text* TextOf(platform::Node* node);

// Shows or hides the node of that name under `root` (nothing when there is none).
void SetShown(platform::Node& root, const std::string& name, bool shown);
// Shows or hides the node at a child path ("Content/Manual/Screen/Mask") under `root`.
void SetShownAt(platform::Node& root, const std::string& path, bool shown);
// The first node of that name under `root`; throws std::logic_error when it is missing
// (a screen asking for a part it did not build).
platform::Node& Part(platform::Node& root, const std::string& name);
// The direct child of that name; throws std::logic_error when it is missing.
platform::Node& ChildPart(platform::Node& parent, const std::string& name);

}  // namespace ui
