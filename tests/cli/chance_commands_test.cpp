// Results against random play on the command line: the back-test's report and its JSON,
// the replay of a run summary and its exit codes, the rating's extra columns.
#include "cli/cli_process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace pelko {
namespace {

using test::RunShell;
using TRun = test::TProcessRun;

// Each test gets a fresh temporary folder; the data folder lives inside it, and every command run
// by the test points at that data folder.
class ChanceCli : public ::testing::Test {
  protected:
    test::TTempDir dir;
    // Built from dir, so it must stay declared after dir, because members are initialised in
    // declaration order.
    std::filesystem::path data = dir.path() / "data";

    // Prepends the data folder in single quotes and sends the tool's stderr to stderr.txt, so only
    // stdout and the exit code come back.
    TRun Run(const std::string& args) const {
        return RunShell(test::CliCommand("--data-dir '" + data.string() + "' " + args,
                                         dir.file("stderr.txt").string()));
    }
    // The sample archive, a prize table and stakes picked from the combinations of 1..10.
    void SetUp() override {
        // A fatal assertion here stops the test before its body runs, so no test works on an empty
        // archive.
        ASSERT_EQ(Run(std::string("draws import '") + PELKO_SHARE_DIR + "/sample_draws.csv'").code,
                  0);
        // An ofstream does not create folders, so this runs after the import has made the data
        // folder; the prize table has two rows, where 2 matches pay 100 and 3 pay 300, for a cost
        // of 100 per stake.
        std::ofstream(data / "Pelko_6x45.ini")
            << "[GLOBAL]\r\nCombsGenerateMode=2\r\nCombsGenerateParameters=1,2,3,4,5,6,7,8,9,10\r\n"
            << "[STAKES]\r\nCost=100\r\nProfits=2\r\nProfit_0_Overlap=2\r\nProfit_0_Profit=100\r\n"
            << "Profit_1_Overlap=3\r\nProfit_1_Profit=300\r\n";
        // Two CRLF-terminated scenario lines, ending in the titles "random" and "v", for the
        // back-test to run.
        std::ofstream(dir.file("chance.lsc"))
            << "FULL:0#RAND| | | | | | | |random\r\nFULL:0#FIRST|TSD1#NUMS:50-100;50#LNO:#SF:1| | "
               "| | | | |v\r\n";
    }
    // Returns the last entry found in Runs, which is the summary only when the back-test wrote
    // exactly one file there; it returns an empty path if Runs is empty and throws if Runs does
    // not exist.
    std::filesystem::path OnlySummary() const {
        std::filesystem::path found;
        for (const auto& entry : std::filesystem::directory_iterator(data / "Runs"))
            found = entry.path();
        return found;
    }
};

TEST_F(ChanceCli, BackTestReportsJsonAndReplays) {
    const std::string json = dir.file("report.json").string();
    const TRun run = Run("scenario test '" + dir.file("chance.lsc").string() +
                         "' --draws 20 --report --json '" + json + "'");
    ASSERT_EQ(run.code, 0) << run.out;
    // Twenty draws give sixty stakes here, so each draw accounts for three stakes on average.
    EXPECT_NE(run.out.find("Сравнение со случайной игрой\nТиражей: 20\nСтавок: 60\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\nРезультат "), std::string::npos);
    // Python prints only the expected keys that the JSON contains, sorted, so extra keys are
    // ignored and a missing key shows up as a shorter list.
    const TRun keys = RunShell(
        "python3 -c 'import json,sys; r = json.load(open(sys.argv[1])); "
        "print(sorted(k for k in r if k in (\"draws\", \"stakes\", \"cost\", \"classes\", "
        "\"prize\", \"profit\", \"roi\", \"p_value\", \"variants\"))); "
        "print(len(r[\"classes\"]), len(r[\"profit\"][\"band95\"]), len(r[\"variants\"]))' '" +
        json + "'");
    // 7 prize classes, a 95% band with two values, and two variants.
    EXPECT_EQ(
        keys.out,
        "['classes', 'cost', 'draws', 'p_value', 'prize', 'profit', 'roi', 'stakes', 'variants']\n"
        "7 2 2\n");

    const std::string summary = OnlySummary().string();
    // With the archive unchanged, the replay finds the same 60 stakes and an identical report.
    EXPECT_EQ(Run("scenario replay '" + summary + "'").out,
              "Те же ставки: да (ставок при запуске: 60, сейчас: 60)\n"
              "Тот же отчёт: да\n");
    EXPECT_EQ(Run("scenario replay '" + summary + "'").code, 0);
    // Adding a draw changes the archive, so the next replay must start by reporting the change and
    // exit with 1; rfind at position 0 checks only that prefix.
    ASSERT_EQ(Run("draws add '1;2;3;4;5;6'").code, 0);
    const TRun changed = Run("scenario replay '" + summary + "'");
    EXPECT_EQ(changed.code, 1);
    EXPECT_EQ(changed.out.rfind("Архив тиражей изменился", 0), 0u) << changed.out;
    EXPECT_EQ(Run("scenario replay '" + json + "'").code, 1); // a report, not a summary
}

TEST_F(ChanceCli, RatingsListGainsThreeChanceColumns) {
    ASSERT_EQ(Run("scenario test '" + dir.file("chance.lsc").string() + "' --draws 10").code, 0);
    // The hand-made stake has the comment "manual", which becomes the first cell of its ratings
    // row.
    ASSERT_EQ(Run("stakes add '1;2;3;4;5;6' --draw 18930 --comment manual").code, 0);
    // Splits the text into rows at '\n' and each row into cells at '\t'; anything after the last
    // newline is dropped, and a line with no tab gives a single cell, so "a\tb\nc\n" becomes
    // {{a,b},{c}}.
    const auto lines = [](const std::string& text) {
        std::vector<std::vector<std::string>> rows;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1) {
            std::vector<std::string> cells;
            const std::string line = text.substr(start, end - start);
            for (std::size_t a = 0, b;; a = b + 1) {
                b = line.find('\t', a);
                cells.push_back(line.substr(a, b == std::string::npos ? std::string::npos : b - a));
                if (b == std::string::npos) break;
            }
            rows.push_back(cells);
        }
        return rows;
    };
    const auto plain = lines(Run("ratings list --tsv").out);
    const TRun run = Run("ratings list --tsv --chance");
    ASSERT_EQ(run.code, 0);
    const auto chance = lines(run.out);
    ASSERT_EQ(chance.size(), plain.size());
    ASSERT_EQ(chance.size(), 5u); // header, three scenario rows, the manual one
    const std::vector<std::string> added = {"Ожидаемый профит", "p", "p (Holm)"};
    // The three new headers come last.
    EXPECT_EQ(std::vector<std::string>(chance[0].end() - 3, chance[0].end()), added);
    for (std::size_t r = 0; r < chance.size(); ++r) {
        // Each row gains exactly three cells, and the plain columns stay in front unchanged.
        ASSERT_EQ(chance[r].size(), plain[r].size() + 3) << r;
        EXPECT_TRUE(std::equal(plain[r].begin(), plain[r].end(), chance[r].begin()));
        const bool manual = chance[r][0] == "manual";
        // The last column, p (Holm), is empty only in the manual row and filled in every scenario
        // row.
        EXPECT_EQ(chance[r].back().empty(), manual) << chance[r][0];
    }
}

} // namespace
} // namespace pelko
