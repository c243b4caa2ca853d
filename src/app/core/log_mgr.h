#pragma once
// Tagged log manager in front of the process log (base/log.h). A line is written when its tag is
// enabled and it is an error or logging is on; a tag that was never set is never written.
#include <map>
#include <string>
#include <vector>

#include "app/core/composite_format.h"

namespace app {

enum class ELogType { Debug = 0, Warning = 1, Error = 2 };

class ILog {
  public:
    virtual ~ILog() = default;

    virtual bool LogEnabled() const = 0;
    virtual void SetLogEnabled(bool enabled) = 0;
    virtual void Init() = 0;
    virtual void Destroy() = 0;
    virtual void SetTag(const std::string& tag, bool enable) = 0;
    virtual void Log(ELogType type, const std::string& tag, const std::string& log) = 0;
    virtual void Logf(ELogType type, const std::string& tag, const std::string& format,
                      const std::vector<std::string>& objs) = 0;

    // Logf with values of any printable type.
    template <class... V>
    void Logf(ELogType type, const std::string& tag, const std::string& format,
              const V&... values) {
        Logf(type, tag, format, std::vector<std::string>{ToText(values)...});
    }
};

class LogMgr : public ILog {
  public:
    using ILog::Logf;

    bool LogEnabled() const override { return logEnabled_; }
    void SetLogEnabled(bool enabled) override { logEnabled_ = enabled; }
    void Init() override {}
    void Destroy() override { logTag_.clear(); }
    void SetTag(const std::string& tag, bool enable) override { logTag_[tag] = enable; }
    void Log(ELogType type, const std::string& tag, const std::string& log) override;
    // Formats only when the line is allowed; a malformed format throws FormatError.
    void Logf(ELogType type, const std::string& tag, const std::string& format,
              const std::vector<std::string>& objs) override;

    bool Allowed(ELogType type, const std::string& tag) const;

  private:
    std::map<std::string, bool> logTag_;
    bool logEnabled_ = false;
};

}  // namespace app
