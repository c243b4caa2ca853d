/*
 * Swaps the material of each marked sticker for a copy and lets one routine pulse that copy's
 * colour, while a StickerGlow on the sticker carries the same progress to other drawing code.
 * Start fills `marks_`, which the routine, Stop and Marked then read. The routine holds a bare
 * `this`, so it must be stopped before the object goes; the destructor does so through Stop.
 */
#include "ui/sticker_highlight.h"

#include <cmath>

#include <glm/glm.hpp>

namespace ui {
namespace {

platform::MeshRenderer* RendererOf(const platform::NodeRef& sticker) {
    platform::Node* node = sticker.get();
    return node ? node->get_component<platform::MeshRenderer>() : nullptr;
}

StickerGlow* GlowOf(const platform::NodeRef& sticker) {
    platform::Node* node = sticker.get();
    return node ? node->get_component<StickerGlow>() : nullptr;
}

}  // namespace

// Green weighs most and blue least: full yellow (1, 1, 0) gives 0.2126 + 0.7152 = 0.93, above 0.7,
// and pulses to grey, while full red gives 0.21 and pulses to white.
glm::vec4 PulseTowards(const glm::vec4& own) {
    const float luminance = 0.2126f * own.r + 0.7152f * own.g + 0.0722f * own.b;
    return luminance > 0.7f ? glm::vec4(0.28f, 0.3f, 0.36f, 1) : glm::vec4(1, 1, 1, 1);
}

void StickerHighlight::Start(const view::CubletDict& stickers,
                             const std::vector<vision::resolve::StickerChange>& changes,
                             platform::Scheduler& routines, platform::NodeRef owner) {
    // Old marks go first, or a sticker marked again would have its highlight taken for its own
    // material.
    Stop();
    for (const auto& change : changes) {
        auto face = stickers.find(change.face);
        if (face == stickers.end() || change.index < 0 ||
            static_cast<size_t>(change.index) >= face->second.size())
            continue;
        const platform::NodeRef& sticker = face->second[static_cast<size_t>(change.index)];
        platform::MeshRenderer* renderer = RendererOf(sticker);
        if (!renderer) continue;
        Mark mark{sticker, renderer->material, std::make_shared<platform::Material>()};
        // The pulse writes to a copy, so whatever else uses the sticker's own material keeps its
        // colour.
        if (mark.own) *mark.bright = *mark.own;
        mark.bright->name = kMaterialName;
        mark.bright->specular = 0.8f;
        renderer->material = mark.bright;
        platform::Node& node = *sticker.get();
        StickerGlow* glow = node.get_component<StickerGlow>();
        if (!glow) glow = &node.add_component<StickerGlow>();
        glow->own = mark.own;
        glow->towards = PulseTowards(mark.own ? mark.own->color : glm::vec4(1));
        glow->glow = 0;
        marks_.push_back(std::move(mark));
    }
    if (marks_.empty()) return;
    auto clock = std::make_shared<float>(0.0f);
    pulse_ = routines.start(
        [this, clock](float delta) {
            *clock += delta;
            // The wave runs from 0 to 1, which keeps the glow between 0.25 and 0.75: 0.5 at the
            // start, 0.75 after 0.2 seconds, 0.25 after 0.6.
            const float wave = 0.5f + 0.5f * std::sin(*clock * 6.2831853f / kPeriod);
            const float glow = 0.25f + 0.5f * wave;
            for (Mark& mark : marks_) {
                const glm::vec4 base = mark.own ? mark.own->color : glm::vec4(1);
                mark.bright->color = glm::mix(base, PulseTowards(base), glow);
                if (StickerGlow* g = GlowOf(mark.sticker)) g->glow = glow;
            }
            return platform::Step::Continue;
        },
        std::move(owner));
}

void StickerHighlight::Stop() {
    pulse_.stop();
    for (Mark& mark : marks_) {
        // A material that something else has set since Start is left in place.
        if (platform::MeshRenderer* renderer = RendererOf(mark.sticker))
            if (renderer->material == mark.bright) renderer->material = mark.own;
        // The component stays on the sticker, and the next Start reuses it.
        if (StickerGlow* g = GlowOf(mark.sticker)) g->own = nullptr;
    }
    marks_.clear();
}

std::vector<platform::Node*> StickerHighlight::Marked() const {
    std::vector<platform::Node*> nodes;
    for (const Mark& mark : marks_)
        if (platform::Node* node = mark.sticker.get()) nodes.push_back(node);
    return nodes;
}

}  // namespace ui
