// `catalog ...` against the maker's service (service/, pelko-service) on 127.0.0.1: one user
// publishes, another lists, downloads, rates and hides, and only the first may change or
// delete the entry, even when the second claims the same mail.
#include "cli/cli_process.h"
#include "cli/service_launcher.h"
#include "core/atomic_file.h"
#include "core/ini_file.h"
#include "platform/data_folder_lock.h"
#include "scenarios/script_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pelko {
namespace {

using test::SERVICE_PATH;
using test::TService;

// Wraps text in single quotes for the shell; each embedded quote becomes '\'' (close, escaped
// quote, reopen), so it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The empty middle line checks that blank lines survive publishing: get prints them as "\r\n\r\n"
// and --out writes them back.
const std::vector<std::string> SCRIPT = {"FULL:0#EXT|Первый| | | | | | |", "",
                                         "EXCL:3#RAND|Второй| | | | | | |"};
const std::vector<std::string> SCRIPT2 = {"FULL:0#EXT|Другой| | | | | | |"};
// Quotes, a backslash, a newline and a tab check that title and description come back unchanged
// through the list and its JSON.
const std::string TITLE = "Мой \"первый\" \\ сценарий";
const std::string DESCR = "Строка 1\nстрока\t2";

class CatalogCli : public ::testing::Test {
  protected:
    test::TTempDir dir;
    // Standard error of the runs is sent to this file, and Err reads it back for failure messages.
    std::string err = dir.file("stderr.txt").string();
    std::unique_ptr<TService> service;

    void SetUp() override {
        // Skips when SERVICE_PATH is empty or not executable, so the suite passes without the
        // service built.
        if (!*SERVICE_PATH || ::access(SERVICE_PATH, X_OK) != 0)
            GTEST_SKIP() << "pelko-service is not built";
        // Each test gets its own service on a fresh database inside the temporary folder.
        service = std::make_unique<TService>(dir.file("catalog.db"));
        ASSERT_FALSE(service->Url().empty()) << "pelko-service did not start";
        WriteScriptFile(dir.file("one.lsc"), SCRIPT);
        WriteScriptFile(dir.file("two.lsc"), SCRIPT2);
        // A and B claim the same mail; only the installation tells them apart.
        for (const char* folder : {"A", "B"}) {
            std::filesystem::create_directories(dir.file(folder));
            TIniFile ini(dir.file(folder) / "Pelko_6x45.ini");
            ini.WriteString("ONLINE", "CatalogService", service->Url() + "/");
            ini.WriteString("ONLINE", "UserName", std::string("User ") + folder);
            ini.WriteString("ONLINE", "UserMail", "player@example.test");
            ini.Save();
        }
    }
    // Runs the command line with the folder as data directory and "catalog" plus args; the result
    // carries the exit code and standard output.
    test::TProcessRun Run(const std::string& folder, const std::string& args) {
        return test::RunShell(test::CliCommand(
            "--data-dir " + Quoted(dir.file(folder).string()) + " catalog " + args, err));
    }
    std::string Err() const { return ReadWholeFile(err); }
    // Publishes one.lsc from A: the new id.
    std::string Publish() {
        // A successful publish prints only digits and newlines; the first line is the new id.
        const test::TProcessRun run =
            Run("A", "publish " + Quoted(dir.file("one.lsc").string()) + " --title " +
                         Quoted(TITLE) + " --descr " + Quoted(DESCR));
        EXPECT_EQ(run.code, 0) << Err();
        EXPECT_EQ(run.out.find_first_not_of("0123456789\n"), std::string::npos) << run.out;
        return run.out.substr(0, run.out.find('\n'));
    }
    std::vector<std::string> ListLines(const std::string& folder, const std::string& args = {}) {
        const test::TProcessRun run = Run(folder, "list " + args);
        EXPECT_EQ(run.code, 0) << Err();
        std::vector<std::string> lines;
        std::istringstream in(run.out);
        // One entry per output line; empty output gives an empty list, which the hiding and
        // deleting checks rely on.
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

TEST_F(CatalogCli, AnotherUserListsDownloadsRatesAndHides) {
    const std::string id = Publish();
    ASSERT_FALSE(id.empty());

    // The JSON list parses, its strings come back as they were.
    const test::TProcessRun json = test::RunShell(
        test::CliCommand("--data-dir " + Quoted(dir.file("B").string()) + " catalog list --json",
                         err) +
        " | python3 -c 'import json,sys; e=json.load(sys.stdin)[0]; "
        "sys.stdout.buffer.write(\"|\".join([str(e[\"id\"]), e[\"title\"], e[\"descr\"], "
        "e[\"author\"], "
        "str(e[\"rate\"]), str(e[\"downloads\"]), str(e[\"public\"]), str(e[\"mine\"])])"
        ".encode())'");
    EXPECT_EQ(json.code, 0) << Err();
    // Fields joined by '|': id, title, descr, author, rate, downloads, public, mine. Python prints
    // the booleans as True and False.
    EXPECT_EQ(json.out, id + "|" + TITLE + "|" + DESCR + "|User A|0|0|True|True");

    test::TProcessRun get = Run("B", "get " + id);
    ASSERT_EQ(get.code, 0) << Err();
    // get without --out prints the lines joined with CRLF, then one newline.
    EXPECT_EQ(get.out, SCRIPT[0] + "\r\n\r\n" + SCRIPT[2] + "\n");
    get = Run("B", "get " + id + " --out " + Quoted(dir.file("got.lsc").string()));
    ASSERT_EQ(get.code, 0) << Err();
    EXPECT_EQ(ReadScriptFile(dir.file("got.lsc")), SCRIPT);

    // The notes hold a newline; rates prints them with that newline turned into a space.
    ASSERT_EQ(Run("B", "rate " + id + " 4 --notes 'Хорошо, но\nмало'").code, 0) << Err();
    const test::TProcessRun rates = Run("B", "rates " + id);
    ASSERT_EQ(rates.code, 0) << Err();
    EXPECT_EQ(rates.out.rfind("User B\t4\t", 0), 0u) << rates.out;
    EXPECT_NE(rates.out.find("Хорошо, но мало\n"), std::string::npos) << rates.out;

    // id, title, author, rating, count, my rating, downloads, created
    std::vector<std::string> lines = ListLines("B");
    ASSERT_EQ(lines.size(), 1u);
    // Rating 4 from one vote, B's own rating 4, and two downloads: the get to standard output and
    // the get to a file.
    EXPECT_EQ(lines[0].rfind(id + "\t" + TITLE + "\tUser A\t4\t1\t4\t2\t", 0), 0u) << lines[0];

    // A rating of -1 hides the entry from B's default list; "--filter -1" shows it again, and A's
    // list still has it.
    ASSERT_EQ(Run("B", "rate " + id + " -1").code, 0) << Err();
    EXPECT_TRUE(ListLines("B").empty());
    EXPECT_EQ(ListLines("B", "--filter -1").size(), 1u);
    EXPECT_EQ(ListLines("A").size(), 1u);
}

TEST_F(CatalogCli, OnlyThePublishingInstallationReplacesAndDeletes) {
    const std::string id = Publish();
    ASSERT_FALSE(id.empty());

    // B claims the same mail yet gets exit code 1 for replace and delete, and the entry's script
    // stays as published.
    EXPECT_EQ(Run("B", "replace " + id + " " + Quoted(dir.file("two.lsc").string())).code, 1);
    EXPECT_NE(Err().find("Ошибка публикации online-сценария!"), std::string::npos) << Err();
    EXPECT_EQ(Run("B", "delete " + id).code, 1);
    EXPECT_NE(Err().find("Ошибка удаления online-сценария из базы данных!\n\n"), std::string::npos)
        << Err();
    EXPECT_EQ(Run("B", "get " + id).out, SCRIPT[0] + "\r\n\r\n" + SCRIPT[2] + "\n");

    ASSERT_EQ(
        Run("A", "replace " + id + " " + Quoted(dir.file("two.lsc").string()) + " --title 'Новое'")
            .code,
        0)
        << Err();
    // After A's replace, B sees one entry with the new title; its id is the first tab-separated
    // field.
    const std::vector<std::string> lines = ListLines("B");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\tНовое\t"), std::string::npos) << lines[0];
    EXPECT_EQ(Run("B", "get " + lines[0].substr(0, lines[0].find('\t'))).out, SCRIPT2[0] + "\n");

    const std::string newId = lines[0].substr(0, lines[0].find('\t'));
    // delete writes its confirmation question, answered "Да", to standard error.
    ASSERT_EQ(Run("A", "delete " + newId).code, 0) << Err();
    EXPECT_NE(Err().find("Вы действительно хотите удалить сценарий \"Новое\"? Да"),
              std::string::npos)
        << Err();
    EXPECT_TRUE(ListLines("B").empty());
}

// Reading commands leave the data folder's lock alone, so they run beside the window.
TEST_F(CatalogCli, ReadingCommandsRunWhileTheFolderIsLocked) {
    const std::string id = Publish();
    ASSERT_EQ(ListLines("B").size(), 1u); // the first command keeps B's installation secret
    // Holds B's folder lock while the zero wait in the environment makes any lock wait in the
    // child fail at once, so list and rates must run without it.
    const auto lock = TDataFolderLock::Acquire(dir.file("B"), std::chrono::milliseconds(0));
    ::setenv("PELKO_LOCK_WAIT_MS", "0", 1);
    EXPECT_EQ(ListLines("B").size(), 1u);
    EXPECT_EQ(Run("B", "rates " + id).code, 0) << Err();
    ::unsetenv("PELKO_LOCK_WAIT_MS");
}

// One failing call: its arguments, expected exit code, and a substring its standard error must
// contain.
struct TFailureCase {
    const char* args;
    int code;
    const char* message; // in the standard error
};
class CatalogCliFailures : public CatalogCli, public ::testing::WithParamInterface<TFailureCase> {};

TEST_P(CatalogCliFailures, ExitWithTheirCode) {
    // With CatalogService gone from A's settings, only --service gives the address; "URL" in args
    // is replaced by the service's.
    TIniFile ini(dir.file("A") / "Pelko_6x45.ini");
    ini.EraseKey("ONLINE", "CatalogService");
    ini.Save();
    std::string args = GetParam().args;
    if (const std::size_t at = args.find("URL"); at != std::string::npos)
        args.replace(at, 3, service->Url());
    const test::TProcessRun run = Run("A", args);
    EXPECT_EQ(run.code, GetParam().code) << Err();
    // A failing command prints nothing on standard output.
    EXPECT_EQ(run.out, "");
    EXPECT_NE(Err().find(GetParam().message), std::string::npos) << Err();
}

// Without a service setting, list fails with 1 and a message quoting CatalogService on port 8080;
// an unknown id fails with 1; a bad rating value, id 0 and a missing file fail with 2, naming the
// argument.
INSTANTIATE_TEST_SUITE_P(
    Commands, CatalogCliFailures,
    ::testing::Values(TFailureCase{"list", 1, "CatalogService=http://127.0.0.1:8080"},
                      TFailureCase{"--service URL get 999", 1, "999"},
                      TFailureCase{"--service URL rate 1 6", 2, "VALUE"},
                      TFailureCase{"--service URL get 0", 2, "ID"},
                      TFailureCase{"--service URL publish /nonexistent.lsc --title x", 2, "FILE"}));

} // namespace
} // namespace pelko
