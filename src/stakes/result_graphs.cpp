/*
 * Builds chart data, a caption and titled series of (x, y) points, from the stakes file and from
 * rating rows. Each builder works out its values first and then feeds them one point at a time to
 * TGraphData::AddPoint. AddPoint puts each point into the series whose folded title matches, or
 * starts a new series at the end. Series therefore appear in the order their titles are first
 * seen. When there is too little data, a builder throws a translated runtime_error and returns no
 * graph.
 */
#include "stakes/result_graphs.h"

#include "core/codec.h"
#include "core/format.h"
#include "core/translation.h"
#include "stakes/comment_key.h"
#include "stakes/rating_view.h"
#include "stakes/stake_profit.h"
#include "stakes/stake_search.h"

#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace pelko {

namespace {

constexpr std::uint32_t GREEN = 0x008000, BLUE = 0x0000FF, RED = 0xFF0000, GREY = 0x808080;

std::string NumberLabel(double x) {
    return Format("%g", x);
}

// Shared by StakesGraphOverlap and StakesGraphProfits; `profits` only chooses the y value. Each
// point goes to a series titled by the stake's comment with colour 0, so every wanted comment
// becomes its own series with an automatic colour.
TGraphData StakesGraphPerDraw(TStakesFile& file, const std::vector<std::string>& captions,
                              bool profits, std::string caption) {
    if (captions.empty()) throw std::runtime_error(Tr("ResultGraphs", GRAPH_TOO_FEW_DRAWS_MESSAGE));
    // Only records from recent.Start onward are walked. Fewer than two groups in that span is
    // refused like an empty caption list.
    const TRecentDraws recent = SeekRecentDraws(file, 100);
    if (recent.Groups < 2)
        throw std::runtime_error(Tr("ResultGraphs", GRAPH_TOO_FEW_DRAWS_MESSAGE));
    std::unordered_set<std::string> wanted;
    for (const std::string& c : captions)
        wanted.insert(FoldComment(Utf8ToCp1251(c)));
    TGraphData graph;
    graph.Caption = std::move(caption);
    // Reused for every record through FoldCommentInto instead of building a new string per stake.
    std::string key;
    ForEachStakeRecord(file, recent.Start, [&](std::int64_t, const char* raw) {
        const TStakeData s = DecodeStakeRecord(raw);
        // Skips unchecked records, draw numbers of 0 or less, negative match counts and damaged
        // records.
        if (!s.IsChecked() || s.DrawNumber <= 0 || s.MatchCount() < 0 || !IsValidStakeRecord(s))
            return true;
        FoldCommentInto(s.RawComment(), key);
        if (!wanted.count(key)) return true;
        const double y = profits ? MoneyToDouble(s.Profit) : s.MatchCount();
        // Comments that fold to the same key share one series, and the series keeps the first
        // spelling seen as its title.
        graph.AddPoint(s.DrawNumber, s.CommentText(), y, true, true, 0);
        return true;
    });
    return graph;
}

} // namespace

void TGraphData::AddPoint(double x, const std::string& title, double y, bool pointer, bool marks,
                          std::uint32_t color) {
    // The search is linear over all series, folding each title again, so the cost per point grows
    // with the number of series.
    const std::string key = FoldComment(Utf8ToCp1251(title));
    TGraphSeries* series = nullptr;
    for (TGraphSeries& s : Series)
        if (FoldComment(Utf8ToCp1251(s.Title)) == key) {
            series = &s;
            break;
        }
    if (!series) {
        // The pointer is taken after push_back, so a reallocation of Series cannot leave it
        // dangling.
        Series.push_back({title, pointer, marks, color, {}});
        series = &Series.back();
    }
    // The label is x printed with %g: 12345 gives "12345" and 1000000 gives "1e+06".
    series->Points.push_back({x, y, NumberLabel(x)});
}

TGraphData StakesGraphDraws(TStakesFile& file) {
    // Draws in the order they first occur; the map only finds them fast.
    std::vector<std::pair<std::int32_t, TMoney>> sums;
    // Maps a draw number to its slot in `sums`; the vector, not the map, fixes the order of the x
    // axis.
    std::unordered_map<std::int32_t, std::size_t> where;
    ForEachStakeRecord(file, 0, [&](std::int64_t, const char* raw) {
        const TStakeData s = DecodeStakeRecord(raw);
        // Only negative draw numbers and damaged records are skipped, and the checked flag is not
        // looked at. Unchecked stakes therefore add whatever Profit they hold.
        if (s.DrawNumber < 0 || !IsValidStakeRecord(s)) return true;
        // For a draw already seen, emplace leaves the map alone and `it` points to the existing
        // slot, so the profit is added there.
        const auto [it, added] = where.emplace(s.DrawNumber, sums.size());
        if (added) sums.push_back({s.DrawNumber, 0});
        sums[it->second].second = AddMoney(sums[it->second].second, s.Profit);
        return true;
    });
    if (sums.empty()) throw std::runtime_error(Tr("ResultGraphs", GRAPH_TOO_FEW_DRAWS_MESSAGE));
    double total = 0;
    for (const auto& e : sums)
        total += MoneyToDouble(e.second);
    // The average is taken over distinct draws, not over stakes. For draw sums 10, -4 and 6, total
    // is 12 and average is 4, while the running series goes 10, 6, 12.
    const double average = total / static_cast<double>(sums.size());
    TGraphData graph;
    graph.Caption = Tr("ResultGraphs", "График суммарного профита ставок по тиражам");
    const std::string sumTitle = Tr("ResultGraphs", "Суммарный профит ставок по тиражу");
    const std::string averageTitle = Tr("ResultGraphs", "Среднее значение");
    const std::string runningTitle = Tr("ResultGraphs", "Накопленное значение");
    double running = 0;
    for (const auto& [draw, sum] : sums) {
        running += MoneyToDouble(sum);
        graph.AddPoint(draw, sumTitle, MoneyToDouble(sum), true, true, GREEN);
        // The average is a flat line drawn without pointers or marks.
        graph.AddPoint(draw, averageTitle, average, false, false, BLUE);
        graph.AddPoint(draw, runningTitle, running, true, true, RED);
    }
    return graph;
}

TGraphData StakesGraphOverlap(TStakesFile& file, const std::vector<std::string>& captions) {
    return StakesGraphPerDraw(
        file, captions, false,
        Tr("ResultGraphs", "График количества совпадений для всех ставок по тиражам"));
}

TGraphData StakesGraphProfits(TStakesFile& file, const std::vector<std::string>& captions) {
    return StakesGraphPerDraw(file, captions, true,
                              Tr("ResultGraphs", "График профита для всех ставок по тиражам"));
}

TGraphData RatingsGraphOverlap(const std::vector<TRatingData>& rows) {
    // `most` is the largest Stakes value among the rows. With no rows it stays 0 and the normal
    // curve is all zeros.
    std::uint32_t most = 0;
    for (const TRatingData& row : rows)
        most = std::max(most, row.Stakes);
    TGraphData graph;
    graph.Caption =
        Tr("ResultGraphs", "График количества совпадений для выделенных строк рейтинга");
    const std::string normalTitle = Tr("ResultGraphs", "Нормальные значения");
    const TExpectedMatches& e = ExpectedMatches();
    const double total = static_cast<double>(COMBS_TOTAL);
    // The normal curve scales each match count's share of all combinations by `most`. For example,
    // a share Combs[i]/COMBS_TOTAL of 0.4 with most = 50 gives y = 20.
    for (int i = 0; i <= LOTTO_COUNT; ++i)
        graph.AddPoint(i, normalTitle, static_cast<double>(e.Combs[i]) * most / total, true, false,
                       GREY);
    // Each row adds LOTTO_COUNT + 1 points at x = 0..LOTTO_COUNT. Rows whose comments fold equal
    // merge into one series.
    for (const TRatingData& row : rows)
        for (int i = 0; i <= LOTTO_COUNT; ++i)
            graph.AddPoint(i, row.CommentText(), row.Hits[i], true, false, 0);
    return graph;
}

} // namespace pelko
