/*
 * Runs the command-line tool's statistics and filter commands against one data folder that is
 * built once per suite from the first 300 lines of the sample archive. SetUpTestSuite imports
 * those lines, and every test then passes its arguments through Args so they point at that folder.
 * The tests check the methods list and the English output, the layout and sort order of the stats
 * table, offset bounds, the decimal comma, and the counts that filter keeps and drops. RunCli
 * throws away stderr, so only stdout and the exit code are checked here.
 */
#include "core/atomic_file.h"
#include "cli/cli_process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <sys/wait.h>

namespace pelko {
namespace {

// The exit code is returned only when the caller passes a place to store it.
std::string RunCli(const std::string& args, int* code = nullptr) {
    const test::TProcessRun run = test::RunShell(test::CliCommand(args, "/dev/null"));
    if (code)
        *code = run.code;
    return run.out;
}

// One data folder with the first 300 draws of the sample archive for the whole suite.
class StatsCli : public ::testing::Test {
protected:
    // Runs once before the first test of the suite; the import's exit code is not checked, so a
    // failed import only shows up as failures in the tests.
    static void SetUpTestSuite() {
        dir = new test::TTempDir;
        std::istringstream sample(
            ReadWholeFile(std::filesystem::path(PELKO_SHARE_DIR) / "sample_draws.csv"));
        std::string csv, line;
        // Copies at most 300 lines, stopping early if the sample is shorter.
        for (int i = 0; i < 300 && std::getline(sample, line); ++i)
            csv += line + "\n";
        WriteFileAtomically(dir->file("d.csv"), csv);
        RunCli(Args("draws import '" + dir->file("d.csv").string() + "'"));
    }
    // The folder is a raw static pointer because every test in the suite shares it; it is deleted
    // once, after the last test.
    static void TearDownTestSuite() { delete dir; }
    static std::string Args(const std::string& rest) {
        return "--data-dir '" + (dir->path() / "data").string() + "' " + rest;
    }
    static test::TTempDir* dir;
};
test::TTempDir* StatsCli::dir = nullptr;

TEST_F(StatsCli, MethodsListCodesTagsFlagsAndNames) {
    const std::string out = RunCli(Args("methods"));
    // An rfind at position 0 that returns 0 means the output starts with the NUMS line.
    EXPECT_EQ(out.rfind("NUMS\tnum\tN\t{ num } Числа тиража\n", 0), 0u) << out.substr(0, 200);
    EXPECT_NE(out.find("\nSUMS\tsum\t"), std::string::npos);
}

// --lang en prints the method names, the table's headers and the messages in English.
TEST_F(StatsCli, EnglishNamesHeadersAndMessages) {
    EXPECT_EQ(RunCli("--lang en " + Args("methods")).rfind("NUMS\tnum\tN\t{ num } Numbers of the draw\n", 0),
              0u);
    const std::string table = RunCli("--lang en " + Args("stats NUMS --draws 50"));
    EXPECT_EQ(table.rfind("Value\t", 0), 0u) << table.substr(0, 80);
    const std::string errFile = dir->file("lang.err").string();
    const test::TProcessRun failed =
        test::RunShell(test::CliCommand("--lang en " + Args("stats NOPE"), errFile));
    EXPECT_EQ(failed.code, 1);
    // The English message goes to stderr, so it is read from the file, not from stdout.
    EXPECT_NE(ReadWholeFile(errFile).find("Error: Unknown statistic method: NOPE!"), std::string::npos);
    int code = 0;
    // An unknown language is refused before anything runs.
    RunCli("--lang de " + Args("methods"), &code);
    // Exit code 2 means a usage error, unlike the exit code 1 that the unknown method gave above.
    EXPECT_EQ(code, 2);
}

TEST_F(StatsCli, TableHasTheTwentyTitlesAndOneRowPerValue) {
    std::istringstream out(RunCli(Args("stats NUMS --draws 50 --sort 1 --desc")));
    std::string header, row;
    std::getline(out, header);
    EXPECT_EQ(header.rfind("Значение\tКоличество\tКол-во в %\t", 0), 0u);
    // 19 tabs give 20 columns.
    EXPECT_EQ(std::count(header.begin(), header.end(), '\t'), 19);
    // previous starts at 2^30, so the first row always passes the descending check.
    int rows = 0, previous = 1 << 30;
    while (std::getline(out, row)) {
        ++rows;
        const auto first = row.find('\t');
        // stoi stops at the next tab, so it reads only the "Количество" cell.
        const int count = std::stoi(row.substr(first + 1));
        EXPECT_LE(count, previous); // sorted by "Количество", descending
        previous = count;
    }
    // One row per number of the 6x45 game, 1 through 45.
    EXPECT_EQ(rows, 45);
}

// 300 draws: offsets 0..299 name a draw; 300 is past the archive, an error, not draw 1.
TEST_F(StatsCli, AnOffsetPastTheArchiveIsAnError) {
    int code = 0;
    // With 300 draws the last valid offset is 299.
    EXPECT_NE(RunCli(Args("stats CHAN --draws 5 --offset 299"), &code), "");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(RunCli(Args("stats CHAN --draws 5 --offset 300"), &code), "");
    EXPECT_EQ(code, 1);
}

TEST_F(StatsCli, DecimalCommaChangesOnlyTheSeparator) {
    // The header holds dots of its own ("Посл. тираж"): compare the rows.
    const auto rows = [](std::string text) { return text.substr(text.find('\n')); };
    const std::string dot = rows(RunCli(Args("stats SUMS --draws 40")));
    const std::string comma = rows(RunCli(Args("stats SUMS --draws 40 --decimal-comma")));
    EXPECT_NE(dot.find('.'), std::string::npos);
    std::string expected = dot;
    // The expected text is the dotted output with every '.' turned into ','; if the rows held any
    // other dots, the comparison would fail.
    std::replace(expected.begin(), expected.end(), '.', ',');
    EXPECT_EQ(comma, expected);
}

TEST_F(StatsCli, KeepingAndDroppingAValuePartitionTheFullList) {
    // Each count is a number of combinations of 6 from 45: 1086008 is C(44,5), the combinations
    // that hold one given number, and 7059052 is the remaining 8145060 minus 1086008.
    EXPECT_EQ(RunCli(Args("filter NUMS --draws 100 --select 5")), "1086008\n");
    EXPECT_EQ(RunCli(Args("filter NUMS --draws 100 --select 5 --exclude")), "7059052\n");
    const std::string out = dir->file("kept.lcv").string();
    // 6096454 is C(43,6), the combinations with neither 1 nor 2, so the list keeps 2048606
    // combinations.
    EXPECT_EQ(RunCli(Args("filter NUMS --draws 100 --select \"1;2\" --out '" + out + "'")),
              std::to_string(8145060 - 6096454) + "\n");
    // From a file: the kept list filtered again by the other number.
    EXPECT_EQ(RunCli(Args("filter NUMS --draws 100 --select 1 --exclude --from '" + out + "'")),
              std::to_string(8145060 - 6096454 - 1086008) + "\n");
    int code = 0;
    // 99 is outside 1..45, so the tool exits with 1, the same code as for an unknown method.
    RunCli(Args("filter NUMS --draws 100 --select 99"), &code);
    EXPECT_EQ(code, 1);
    RunCli(Args("stats NOPE --draws 10"), &code);
    EXPECT_EQ(code, 1);
}

} // namespace
} // namespace pelko
