#include "platform/sdl/tone_audio.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "base/log.h"

namespace platform::sdl {

ToneAudio::ToneAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        base::log_info(std::string("audio: no sound (") + SDL_GetError() + ")");
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = rate_;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        base::log_info(std::string("audio: no sound (") + SDL_GetError() + ")");
        return;
    }
    rate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
}

ToneAudio::~ToneAudio() {
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void ToneAudio::play(Sound sound) {
    if (!device_) return;
    // Click: a 40 ms 1.2 kHz blip. Error: two falling 120 ms tones.
    struct Tone {
        float hz, seconds;
    };
    const std::vector<Tone> tones = sound == Sound::Click
                                        ? std::vector<Tone>{{1200, 0.04f}}
                                        : std::vector<Tone>{{440, 0.12f}, {300, 0.12f}};
    std::vector<float> samples;
    for (const Tone& t : tones) {
        const int n = static_cast<int>(t.seconds * rate_);
        for (int i = 0; i < n; ++i) {
            const float env = std::exp(-4.0f * i / n) * std::min(1.0f, i / 40.0f);
            samples.push_back(0.25f * env * std::sin(2 * 3.14159265f * t.hz * i / rate_));
        }
    }
    SDL_ClearQueuedAudio(device_);
    SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(float)));
}

}  // namespace platform::sdl
