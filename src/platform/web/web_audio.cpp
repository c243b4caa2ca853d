/*
 * Plays short tones, generated in C++, through one JavaScript audio context kept in
 * Module.cwAudio. unlock() makes or resumes that context, and play() has the samples generated at
 * the context's own rate and copies them into an audio buffer. While there is no context the rate
 * reads as 0, so play() returns without a sound.
 */
#include "platform/web/web_audio.h"

#include <emscripten.h>

#include <vector>

#include "platform/tone_samples.h"

namespace platform::web {
namespace {

EM_JS(void, cw_audio_unlock, (), {
    var a = Module['cwAudio'] || (Module['cwAudio'] = {});
    try {
        if (!a.ctx) {
            var Ctx = window.AudioContext || window.webkitAudioContext;
            if (!Ctx) return;
            a.ctx = new Ctx();
        }
        if (a.ctx.state == 'suspended') a.ctx.resume();
    } catch (e) {
        a.ctx = null;
    }
});

EM_JS(int, cw_audio_rate, (), {
    var a = Module['cwAudio'];
    return a && a.ctx ? a.ctx.sampleRate : 0;
});

// Plays `count` mono samples at `rate`, stopping the sound before.
EM_JS(void, cw_audio_play, (const float* samples, int count, int rate), {
    var a = Module['cwAudio'];
    if (!a || !a.ctx || count <= 0) return;
    try {
        var buffer = a.ctx.createBuffer(1, count, rate);
        // HEAPF32 is indexed in floats, so the byte address is divided by 4: address 4096 with 100
        // samples covers elements 1024 to 1123.
        buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
        if (a.source) a.source.stop();
        var source = a.ctx.createBufferSource();
        source.buffer = buffer;
        source.connect(a.ctx.destination);
        source.start();
        a.source = source;
    } catch (e) {
        console.warn('audio: ' + e);
    }
});

}  // namespace

void WebAudio::unlock() {
    cw_audio_unlock();
}

bool WebAudio::available() {
    return cw_audio_rate() > 0;
}

void WebAudio::play(Sound sound) {
    const int rate = cw_audio_rate();
    if (rate <= 0) return;
    const std::vector<float> samples = tone_samples(sound, rate);
    cw_audio_play(samples.data(), static_cast<int>(samples.size()), rate);
}

}  // namespace platform::web
