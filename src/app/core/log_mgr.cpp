/*
 * Filters tagged lines and passes the accepted ones to the process log. Both entry points ask
 * Allowed first, so a refused line is never formatted.
 */
#include "app/core/log_mgr.h"

#include "base/log.h"

namespace app {
namespace {

base::LogLevel ToLevel(ELogType type) {
    switch (type) {
        case ELogType::Debug:
            return base::LogLevel::Debug;
        case ELogType::Warning:
            return base::LogLevel::Warning;
        case ELogType::Error:
            return base::LogLevel::Error;
    }
    // Reached only by a value outside the enumerators, which then counts as an error.
    return base::LogLevel::Error;
}

}  // namespace

bool LogMgr::Allowed(ELogType type, const std::string& tag) const {
    // Errors pass this switch but still need an enabled tag below.
    if (type != ELogType::Error && !logEnabled_) return false;
    auto it = logTag_.find(tag);
    return it != logTag_.end() && it->second;
}

void LogMgr::Log(ELogType type, const std::string& tag, const std::string& log) {
    if (Allowed(type, tag)) base::log(ToLevel(type), tag, log);
}

void LogMgr::Logf(ELogType type, const std::string& tag, const std::string& format,
                  const std::vector<std::string>& objs) {
    if (Allowed(type, tag)) base::log(ToLevel(type), tag, FormatComposite(format, objs));
}

}  // namespace app
