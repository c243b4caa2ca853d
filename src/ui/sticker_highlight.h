#pragma once
// Marks stickers of a cube view with a pulsing tint of their own colour (brighter, or darker on
// light colours), and puts their own material back when stopped.
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/mesh.h"
#include "platform/node.h"
#include "platform/routines.h"
#include "view/cube_view.h"
#include "vision/resolve/cube_resolver.h"

namespace ui {

// On a marked sticker: its own material, the colour the pulse goes to and how far it has gone
// now (0 its own colour, 1 `towards`), for whoever draws the sticker in colours of its own
// (the colour letters). `own` is null once the mark is gone.
class StickerGlow : public platform::Component {
  public:
    std::shared_ptr<platform::Material> own;
    glm::vec4 towards{1, 1, 1, 1};
    float glow = 0;
};

// The colour a mark on a sticker of colour `own` pulses towards: white on dark and middle
// colours, a dark grey on light ones (white, yellow), so that the mark shows on every colour.
glm::vec4 PulseTowards(const glm::vec4& own);

class StickerHighlight {
  public:
    static constexpr const char* kMaterialName = "highlight";
    static constexpr float kPeriod = 0.8f;  // seconds of one pulse

    ~StickerHighlight() { Stop(); }

    // Marks the sticker objects of the changes (unknown faces or indices are skipped); the
    // pulse runs on `routines` while `owner` lives.
    void Start(const view::CubletDict& stickers,
               const std::vector<vision::resolve::StickerChange>& changes,
               platform::Scheduler& routines, platform::NodeRef owner);
    void Stop();
    // The sticker objects marked now.
    std::vector<platform::Node*> Marked() const;

  private:
    struct Mark {
        platform::NodeRef sticker;
        std::shared_ptr<platform::Material> own;
        std::shared_ptr<platform::Material> bright;
    };
    std::vector<Mark> marks_;
    platform::RoutineHandle pulse_;
};

}  // namespace ui
