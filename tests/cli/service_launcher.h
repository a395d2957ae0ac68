#pragma once
// The maker's service (pelko-service) as a child process of a command-line test: started on
// a free port of 127.0.0.1 with a database of its own, ended with the object. Tests skip when
// the service is not built.

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace pelko::test {

#ifdef PELKO_SERVICE_PATH
inline const char* const SERVICE_PATH = PELKO_SERVICE_PATH;
#else
inline const char* const SERVICE_PATH = "";
#endif

// The service on a free port with a database of its own, ended with the object.
class TService {
  public:
    explicit TService(const std::filesystem::path& db) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) return;
        std::vector<std::string> args = {SERVICE_PATH, "--port", "0", "--database", db.string()};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        // Its request log would bury the test's own output.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (::posix_spawn(&pid_, SERVICE_PATH, &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        ReadPort(ends[0]);
        ::close(ends[0]);
    }
    ~TService() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    // "http://127.0.0.1:PORT", or "" when it did not start.
    const std::string& Url() const { return url_; }

  private:
    // "listening on [http://]127.0.0.1:PORT" within 10 s.
    void ReadPort(int fd) {
        std::string text;
        while (pid_ > 0 && text.find('\n') == std::string::npos) {
            pollfd wait{fd, POLLIN, 0};
            char chunk[256];
            if (::poll(&wait, 1, 10000) <= 0) return;
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got <= 0) return;
            text.append(chunk, static_cast<std::size_t>(got));
        }
        const std::string line = text.substr(0, text.find('\n'));
        const std::size_t colon = line.rfind(':');
        if (line.find("listening on ") != 0 || colon == std::string::npos) return;
        url_ = "http://127.0.0.1:" + line.substr(colon + 1);
    }

    pid_t pid_ = -1;
    std::string url_;
};

} // namespace pelko::test
