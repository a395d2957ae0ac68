/*
 * Starts a program with posix_spawn in a new process group and waits by polling waitpid with
 * WNOHANG, calling the caller's callback between checks. Between checks it sleeps on a pidfd when
 * the kernel offers one, so an exit wakes it at once; otherwise it sleeps for a fixed period. When
 * the deadline passes or the callback throws, the whole group gets SIGKILL and the child is reaped
 * before returning.
 */
#include "platform/child_process.h"

#include "core/atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace pelko {
namespace {

using TClock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds POLL_PERIOD{20};

int ExitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A death by signal maps to the shell convention: a child killed by SIGKILL (9) gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// A descriptor that becomes readable when the child ends (Linux 5.3); -1 where there is
// none, and the wait falls back to sleeping.
int OpenPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
    // The syscall returns -1 on failure, for example ENOSYS on an older kernel, and the caller
    // then treats the pidfd as absent.
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

void SleepOrWake(int pidFd, std::chrono::milliseconds period) {
    if (pidFd >= 0) {
        // POLLIN on a pidfd means the child has ended. A timeout or EINTR just ends the sleep,
        // since the caller's loop checks waitpid again anyway.
        pollfd wait{pidFd, POLLIN, 0};
        (void)::poll(&wait, 1, static_cast<int>(period.count()));
    } else {
        ::usleep(static_cast<useconds_t>(period.count() * 1000));
    }
}

// The exec bit for the owner, which a downloaded or copied file lacks.
void MakeExecutable(const std::filesystem::path& program) {
    struct stat info {};
    // Only a regular file is changed; a missing file is left for posix_spawn to report.
    if (::stat(program.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    if ((info.st_mode & S_IXUSR) == 0) (void)::chmod(program.c_str(), info.st_mode | S_IXUSR);
}

pid_t Spawn(const std::filesystem::path& program, const std::vector<std::string>& args,
            const std::filesystem::path& workingFolder, int& error) {
    std::vector<std::string> words;
    words.push_back(program.string());
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv[0] is the program path. The pointers refer into `words`, which must outlive the
    // posix_spawn call.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // Standard input comes from /dev/null, so a child that reads input gets end of file instead of
    // sharing the parent's input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    // A group of its own, so a time-out can end everything the program started.
    posix_spawnattr_setpgroup(&attributes, 0);
    // The child starts with default signal handling and nothing blocked.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                              POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    // posix_spawn returns the error number instead of setting errno, and pid is meaningful only
    // when it returns 0.
    error = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
}

// The negative pid names the group, whose id equals the child's pid because of setpgroup 0.
// waitpid then reaps the child, retrying on EINTR, so no zombie is left behind.
void KillGroup(pid_t pid) {
    ::kill(-pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

TChildResult RunChildProcess(const std::filesystem::path& program,
                             const std::vector<std::string>& args,
                             const std::filesystem::path& workingFolder,
                             std::chrono::milliseconds timeout, const std::function<void()>& poll) {
    TChildResult result;
    // This runs before spawning, because a file without the exec bit would make posix_spawn fail.
    MakeExecutable(program);
    int error = 0;
    const pid_t pid = Spawn(program, args, workingFolder, error);
    if (pid < 0) {
        result.Error = SysErrorText(error);
        return result;
    }
    result.Started = true;

    // The pidfd is opened after spawning. If it cannot be opened, the loop falls back to plain
    // sleeps.
    const int pidFd = OpenPidFd(pid);
    // Closes the pidfd on every return and on the rethrow from the callback.
    struct TCloseFd {
        int Fd;
        ~TCloseFd() {
            if (Fd >= 0) ::close(Fd);
        }
    } closer{pidFd};

    const auto deadline = TClock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            result.ExitCode = ExitCodeOf(status);
            return result;
        }
        // EINTR just repeats the loop. Any other failure returns with Started already true and the
        // error text set.
        if (done < 0 && errno != EINTR) {
            result.Error = SysErrorText(errno);
            return result;
        }
        if (TClock::now() >= deadline) {
            KillGroup(pid);
            result.TimedOut = true;
            // 128 + 9 = 137, the same code ExitCodeOf gives for a child that died of SIGKILL on
            // its own.
            result.ExitCode = 128 + SIGKILL;
            return result;
        }
        if (poll) {
            try {
                poll();
            } catch (...) {
                KillGroup(pid);
                // The callback's exception is passed on only after the group is killed and the
                // child reaped.
                throw;
            }
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now());
        // Sleeps at most 20 ms and at least 1 ms. With 5 ms left it sleeps 5 ms; with nothing left
        // it sleeps 1 ms, and the next turn sees the deadline passed.
        SleepOrWake(pidFd, std::clamp(left, std::chrono::milliseconds(1), POLL_PERIOD));
    }
}

} // namespace pelko
