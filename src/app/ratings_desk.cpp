/*
 * Keeps the rating table in memory and in the data folder's ratings file. It also offers sorting,
 * rebuilding from the stakes file, CSV export, script lines and graphs. Load reads the file, where
 * a missing file is not a failure; a failed read sets loadFailed_, which ws_.MaySave then weighs
 * before later writes. Sort and Refresh end in Save, which writes the file unless the workspace is
 * read-only or refuses, and which notifies OnChanged. Between BeginBatch and EndBatch, settled
 * stakes still re-sort the table, but saves are throttled to one per second. A deferred save is
 * written by EndBatch.
 */
#include "app/ratings_desk.h"

#include "app/stakes_workspace.h"
#include "app/workspace.h"
#include "core/atomic_file.h"
#include "core/format.h"
#include "core/translation.h"
#include "stakes/rating_view.h"
#include "stakes/stake_search.h"

namespace pelko {

TRatingsDesk::TRatingsDesk(Workspace& ws, TStakesDesk& stakes, TStakesOptions& options)
    : ws_(ws), stakes_(stakes), options_(options) {}

std::filesystem::path TRatingsDesk::Path() const {
    return ws_.DataFile(RATINGS_FILE_NAME);
}

void TRatingsDesk::Changed() {
    // OnChanged is optional; with none set, the notification is dropped.
    if (OnChanged) OnChanged();
}

void TRatingsDesk::StakesSettled() {
    // Inside a batch only the rows are sorted and the save is throttled. Outside one, Sort stores
    // the options and saves at once.
    if (batch_) {
        ratings_.Sort(options_.SortColumn, options_.SortDescending);
        SaveInBatch();
    } else {
        Sort(options_.SortColumn, options_.SortDescending);
    }
}

void TRatingsDesk::BeginBatch() {
    batch_ = true;
    pending_ = false;
    // Starting the clock here defers any settle within a second of BeginBatch.
    saved_ = std::chrono::steady_clock::now();
}

void TRatingsDesk::SaveInBatch() {
    const auto now = std::chrono::steady_clock::now();
    // Example: settles 0.3 s and 0.8 s after the last save only mark a pending save; one at 1.2 s
    // saves and restarts the clock.
    if (now - saved_ < std::chrono::seconds(1)) {
        pending_ = true;
        // Changed still fires, so the view shows the new order before it is written.
        Changed();
        return;
    }
    pending_ = false;
    saved_ = now;
    Save();
}

void TRatingsDesk::EndBatch() {
    batch_ = false;
    // Only a deferred save is written here; if the last settle already saved, nothing is written.
    if (pending_) {
        pending_ = false;
        Save();
    }
}

void TRatingsDesk::Load() {
    // Assumed failed until the read succeeds, so an exception leaves the flag set for MaySave.
    loadFailed_ = true;
    if (std::error_code ec; std::filesystem::exists(Path(), ec)) {
        TBusyScope busy(ws_.Busy(), ws_.GetHost(), Tr("RatingsDesk", "Загрузка файла рейтинга..."));
        try {
            ratings_.Assign(ReadRatingsFile(Path()));
            loadFailed_ = false;
        } catch (const std::exception& e) {
            ShowFailureBox(ws_.GetHost(), Tr("RatingsDesk", "Ошибка чтения файла рейтинга!"), e);
        }
    } else {
        loadFailed_ = false;
    }
    // After a failed read or in read-only mode the rows are sorted in memory only, bypassing Sort
    // and its save.
    if (loadFailed_ || ws_.ReadOnly()) {
        ratings_.Sort(options_.SortColumn, options_.SortDescending);
        Changed();
        return;
    }
    Sort(options_.SortColumn, options_.SortDescending);
}

bool TRatingsDesk::Save() {
    if (ws_.ReadOnly()) return false; // a sort to look at, not to keep
    // MaySave decides with the load-failure flag; a refusal still notifies, so the view reflects
    // the unsaved state.
    if (!ws_.MaySave(loadFailed_)) {
        Changed();
        return false;
    }
    bool ok = true;
    {
        TBusyScope busy(ws_.Busy(), ws_.GetHost(),
                        Tr("RatingsDesk", "Сохранение файла рейтинга..."));
        try {
            WriteRatingsFile(Path(), ratings_.Rows());
        } catch (const std::exception& e) {
            ShowFailureBox(ws_.GetHost(), Tr("RatingsDesk", "Ошибка записи в файл рейтинга!"), e);
            ok = false;
        }
    }
    Changed();
    return ok;
}

void TRatingsDesk::Sort(int column, bool descending) {
    // Column and direction are stored first, so later settles and loads sort the same way.
    options_.SortColumn = column;
    options_.SortDescending = descending;
    {
        TBusyScope busy(ws_.Busy(), ws_.GetHost(), Tr("RatingsDesk", "Сортировка рейтинга..."));
        ratings_.Sort(column, descending);
    }
    Save();
}

bool TRatingsDesk::Refresh() {
    if (!ws_.MaySave(loadFailed_)) return false;
    // The question is asked only when there are rows to lose.
    if (!ratings_.Empty() &&
        !ws_.GetHost().AskYesNo(Tr("RatingsDesk",
                                   "Пересчитать рейтинг только по текущим ставкам?\n\n"
                                   "Накопленные ранее данные по удаленным ставкам будут потеряны."),
                                "Подтверждение", true))
        return false;
    {
        TBusyScope busy(ws_.Busy(), ws_.GetHost(), Tr("RatingsDesk", "Обновление рейтинга..."));
        try {
            // The table is cleared before the scan, so a failure leaves the cleared, partly
            // rebuilt table in memory without saving it.
            ratings_.Clear();
            ForEachStakeRecord(stakes_.File(), 0, [&](std::int64_t, const char* raw) {
                const TStakeData stake = DecodeStakeRecord(raw);
                // Only checked, valid stakes with a non-negative draw number are added; returning
                // true keeps the scan going.
                if (stake.DrawNumber >= 0 && stake.IsChecked() && IsValidStakeRecord(stake))
                    ratings_.AddStake(stake);
                return true;
            });
        } catch (const std::exception& e) {
            ShowFailureBox(ws_.GetHost(), Tr("RatingsDesk", "Ошибка обновления рейтинга!"), e);
            Changed();
            return false;
        }
    }
    // Sort also saves the rebuilt table.
    Sort(options_.SortColumn, options_.SortDescending);
    return true;
}

bool TRatingsDesk::ExportCsv(const std::filesystem::path& file, char decimalPoint) {
    TBusyScope busy(ws_.Busy(), ws_.GetHost(), Tr("RatingsDesk", "Экспорт в CSV-файл..."));
    try {
        WriteFileAtomically(file, RatingsToCsv(ratings_.Rows(), decimalPoint));
        return true;
    } catch (const std::exception& e) {
        ShowFailureBox(ws_.GetHost(),
                       Format(Tr("RatingsDesk", "Ошибка записи в файл \"%s\"!").c_str(),
                              file.string().c_str()),
                       e);
        return false;
    }
}

int TRatingsDesk::ToScript(const std::vector<std::size_t>& rows,
                                 const std::function<bool(const std::string&)>& addLine) {
    int added = 0;
    TBusyScope busy(ws_.Busy(), ws_.GetHost(),
                    Tr("RatingsDesk", "Генерация новых строк в сценарии..."));
    for (const std::size_t r : rows) {
        // Out-of-range row indices are skipped without a message. A line the callback refuses is
        // reported and not counted.
        if (r >= ratings_.Count()) continue;
        const std::string caption = ratings_[r].CommentText();
        if (addLine(RatingCaptionToScriptLine(caption)))
            ++added;
        else
            ws_.GetHost().ErrorBox(
                Format(Tr("RatingsDesk", "Строку\n\n%s\n\nневозможно добавить в сценарий!").c_str(),
                       caption.c_str()));
    }
    return added;
}

// ---------------------------------------------------------------- graphs

std::optional<TGraphData> TRatingsDesk::GraphProfitPerDraw() {
    TBusyScope busy(ws_.Busy(), ws_.GetHost(), Tr("RatingsDesk", "Создание графиков..."));
    try {
        // Any failure is shown and yields no graph rather than propagating.
        return StakesGraphDraws(stakes_.File());
    } catch (const std::exception& e) {
        ws_.GetHost().ErrorBox(e.what());
        return std::nullopt;
    }
}

std::optional<TGraphData> TRatingsDesk::GraphRowsPerDraw(const std::vector<std::size_t>& rows,
                                                        bool profits) {
    TBusyScope busy(ws_.Busy(), ws_.GetHost(), Tr("RatingsDesk", "Создание графиков..."));
    std::vector<std::string> captions;
    for (const std::size_t r : rows)
        if (r < ratings_.Count()) captions.push_back(ratings_[r].CommentText());
    try {
        return profits ? StakesGraphProfits(stakes_.File(), captions) : StakesGraphOverlap(stakes_.File(), captions);
    } catch (const std::exception& e) {
        ws_.GetHost().ErrorBox(e.what());
        return std::nullopt;
    }
}

TGraphData TRatingsDesk::GraphRowsDistribution(const std::vector<std::size_t>& rows) const {
    std::vector<TRatingData> selected;
    for (const std::size_t r : rows)
        if (r < ratings_.Count()) selected.push_back(ratings_[r]);
    // Works from the in-memory rows only, without reading the stakes file or showing a busy
    // indicator.
    return RatingsGraphOverlap(selected);
}

} // namespace pelko
