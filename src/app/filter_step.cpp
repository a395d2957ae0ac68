/*
 * Applies one filter part, or the active parts of a record, to the workspace's combination list.
 * ApplyFilterPart checks the part's method and sort column, computes the statistics table and
 * optionally logs it. It then walks the rows. The walk either simulates each single-row
 * application on per-measure counts and rewrites the list once at the end, or applies each
 * matching row through ApplySelection. ApplySelection backs the list up, filters it and restores
 * it when it comes out empty. tableCDL_ carries the weight coefficients from one ComputeTable call
 * to the next on the same object, so it decides whether a later part forces a recompute.
 */
#include "app/filter_step.h"

#include "app/workspace.h"
#include "core/format.h"
#include "core/record_helpers.h"
#include "core/translation.h"
#include "stats/custom_stat.h"
#include "stats/stat_selection.h"
#include "filters/filter_by_selection.h"
#include "filters/row_level.h"
#include "filters/stop_rules.h"

#include <algorithm>
#include <stdexcept>

namespace pelko {

std::string RowLogText(const TStatValues& row) {
    // The doubled %% prints a literal percent sign after each percentage text.
    return Format("< [%s] кол-во: %s (%s %%), отклонение: %s (%s %%), глубина: %s (%s %%), вес: %s >",
                  row.Caption.c_str(), row.Count.c_str(), row.CountPercent.c_str(), row.Deviation.c_str(),
                  row.DeviationPercent.c_str(), row.Depth.c_str(), row.DepthPercent.c_str(), row.Weight.c_str());
}

TFilterStep::TFilterStep(Workspace& ws, TRunControl& run) : ws_(ws), run_(run) {}

void TFilterStep::ApplyFilterRec(const TFilterRec& rec) {
    // The list size is checked again before every part, so once a part narrows the list to one
    // combination or none, the remaining active parts are skipped.
    for (const TFilterPart& part : rec)
        if (part.Active && ws_.Combs().List.Count() > 1)
            ApplyFilterPart(part);
}

int TFilterStep::SelectMethod(const TFilterPart& part) {
    const TStatList& stats = ws_.Stats();
    const int index = stats.IndexOf(part.Method);
    const std::vector<int> listed = stats.ListedMethods(false);
    // A method is usable only when IndexOf finds it and it is among ListedMethods(false).
    // Otherwise this throws with the method's code and title, or with empty texts when the part
    // names no method.
    if (index < 0 || std::find(listed.begin(), listed.end(), index) == listed.end()) {
        const std::string code = part.Method ? stats.MethodCode(*part.Method) : std::string();
        const std::string title = part.Method ? stats.MethodTitle(*part.Method) : std::string();
        throw std::runtime_error(Format(Tr("FilterStep", METHOD_NOT_FOUND_MESSAGE).c_str(),
                                        code.c_str(), title.c_str()));
    }
    // The chosen index also becomes the workspace's current method before it is returned.
    ws_.StatMethod = index;
    return index;
}

void TFilterStep::ComputeTable(const TFilterPart& part, int method) {
    TStatList& stats = ws_.Stats();
    // The part's coefficients go into the statistics config first, so the comparison below sees
    // the ones this table is computed with.
    stats.ApplyCDL(part.CDLOverride, part.CDL);
    TStatTableQuery query;
    query.MethodIndex = method;
    query.DrawsLen = ws_.DrawsStatLen;
    query.DrawsOffset = ws_.DrawsOffset();
    query.Sorted = ws_.SortedDraws();
    query.PrefetchEnabled = ws_.PrefetchsEnabled;
    query.ShowTotalLine = ws_.ShowTotalLine;
    // The weights follow the coefficients: a part with coefficients of its own must not read
    // the "Вес" texts computed with other ones.
    const TCDLData& computedWith = tableCDL_ ? *tableCDL_ : stats.CDLBackup();
    // Before this object has computed any table, the backup coefficients stand for the previous
    // computation. Any difference sets force for ComputeStatTable.
    const bool force = !(computedWith == stats.Config.CDL);
    TStatTable& table = ws_.StatTable();
    // The slot charges the rest of the method to the Tables timing, including the sort and a
    // possible error box.
    TTimeSlot timing(run_.Timings(), &TRunTimings::Tables);
    table.ComputeStatTable(query, force, &ws_.GetHost());
    // Recorded after the computation, so the next part compares against the coefficients actually
    // used.
    tableCDL_ = stats.Config.CDL;
    table.SortBy(part.SortOrder, true);
    // A prefetch failure is only shown; the table is still logged and walked.
    if (!table.PrefetchError().empty())
        ws_.GetHost().ErrorBox(table.PrefetchError());
}

void TFilterStep::LogTable() {
    const TStatTable& table = ws_.StatTable();
    for (std::size_t row = 0; row < table.RowCount(); ++row)
        run_.Log(RowLogText(table.RowTexts(static_cast<int>(row))));
}

TStatValues TFilterStep::RowValues(std::size_t row, const TCustomStat& stat) const {
    // The returned texts gain Value, the caption converted by the statistic to its scalar.
    TStatValues values = ws_.StatTable().RowTexts(static_cast<int>(row));
    values.Value = stat.TextToScalar(values.Caption);
    return values;
}

namespace {

const char* ApplyingText(const TFilterPart& part) {
    return part.KeepSelected ? "Оставляем выделенные значения..." : "Удаляем выделенные значения...";
}

std::string ListCountText(std::size_t count) {
    return Format("Количество комбинаций в списке: %zu", count);
}

std::string StepText(int steps, const TStatValues& values) {
    // The step number is 1-based and padded to three digits by %.3d: steps 4 logs "Шаг 005.".
    return Format("Шаг %.3d. Выделение строки: ", steps + 1) + RowLogText(values);
}

constexpr const char* UNDO_TEXT = "{UNDO} Откат изменений...";

} // namespace

bool TFilterStep::ApplySelection(const TFilterPart& part, TCustomStat& stat, int method) {
    TStatTable& table = ws_.StatTable();
    TCombLists& combs = ws_.Combs();
    run_.Log(ApplyingText(part));
    TTimeSlot timing(run_.Timings(), &TRunTimings::Filtering);
    const TStatDrawArray rows = table.SelectedItems();
    // the pass rewrites the list from the undo copy: the two only trade places before it
    if (rows.empty())
        combs.BackupCombs(true);
    else
        combs.BackupCombsForRewrite();
    if (!rows.empty())
        ws_.FilterBySelection(stat, rows, !part.KeepSelected, ws_.Stats().DisplayName(method, true),
                              table.SelectedCaptions());
    run_.Log(ListCountText(combs.List.Count()));
    // Selection is cleared whatever the outcome, so the next row starts from an empty selection.
    table.ClearSelection();
    // A non-empty result is kept. An empty one is rolled back from the backup and recorded as an
    // undo, and false tells the walk.
    if (combs.List.Count() > 0)
        return true;
    run_.Log(UNDO_TEXT);
    combs.RestoreCombs(true);
    combs.AddUndoHistory();
    return false;
}

void TFilterStep::WalkRows(const TFilterPart& part, TCustomStat& stat, int method) {
    // The one-pass walk is tried first; the per-row walk below runs only when it declines.
    if (WalkRowsInOnePass(part, stat, method))
        return;
    TStatTable& table = ws_.StatTable();
    TWalkState state;
    state.MaxStake = ws_.Config().MaxStake;
    // Counted on demand from the current list, so a stop rule that asks for it sees the list as
    // narrowed by earlier steps.
    state.UniqueNumbers = [this] { return CountUniqueNumbers(ws_.Combs().List); };
    const std::size_t rowCount = table.RowCount();
    for (std::size_t i = 0; i < rowCount; ++i) {
        // BottomUp visits the last row first: with 5 rows, i = 0..4 gives rows 4, 3, 2, 1, 0.
        const std::size_t row = part.BottomUp ? rowCount - 1 - i : i;
        if (run_.StopCheck())
            return;
        const TStatValues values = RowValues(row, stat);
        // Refreshed for every row, because each applied row may have shrunk the list.
        state.ListCount = ws_.Combs().List.Count();
        if (StopBeforeRow(part, values, state))
            break;
        // Multi-select only marks the matching rows and counts every visited row as a step,
        // matched or not. The single application happens after the loop.
        if (part.MultiSelect) {
            if (RowMatchesLevel(part, values)) {
                table.SelectRow(row);
                run_.Log(StepText(state.Steps, values));
            }
            ++state.Steps;
            continue;
        }
        if (run_.StopCheck())
            return;
        if (!RowMatchesLevel(part, values))
            continue;
        // Each matching row is applied alone: clearing first ensures ApplySelection sees only this
        // row.
        table.ClearSelection();
        table.SelectRow(row);
        run_.Log(StepText(state.Steps, values));
        // A step counts only when the list stays non-empty. An undone, emptying row ends the walk
        // only under smUntilEmpty; otherwise the next row is tried.
        if (ApplySelection(part, stat, method))
            ++state.Steps;
        else if (part.StopMode == smUntilEmpty)
            break;
    }
    // After a stop request the marked rows are left unapplied.
    if (part.MultiSelect && !run_.StopCheck())
        ApplySelection(part, stat, method);
}

// The walk one row at a time, as WalkRows makes it, worked out on the counts of the list's
// combinations per value of the statistic's measure: each step's count comes from the
// counts, and the rows it applies are applied together in one pass at the end. The log,
// the history and the stops come out as the walk one pass per row makes them; the undo copy
// holds the list from before the walk. False (nothing done) for a statistic without a
// measure, a list that must be judged one combination at a time, multi-select walks (one
// pass already) and the extended-stake stop (it asks the list's numbers at every row).
bool TFilterStep::WalkRowsInOnePass(const TFilterPart& part, TCustomStat& stat, int method) {
    if (!OnePassWalks || part.MultiSelect || part.StopMode == smExtendedStake)
        return false;
    TCombLists& combs = ws_.Combs();
    std::vector<std::uint64_t> counts;
    {
        TTimeSlot timing(run_.Timings(), &TRunTimings::Filtering);
        counts = CountByMeasure(stat, combs.List, combs.Threads);
    }
    // An empty count vector means the per-measure counts are not available, and the caller falls
    // back to the per-row walk.
    if (counts.empty())
        return false;
    TStatTable& table = ws_.StatTable();
    const std::string operation = ws_.Stats().DisplayName(method, true);
    std::vector<std::uint8_t> kept(counts.size(), 1); // the measure values still in the list
    // Refilled by SelectMeasures at each step; one flag per measure value.
    std::vector<std::uint8_t> selected(counts.size());
    std::size_t listCount = combs.List.Count();
    bool narrowed = false;
    TWalkState state;
    state.MaxStake = ws_.Config().MaxStake;
    const std::size_t rowCount = table.RowCount();
    for (std::size_t i = 0; i < rowCount; ++i) {
        const std::size_t row = part.BottomUp ? rowCount - 1 - i : i;
        if (run_.StopCheck())
            break;
        const TStatValues values = RowValues(row, stat);
        // The stop rules see the simulated count, since the list itself is untouched until the
        // final pass. UniqueNumbers is never set here, which is why the extended-stake stop is
        // excluded.
        state.ListCount = listCount;
        if (StopBeforeRow(part, values, state) || run_.StopCheck())
            break;
        if (!RowMatchesLevel(part, values))
            continue;
        table.ClearSelection();
        table.SelectRow(row);
        run_.Log(StepText(state.Steps, values));
        run_.Log(ApplyingText(part));
        const TStatDrawArray rows = table.SelectedItems();
        // Each step works on a copy, so an emptying step leaves kept and listCount as they were,
        // matching the undo ApplySelection would do.
        std::vector<std::uint8_t> next = kept;
        std::size_t nextCount = listCount;
        // With no selected items, next equals kept and the count stays the same, yet the step is
        // still counted below.
        if (!rows.empty()) {
            stat.SelectMeasures(TStatSelection(rows), selected.data());
            nextCount = 0;
            for (std::size_t v = 0; v < next.size(); ++v) {
                // A value survives when it was kept and is selected (KeepSelected) or not selected
                // (removing). Example: counts {3,5,2}, kept {1,1,0}, selected {0,1,1}, removing
                // gives next {1,0,0} and nextCount 3.
                next[v] &= part.KeepSelected ? selected[v] : selected[v] ^ 1;
                nextCount += next[v] ? counts[v] : 0;
            }
            // The history gets the simulated count, although the list is not rewritten yet.
            combs.AddFilterHistory(!part.KeepSelected, operation, table.SelectedCaptions(), nextCount);
        }
        run_.Log(ListCountText(nextCount));
        table.ClearSelection();
        if (nextCount > 0) {
            // narrowed records whether any step actually removed combinations; steps that kept
            // everything need no rewrite.
            narrowed |= nextCount != listCount;
            kept = std::move(next);
            listCount = nextCount;
            ++state.Steps;
            continue;
        }
        run_.Log(UNDO_TEXT);
        // The undo entry records the count the list returns to.
        combs.AddUndoHistory(listCount);
        if (part.StopMode == smUntilEmpty)
            break;
    }
    // Only a walk that removed something rewrites the list. Backup and list trade places, and
    // FilterByMeasure refills the list from the undo copy using kept.
    if (narrowed) {
        TTimeSlot timing(run_.Timings(), &TRunTimings::Filtering);
        combs.BackupCombsForRewrite();
        try {
            FilterByMeasure(stat, kept, combs.Undo, combs.List, combs.Threads, &ws_.GetHost());
        } catch (...) {
            // ListChanged runs on both paths, so the list is announced as changed even when the
            // filter throws.
            combs.ListChanged();
            throw;
        }
        combs.ListChanged();
        // The rewritten list must match the count the simulated steps reached. A mismatch throws
        // rather than leaving a log and history that disagree with the list.
        if (combs.List.Count() != listCount)
            throw std::logic_error("the walk's pass kept another count than its steps did");
    }
    return true;
}

void TFilterStep::ApplyFilterPart(const TFilterPart& part) {
    TStatTable& table = ws_.StatTable();
    // Cleared first, so no selection left from a previous part can be applied.
    table.ClearSelection();
    const int method = SelectMethod(part);
    // Valid sort columns are 0 to STAT_COLUMNS-1; anything else throws before the table is
    // touched.
    if (part.SortOrder < 0 || part.SortOrder >= STAT_COLUMNS)
        throw std::runtime_error(
            Format(Tr("FilterStep", BAD_SORT_COLUMN_MESSAGE).c_str(), part.SortOrder));
    table.SortBy(part.SortOrder, true);
    // Set before ComputeTable, which copies DrawsStatLen into the query.
    ws_.DrawsStatLen = part.DrawsLen;
    run_.Log(Format("Анализ тиражей и расчет статистики \"%s\" для выборки в %d тиражей...",
                    ws_.Stats().DisplayName(method, true).c_str(), part.DrawsLen));
    ComputeTable(part, method);
    if (run_.StopCheck())
        return;
    if (run_.LogEnabled())
        LogTable();
    if (run_.StopCheck())
        return;
    // The statistic object lives only for this part's walk.
    const std::unique_ptr<TCustomStat> stat = ws_.Stats().CreateStat(method);
    WalkRows(part, *stat, method);
}

} // namespace pelko
