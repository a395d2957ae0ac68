/*
 * Runs the service program as a child process for one test and gives helpers to talk to it and to
 * read or change its SQLite file directly. The constructor spawns the program on a port it picks
 * itself on the loopback address. It reads the child's standard output through a pipe until the
 * first line gives the URL, and appends the child's standard error to a file beside the database.
 * Stop, Kill and the destructor reap the child and set pid_ to -1, so calling any of them after
 * another does nothing. PostBody, Post and Call build on one another to send a form to a script,
 * and the free helpers build test identities, pick values out of reply rows and open a short-lived
 * connection per call.
 */
#include "service_process.h"

#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

// The parent's environment, passed unchanged to the spawned service.
extern char** environ;

namespace pelko::test {

namespace {

// Caps the wait for the listening line; the message in ReadLine states the same 10 s.
constexpr auto START_TIMEOUT = std::chrono::seconds(10);
// Caps the wait after SIGTERM in Stop, and so in the destructor before it falls back to SIGKILL.
constexpr auto STOP_TIMEOUT = std::chrono::seconds(10);
// Prefix of the service's first output line; the rest of that line is taken as the base URL.
const std::string LISTENING = "listening on ";

// Appends reads from the pipe until a newline appears and returns the text before the first
// newline, dropping anything after it. All reads share one deadline, so many partial reads still
// get 10 s in total. A timeout throws with whatever text arrived. End of file or a read error also
// throws, which covers a child that exits before printing.
std::string ReadLine(int fd, pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + START_TIMEOUT;
    std::string text;
    while (text.find('\n') == std::string::npos) {
        // Recomputed on each pass: after 9.9 s, poll gets 100 ms. A non-positive remainder throws
        // without polling.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) == 0)
            throw std::runtime_error("pelko-service did not start within 10 s (pid " +
                                     std::to_string(pid) + "): " + text);
        char chunk[256];
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got <= 0) throw std::runtime_error("pelko-service ended before listening: " + text);
        text.append(chunk, static_cast<std::size_t>(got));
    }
    return text.substr(0, text.find('\n'));
}

// Owns one SQLite connection, opened read-write without the create flag, so a missing database
// file makes the constructor throw. The destructor closes the connection.
struct TDb {
    explicit TDb(const std::filesystem::path& path) {
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path.string());
        // While the running service holds a lock, waits up to 5 s instead of failing at once with
        // SQLITE_BUSY.
        sqlite3_busy_timeout(db, 5000);
    }
    ~TDb() { sqlite3_close(db); }
    // Runs only the first statement in sql and returns every result row as text, with SQL NULL
    // turned into the string "NULL". A statement without rows gives an empty vector. The statement
    // is finalized before the last check, so a failing step still frees it.
    std::vector<std::vector<std::string>> Rows(const std::string& sql) const {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db));
        std::vector<std::vector<std::string>> rows;
        int code;
        while ((code = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                row.emplace_back(text ? text : "NULL");
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(stmt);
        if (code != SQLITE_DONE)
            throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db));
        return rows;
    }
    sqlite3* db = nullptr;
};

} // namespace

// Checks waitpid without blocking every 5 ms until the child is reaped or the deadline passes. The
// do-while runs at least once, so a zero timeout still reaps a child that has already ended. A
// death by signal maps to 128 plus the signal: SIGTERM (15) gives 143.
std::optional<int> WaitForExit(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

// errorFile_ is the database path plus ".stderr". It is opened for appending, so a second service
// on the same database adds to the same file.
TServiceProcess::TServiceProcess(const std::filesystem::path& database,
                                 std::vector<std::string> args)
    : errorFile_(database.string() + ".stderr") {
    // Port 0 makes the service choose a free port and report it in its listening line. The extra
    // args come after these fixed switches.
    std::vector<std::string> argv = {ProgramPath(), "--database", database.string(), "--port",
                                     "0",           "--address",  "127.0.0.1"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // The char pointers point into argv's strings, which stay unchanged and alive until
    // posix_spawn returns.
    for (std::string& arg : argv)
        cargv.push_back(arg.data());
    cargv.push_back(nullptr);

    int out[2];
    // O_CLOEXEC keeps both pipe ends out of the child except for the copy that the file action
    // puts on its standard output.
    if (::pipe2(out, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe2");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile_.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    // The executable and argv[0] are both ProgramPath().
    const int error = ::posix_spawn(&pid_, ProgramPath(), &actions, nullptr, cargv.data(), environ);
    // The parent closes its write end next, so that only the child holds it and ReadLine sees end
    // of file if the child dies.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (error != 0) {
        ::close(out[0]);
        // Marks that there is no child for Stop or Kill to act on.
        pid_ = -1;
        throw std::system_error(error, std::generic_category(), "cannot start pelko-service");
    }
    // Any failure here kills and reaps the child before rethrowing, because the destructor does
    // not run for an object whose constructor throws.
    try {
        const std::string line = ReadLine(out[0], pid_);
        if (!line.starts_with(LISTENING))
            throw std::runtime_error("pelko-service said '" + line + "'");
        url_ = line.substr(LISTENING.size());
    } catch (...) {
        ::close(out[0]);
        Kill();
        throw;
    }
    ::close(out[0]);
}

// Sends SIGTERM first and uses SIGKILL only when the child is still running after 10 s. Stop's
// optional holds a value, even 0, whenever the child was reaped.
TServiceProcess::~TServiceProcess() {
    if (pid_ > 0 && !Stop()) Kill();
}

// Reads the whole file again on each call. The result includes output from any earlier service
// that wrote to the same file.
std::string TServiceProcess::ErrorOutput() const {
    std::ifstream in(errorFile_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// pid_ is cleared only when the child was reaped. After a timeout it stays set, so Kill or the
// destructor can still end the child.
std::optional<int> TServiceProcess::Stop() {
    if (pid_ <= 0) return std::nullopt;
    ::kill(pid_, SIGTERM);
    const std::optional<int> code = WaitForExit(pid_, STOP_TIMEOUT);
    if (code) pid_ = -1;
    return code;
}

// Blocks in waitpid until the killed child is reaped.
void TServiceProcess::Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

// Sends body as given to url_ + "/scripts/" + script + ".php" with the public Options.
std::string TServiceProcess::PostBody(const std::string& script, const std::string& body) const {
    return HttpRequest(url_ + "/scripts/" + script + ".php", Options, &body);
}

// FormBody encodes the fields into the body.
std::string TServiceProcess::Post(const std::string& script,
                                  const std::vector<std::string>& fields) const {
    return PostBody(script, FormBody(fields));
}

// Call is Post with the reply passed through ParseWireReply.
TWireReply TServiceProcess::Call(const std::string& script,
                                 const std::vector<std::string>& fields) const {
    return ParseWireReply(Post(script, fields));
}

TClientIdentity TestUser(const std::string& name, const std::string& hwdid) {
    TClientIdentity who;
    who.AppId = "Pelko_6x45";
    who.AppVersion = "0.1.0";
    who.Hwdid = hwdid.empty() ? "hw-" + name : hwdid;
    who.Name = name;
    who.Mail = name + "@players.test";
    who.Lcid = 1033;
    return who;
}

// The identity fields come first and the given fields after them, in the given order.
std::vector<std::string> With(const TClientIdentity& who, std::vector<std::string> fields) {
    std::vector<std::string> all = IdentityFields(who);
    all.insert(all.end(), fields.begin(), fields.end());
    return all;
}

std::string Field(const std::string& row, const std::string& tag) {
    return WireValue(row, tag);
}

// std::stoi throws when the value does not start with a number or does not fit an int.
int IntField(const std::string& row, const std::string& tag) {
    return std::stoi(WireValue(row, tag));
}

// Throws with the tag and the whole row when decoding fails.
std::string Base64Field(const std::string& row, const std::string& tag) {
    std::string out;
    if (!DecodeBase64(WireValue(row, tag), out))
        throw std::runtime_error("not Base64 in <" + tag + ">: " + row);
    return out;
}

// Lists three tables, each under a "== table" header, with rows ordered by their first two columns
// and each value followed by '|'. Two dumps are equal only when these tables' rows are equal. A
// missing table throws from Rows.
std::string DumpDatabase(const std::filesystem::path& database) {
    const TDb db(database);
    std::string dump;
    for (const char* table : {"scripts", "script_rates", "systems"}) {
        dump += std::string("== ") + table + "\n";
        for (const auto& row : db.Rows(std::string("SELECT * FROM ") + table + " ORDER BY 1, 2")) {
            for (const std::string& value : row)
                dump += value + "|";
            dump += "\n";
        }
    }
    return dump;
}

std::string QueryDatabase(const std::filesystem::path& database, const std::string& sql) {
    const TDb db(database);
    const auto rows = db.Rows(sql);
    // A NULL first value comes back as the text "NULL".
    return rows.empty() || rows[0].empty() ? "" : rows[0][0];
}

// Any rows the statement returns are discarded.
void ExecDatabase(const std::filesystem::path& database, const std::string& sql) {
    const TDb db(database);
    db.Rows(sql);
}

} // namespace pelko::test
