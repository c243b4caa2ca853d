#pragma once
// A one-line progress bar on standard error, redrawn in place.
#include <string_view>

namespace cli {

class ProgressBar {
  public:
    void operator()(std::string_view phase, double fraction);
    // Ends the line once something was drawn.
    void finish();

  private:
    bool drawn_ = false;
};

}  // namespace cli
