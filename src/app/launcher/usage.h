#pragma once
// Usage events stay local: one log line each under the tag "Usage".
#include <string>

namespace app {

void ReportUsage(const std::string& event, const std::string& detail = {});

}  // namespace app
