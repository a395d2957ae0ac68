/*
 * Adds "graph" under the ratings command. It opens the workspace read-only, starts the stakes file
 * and picks one rating row by its 1-based position. It builds either the distribution graph or the
 * per-draw graph, in overlap or profit form. The output is either a CSV of that row's own series
 * or a PNG/SVG picture. When StartStakes or the graph build fails, the command aborts with exit
 * code 1.
 */
#include "cli/ratings_graph_command.h"

#include "app/stakes_workspace.h"
#include "cli/cli_output.h"
#include "core/atomic_file.h"
#include "core/format.h"
#include "core/translation.h"

#include <string>

namespace pelko {
namespace {

struct TGraphOptions {
    int row = 0;
    std::string kind = "overlap";
    std::string out;
};

// One line per point of the row's own series: x;value.
std::string SeriesCsv(const TGraphData& graph, const std::string& title) {
    std::string csv;
    for (const TGraphSeries& series : graph.Series) {
        // Only series whose title equals the row's comment text are written; any other series in
        // the graph is skipped. Each point prints as, for example, "3;2.5".
        if (series.Title != title) continue;
        for (const TGraphPoint& point : series.Points)
            csv += ValueText(point.X) + ";" + ValueText(point.Y) + "\n";
    }
    return csv;
}

void DrawRatingsGraph(TCliContext& ctx, const TGraphOptions& o) {
    Workspace& ws = ctx.reader();
    if (!ws.StartStakes()) throw TCommandAborted();
    TRatingsDesk& ratings = ws.Stakes().Ratings();
    const std::size_t count = ratings.Rows().Count();
    // ROW counts from 1. ROW 0, a negative ROW or a ROW above the count is rejected, so an empty
    // rating rejects every ROW.
    if (o.row < 1 || static_cast<std::size_t>(o.row) > count)
        throw TCommandError(Format(Tr("Cli", "Строка рейтинга %d не найдена (всего строк: %zu)").c_str(), o.row, count));
    // Converted to the 0-based index that the desk uses.
    const std::vector<std::size_t> rows{static_cast<std::size_t>(o.row - 1)};
    std::optional<TGraphData> graph;
    if (o.kind == "distribution")
        graph = ratings.GraphRowsDistribution(rows);
    else
        graph = ratings.GraphRowsPerDraw(rows, o.kind == "profit");
    if (!graph) throw TCommandAborted(); // the box said why
    // The CSV is written straight to the file, so unlike WriteCsv there is no stdout form here.
    if (HasSuffix(o.out, ".csv"))
        WriteFileAtomically(o.out, SeriesCsv(*graph, ratings.Rows()[rows[0]].CommentText()));
    else if (HasSuffix(o.out, ".png") || HasSuffix(o.out, ".svg"))
        WriteGraphPicture(*graph, o.out);
    else
        throw TCommandError(Format(
            Tr("Cli", "--out: ожидается файл .png, .svg или .csv, а не \"%s\"").c_str(), o.out.c_str()));
}

} // namespace

void AddRatingsGraphCommand(CLI::App& ratings, TCliContext& ctx) {
    auto* graph = ratings.add_subcommand("graph", "Draw a rating row's result graph");
    static TGraphOptions options;
    graph->add_option("ROW", options.row, "Row of the rating, from 1, in its stored order")
        ->required();
    graph->add_option("--kind", options.kind, "overlap, profit or distribution")
        ->check(CLI::IsMember({"overlap", "profit", "distribution"}));
    graph->add_option("--out", options.out, "FILE.png, FILE.svg or FILE.csv")->required();
    graph->callback([&ctx] { DrawRatingsGraph(ctx, options); });
}

} // namespace pelko
