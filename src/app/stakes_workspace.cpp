/*
 * Opens the stakes file, checks it on start-up, and provides the operations to add, group, find,
 * delete and check stakes. The file is kept in file_ and is shared by every operation. Each
 * writing operation first asks MayWriteStakes, then works under a TBusyScope and reports
 * exceptions through ShowFailure. After a successful change it usually runs CheckStakesAndSave,
 * which passes settled stakes to ratings_ and to log_. It then calls StakesChanged so the view can
 * refresh. Start must run before the other calls, and Shutdown closes the file.
 */
#include "app/stakes_workspace.h"

#include "app/workspace.h"
#include "core/atomic_file.h"
#include "core/codec.h"
#include "core/draw_archive.h"
#include "core/format.h"
#include "core/record_helpers.h"
#include "core/translation.h"
#include "stakes/rating_view.h"
#include "stakes/stake_appender.h"
#include "stakes/stake_check.h"
#include "stakes/stake_making.h"
#include "stakes/stake_profit.h"
#include "stakes/stake_search.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <unordered_map>

namespace pelko {

namespace {

// The text is marked for translation but left untranslated here; it is passed through Tr where it
// is used, both in the read-only warning and in the question to empty the file.
constexpr const char* OUTDATED_STAKES_MESSAGE = PELKO_TRANSLATE_NOOP(
    "StakesDesk",
    "Обнаружен файл ставок устаревшей версии - имеющиеся в файле ставки будут удалены!");

} // namespace

// A count of exactly 1 gives the singular question; any other count, 0 included, formats the
// plural text with the number.
std::string DeleteQuestion(std::int64_t count) {
    return count == 1
               ? Tr("StakesDesk", "Удалить выделенную запись?")
               : Format(Tr("StakesDesk",
                           "Удалить все выделенные записи (всего будет удалено %lld записи(ей))?")
                            .c_str(),
                        static_cast<long long>(count));
}

std::string ExclusiveAccessMessage() {
    return Tr(
        "StakesDesk",
        "Невозможно получить монопольный доступ к файлам данных!\n\n"
        "Возможные причины данной ошибки: \n\n"
        "1) Вы пытаетесь запустить вторую копию программы из одного и того же каталога. "
        "Корректная работа нескольких копий программы возможна только из разных каталогов.\n\n"
        "2) Для программы нет прав на запись в том каталоге, где она расположена. Например: в "
        "Windows 7 и выше по умолчанию запрещена запись в c:\\Program Files.\n\n"
        "Программа будет закрыта!");
}

// ratings_, regulars_ and systems_ are built with the workspace and this desk, and log_ is built
// from the data folder.
TStakesDesk::TStakesDesk(Workspace& ws)
    : ws_(ws), log_(ws.DataFolder()), ratings_(ws, *this, Options), regulars_(ws, *this, Options),
      systems_(ws, *this) {}

TStakesDesk::~TStakesDesk() = default;

void TStakesDesk::ShowFailure(const std::string& message, const std::exception& e) {
    ShowFailureBox(ws_.GetHost(), message, e);
}

// The callback is optional; with none set, a change notifies nobody.
void TStakesDesk::StakesChanged(bool refresh, bool scroll) {
    if (OnStakesChanged) OnStakesChanged(refresh, scroll);
}

// ---------------------------------------------------------------- start and end

bool TStakesDesk::Start() {
    {
        // The busy scope covers only opening and inspecting the file; ratings and tables load
        // after it closes.
        TBusyScope busy(ws_.Busy(), ws_.GetHost(), Tr("StakesDesk", "Загрузка файла ставок..."));
        const std::filesystem::path path = ws_.DataFile(STAKES_FILE_NAME);
        try {
            // A writable workspace opens the file in any case, while a read-only one opens it only
            // if it exists. When the file is absent, file_ stays closed and StakesCount reports 0.
            if (!ws_.ReadOnly())
                file_.Open(path);
            else if (std::error_code ec; std::filesystem::exists(path, ec))
                file_.OpenReadOnly(path); // a reader creates nothing and locks nothing
        } catch (const std::exception& e) {
            ShowFailure(Tr("StakesDesk", "Ошибка чтения файла ставок!"), e);
            // Start returns false so the caller can stop; in writable mode the exclusive-access
            // explanation follows the read error.
            if (!ws_.ReadOnly()) ws_.GetHost().ErrorBox(ExclusiveAccessMessage());
            return false;
        }
        LoadStakes();
    }
    ratings_.Load();
    // Regular tables load only when they are visible.
    if (Options.TablesVisible) regulars_.Load();
    return true;
}

void TStakesDesk::LoadStakes() {
    // The flag is set first so that an exception from InspectStakesFile leaves it true. A closed
    // file counts as loaded without failure.
    stakesLoadFailed_ = true;
    try {
        stakesLoadFailed_ = !(file_.IsOpen() ? InspectStakesFile() : true);
    } catch (const std::exception& e) {
        ShowFailure(Tr("StakesDesk", "Ошибка чтения файла ставок!"), e);
    }
    // The cache is dropped because the inspection may have truncated the file.
    file_.DropCache();
    StakesChanged(true, false);
}

// The file as the start-up finds it: whole records of this version (fine), the same with a
// partial record at the end (a kill during an append: the tail is dropped), or something
// else (a file of an older version: emptied after the person agrees). Before anything is
// dropped the file is copied aside. False when the file must not be written.
bool TStakesDesk::InspectStakesFile() {
    // An empty file is fine as it stands.
    const std::int64_t size = file_.Device().Size();
    if (size == 0) return true;
    const std::int64_t record = static_cast<std::int64_t>(STAKE_RECORD_SIZE);
    // Example with record size R: a size of 3R+5 gives tail 5 and, if the first record has the
    // current version, the file is cut back to 3 records. Any size below R counts as an older
    // version.
    const std::int64_t tail = size % record;
    const bool current = size >= record && file_.Read(TSeekOrigin::Begin, 0).Version == STAKE_VERSION;
    if (current && tail == 0) return true;
    Host& host = ws_.GetHost();
    // A reader never changes the file. A partial tail is only remarked on, and a file of an older
    // version is closed so that nothing of it is read.
    if (ws_.ReadOnly()) {
        if (current) {
            host.Remark(
                Format(Tr("StakesDesk",
                          "Файл ставок оканчивается неполной записью (%lld байт); она не читается.")
                           .c_str(),
                       static_cast<long long>(tail)));
        } else {
            host.WarningBox(Tr("StakesDesk", OUTDATED_STAKES_MESSAGE), "Предупреждение");
            file_.Close(); // nothing of it can be shown
        }
        return true;
    }
    std::filesystem::path copy;
    try {
        // The copy is made before any truncation. If it fails, false is returned and
        // stakesLoadFailed_ stays true.
        copy = KeepBackupCopy(file_.Path());
    } catch (const std::exception& e) {
        ShowFailure(Tr("StakesDesk", "Ошибка создания резервной копии файла ставок!"), e);
        return false;
    }
    if (current) {
        // Truncate takes a count of records; 3R+5 bytes becomes 3 records.
        file_.Truncate(size / record);
        host.WarningBox(
            Format(Tr("StakesDesk",
                      "Файл ставок оканчивается неполной записью: отброшено байт - %lld. "
                      "Все целые записи сохранены. Копия файла: %s")
                       .c_str(),
                   static_cast<long long>(tail), copy.filename().string().c_str()),
            "Предупреждение");
        return true;
    }
    // The default answer is no. Declining returns false, so later writes depend on ws_.MaySave.
    if (!host.AskYesNo(
            Tr("StakesDesk", OUTDATED_STAKES_MESSAGE) + "\n\n" +
                Format(Tr("StakesDesk", "Копия файла: %s. Удалить ставки из файла?").c_str(),
                       copy.filename().string().c_str()),
            "Предупреждение", false))
        return false;
    file_.Truncate(0);
    return true;
}

// Stakes are priced by the lottery parameters: with those unread, no stake is written.
bool TStakesDesk::MayWriteStakes() {
    // A closed file never blocks here. Otherwise ws_.MaySave decides, given whether the stakes or
    // the configuration failed to load.
    return !file_.IsOpen() || ws_.MaySave(stakesLoadFailed_ || ws_.ConfigLoadFailed());
}

bool TStakesDesk::MayCheckStakes() {
    // Checking also needs the ratings, since settled stakes are added to them.
    return MayWriteStakes() && ws_.MaySave(ratings_.LoadFailed());
}

void TStakesDesk::Shutdown() {
    // Without an open file there is nothing to close.
    if (!file_.IsOpen()) return;
    TBusyScope busy(ws_.Busy(), ws_.GetHost(), Tr("StakesDesk", "Сохранение файла ставок..."));
    file_.Close();
}

std::int64_t TStakesDesk::StakesCount() {
    try {
        // A failure to count reads as zero stakes.
        return file_.IsOpen() ? file_.Count() : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

TStakeData TStakesDesk::StakeAt(std::int64_t index) {
    try {
        // A failed read yields a zero-filled record instead of an exception.
        return file_.Read(TSeekOrigin::Begin, index);
    } catch (const std::exception&) {
        TStakeData empty;
        std::memset(static_cast<void*>(&empty), 0, sizeof empty);
        return empty;
    }
}

// ---------------------------------------------------------------- making

std::int32_t TStakesDesk::NextDrawNumber() const {
    // The number is derived from the loaded draws and the workspace's draw offset.
    return pelko::NextDrawNumber(ws_.Draws(), ws_.DrawsOffset());
}

TStakeData TStakesDesk::NewStake(std::size_t sampleSize) const {
    return NewStakeDefaults(NextDrawNumber(), sampleSize);
}

std::optional<TStakeData> TStakesDesk::NewRandomStake(const TCombList& list) const {
    if (list.Empty()) return std::nullopt;
    // The generator is seeded once and shared by every call in the process.
    static std::mt19937_64 generator{std::random_device{}()};
    // For a list of 10 combinations the index lies in 0..9.
    std::uniform_int_distribution<std::size_t> pick(0, list.Count() - 1);
    TStakeData stake = NewStake(list.Count());
    TComb comb = list[pick(generator)];
    // The combination is sorted before it becomes the stake's number set.
    std::sort(comb.begin(), comb.end());
    stake.Numbers = CombToNumberSet(comb);
    PriceStake(stake);
    return stake;
}

void TStakesDesk::PriceStake(TStakeData& stake) const {
    // The price depends on the configuration and on how many numbers the stake holds.
    stake.Profit = StakeProfit(ws_.Config(), stake.NumbersCount(), -1);
}

bool TStakesDesk::AddStake(const TStakeData& stake, int drawsCount) {
    if (!MayWriteStakes()) return false;
    {
        TBusyScope busy(ws_.Busy(), ws_.GetHost(), Tr("StakesDesk", "Создание ставки..."));
        try {
            AppendStakes(file_, stake, drawsCount);
        } catch (const std::exception& e) {
            ShowFailure(Tr("StakesDesk", "Ошибка добавления записи в файл ставок!"), e);
            return false;
        }
    }
    CheckStakesAndSave();
    StakesChanged(true, true);
    return true;
}

// Unlike AddStake, this neither runs a check nor asks for a full refresh. It scrolls unless the
// call is bulk and scrolling is turned off in the options.
bool TStakesDesk::AddStakeInBatch(const TStakeData& stake, int drawsCount, bool bulk) {
    if (!MayWriteStakes()) return false;
    TBusyScope busy(ws_.Busy(), ws_.GetHost(), Tr("StakesDesk", "Создание ставок..."));
    try {
        AppendStakes(file_, stake, drawsCount);
    } catch (const std::exception& e) {
        ShowFailure(Tr("StakesDesk", "Ошибка добавления записи в файл ставок!"), e);
        return false;
    }
    StakesChanged(false, !bulk || Options.ScrollEnabled);
    return true;
}

// Limits status updates to about one per percent. For example, with total 250 the step is 2. At
// done 1 the text is shown and nextReport becomes 2, and at done 2 it becomes 4. With fewer than
// 100 items every item is reported.
void TStakesDesk::ReportBulkProgress(std::size_t done, std::size_t total, std::size_t& nextReport) {
    if (done < nextReport) return;
    const std::size_t step = std::max<std::size_t>(1, total / 100);
    nextReport = (done / step + 1) * step;
    ws_.GetHost().StatusText(PercentText(Tr("StakesDesk", "Создание ставок"),
                                         static_cast<double>(done), static_cast<double>(total)));
}

bool TStakesDesk::AddStakesForCombs(const TCombList& list, const TCombSelection* selection,
                                    std::int32_t drawNumber, const std::string& comment,
                                    int drawsCount) {
    if (!MayWriteStakes()) return false;
    // One record is prepared and reused for every combination. All of them share the draw, the
    // comment and LOTTO_COUNT numbers, so the price is computed once.
    TStakeData defaults = NewStake(list.Count());
    defaults.DrawNumber = drawNumber;
    defaults.SetCommentText(comment);
    const TProfitTable profits(ws_.Config());
    defaults.Profit = profits.Profit(LOTTO_COUNT, -1);
    defaults.Numbers.Count = LOTTO_COUNT;

    // The total covers only the selected combinations that lie inside the list and is used for the
    // percentage.
    const std::size_t total = selection ? selection->CountBelow(list.Count()) : list.Count();
    bool ok = true;
    {
        TBusyScope busy(ws_.Busy(), ws_.GetHost(), Tr("StakesDesk", "Создание ставок..."));
        try {
            TStakeAppender appender(file_);
            std::size_t done = 0, nextReport = 0;
            auto addRange = [&](std::size_t begin, std::size_t end) {
                for (std::size_t i = begin; i < end; ++i) {
                    // Only the LOTTO_COUNT bytes of the numbers change between appends.
                    std::memcpy(defaults.Numbers.Members, list[i].N, LOTTO_COUNT);
                    appender.Append(defaults, drawsCount);
                    ReportBulkProgress(++done, total, nextReport);
                }
            };
            // Ranges are clipped to the list. With a list of 100, a range [90,120) adds items
            // 90..99, and a range that starts at 100 or later is skipped.
            if (selection) {
                for (const auto& r : selection->Ranges())
                    if (r.Begin < list.Count()) addRange(r.Begin, std::min(r.End, list.Count()));
            } else {
                addRange(0, list.Count());
            }
            // The appender collects records, and Flush writes out what is still pending.
            appender.Flush();
        } catch (const std::exception& e) {
            ShowFailure(Tr("StakesDesk", "Ошибка добавления записи в файл ставок!"), e);
            ok = false;
        }
    }
    // The view is refreshed even on failure, since some records may already have been appended.
    if (ok) CheckStakesAndSave();
    StakesChanged(true, true);
    return ok;
}

void TStakesDesk::StartStakesGroup() {
    // Resetting first means a blocked or failed start leaves EndStakesGroup doing nothing.
    groupStart_.reset();
    if (!MayWriteStakes()) return;
    try {
        const std::int64_t before = file_.IsOpen() ? file_.Count() : 0;
        pelko::StartStakesGroup(file_);
        // The index is kept only if exactly one record, the separator, was added. A file of 5
        // records growing to 6 gives groupStart_ = 5.
        if (file_.Count() == before + 1) groupStart_ = before;
    } catch (const std::exception& e) {
        ShowFailure(Tr("StakesDesk", "Ошибка добавления записи в файл ставок!"), e);
    }
}

void TStakesDesk::EndStakesGroup() {
    if (!groupStart_) return;
    const std::int64_t start = *groupStart_;
    groupStart_.reset();
    try {
        // A group nothing was added to (a run that made no stake, or failed on a full
        // disk) leaves no separator of its own behind.
        if (file_.Count() == start + 1 && file_.Read(TSeekOrigin::End, -1).IsSeparator()) {
            file_.Truncate(start);
            StakesChanged(true, false);
        }
    } catch (const std::exception&) {
        // The separator stays; it only groups rows.
    }
}

bool TStakesDesk::FindStake(std::int32_t drawNumber, const TNumberSet& numbers) {
    try {
        return pelko::FindStake(file_, drawNumber, numbers);
    } catch (const std::exception& e) {
        ShowFailure(Tr("StakesDesk", "Ошибка поиска записи в файле ставок!"), e);
        return false;
    }
}

// ---------------------------------------------------------------- deleting

bool TStakesDesk::DeleteStakeRows(std::int64_t firstRow, std::int64_t lastRow) {
    // Rows are numbered from 1. Rows 3..7 lead to a question about 5 records.
    if (firstRow < 1 || lastRow < firstRow || !MayWriteStakes()) return false;
    if (!ws_.GetHost().AskYesNo(DeleteQuestion(lastRow - firstRow + 1), "Предупреждение", false))
        return false;
    bool ok = true;
    {
        TBusyScope busy(ws_.Busy(), ws_.GetHost(), Tr("StakesDesk", "Удаление ставок..."));
        try {
            DeleteSelectedStakes(file_, firstRow, lastRow);
        } catch (const std::exception& e) {
            ShowFailure(Tr("StakesDesk", "Ошибка удаления записи из файла ставок!"), e);
            ok = false;
        }
    }
    if (ok) CheckStakesAndSave();
    StakesChanged(true, false);
    return ok;
}

// The condition and value are passed through unchanged, and no confirmation is asked here.
bool TStakesDesk::DeleteStakesByCondition(int condition, int value) {
    if (!MayWriteStakes()) return false;
    bool ok = true;
    {
        TBusyScope busy(ws_.Busy(), ws_.GetHost(), Tr("StakesDesk", "Удаление ставок..."));
        try {
            pelko::DeleteStakesByCondition(file_, condition, value);
        } catch (const std::exception& e) {
            ShowFailure(Tr("StakesDesk", "Ошибка удаления записи из файла ставок!"), e);
            ok = false;
        }
    }
    if (ok) CheckStakesAndSave();
    StakesChanged(true, false);
    return ok;
}

// No question is asked, and neither a check nor a rating refresh follows, unlike in ClearStakes.
bool TStakesDesk::EmptyStakesFile() {
    if (!MayWriteStakes()) return false;
    bool ok = true;
    try {
        file_.Truncate(0);
    } catch (const std::exception& e) {
        ShowFailure(Tr("StakesDesk", "Ошибка удаления записи из файла ставок!"), e);
        ok = false;
    }
    StakesChanged(true, false);
    return ok;
}

bool TStakesDesk::ClearStakes() {
    // The ratings must be loaded too, because they are refreshed after the file is emptied.
    if (!MayWriteStakes() || !ws_.MaySave(ratings_.LoadFailed())) return false;
    const std::int64_t count = StakesCount();
    // With no stakes, false is returned without asking.
    if (count == 0 || !ws_.GetHost().AskYesNo(DeleteQuestion(count), "Предупреждение", false))
        return false;
    {
        TBusyScope busy(ws_.Busy(), ws_.GetHost(), Tr("StakesDesk", "Удаление ставок..."));
        try {
            file_.Truncate(0);
        } catch (const std::exception& e) {
            ShowFailure(Tr("StakesDesk", "Ошибка удаления записи из файла ставок!"), e);
            // The view is told about the change on failure too.
            StakesChanged(true, false);
            return false;
        }
    }
    StakesChanged(true, false);
    ratings_.Refresh();
    return true;
}

bool TStakesDesk::DeleteStakeLogs() {
    // Log files are listed through log_; MayWriteStakes is not asked here.
    const std::vector<std::filesystem::path> logs = log_.ListLogs();
    if (logs.empty()) {
        ws_.GetHost().InfoBox(Tr("StakesDesk", "Файлы журналов не найдены!"));
        return false;
    }
    int done = 0, errors = 0;
    {
        TBusyScope busy(ws_.Busy(), ws_.GetHost(), Tr("StakesDesk", "Поиск файлов журналов..."));
        for (const auto& log : logs) {
            std::error_code ec;
            // remove also returns false for a file that is already gone, and that case is counted
            // as an error.
            if (std::filesystem::remove(log, ec))
                ++done;
            else
                ++errors;
        }
    }
    // The skipped and warning counts are always reported as 0.
    const std::string text =
        Tr("StakesDesk", "Удаление файлов журналов ставок") + "\n\n" +
        Format(Tr("StakesDesk",
                  "Всего - %d, обработано - %d, пропущено - %d, предупреждений - %d, ошибок - %d.")
                   .c_str(),
               static_cast<int>(logs.size()), done, 0, 0, errors);
    if (errors == 0)
        ws_.GetHost().InfoBox(text);
    else
        ws_.GetHost().WarningBox(text, "Предупреждение");
    // Returns true only when every listed log was removed.
    return errors == 0;
}

// ---------------------------------------------------------------- checking

std::int64_t TStakesDesk::CheckStakesAndSave() {
    if (!file_.IsOpen()) return 0;
    // A check rewrites stakes and adds them to the rating: with either unread, it would
    // settle stakes whose results the rating then never gets.
    if (!MayCheckStakes()) return 0;
    // Logging follows the current options on each pass.
    log_.Enabled = Options.LogEnabled;
    TCheckOutcome outcome;
    {
        TBusyScope busy(ws_.Busy(), ws_.GetHost(), Tr("StakeCheck", CHECK_STATUS_TEXT));
        std::set<std::string> logErrors; // each failing log is reported once per pass
        // The callback runs once for each settled stake, adding it to the rating and, if enabled,
        // to the log. A repeated log error text is shown only once per pass.
        outcome = CheckStakes(
            file_, ws_.Draws(), ws_.Config(),
            [&](const TStakeData& stake) {
                ratings_.AddStake(stake);
                if (log_.Enabled)
                    for (std::string& error : log_.LogStakeResult(stake))
                        if (logErrors.insert(error).second) ws_.GetHost().ErrorBox(error);
            },
            &ws_.GetHost());
    }
    if (outcome.Error)
        ws_.GetHost().ErrorBox(Tr("StakesDesk", "Ошибка проверки ставок!") + "\n\n" +
                               *outcome.Error);
    // The damage box appears only when the count differs from the last reported one. For example,
    // 2 damaged records give a box; 2 again stays silent; 3 gives a box.
    if (outcome.Damaged > 0 && outcome.Damaged != damagedReported_) {
        damagedReported_ = outcome.Damaged;
        ws_.GetHost().ErrorBox(
            Tr("StakeRecord", STAKE_READ_ERROR) + "\n\n" +
            Format(Tr("StakesDesk",
                      "Запись со индексом %lld повреждена и не проверяется (всего поврежденных "
                      "записей: %lld).")
                       .c_str(),
                   static_cast<long long>(outcome.FirstDamaged),
                   static_cast<long long>(outcome.Damaged)));
    }
    // Settled records were rewritten in the file, so the cache is dropped and the ratings are
    // told; the count settled is returned.
    if (outcome.Settled > 0) {
        file_.DropCache();
        ratings_.StakesSettled();
    }
    return outcome.Settled;
}

} // namespace pelko
