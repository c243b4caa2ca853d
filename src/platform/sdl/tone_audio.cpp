/*
 * Turns a sound into samples at the device's rate and hands them to an SDL queue; a device_ of
 * zero stands for no audio and makes play() a no-op.
 */
#include "platform/sdl/tone_audio.h"

#include <SDL.h>

#include <vector>

#include "base/log.h"
#include "platform/tone_samples.h"

namespace platform::sdl {

ToneAudio::ToneAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        base::log_info(std::string("audio: no sound (") + SDL_GetError() + ")");
        return;
    }
    // The zeroed spec leaves the callback null, which is what lets SDL_QueueAudio feed this
    // device.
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
    const std::vector<float> samples = tone_samples(sound, rate_);
    // Dropping what still waits makes a new sound replace the old one instead of trailing it.
    SDL_ClearQueuedAudio(device_);
    SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(float)));
}

}  // namespace platform::sdl
