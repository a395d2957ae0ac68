/*
 * Adds the "analysis" command group. Each subcommand loads the draw archive through LoadedArchive,
 * runs one analysis over its draws, and writes the result as semicolon-separated text with
 * WriteCsv, either to --out or to standard output. Option values live in static structs bound to
 * CLI11 options; parsing fills them, and the callback of the chosen subcommand reads them. The
 * windowed commands, layout and week, validate --offset against the archive with CheckDrawsOffset
 * before computing.
 */
#include "cli/analysis_commands.h"

#include "cli/cli_output.h"
#include "core/format.h"
#include "core/translation.h"
#include "stats/analysis/draw_card.h"
#include "stats/analysis/draw_layout.h"
#include "stats/analysis/repeats_analysis.h"
#include "stats/analysis/sum_distribution.h"
#include "stats/analysis/week_stats.h"

#include <climits>
#include <string>

namespace pelko {
namespace {

// Bound to the repeats options --len and --deep; both are required and at least 1.
struct TRepeatsOptions {
    int len = 0;
    int deep = 0;
    std::string out;
};

// len is seeded with a per-command default before its option is added; offset defaults to 0.
struct TWindowOptions {
    int len = 0;
    int offset = 0;
    std::string out;
};

// The header's number columns ";1;2;...;45".
std::string NumberColumns() {
    std::string text;
    for (int n = 1; n <= LOTTO_MAX; ++n)
        text += ";" + std::to_string(n);
    return text;
}

void Repeats(TCliContext& ctx, const TRepeatsOptions& o) {
    const TRepeatsAnalysis repeats = AnalyzeRepeats(LoadedArchive(ctx).Draws(), o.len, o.deep);
    std::string csv = "Тираж;Совпадений;Кол-во повторов;Список тиражей\n";
    // One line per row: draw, matches and count, then the list of draws passed through CsvField as
    // a single field.
    for (const TRepeatRow& row : repeats.Rows)
        csv += Format("%d;%d;%d;", row.DrawNumber, row.Matches, row.Count) +
               CsvField(RepeatDrawsText(row)) + "\n";
    WriteCsv(o.out, csv);
}

void Sums(TCliContext& ctx, const std::string& out) {
    const TSumDistribution sums = ComputeSumDistribution(LoadedArchive(ctx).Draws());
    std::string csv = "Сумма;Комбинаций;Тиражей\n";
    // Rows follow the combination sums; the draws column comes from DrawsWithSum for the same key.
    for (const TStatSimple& s : sums.Combinations)
        csv += Format("%d;%d;%d\n", s.Key, s.Count, sums.DrawsWithSum(s.Key));
    WriteCsv(out, csv);
}

void Card(TCliContext& ctx, const std::string& out) {
    const TDrawCard card(LoadedArchive(ctx).Draws());
    std::string csv = "Тираж" + NumberColumns() + "\n";
    // A cell repeats the number when the draw contains it and stays empty otherwise. For example,
    // a draw containing 6 shows "6" in column 6.
    for (int row = 0; row < card.Rows(); ++row) {
        csv += std::to_string(card.DrawNumber(row));
        for (int n = 1; n <= LOTTO_MAX; ++n)
            csv += card.Has(row, n) ? ";" + std::to_string(n) : std::string(";");
        csv += "\n";
    }
    WriteCsv(out, csv);
}

void Layout(TCliContext& ctx, const TWindowOptions& o) {
    const TDrawsArray& draws = LoadedArchive(ctx).Draws();
    // Checked before MakeLayoutMap, so an empty archive or an offset past the last index stops
    // with a message and never reaches the analysis.
    CheckDrawsOffset(draws, o.offset);
    const TLayoutMap map = MakeLayoutMap(draws, o.offset, o.len);
    std::string csv = "Кол-во";
    // The header is the label followed by each of LastDraws. Each data row starts with its count,
    // followed by that row's cells.
    for (const std::int32_t draw : map.LastDraws)
        csv += ";" + std::to_string(draw);
    csv += "\n";
    for (std::size_t row = 0; row < map.Counts.size(); ++row) {
        csv += std::to_string(map.Counts[row]);
        for (const std::string& cell : map.Cells[row])
            csv += ";" + CsvField(cell);
        csv += "\n";
    }
    WriteCsv(o.out, csv);
}

void Week(TCliContext& ctx, const TWindowOptions& o) {
    static const char* const days[7] = {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};
    const TDrawsArray& draws = LoadedArchive(ctx).Draws();
    CheckDrawsOffset(draws, o.offset);
    const TWeekCounts week = ComputeWeekCounts(draws, o.offset, o.len);
    std::string csv = "День" + NumberColumns() + "\n";
    // day runs 1..7 and indexes days[day - 1]; zero counts are written as empty cells.
    for (int day = 1; day <= 7; ++day) {
        csv += days[day - 1];
        for (int n = 1; n <= LOTTO_MAX; ++n) {
            const std::int32_t count = week.At(n, day);
            csv += count ? ";" + std::to_string(count) : std::string(";");
        }
        csv += "\n";
    }
    WriteCsv(o.out, csv);
}

void AddOut(CLI::App* cmd, std::string& out) {
    cmd->add_option("--out", out, "Write to FILE.csv (default: the standard output)");
}

void AddWindowOptions(CLI::App* cmd, TWindowOptions& o, int len) {
    // Assigned first so CLI11 keeps it when --len is absent: 100 for layout, 1000 for week.
    o.len = len;
    cmd->add_option("--len", o.len, "Number of draws N up to the analysis point")
        ->check(CLI::Range(1, INT_MAX));
    cmd->add_option("--offset", o.offset, "Draws offset K")->check(CLI::Range(0, INT_MAX));
    AddOut(cmd, o.out);
}

} // namespace

Workspace& LoadedArchive(TCliContext& ctx) {
    // Uses the reader workspace. A failed draws load ends the command with TCommandAborted and
    // produces no further output.
    Workspace& ws = ctx.reader();
    if (ws.DrawsLoadFailed()) throw TCommandAborted();
    return ws;
}

void CheckDrawsOffset(const TDrawsArray& draws, int offset) {
    if (draws.empty()) throw TCommandError(Tr("Cli", "Архив тиражей пуст!"));
    // Valid offsets are 0..size-1. With 10 draws, 9 passes and 10 is refused with the range 0..9
    // in the message.
    const int last = static_cast<int>(draws.size()) - 1;
    if (offset < 0 || offset > last)
        throw TCommandError(Format(Tr("Cli", "Смещение %d вне архива: допускается 0..%d").c_str(), offset, last));
}

void AddAnalysisCommands(CLI::App& app, TCliContext& ctx) {
    auto* analysis = app.add_subcommand("analysis", "The tables of the analysis views as CSV");
    // Exactly one of the subcommands below must follow.
    analysis->require_subcommand(1);

    // Static so the storage CLI11 writes into outlives this function. The callbacks capture ctx by
    // reference, so ctx must also outlive parsing.
    static TRepeatsOptions repeats;
    auto* repeatsCmd = analysis->add_subcommand("repeats", "Earlier draws sharing numbers");
    repeatsCmd->add_option("--len", repeats.len, "Newest draws analysed")
        ->required()
        ->check(CLI::Range(1, INT_MAX));
    repeatsCmd->add_option("--deep", repeats.deep, "Earlier draws compared with each")
        ->required()
        ->check(CLI::Range(1, INT_MAX));
    AddOut(repeatsCmd, repeats.out);
    repeatsCmd->callback([&ctx] { Repeats(ctx, repeats); });

    static std::string sumsOut;
    auto* sumsCmd = analysis->add_subcommand("sums", "Combinations and draws by sum");
    AddOut(sumsCmd, sumsOut);
    sumsCmd->callback([&ctx] { Sums(ctx, sumsOut); });

    static std::string cardOut;
    auto* cardCmd = analysis->add_subcommand("card", "The card of draws, newest first");
    AddOut(cardCmd, cardOut);
    cardCmd->callback([&ctx] { Card(ctx, cardOut); });

    static TWindowOptions layout;
    auto* layoutCmd = analysis->add_subcommand("layout", "The map of counts and last draws");
    AddWindowOptions(layoutCmd, layout, 100);
    layoutCmd->callback([&ctx] { Layout(ctx, layout); });

    static TWindowOptions week;
    auto* weekCmd = analysis->add_subcommand("week", "Numbers by day of the week");
    AddWindowOptions(weekCmd, week, 1000);
    weekCmd->callback([&ctx] { Week(ctx, week); });
}

} // namespace pelko
