#include "xvfb_display.h"

#include <dlfcn.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "xvfb_server.h"

// Mesa, fontconfig, dbus and SDL keep some allocations until exit; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libGLX_mesa\nleak:libgallium\nleak:libLLVM\nleak:libSDL2\n"
           "leak:libX11\nleak:libdbus\nleak:libglapi\nleak:swrast_dri\nleak:libEGL_mesa\n";
}

namespace shots {
namespace {

bool running = false;

class Xvfb : public ::testing::Environment {
  public:
    void SetUp() override {
        running = server_.start().empty();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Keep the GL driver mapped after it is closed, so leak reports can name (and the
        // suppressions above can skip) what it keeps.
        for (const char* lib : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_NOW | RTLD_NODELETE);
    }
    void TearDown() override { server_.stop(); }

  private:
    test_support::XvfbServer server_;
};

const auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new Xvfb);

}  // namespace

bool XvfbRunning() {
    return running;
}

}  // namespace shots
