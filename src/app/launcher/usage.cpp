/*
 * Logs the event, adding a space and the detail only when given.
 */
#include "app/launcher/usage.h"

#include "base/log.h"

namespace app {

void ReportUsage(const std::string& event, const std::string& detail) {
    base::log(base::LogLevel::Info, "Usage", event + (detail.empty() ? "" : " " + detail));
}

}  // namespace app
