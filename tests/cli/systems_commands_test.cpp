// `systems ...`: the catalogue commands against the maker's service (pelko-service) on
// 127.0.0.1 — A publishes, B lists, shows and downloads, only A deletes — and the commands
// that need no service: verify, generate and play.
#include "cli/cli_process.h"
#include "cli/service_launcher.h"
#include "core/atomic_file.h"
#include "core/config.h"
#include "core/ini_file.h"
#include "platform/data_folder_lock.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <sstream>

namespace pelko {
namespace {

namespace fs = std::filesystem;

// Wraps the text in single quotes for the shell and turns each embedded ' into '\'' (close,
// escaped quote, reopen), so it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A trailing newline adds no empty line, but an empty line in the middle is kept; that is the gap
// CatalogRows looks for.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Always returns at least one cell; when no tab is left, substr(start, npos - start) takes the
// rest of the line, so "a\t\tb" becomes {"a", "", "b"}.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) return cells;
        start = tab + 1;
    }
}

// Every six of seven: each m-subset lies in a line.
const std::string FULL7 = "01 02 03 04 05 06\r\n01 02 03 04 05 07\r\n01 02 03 04 06 07\r\n"
                          "01 02 03 05 06 07\r\n01 02 04 05 06 07\r\n01 03 04 05 06 07\r\n"
                          "02 03 04 05 06 07\r\n";
// Two of FULL7's seven lines, used both as a second system and as a file content that no longer
// matches an entry.
const std::string TWO7 = "01 02 03 04 05 06\r\n02 03 04 05 06 07\r\n";
// {1 2 7 8} meets each line in two positions only.
const std::string SPARSE10 = "01 02 03 04 05 06\r\n05 06 07 08 09 10\r\n";

// Each folder name under the temporary folder is a separate data folder; every run writes stderr
// to the same file, which Err reads in full.
class SystemsCli : public ::testing::Test {
  protected:
    test::TTempDir dir;
    std::string err = dir.file("stderr.txt").string();

    test::TProcessRun Run(const std::string& folder, const std::string& args) {
        return test::RunShell(test::CliCommand(
            "--data-dir " + Quoted(dir.file(folder).string()) + " systems " + args, err));
    }
    std::string Err() const { return ReadWholeFile(err); }
    // Writes the file and returns its path already quoted for the command line.
    std::string File(const std::string& name, const std::string& text) {
        WriteFileAtomically(dir.file(name), text);
        return Quoted(dir.file(name).string());
    }
};

class SystemsCatalogCli : public SystemsCli {
  protected:
    std::unique_ptr<test::TService> service;

    void SetUp() override {
        // The test is skipped when no service path was compiled in or the file is not executable.
        if (!*test::SERVICE_PATH || ::access(test::SERVICE_PATH, X_OK) != 0)
            GTEST_SKIP() << "pelko-service is not built";
        service = std::make_unique<test::TService>(dir.file("catalog.db"));
        // Url stays empty when the child process printed no "listening on" line.
        ASSERT_FALSE(service->Url().empty()) << "pelko-service did not start";
        // A and B claim the same mail (only the installation tells them apart), C another.
        for (const char* folder : {"A", "B", "C"}) {
            fs::create_directories(dir.file(folder));
            TIniFile ini(dir.file(folder) / "Pelko_6x45.ini");
            ini.WriteString("ONLINE", "CatalogService", service->Url());
            ini.WriteString("ONLINE", "UserName", std::string("User ") + folder);
            ini.WriteString("ONLINE", "UserMail",
                            *folder == 'C' ? "other@example.test" : "player@example.test");
            ini.Save();
        }
    }
    // Publishes from A: the new id.
    std::string Add(const std::string& text, const std::string& title) {
        // Each call overwrites new.txt; the first line of stdout is the new id, or the whole
        // output if it has no newline.
        const test::TProcessRun run = Run("A", "add " + File("new.txt", text) + " --title " +
                                                   Quoted(title) + " --descr 'Проверено'");
        EXPECT_EQ(run.code, 0) << Err();
        return run.out.substr(0, run.out.find('\n'));
    }
    // The catalogue rows of `list` (after the local table and its empty line), by id.
    std::map<std::string, std::vector<std::string>> CatalogRows(const std::string& folder) {
        const test::TProcessRun run = Run(folder, "list");
        EXPECT_EQ(run.code, 0) << Err();
        std::map<std::string, std::vector<std::string>> rows;
        const std::vector<std::string> lines = Lines(run.out);
        const auto gap = std::find(lines.begin(), lines.end(), "");
        EXPECT_NE(gap, lines.end()) << run.out;
        // When no gap is found the loop starts at end and the map stays empty.
        for (auto it = gap == lines.end() ? gap : gap + 1; it != lines.end(); ++it) {
            std::vector<std::string> cells = Cells(*it);
            rows[cells[0]] = std::move(cells);
        }
        return rows;
    }
    // The local file name comes from the number count and the id, so 7 numbers and id "12" give
    // 6-07-0_0012.dat; std::stoi throws if the id is not a number.
    fs::path SystemFile(const std::string& folder, int nums, const std::string& id) {
        char name[32];
        std::snprintf(name, sizeof name, "6-%02d-0_%04d.dat", nums, std::stoi(id));
        return dir.file(folder) / "Systems" / name;
    }
};

TEST_F(SystemsCatalogCli, PublishedSystemIsListedShownAndDownloadedElsewhere) {
    const std::string id = Add(FULL7, "Полное колесо на 7 (6 при 6)");
    ASSERT_FALSE(id.empty());

    auto rows = CatalogRows("B");
    ASSERT_EQ(rows.count(id), 1u);
    // id, title, N, block, lines, author, state, guarantee, downloads, created
    EXPECT_EQ(std::vector<std::string>(rows[id].begin(), rows[id].begin() + 8),
              (std::vector<std::string>{id, "Полное колесо на 7 (6 при 6)", "7", "0", "7", "User A",
                                        "не загружена", ""}));

    const test::TProcessRun show = Run("B", "show " + id);
    ASSERT_EQ(show.code, 0) << Err();
    EXPECT_NE(show.out.find("Название: Полное колесо на 7 (6 при 6)\n"), std::string::npos);
    EXPECT_NE(show.out.find("Описание: Проверено\n\n01 02 03 04 05 06\n01 02 03 04 05 07\n"),
              std::string::npos)
        << show.out;

    const test::TProcessRun download = Run("B", "download " + id);
    ASSERT_EQ(download.code, 0) << Err();
    const fs::path file = SystemFile("B", 7, id);
    EXPECT_EQ(download.out, file.string() + "\n");
    EXPECT_EQ(ReadWholeFile(file), FULL7);
    // Kept so that the second download can be checked for restoring this exact time.
    const auto created = fs::last_write_time(file);

    rows = CatalogRows("B");
    EXPECT_EQ(rows[id][6], "загружена");
    // Once the system is downloaded, the guarantee cell fills in from the lines, starting with the
    // full level.
    EXPECT_EQ(rows[id][7].rfind("6 при 6, ", 0), 0u) << rows[id][7];
    const test::TProcessRun list = Run("B", "list");
    EXPECT_NE(list.out.find(file.filename().string()), std::string::npos) << list.out;

    // A file that is not the entry's any more (another time): a list only reads and leaves
    // it, a download brings the entry's lines and time back.
    WriteFileAtomically(file, TWO7);
    // The file now differs from the entry in both its content and its time.
    fs::last_write_time(file, created - std::chrono::hours(1));
    CatalogRows("B");
    EXPECT_EQ(ReadWholeFile(file), TWO7);
    ASSERT_EQ(Run("B", "download " + id).code, 0) << Err();
    EXPECT_EQ(ReadWholeFile(file), FULL7);
    // The download restores the file's time as well as its contents.
    EXPECT_EQ(fs::last_write_time(file), created);
}

TEST_F(SystemsCatalogCli, ReadingCommandsRunWhileTheFolderIsLocked) {
    const std::string id = Add(TWO7, "Пока занято");
    ASSERT_EQ(CatalogRows("B").count(id), 1u); // the first use keeps B's installation secret
    // The test holds B's lock until the end of the test; PELKO_LOCK_WAIT_MS=0 below makes the tool
    // give up at once instead of waiting for it.
    const auto lock = TDataFolderLock::Acquire(dir.file("B"), std::chrono::milliseconds(0));
    ::setenv("PELKO_LOCK_WAIT_MS", "0", 1);
    EXPECT_EQ(CatalogRows("B").count(id), 1u);
    EXPECT_EQ(Run("B", "show " + id).code, 0) << Err();
    EXPECT_EQ(Run("B", "download " + id).code, 1); // writes, so it needs the folder
    ::unsetenv("PELKO_LOCK_WAIT_MS");
    // The failed download did not even create the Systems folder.
    EXPECT_FALSE(fs::exists(dir.file("B") / "Systems"));
}

TEST_F(SystemsCatalogCli, OneSystemPerNumbersStaysDownloaded) {
    const std::string first = Add(FULL7, "Первая");
    const std::string second = Add(TWO7, "Вторая");
    ASSERT_EQ(Run("B", "download " + first).code, 0) << Err();
    ASSERT_TRUE(fs::exists(SystemFile("B", 7, first)));
    ASSERT_EQ(Run("B", "download " + second).code, 0) << Err();
    // Both systems cover 7 numbers, so downloading the second removes the first file.
    EXPECT_FALSE(fs::exists(SystemFile("B", 7, first)));
    EXPECT_EQ(ReadWholeFile(SystemFile("B", 7, second)), TWO7);
}

TEST_F(SystemsCatalogCli, OnlyTheOwnerDeletes) {
    const std::string id = Add(TWO7, "Моя");
    ASSERT_EQ(Run("A", "download " + id).code, 0) << Err();

    // Same mail, another installation: the service refuses, with its reason.
    EXPECT_EQ(Run("B", "delete " + id).code, 1);
    const std::string refusal = Err();
    EXPECT_NE(refusal.find("Ошибка удаления системы!\n\n"), std::string::npos) << refusal;
    // At least two characters follow the blank line, so the service's reason was printed.
    EXPECT_GT(refusal.size(), refusal.find("\n\n") + 3) << refusal;
    // Another mail: refused here, before the question.
    EXPECT_EQ(Run("C", "delete " + id).code, 1);
    EXPECT_NE(Err().find("Вы можете удалять только свои системы!"), std::string::npos) << Err();
    // C's refusal comes before the confirmation question is ever printed.
    EXPECT_EQ(Err().find("Вы действительно"), std::string::npos) << Err();
    EXPECT_EQ(CatalogRows("B").count(id), 1u);

    ASSERT_EQ(Run("A", "delete " + id).code, 0) << Err();
    // The owner's delete also removes A's downloaded copy.
    EXPECT_FALSE(fs::exists(SystemFile("A", 7, id)));
    // Nothing left: the placeholder row.
    const auto rows = CatalogRows("B");
    ASSERT_EQ(rows.size(), 1u);
    // An empty catalogue is shown as one placeholder row with id -1.
    EXPECT_EQ(rows.begin()->second, (std::vector<std::string>{"-1", "Список систем не доступен!"}));
}

TEST_F(SystemsCatalogCli, AClaimTheLinesDoNotKeepIsNotPublished) {
    const test::TProcessRun run =
        Run("A", "add " + File("sparse.txt", SPARSE10) + " --title 'Колесо 3 при 4' --descr 'Так'");
    EXPECT_EQ(run.code, 1);
    // No id is printed, since nothing was published.
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(Err().find("Система не дает заявленной гарантии \"3 при 4\": проверка нашла "),
              std::string::npos)
        << Err();
    // The placeholder row proves the catalogue is still empty.
    EXPECT_EQ(CatalogRows("B").count("-1"), 1u); // nothing was sent
}

TEST_F(SystemsCatalogCli, AnAddressOnTheCommandLineAndNoneAtAll) {
    // D has no ini, so it has no service address.
    fs::create_directories(dir.file("D"));
    EXPECT_EQ(Run("D", "show 1").code, 1);
    EXPECT_NE(Err().find("CatalogService"), std::string::npos) << Err();
    const std::string id = Add(TWO7, "Через адрес");
    EXPECT_EQ(Run("D", "show " + id + " --service " + Quoted(service->Url())).code, 0) << Err();
    // With the address given, an unknown id still fails with exit code 1.
    EXPECT_EQ(Run("D", "show 999 --service " + Quoted(service->Url())).code, 1);
}

TEST_F(SystemsCli, VerifyPrintsEveryLevelOfTheFullWheel) {
    const std::string file = File("6-07-0_0001.dat", FULL7);
    test::TProcessRun run = Run("A", "verify " + file);
    ASSERT_EQ(run.code, 0) << Err();
    // The subset counts are C(7,m): 21, 35, 35, 21 and 7; the full wheel has no m-subset that
    // reaches a higher level.
    EXPECT_EQ(run.out, "2 при 2: 0 of 21 subsets reach 3\n"
                       "3 при 3: 0 of 35 subsets reach 4\n"
                       "4 при 4: 0 of 35 subsets reach 5\n"
                       "5 при 5: 0 of 21 subsets reach 6\n"
                       "6 при 6: 0 of 7 subsets reach 7\n");
    run = Run("A", "verify --json " + file);
    ASSERT_EQ(run.code, 0) << Err();
    EXPECT_EQ(run.out, "{\"numbers\": 7, \"combinations\": 7, \"guarantees\": ["
                       "{\"m\": 2, \"k\": 2, \"reach_next\": 0, \"subsets\": 21}, "
                       "{\"m\": 3, \"k\": 3, \"reach_next\": 0, \"subsets\": 35}, "
                       "{\"m\": 4, \"k\": 4, \"reach_next\": 0, \"subsets\": 35}, "
                       "{\"m\": 5, \"k\": 5, \"reach_next\": 0, \"subsets\": 21}, "
                       "{\"m\": 6, \"k\": 6, \"reach_next\": 0, \"subsets\": 7}]}\n");
    // A three-number line is not a valid system for this game.
    EXPECT_EQ(Run("A", "verify " + File("bad.dat", "01 02 03\r\n")).code, 1);
}

TEST_F(SystemsCli, GenerateWritesASystemThatCoversEveryTriple) {
    const fs::path out = dir.file("8.dat");
    const test::TProcessRun run = Run(
        "A", "generate --numbers 8 --guarantee 3 --if 3 --seconds 2 --out " + Quoted(out.string()));
    ASSERT_EQ(run.code, 0) << Err();
    const std::vector<std::string> printed = Lines(run.out);
    ASSERT_EQ(printed.size(), 4u) << run.out;
    EXPECT_EQ(printed[2].rfind("Граница Шёнхейма: ", 0), 0u) << run.out;

    // Read back without the program's parser: CR LF lines of six two-digit positions.
    const std::string text = ReadWholeFile(out);
    std::vector<std::set<int>> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "the last line ends with CR LF";
        const std::string line = text.substr(start, end - start);
        // Six two-digit numbers with five single-space separators make 17 characters, as in "01 02
        // 03 04 05 06".
        ASSERT_EQ(line.size(), 17u) << line;
        std::set<int> positions;
        for (int i = 0; i < 6; ++i)
            positions.insert(std::stoi(line.substr(i * 3, 2)));
        ASSERT_EQ(positions.size(), 6u) << line;
        // A std::set is sorted, so begin and rbegin are the smallest and largest numbers.
        ASSERT_TRUE(*positions.begin() >= 1 && *positions.rbegin() <= 8) << line;
        lines.push_back(positions);
        start = end + 2;
    }
    EXPECT_EQ(printed[0], "Комбинаций: " + std::to_string(lines.size()));
    // Checks all C(8,3) = 56 triples of 1..8 against the lines.
    for (int a = 1; a <= 8; ++a)
        for (int b = a + 1; b <= 8; ++b)
            for (int c = b + 1; c <= 8; ++c)
                EXPECT_TRUE(std::any_of(
                    lines.begin(), lines.end(),
                    [&](const std::set<int>& l) { return l.count(a) && l.count(b) && l.count(c); }))
                    << a << " " << b << " " << c;
    // The Schönheim bound is a lower bound, so the system cannot have fewer lines than it.
    EXPECT_GE(lines.size(), std::stoul(printed[2].substr(printed[2].find(": ") + 2)));
}

// Usage errors exit 2 before any work.
class SystemsUsage : public SystemsCli, public ::testing::WithParamInterface<const char*> {};

TEST_P(SystemsUsage, ExitsTwo) {
    EXPECT_EQ(Run("A", GetParam()).code, 2) << GetParam();
}

// Each value is a command line the tool must refuse up front: a guarantee above its --if, a
// missing --out, 31 numbers, play with neither or both of --all and --filter, and show or verify
// with no argument.
INSTANTIATE_TEST_SUITE_P(Args, SystemsUsage,
                         ::testing::Values("generate --numbers 8 --guarantee 4 --if 3 --out x.dat",
                                           "generate --numbers 8 --guarantee 3 --if 3",
                                           "generate --numbers 31 "
                                           "--guarantee 3 --if 3 --out x.dat",
                                           "play", "play --all --filter", "show", "verify"));

class SystemsPlay : public SystemsCli {
  protected:
    fs::path data = dir.file("P");

    // Data folder P gets its numbers from list.lcv (mode 4) and holds one system for 7 numbers
    // with three lines.
    void SetUp() override {
        fs::create_directories(data / "Systems");
        // First appearance: 20 21 22 23 24 25 3, not the numbers' order.
        WriteFileAtomically(dir.file("list.lcv"), "20;21;22;23;24;25\r\n3;20;21;22;23;24\r\n");
        // Default settings are saved first; then only the two GLOBAL keys are overwritten.
        SaveConfig(data / "Pelko_6x45.ini", TConfigData{});
        TIniFile ini(data / "Pelko_6x45.ini");
        ini.WriteString("GLOBAL", "CombsGenerateMode", "4");
        ini.WriteString("GLOBAL", "CombsGenerateParameters", dir.file("list.lcv").string());
        ini.Save();
        WriteFileAtomically(data / "Systems" / "6-07-0_0001.dat",
                            "01 02 03 04 05 06\r\n01 02 03 04 05 07\r\n02 03 04 05 06 07\r\n");
    }
    // Numbers and comment of every stake (separators left out).
    std::vector<std::pair<std::string, std::string>> Stakes() {
        // Row 0 is the header; cell 2 holds the numbers and cell 8 the comment, and rows with
        // empty numbers are skipped.
        const test::TProcessRun run = test::RunShell(
            test::CliCommand("--data-dir " + Quoted(data.string()) + " stakes list --tsv", err));
        std::vector<std::pair<std::string, std::string>> stakes;
        const std::vector<std::string> lines = Lines(run.out);
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::vector<std::string> cells = Cells(lines[i]);
            if (cells.size() > 8 && !cells[2].empty()) stakes.emplace_back(cells[2], cells[8]);
        }
        return stakes;
    }
};

TEST_F(SystemsPlay, AllStakesTheWholeSystemFilterOnlyTheListedLines) {
    test::TProcessRun run = Run("P", "play --filter");
    ASSERT_EQ(run.code, 0) << Err();
    // --filter stakes only the two listed lines, as they stand.
    EXPECT_EQ(run.out, "2\n");
    const std::string filtered = "Системная игра для 7 чисел [комбинации]: 6-07-0_0001";
    EXPECT_EQ(Stakes(), (std::vector<std::pair<std::string, std::string>>{
                            {"20;21;22;23;24;25", filtered}, {"3;20;21;22;23;24", filtered}}));

    run = Run("P", "play --all");
    ASSERT_EQ(run.code, 0) << Err();
    // The whole system stakes its 3 lines, which adds to the 2 stakes from before for 5 in all.
    EXPECT_EQ(run.out, "3\n");
    const std::string whole = "Системная игра для 7 чисел [вся система]: 6-07-0_0001";
    const auto stakes = Stakes();
    ASSERT_EQ(stakes.size(), 5u);
    EXPECT_EQ(std::vector(stakes.begin() + 2, stakes.end()),
              (std::vector<std::pair<std::string, std::string>>{{"20;21;22;23;24;25", whole},
                                                                {"3;20;21;22;23;24", whole},
                                                                {"3;21;22;23;24;25", whole}}));
}

TEST_F(SystemsPlay, NoSystemForTheNumbersStakesNothing) {
    fs::remove(data / "Systems" / "6-07-0_0001.dat");
    EXPECT_EQ(Run("P", "play --all").code, 1);
    EXPECT_NE(Err().find("Система для 7 чисел не найдена"), std::string::npos) << Err();
    // When the system file is missing, no stakes are written at all.
    EXPECT_TRUE(Stakes().empty());
}

} // namespace
} // namespace pelko
