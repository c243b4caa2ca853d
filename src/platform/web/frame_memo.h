#pragma once
// The last draw list the canvas shows, to tell whether the next one would draw the same
// picture. The browser keeps showing a WebGL canvas that was not drawn to in a frame, so a
// frame that would repeat the last one need not be drawn: a still screen then costs the
// page no drawing at all.
#include <cstdint>
#include <vector>

#include "platform/draw_list.h"

namespace platform::web {

class FrameMemo {
  public:
    // True when `list` draws what the remembered list drew: the same commands with the same
    // values, the same meshes, sprites and textures (a texture at the same version). Otherwise
    // remembers `list` and returns false.
    bool repeats(const DrawList& list);
    // The canvas lost what it showed (a lost context): the next list is drawn whatever it is.
    void forget() { known_ = false; }

  private:
    bool same(const DrawList& list) const;
    void remember(const DrawList& list);

    bool known_ = false;
    DrawList last_;
    std::vector<std::uint64_t> versions_;  // of the textured quads, in order
};

}  // namespace platform::web
