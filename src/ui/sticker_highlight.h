#pragma once
// Marks stickers of a cube view with a pulsing bright tint of their own colour, and puts their
// own material back when stopped.
#include <memory>
#include <vector>

#include "platform/mesh.h"
#include "platform/node.h"
#include "platform/routines.h"
#include "view/solver.h"
#include "vision/resolve/cube_resolver.h"

namespace ui {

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
