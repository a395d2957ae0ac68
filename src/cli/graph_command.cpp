/*
 * Implements the "graph" command. It checks the --out suffix first, then loads the archive and
 * finds the statistic by its method code. The statistic is created only when its class draws
 * graphs. The draws offset K is then checked and the value of the last N draws after K is
 * computed. The result goes to a CSV file, one row per draw, or to a PNG/SVG chart.
 */
#include "cli/graph_command.h"

#include "cli/analysis_commands.h"
#include "cli/cli_output.h"
#include "core/format.h"
#include "core/translation.h"
#include "stats/analysis/draw_graph.h"
#include "stats/custom_stat.h"

#include <climits>
#include <memory>
#include <string>

#ifdef PELKO_WITH_CHARTS
#include "charts/analysis_graphs.h"
#endif

namespace pelko {
namespace {

struct TStatGraphOptions {
    std::string code;
    int draws = 0;
    int offset = 0;
    std::string out;
};

// One row per draw, oldest first: draw;value;mean;most frequent value.
std::string GraphCsv(const TDrawGraph& graph) {
    // The header stays in Russian whatever --lang says, since scripts read CSV headers.
    std::string csv = "Тираж;Значение;Среднее значение;Наиболее часто встречающееся значение\n";
    // Mean and most frequent value belong to the whole graph, so every row ends with the same
    // tail.
    const std::string tail = ";" + ValueText(graph.Mean) + ";" + std::to_string(graph.MostFrequent);
    // DrawNumbers is read at the same index as Values.
    for (std::size_t i = 0; i < graph.Values.size(); ++i)
        csv += std::to_string(graph.DrawNumbers[i]) + ";" + std::to_string(graph.Values[i]) + tail +
               "\n";
    return csv;
}

void DrawStatGraph(TCliContext& ctx, const TStatGraphOptions& o) {
    // The suffix is checked before the archive loads, so a wrong --out fails at once.
    const bool csv = HasSuffix(o.out, ".csv");
    if (!csv && !HasSuffix(o.out, ".png") && !HasSuffix(o.out, ".svg"))
        throw TCommandError(Format(
            Tr("Cli", "--out: ожидается файл .png, .svg или .csv, а не \"%s\"").c_str(), o.out.c_str()));
    Workspace& ws = LoadedArchive(ctx);
    const TStatList& stats = ws.Stats();
    const int index = stats.IndexOfCode(o.code);
    if (index < 0)
        throw TCommandError(Format(Tr("Cli", "Неизвестный метод расчета статистики: %s!").c_str(), o.code.c_str()));
    const std::unique_ptr<TCustomStat> stat =
        stats.Items(index).StatClass->IsGraph() ? stats.CreateStat(index) : nullptr;
    auto* graphStat = dynamic_cast<TCustomGraphStat*>(stat.get());
    if (!graphStat) throw TCommandError(Format(Tr("Cli", "Метод %s не строит графика!").c_str(), o.code.c_str()));
    CheckDrawsOffset(ws.Draws(), o.offset);
    const TDrawGraph graph =
        ComputeDrawGraph(*graphStat, ws.Draws(), o.offset, o.draws, ws.SortedDraws());
    if (csv) {
        WriteCsv(o.out, GraphCsv(graph));
        return;
    }
#ifdef PELKO_WITH_CHARTS
    WriteGraphPicture(DrawGraphData(graph, stats.DisplayName(index, false), true), o.out);
#else
    // The empty graph is never drawn: WriteGraphPicture throws in this build.
    WriteGraphPicture({}, o.out); // refuses: this build draws no charts
#endif
}

} // namespace

void AddGraphCommand(CLI::App& app, TCliContext& ctx) {
    static TStatGraphOptions options;
    auto* cmd = app.add_subcommand("graph", "A graph statistic draw by draw, as CSV or a chart");
    cmd->add_option("CODE", options.code, "Method code of a graph statistic (see `methods`)")
        ->required();
    cmd->add_option("--draws", options.draws, "Number of draws N")
        ->required()
        ->check(CLI::Range(1, INT_MAX));
    cmd->add_option("--offset", options.offset, "Draws offset K")->check(CLI::Range(0, INT_MAX));
    cmd->add_option("--out", options.out, "FILE.csv, FILE.png or FILE.svg")->required();
    cmd->callback([&ctx] { DrawStatGraph(ctx, options); });
}

} // namespace pelko
