/*
 * Turns a level word into TLogLevel and writes log lines to standard error; each line is built
 * before taking the mutex and written with a single fwrite under it, so lines from concurrent
 * threads never interleave.
 */
#include "service_log.h"

#include "online/service_wire.h"

#include <cstdio>

namespace pelko::service {

bool ParseLogLevel(const std::string& text, TLogLevel& level) {
    if (text == "error")
        level = TLogLevel::Error;
    else if (text == "info")
        level = TLogLevel::Info;
    else if (text == "debug")
        level = TLogLevel::Debug;
    else
        return false;
    return true;
}

void TServiceLog::Write(TLogLevel level, const std::string& text) {
    if (!Enabled(level)) return;
    // Only errors carry a tag; other levels get one space between the time and the text.
    const char* tag = level == TLogLevel::Error ? " error: " : " ";
    const std::string line = FormatWireDate(UniversalNow()) + tag + text + "\n";
    const std::lock_guard lock(mutex_);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

} // namespace pelko::service
