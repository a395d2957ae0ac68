#pragma once
// The real pelko-service as a child process for one test: started on a free port of
// 127.0.0.1 with a database in the test's folder, talked to through the program's own HTTP
// client, and stopped (or killed) on demand; its standard error goes to a file the test can
// read.

#include "online/http.h"
#include "online/service_wire.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace pelko::test {

class TServiceProcess {
  public:
    // Starts the service with `--database database --port 0 --address 127.0.0.1` and the
    // extra switches; waits up to 10 s for "listening on URL". Throws std::runtime_error when
    // it does not come.
    TServiceProcess(const std::filesystem::path& database, std::vector<std::string> args = {});
    ~TServiceProcess();
    TServiceProcess(const TServiceProcess&) = delete;
    TServiceProcess& operator=(const TServiceProcess&) = delete;

    static const char* ProgramPath() { return PELKO_SERVICE_PATH; }

    const std::string& Url() const { return url_; }
    pid_t Pid() const { return pid_; }
    // What the service wrote to standard error so far.
    std::string ErrorOutput() const;

    // SIGTERM and the exit code (128 + signal when killed); nullopt after 10 s.
    std::optional<int> Stop();
    void Kill(); // SIGKILL, at once

    // One form POST to "/scripts/<script>.php": the raw reply body.
    std::string PostBody(const std::string& script, const std::string& body) const;
    std::string Post(const std::string& script, const std::vector<std::string>& fields) const;
    // The same, parsed: throws TWireError for an "<error>" row.
    TWireReply Call(const std::string& script, const std::vector<std::string>& fields) const;

    THttpOptions Options; // CaFile for HTTPS

  private:
    pid_t pid_ = -1;
    std::string url_;
    std::filesystem::path errorFile_;
};

// A program's exit code (128 + signal), or nullopt when it still runs after `timeout`.
std::optional<int> WaitForExit(pid_t pid, std::chrono::milliseconds timeout);

// The identification fields of a test user: mail "<name>@players.test", secret "hw-<name>"
// unless given.
TClientIdentity TestUser(const std::string& name, const std::string& hwdid = "");
std::vector<std::string> With(const TClientIdentity& who, std::vector<std::string> fields);

// A value of a row, e.g. Field(reply.Rows[0], "id").
std::string Field(const std::string& row, const std::string& tag);
int IntField(const std::string& row, const std::string& tag);
std::string Base64Field(const std::string& row, const std::string& tag);

// The database seen directly: a text of every table's rows, to compare before and after.
std::string DumpDatabase(const std::filesystem::path& database);
// The first column of the first row of a query ("" when no row).
std::string QueryDatabase(const std::filesystem::path& database, const std::string& sql);
// Runs one statement that changes the database (while the service is stopped).
void ExecDatabase(const std::filesystem::path& database, const std::string& sql);

} // namespace pelko::test
