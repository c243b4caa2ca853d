#pragma once
// The click and error sounds as short synthesised tones through SDL audio. Without an audio
// device the sounds are skipped (one log line).
#include <cstdint>

#include "platform/services.h"

namespace platform::sdl {

class ToneAudio {
  public:
    ToneAudio();
    ~ToneAudio();
    ToneAudio(const ToneAudio&) = delete;
    ToneAudio& operator=(const ToneAudio&) = delete;

    bool available() const { return device_ != 0; }
    void play(Sound sound);

  private:
    std::uint32_t device_ = 0;
    int rate_ = 22050;
};

}  // namespace platform::sdl
