#pragma once
// The click and error sounds through Web Audio. The audio context is made (and resumed) on
// the first user gesture, as browsers allow sound only after one; until then and without
// Web Audio the sounds are skipped.
#include "platform/services.h"

namespace platform::web {

class WebAudio {
  public:
    // Call from a user-gesture event handler: makes or resumes the audio context.
    static void unlock();
    static bool available();
    void play(Sound sound);
};

}  // namespace platform::web
