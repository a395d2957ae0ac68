// The program around the catalogue: its settings (command line over configuration file), what
// it refuses at start, its log, its clean stop, its schema, and the update files it serves.

#include "catalog_client.h"
#include "service_process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sys/wait.h>

namespace pelko::test {
namespace {

// Creates the parent folders first, so that files in subfolders can be written.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Runs the program through the shell with args unquoted and all output discarded. Returns -1 when
// the program did not exit normally.
int ExitCodeOf(const std::string& args) {
    const std::string command =
        std::string(TServiceProcess::ProgramPath()) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The file's publish-limit of 1 is overridden by "--publish-limit 2", so exactly two publications
// pass and the third is refused. The file mixes '#' and ';' comments, a blank line, a quoted value
// and a key without spaces, and its log-level of debug is what produces the checked refusal line.
TEST(ServiceProgramTest, TheCommandLineWinsOverTheConfigurationFile) {
    TTempDir dir;
    const auto config = dir.file("service.conf");
    WriteText(config, "# the group's service\n"
                      "publish-limit = 1\n"
                      "\n"
                      "; the address stays the test's\n"
                      "log-level = \"debug\"\n"
                      "rate-limit=0\n");
    TServiceProcess service(dir.file("catalog.sqlite"),
                            {"--config", config.string(), "--publish-limit", "2"});
    const TClientIdentity anna = TestUser("anna");
    Publish(service, anna, {.Title = "one"});
    Publish(service, anna, {.Title = "two"});
    EXPECT_THROW(Publish(service, anna, {.Title = "three"}), TWireError);
    EXPECT_NE(service.ErrorOutput().find("scr_putscript refused: Too many publications"),
              std::string::npos)
        << "debug lines tell the reason";
}

// Each case is a start that must fail while the settings are read, with exit code 2. "--help"
// exits 0, and a certificate that is only checked when the server starts exits 1.
TEST(ServiceProgramTest, BadSettingsEndWithTheUsageExitCode) {
    TTempDir dir;
    const std::string db = "--database " + dir.file("catalog.sqlite").string();
    WriteText(dir.file("bad-line.conf"), "port 8080\n");
    WriteText(dir.file("bad-key.conf"), "colour = red\n");
    WriteText(dir.file("nested.conf"), "config = other.conf\n");
    WriteText(dir.file("cert.pem"), "not really\n");
    const std::string cases[] = {
        "",
        db + " --port 70000",
        db + " --bogus",
        db + " --log-level loud",
        db + " --threads 1",
        db + " --publish-limit -1",
        db + " --files " + dir.file("missing").string(),
        db + " --cert " + dir.file("cert.pem").string(),
        db + " --config " + dir.file("missing.conf").string(),
        db + " --config " + dir.file("bad-line.conf").string(),
        db + " --config " + dir.file("bad-key.conf").string(),
        db + " --config " + dir.file("nested.conf").string(),
    };
    // The arguments go into the failure message, so a failing case names itself.
    for (const std::string& args : cases)
        EXPECT_EQ(ExitCodeOf(args), 2) << args;
    EXPECT_EQ(ExitCodeOf("--help"), 0);
    // A certificate that is no certificate is found when the server starts.
    EXPECT_EQ(ExitCodeOf(db + " --port 0 --cert " + dir.file("cert.pem").string() + " --key " +
                         dir.file("cert.pem").string()),
              1);
}

// A POST that succeeds and a GET that gets a 404 each leave one log line. The SIGTERM stop must
// then exit with 0 and leave no "-wal" file beside the database.
TEST(ServiceProgramTest, ItLogsEachRequestAndStopsCleanlyOnSigterm) {
    TTempDir dir;
    const auto db = dir.file("catalog.sqlite");
    TServiceProcess service(db);
    List(service, TestUser("anna"), 1);
    EXPECT_THROW(HttpRequest(service.Url() + "/nothing", {}), THttpStatusError);
    EXPECT_EQ(service.Stop(), 0);
    const std::string log = service.ErrorOutput();
    const std::regex line(
        R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d 127\.0\.0\.1 POST /scripts/scr_getlist\.php 200 [0-9.]+ms\n)");
    EXPECT_TRUE(std::regex_search(log, line)) << log;
    EXPECT_NE(log.find("127.0.0.1 GET /nothing 404 "), std::string::npos) << log;
    EXPECT_NE(log.find("stopping on SIGTERM"), std::string::npos) << log;
    // The last connection checkpointed the log of changes into the file and removed it.
    EXPECT_FALSE(std::filesystem::exists(db.string() + "-wal"));
    // The schema version is 1 and the journal mode stays WAL after the stop.
    EXPECT_EQ(QueryDatabase(db, "PRAGMA user_version"), "1");
    EXPECT_EQ(QueryDatabase(db, "PRAGMA journal_mode"), "wal");
}

// Raises user_version above the 1 this service writes. Starting on that file must then throw in
// the TServiceProcess constructor, and the version and every dumped row must be unchanged.
TEST(ServiceProgramTest, ADatabaseOfANewerServiceIsLeftAlone) {
    TTempDir dir;
    const auto db = dir.file("catalog.sqlite");
    { TServiceProcess first(db); }
    ExecDatabase(db, "PRAGMA user_version = 99");
    const std::string before = DumpDatabase(db);
    EXPECT_THROW(TServiceProcess second(db), std::runtime_error);
    EXPECT_EQ(QueryDatabase(db, "PRAGMA user_version"), "99");
    EXPECT_EQ(DumpDatabase(db), before);
}

// Files are served only from the --files folder. A slash written as %2F is accepted, while encoded
// dot-dot, an encoded backslash, a symbolic link, a hidden file, folders, the empty path and a
// missing file all get 404. secret.txt lies outside the folder.
TEST(ServiceProgramTest, UpdateFilesComeFromTheirFolderOnly) {
    TTempDir dir;
    const auto files = dir.file("updates");
    WriteText(files / "Pelko_6x45.ini", "[UPDATE]\r\nVersion=1.2\r\n");
    WriteText(files / "sub" / "notes.txt", "notes");
    WriteText(files / ".hidden", "hidden");
    WriteText(dir.file("secret.txt"), "secret");
    std::filesystem::create_symlink(dir.file("secret.txt"), files / "link.txt");
    TServiceProcess service(dir.file("catalog.sqlite"), {"--files", files.string()});
    const std::string root = service.Url() + "/files/autoupdates/";
    const struct {
        std::string Path, Body; // "" body: 404
    } cases[] = {
        {"Pelko_6x45.ini", "[UPDATE]\r\nVersion=1.2\r\n"},
        {"sub/notes.txt", "notes"},
        {"sub%2Fnotes.txt", "notes"},
        {"%2e%2e/secret.txt", ""},
        {"sub/%2e%2e/%2e%2e/secret.txt", ""},
        {"link.txt", ""},
        {".hidden", ""},
        {"sub", ""},
        {"sub/", ""},
        {"", ""},
        {"missing.zip", ""},
        {"..%5csecret.txt", ""},
    };
    // Each case either returns its body, which must then be expected to be non-empty, or throws a
    // 404, which must then be expected to be empty.
    for (const auto& c : cases) {
        try {
            EXPECT_EQ(HttpRequest(root + c.Path, {}), c.Body) << c.Path;
            EXPECT_NE(c.Body, "") << "served " << c.Path;
        } catch (const THttpStatusError& e) {
            EXPECT_EQ(e.Code, 404) << c.Path;
            EXPECT_EQ(c.Body, "") << "refused " << c.Path;
        }
    }
    // Another folder under /files is not served.
    EXPECT_THROW(HttpRequest(service.Url() + "/files/other/Pelko_6x45.ini", {}), THttpStatusError);
}

} // namespace
} // namespace pelko::test
