/*
 * Turns analysis results into TGraphData. Each builder creates titled, coloured series through
 * Series, fills them with AddPoint, and returns them in a fixed order. Reference lines such as the
 * mean, the most frequent value and the sum levels are series that repeat one constant y at every
 * x of the data series, so they span the same range. Repeat series take random colours from a
 * generator seeded by the caller, so the same seed gives the same colour sequence.
 */
#include "charts/analysis_graphs.h"

#include "core/format.h"
#include "core/translation.h"

#include <random>

namespace pelko {
namespace {

constexpr std::uint32_t GREEN = 0x008000;
constexpr std::uint32_t BLUE = 0x0000FF;
constexpr std::uint32_t RED = 0xFF0000;
constexpr std::uint32_t MAROON = 0x800000;
constexpr std::uint32_t FUCHSIA = 0xFF00FF;

// Pointer and Marks pass through unchanged: DrawGraphData takes Marks from its caller, while its
// reference lines get neither.
TGraphSeries Series(std::string title, bool pointer, bool marks, std::uint32_t color) {
    TGraphSeries series;
    series.Title = std::move(title);
    series.Pointer = pointer;
    series.Marks = marks;
    series.Color = color;
    return series;
}

void AddPoint(TGraphSeries& series, double x, double y) {
    // Each point's label is x cut to a whole number, so x = 1234.0 is labelled "1234"; a
    // fractional x loses its fraction in the label only.
    series.Points.push_back({x, y, std::to_string(static_cast<long long>(x))});
}

} // namespace

TGraphData DrawGraphData(const TDrawGraph& graph, const std::string& title, bool marks) {
    TGraphData data;
    TGraphSeries values = Series(title, true, marks, GREEN);
    TGraphSeries mean = Series(Tr("AnalysisGraphs", GRAPH_MEAN_TITLE), false, false, BLUE);
    TGraphSeries frequent =
        Series(Tr("AnalysisGraphs", GRAPH_MOST_FREQUENT_TITLE), false, false, RED);
    // Values drives the loop and DrawNumbers is read at the same index, so DrawNumbers needs at
    // least as many entries as Values. Each x gets three points: the value and the two constant
    // levels.
    for (std::size_t i = 0; i < graph.Values.size(); ++i) {
        const double x = graph.DrawNumbers[i];
        AddPoint(values, x, graph.Values[i]);
        AddPoint(mean, x, graph.Mean);
        AddPoint(frequent, x, graph.MostFrequent);
    }
    // Series order is values, mean, most frequent.
    data.Series = {std::move(values), std::move(mean), std::move(frequent)};
    return data;
}

TGraphData RepeatsGraphData(const TRepeatsAnalysis& repeats, unsigned seed) {
    TGraphData data;
    data.Caption = Tr("AnalysisGraphs", REPEATS_CAPTION);
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::uint32_t> channel(0, 255);
    const auto series = repeats.Series();
    for (std::size_t k = 0; k < series.size(); ++k) {
        // The three draws fill bits 16–23, 8–15 and 0–7, giving a 24-bit colour laid out like the
        // named constants.
        const std::uint32_t color = channel(random) << 16 | channel(random) << 8 | channel(random);
        // k is zero-based, so the first series is titled with match count 1.
        TGraphSeries line = Series(Format(Tr("AnalysisGraphs", "Совпадений: %zu").c_str(), k + 1),
                                   true, false, color);
        for (const TRepeatPoint& point : series[k]) AddPoint(line, point.DrawNumber, point.Count);
        data.Series.push_back(std::move(line));
    }
    return data;
}

TGraphData SumsGraphData(const TSumDistribution& sums) {
    TGraphData data;
    data.Caption = Tr("AnalysisGraphs", SUMS_CAPTION);
    TGraphSeries draws = Series(Tr("AnalysisGraphs", SUMS_DRAWS_TITLE), true, true, RED);
    for (const TStatSimple& r : sums.Draws) AddPoint(draws, r.Key, r.Count);
    TGraphSeries combinations =
        Series(Tr("AnalysisGraphs", SUMS_COMBINATIONS_TITLE), false, false, MAROON);
    // The three level series take green, blue and fuchsia by index i.
    const std::uint32_t levelColors[3] = {GREEN, BLUE, FUCHSIA};
    std::vector<TGraphSeries> levels;
    for (int i = 0; i < 3; ++i)
        levels.push_back(Series(SumLevelTitle(sums, i), false, false, levelColors[i]));
    // Each level line gets one point per combination sum, so it runs across the whole combinations
    // curve. Combination counts and level values both go through sums.Scaled.
    for (const TStatSimple& q : sums.Combinations) {
        AddPoint(combinations, q.Key, sums.Scaled(q.Count));
        for (int i = 0; i < 3; ++i)
            AddPoint(levels[static_cast<std::size_t>(i)], q.Key,
                     sums.Scaled(sums.Levels[static_cast<std::size_t>(i)].Level));
    }
    // Resulting order: draws, combinations, then the three levels in Levels order.
    data.Series.push_back(std::move(draws));
    data.Series.push_back(std::move(combinations));
    for (TGraphSeries& level : levels) data.Series.push_back(std::move(level));
    return data;
}

} // namespace pelko
