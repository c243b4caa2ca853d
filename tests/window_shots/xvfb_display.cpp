#include "xvfb_display.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "xvfb_server.h"

namespace shots {
namespace {

bool running = false;

class Xvfb : public ::testing::Environment {
  public:
    void SetUp() override {
        running = server_.start().empty();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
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
