#pragma once
// Runs another program and waits for it while the caller keeps its window alive: the
// program gets its own process group, so a time-out ends it together with everything it
// started. No Qt.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pelko {

struct TChildResult {
    bool Started = false;  // false: Error says why
    bool TimedOut = false; // the group was killed when the time ran out
    int ExitCode = -1;     // the exit status, or 128 + signal when it was killed
    std::string Error;
};

// Runs `program` with `args` in `workingFolder` and waits at most `timeout`, calling `poll`
// (may be empty) about every 20 ms meanwhile. A program file without its owner's exec bit
// gets it first (a downloaded file has none). Standard input is /dev/null. An exception
// from `poll` kills the group and passes on.
TChildResult RunChildProcess(const std::filesystem::path& program,
                             const std::vector<std::string>& args,
                             const std::filesystem::path& workingFolder,
                             std::chrono::milliseconds timeout,
                             const std::function<void()>& poll = {});

} // namespace pelko
