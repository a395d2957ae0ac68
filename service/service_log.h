#pragma once
// The service's log on standard error (the journal keeps it under systemd): a line per
// request at "info", the reasons of refusals at "debug", failures always.

#include <mutex>
#include <string>

namespace pelko::service {

enum class TLogLevel { Error = 0, Info = 1, Debug = 2 };

// "error", "info", "debug"; false for another word.
bool ParseLogLevel(const std::string& text, TLogLevel& level);

class TServiceLog {
  public:
    explicit TServiceLog(TLogLevel level = TLogLevel::Info) : level_(level) {}

    bool Enabled(TLogLevel level) const { return level <= level_; }
    // Written whole, with the universal time in front, when the level is enabled.
    void Write(TLogLevel level, const std::string& text);
    void Error(const std::string& text) { Write(TLogLevel::Error, text); }
    void Info(const std::string& text) { Write(TLogLevel::Info, text); }
    void Debug(const std::string& text) { Write(TLogLevel::Debug, text); }

  private:
    TLogLevel level_;
    std::mutex mutex_;
};

} // namespace pelko::service
