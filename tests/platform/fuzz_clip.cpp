// Animation clips from any bytes: a clip or a ClipError, and a parsed clip plays safely.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/animation.h"
#include "platform/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::AnimationClip clip;
    try {
        clip = platform::parse_clip(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const platform::ClipError&) {
        return 0;
    }
    platform::Scene scene;
    platform::Node& n = scene.root().create_child("n");
    n.create_child("a").create_child("b");
    auto& anim = n.add_component<platform::Animator>();
    const std::string name = clip.name;
    anim.add_clip(std::move(clip));
    anim.play(name);
    for (int i = 0; i < 4; ++i) anim.advance(0.4f);
    return 0;
}
