#pragma once
// A private Xvfb server for the whole test binary; DISPLAY points at it once it runs.
namespace shots {

// Whether the server started (false: Xvfb is missing or failed).
bool XvfbRunning();

}  // namespace shots
