/*
 * Runs RunChildProcess against small shell scripts in a temporary folder. It checks the working
 * folder and argument the child gets, its exit code and the polling callback. It also checks that
 * a time-out ends the child's whole process group, and that a program that cannot start reports an
 * error text.
 */
#include "platform/child_process.h"

#include "core/atomic_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

namespace pelko {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A script written without the exec bit, as a download arrives.
fs::path Script(const test::TTempDir& dir, const std::string& body) {
    WriteFileAtomically(dir.file("run.sh"), "#!/bin/sh\n" + body);
    // Only owner read and write are set, so the script is run without an exec bit.
    fs::permissions(dir.file("run.sh"), fs::perms::owner_read | fs::perms::owner_write);
    return dir.file("run.sh");
}

// Gone, or a zombie nobody reaps (a container's first process may not).
bool Ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string id, name, state;
    // The third field of the stat line is the state; an unreadable file means the process is gone,
    // and a zombie counts as ended.
    return !(stat >> id >> name >> state) || state == "Z";
}

TEST(ChildProcess, RunsInTheFolderWithItsArgumentsAndGivesTheExitCode) {
    test::TTempDir dir;
    fs::create_directory(dir.file("work"));
    int polls = 0;
    const TChildResult run =
        RunChildProcess(Script(dir, "sleep 0.1\npwd > out.txt\necho \"$1\" >> out.txt\nexit 3\n"),
                        {"one two"}, dir.file("work"), 5s, [&] { ++polls; });
    EXPECT_TRUE(run.Started) << run.Error;
    EXPECT_FALSE(run.TimedOut);
    EXPECT_EQ(run.ExitCode, 3);
    EXPECT_EQ(ReadWholeFile(dir.file("work/out.txt")), dir.file("work").string() + "\none two\n");
    // The 0.1 second sleep keeps the child alive long enough for the callback to be polled at
    // least twice.
    EXPECT_GE(polls, 2);
}

TEST(ChildProcess, ATimeOutEndsTheWholeGroup) {
    test::TTempDir dir;
    const auto start = std::chrono::steady_clock::now();
    const TChildResult run =
        RunChildProcess(Script(dir, "sleep 30 &\necho $! > pid\nwait\n"), {}, dir.path(), 300ms);
    // Five seconds is far below the script's 30-second sleep, so passing means the time-out ended
    // the run.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_TRUE(run.TimedOut);
    // The script's own child dies with it.
    const pid_t grandchild = std::stoi(ReadWholeFile(dir.file("pid")));
    // Up to 100 checks 10 ms apart, about one second, for the grandchild to end after its group is
    // ended.
    for (int i = 0; i < 100 && !Ended(grandchild); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(Ended(grandchild));
}

TEST(ChildProcess, AProgramThatCannotStartSaysWhy) {
    test::TTempDir dir;
    for (const fs::path& program : {dir.file("missing"), dir.path()}) {
        const TChildResult run = RunChildProcess(program, {}, dir.path(), 1s);
        EXPECT_FALSE(run.Started) << program;
        EXPECT_FALSE(run.Error.empty());
    }
}

} // namespace
} // namespace pelko
