/*
 * Carries out the workspace's operations: start-up, the data ini file, the statistic method names,
 * the statistics table and the filters over it, the prefetch files and the draw archive. Each
 * file-backed state has a load-failed flag, set before its read and cleared only on success.
 * MaySave consults that flag, so no save can overwrite a file that was read only in part. Every
 * archive change is made in memory first and rolled back when SaveDraws fails. The front end hears
 * about changes only through the two callbacks OnDrawsViewChanged and OnRefreshViews.
 */
#include "app/workspace.h"

#include "app/catalog_desk.h"
#include "app/script_desk.h"
#include "app/system_catalog_desk.h"
#include "app/stakes_workspace.h"

#include "core/atomic_file.h"
#include "core/draw_archive.h"
#include "core/draw_csv.h"
#include "core/format.h"
#include "core/ini_file.h"
#include "core/pass_threads.h"
#include "core/record_helpers.h"
#include "core/translation.h"
#include "filters/filter_by_selection.h"
#include "platform/data_folder.h"
#include "platform/data_folder_lock.h"
#include "platform/temp_files.h"
#include "stats/analysis/numbers_pick.h"
#include "stats/changed_prefetchs.h"

#include <optional>
#include <stdexcept>

namespace pelko {

namespace {
constexpr const char* COMBS_BUFFER_FILE_NAME = "Pelko_6x45.~buff";
constexpr const char* NAMES_FILE_NAME = "Pelko_6x45.flt";
}

// The members are initialised in their declaration order, so draws_, busy_ and dataFolder_ already
// exist when stats_, combs_ and prefetch_ are given references to them. The desks are created
// last, each receiving the finished workspace.
Workspace::Workspace(Host& host, std::filesystem::path dataFolder, TDataAccess access)
    : host_(host), access_(access), busy_(host), dataFolder_(std::move(dataFolder)), combs_(host, busy_),
      stats_(draws_, TConfigData{}), prefetch_(stats_, dataFolder_), statTable_(stats_, &prefetch_) {
    combs_.SetBufferFile(DataFile(COMBS_BUFFER_FILE_NAME));
    // Zero asks for one thread per core; LoadConfig later replaces this with the count the ini
    // file gives.
    SetPassThreads(0);
    stakes_ = std::make_unique<TStakesDesk>(*this);
    script_ = std::make_unique<TScriptDesk>(*this);
    catalog_ = std::make_unique<TCatalogDesk>(*this);
    systemCatalog_ = std::make_unique<TSystemCatalogDesk>(*this);
}

bool Workspace::LockDataFolder(std::chrono::milliseconds wait, const std::string& addendum) {
    // A read-only workspace takes no lock, and a lock already held is not taken again.
    if (ReadOnly() || lock_) return true;
    try {
        lock_ = TDataFolderLock::Acquire(dataFolder_, wait);
    } catch (const std::exception& e) {
        host_.ErrorBox(addendum.empty() ? std::string(e.what())
                                        : std::string(e.what()) + "\n\n" + addendum);
        return false;
    }
    // Leftover temporary files are removed only once the lock is held, so no other holder of the
    // folder can be writing them at that moment.
    RemoveStaleTempFiles(dataFolder_);
    return true;
}

bool Workspace::StartStakes() {
    // Only a success is remembered; after a failure the next call tries to start the stakes again.
    if (!stakesStarted_)
        stakesStarted_ = stakes_->Start();
    return stakesStarted_;
}

std::filesystem::path Workspace::NamesFile() const {
    return DataFile(NAMES_FILE_NAME);
}

Workspace::~Workspace() = default;

std::filesystem::path Workspace::IniFile() const {
    return DataFile(DATA_INI_NAME);
}

bool Workspace::Open(bool withCombinations, bool withStakes) {
    // The parameters come first because the draws, the generated combinations and the scenario all
    // depend on them. When the stakes fail, the function returns before the draws are touched.
    LoadParameters();
    if (withStakes && !StartStakes())
        return false;
    LoadDraws();
    if (withCombinations)
        GenerateStartupCombs();
    script_->LoadWorkingScript();
    return true;
}

void Workspace::LoadParameters() {
    LoadConfig();
    stats_.Build();
    LoadNames();
}

void Workspace::GenerateStartupCombs() {
    combs_.ReserveAll();
    combs_.GenerateCombs(true, stats_.Generate);
}

void Workspace::SetPassThreads(unsigned threads) {
    // For example, a request of 0 on an eight-core machine asks for 8. When the pool already has
    // the wanted count it is kept as it is.
    const unsigned wanted = threads == 0 ? TPassThreads::Cores() : threads;
    if (passThreads_ && passThreads_->Count() == wanted) return;
    // Both users drop the pointer before the old pool is destroyed by the assignment, so neither
    // ever holds a destroyed pool.
    combs_.Threads = nullptr;
    prefetch_.Threads = nullptr;
    passThreads_ = std::make_unique<TPassThreads>(wanted);
    combs_.Threads = passThreads_.get();
    prefetch_.Threads = passThreads_.get();
}

void Workspace::ShowFailure(const std::string& message, const std::exception& e) {
    host_.ErrorBox(message + "\n\n" + e.what());
}

// ---------------------------------------------------------------- parameters

void Workspace::LoadConfig() {
    TBusyScope busy(busy_, host_, Tr("Workspace", "Загрузка файла конфигурации..."));
    // The flag is raised first, so an exception from any of the reads below leaves it set and
    // SaveConfig, ApplyConfig and the ini writers will refuse.
    configLoadFailed_ = true;
    try {
        stats_.Config = pelko::LoadConfig(IniFile());
        stats_.Generate = pelko::LoadGenerateParams(IniFile());
        stats_.Shredding = pelko::LoadShredding(IniFile());
        const TIniFile ini(IniFile());
        LoadProxySettings(ini, proxy_);
        online_ = LoadOnlineSettings(ini);
        SetPassThreads(LoadPassThreads(ini));
        configLoadFailed_ = false;
    } catch (const std::exception& e) {
        ShowFailure(Tr("Workspace", "Ошибка чтения файла конфигурации!"), e);
    }
}

bool Workspace::SaveProxySettings(bool showStatus) {
    std::optional<TBusyScope> busy;
    // The status text appears only when the caller asks for it.
    if (showStatus) busy.emplace(busy_, host_, Tr("Workspace", "Сохранение файла конфигурации..."));
    if (!WriteIniSections([this](TIniFile& ini) { pelko::SaveProxySettings(ini, proxy_); }))
        return false;
    // Saved is marked only after the file was written.
    proxy_.Saved = true;
    return true;
}

bool Workspace::SaveOnlineSettings(const TOnlineSettings& settings) {
    if (!WriteIniSections([&](TIniFile& ini) { pelko::SaveOnlineSettings(ini, settings); }))
        return false;
    // The settings in memory change only after the write succeeded.
    online_ = settings;
    return true;
}

bool Workspace::WriteIniSections(const std::function<void(TIniFile&)>& write) {
    // Refused while the ini file failed to load at start-up, so the sections are never written
    // over a file that was not read.
    if (!MaySave(configLoadFailed_)) return false;
    try {
        TIniFile ini(IniFile());
        write(ini);
        ini.Save();
        return true;
    } catch (const std::exception& e) {
        ShowFailure(Tr("Workspace", "Ошибка записи в файл конфигурации!"), e);
        return false;
    }
}

bool Workspace::MaySave(bool loadFailed, const char* refusal) {
    // Read-only is checked first, so its message wins over the load refusal.
    if (ReadOnly()) {
        host_.ErrorBox(Tr("Workspace", READ_ONLY_MESSAGE));
        return false;
    }
    if (loadFailed) {
        host_.ErrorBox(Tr("Workspace", refusal));
        return false;
    }
    return true;
}

bool Workspace::SaveConfig(const TConfigData& config) {
    if (!MaySave(configLoadFailed_)) return false;
    TBusyScope busy(busy_, host_, Tr("Workspace", "Сохранение файла конфигурации..."));
    // The configuration in memory is replaced before the write, so it stays new even when writing
    // fails.
    stats_.Config = config;
    try {
        pelko::SaveConfig(IniFile(), stats_.Config);
        return true;
    } catch (const std::exception& e) {
        ShowFailure(Tr("Workspace", "Ошибка записи в файл конфигурации!"), e);
        return false;
    }
}

bool Workspace::SaveGenerateParams(const TGenerateParams& params) {
    if (!MaySave(configLoadFailed_)) return false;
    // As in SaveConfig, memory is updated before the file, here without a status text.
    stats_.Generate = params;
    try {
        pelko::SaveGenerateParams(IniFile(), stats_.Generate);
        return true;
    } catch (const std::exception& e) {
        ShowFailure(Tr("Workspace", "Ошибка записи в файл конфигурации!"), e);
        return false;
    }
}

namespace {
// The prefetch files of the groups whose parameters changed, once the registry holds the new
// ones: remade while the comparison is on, deleted while it is off (else the old counts
// would be read when it is switched on again).
void RefreshPrefetchsOfGroups(Workspace& ws, TStatGroups changed) {
    TBusyScope busy(ws.Busy(), ws.GetHost());
    const TChangedPrefetchsResult result =
        RefreshChangedPrefetchs(ws.Prefetch(), ws.Stats(), changed, ws.PrefetchsEnabled, &ws.GetHost());
    // Each failed rebuild is shown in its own box; the other groups' results still stand.
    for (const auto& error : result.Rebuilt.Errors)
        ws.GetHost().ErrorBox(error);
}
} // namespace

void Workspace::ApplyConfig(const TConfigData& config) {
    if (!MaySave(configLoadFailed_)) return;
    TStatGroups rebuild = 0;
    // `old` refers to stats_.Config itself, so every comparison must run before SaveConfig
    // overwrites it. For example, when only ChannelSize changed, rebuild ends up as 8.
    const TConfigData& old = stats_.Config;
    if (old.MatrixCols != config.MatrixCols)
        rebuild |= TStatGroups(1u << 4);
    if (old.ChannelSize != config.ChannelSize)
        rebuild |= TStatGroups(1u << 3);
    if (old.Segments != config.Segments)
        rebuild |= TStatGroups(1u << 5);
    SaveConfig(config);
    // The method list is rebuilt before the prefetch refresh, so that refresh works against the
    // new registry.
    RebuildMethods();
    RefreshPrefetchsOfGroups(*this, rebuild);
    RefreshViews();
}

void Workspace::ApplyShredding(const TShreddingFormulas& formulas) {
    if (!MaySave(configLoadFailed_)) return;
    {
        TBusyScope busy(busy_, host_, Tr("Workspace", "Сохранение файла конфигурации..."));
        // The formulas in memory change before the write, and the methods are rebuilt below
        // whatever the write did, so the captions follow the new formulas.
        stats_.Shredding = formulas;
        try {
            pelko::SaveShredding(IniFile(), formulas);
        } catch (const std::exception& e) {
            ShowFailure(Tr("Workspace", "Ошибка записи в файл конфигурации!"), e);
        }
    }
    // The captions of the shredding methods show their formulas.
    RebuildMethods();
    RefreshPrefetchsOfGroups(*this, TStatGroups(1u << sgShredding));
}

// ---------------------------------------------------------------- statistics

void Workspace::LoadNames() {
    std::string error;
    // The flag gates SaveNamesFile and RebuildMethods, which then never write names over a file
    // that failed to load.
    namesLoadFailed_ = !stats_.LoadNames(NamesFile(), true, &error, NamesLanguage);
    if (namesLoadFailed_)
        host_.ErrorBox(error);
}

bool Workspace::SaveNamesFile() {
    // In read-only mode this returns false silently, without the box MaySave would show.
    if (ReadOnly())
        return false;
    if (namesLoadFailed_) {
        host_.ErrorBox(
            Format(Tr("Workspace", "Файл наименований фильтров \"%s\" не был загружен при запуске "
                                   "программы, поэтому изменения в него не записаны.")
                       .c_str(),
                   NamesFile().filename().string().c_str()));
        return false;
    }
    std::string error;
    if (stats_.SaveNames(NamesFile(), true, false, &error, NamesLanguage))
        return true;
    host_.ErrorBox(error);
    return false;
}

bool Workspace::ResetFavourites() {
    // Every method is selected in memory, then the names file is written so the change persists.
    stats_.SelectAll();
    return SaveNamesFile();
}

bool Workspace::ImportNames(const std::filesystem::path& file) {
    // The whole file is read before a caption changes: a refused file changes nothing.
    std::string error;
    if (stats_.LoadNames(file, false, &error, NamesLanguage))
        return true;
    host_.ErrorBox(error);
    return false;
}

bool Workspace::ExportNames(const std::filesystem::path& file) {
    std::string error;
    const bool saved = stats_.SaveNames(file, false, true, &error, NamesLanguage);
    if (!saved)
        host_.ErrorBox(error);
    // The program's own captions again (they stay as they are when that file is unreadable).
    if (!namesLoadFailed_ && !stats_.LoadNames(NamesFile(), false, &error, NamesLanguage))
        host_.ErrorBox(error);
    return saved;
}

void Workspace::RebuildMethods() {
    std::string error;
    // Names that failed to load are not written back over the file.
    if (!ReadOnly() && !namesLoadFailed_ && !stats_.SaveNames(NamesFile(), true, false, &error, NamesLanguage))
        host_.ErrorBox(error);
    stats_.Build();
    stats_.SelectAll();
    LoadNames();
    // An index beyond the new list resets to none; the table is cleared because its cached result
    // belongs to the old list.
    if (StatMethod >= stats_.Count())
        StatMethod = -1;
    statTable_.Clear();
}

bool Workspace::ComputeStatTable(bool force) {
    TStatTableQuery query;
    // The query is assembled from the workspace's public fields and its draw view state.
    query.MethodIndex = StatMethod;
    query.DrawsLen = DrawsStatLen;
    query.DrawsOffset = drawsOffset_;
    query.Sorted = sortedDraws_;
    query.PrefetchEnabled = PrefetchsEnabled;
    query.ShowTotalLine = ShowTotalLine;
    TBusyScope busy(busy_, host_);
    try {
        const bool computed = statTable_.ComputeStatTable(query, force, &host_);
        // A prefetch error is shown even when the table itself was computed.
        if (!statTable_.PrefetchError().empty())
            host_.ErrorBox(statTable_.PrefetchError());
        return computed;
    } catch (const std::exception& e) {
        host_.ErrorBox(e.what());
        return false;
    }
}

void Workspace::FilterBySelection(TCustomStat& stat, const TStatDrawArray& selection, bool exclude,
                                  const std::string& operation, const std::string& values) {
    TBusyScope busy(busy_, host_, Tr("Workspace", "Фильтрация комбинаций..."));
    TFilterPass pass;
    // The reference draw is derived from the archive size and the current offset.
    pass.RefIndex = FilterRefIndex(draws_.size(), drawsOffset_);
    pass.Sorted = sortedDraws_;
    pass.Exclude = exclude;
    pass.Threads = passThreads_.get();
    try {
        // The pass reads from the undo copy and writes into the list. With an empty undo copy
        // there is nothing to filter from, so the list is simply emptied.
        if (combs_.Undo.Count() > 0) {
            pelko::FilterBySelection(stat, selection, pass, combs_.Undo, combs_.List, &host_);
            combs_.AddFilterHistory(exclude, operation, values);
        } else {
            combs_.List.Clear();
        }
    } catch (...) {
        // The views are told on every path, the failing one included, before the exception travels
        // on.
        combs_.ListChanged();
        throw;
    }
    combs_.ListChanged();
}

bool Workspace::StatFilterFromTable(bool exclude) {
    const TStatDrawArray rows = statTable_.SelectedItems();
    // Nothing selected or an empty list returns false without any box.
    if (rows.empty() || combs_.List.Count() == 0)
        return false;
    // The method is the one the table was computed with, not StatMethod.
    const int method = statTable_.MethodIndex();
    if (method < 0 || method >= stats_.Count()) {
        host_.ErrorBox(
            Tr("Workspace", "Не выбран метод расчета статистики (cb: cbDrawsStatType)!"));
        return false;
    }
    try {
        auto stat = stats_.CreateStat(method);
        // The undo copy is taken immediately before the pass that reads from it.
        combs_.BackupCombs(true);
        FilterBySelection(*stat, rows, exclude, stats_.DisplayName(method, true),
                          statTable_.SelectedCaptions());
        return true;
    } catch (const std::exception& e) {
        host_.ErrorBox(e.what());
        return false;
    }
}

bool Workspace::NumbersFilter(const TNumbersPick& pick, bool exclude, const std::string& operation) {
    if (combs_.List.Count() == 0) return false;
    try {
        // The undo copy is taken before the empty-pick check, so it exists even when nothing gets
        // filtered.
        combs_.BackupCombs(true);
        if (pick.Empty()) {
            host_.ErrorBox(NoFilterValuesMessage());
            return false;
        }
        const int method = stats_.IndexOfCode("NUMS");
        if (method < 0) throw std::runtime_error(Tr("Workspace", "Метод \"NUMS\" не найден!"));
        auto stat = stats_.CreateStat(method);
        TStatDrawArray rows;
        // Each picked number becomes one selected row whose key is that number.
        for (const int n : pick.Numbers) {
            TStatDraw item;
            item.Key = TStatKey::FromK(static_cast<std::uint16_t>(n));
            rows.push_back(item);
        }
        FilterBySelection(*stat, rows, exclude, operation, pick.Text);
        return true;
    } catch (const std::exception& e) {
        host_.ErrorBox(e.what());
        return false;
    }
}

TPrefetchBatchResult Workspace::CreateAllPrefetchs(bool force, TStatGroups rebuildGroups) {
    TBusyScope busy(busy_, host_);
    const TPrefetchBatchResult result =
        prefetch_.CreateAllPrefetchs(force, rebuildGroups, PrefetchsEnabled, &host_);
    // Each error gets its own box; the whole result is still returned to the caller.
    for (const auto& error : result.Errors)
        host_.ErrorBox(error);
    return result;
}

// ---------------------------------------------------------------- archive

void Workspace::LoadDraws() {
    TBusyScope busy(busy_, host_, Tr("Workspace", "Загрузка файла тиражей..."));
    // Raised before the read, so a failed or partial load blocks every later save of the archive.
    drawsLoadFailed_ = true;
    try {
        const TDrawsLoad load = ReadDrawsFile(DataFile(DRAWS_FILE_NAME), draws_);
        drawsLoadFailed_ = false;
        if (load.Refused > 0) ReportDrawsLoad(load.Refused);
    } catch (const std::exception& e) {
        ShowFailure(Tr("Workspace", "Ошибка чтения файла тиражей!"), e);
    }
    // The offset is clamped even after a failed read, so it always fits whatever is now in draws_.
    drawsOffset_ = ClampDrawsOffset(draws_, drawsOffset_);
    DrawsViewChanged();
}

// Draws with impossible numbers are left out of the archive in memory; the next save
// would drop them from the file too, so a writer keeps a copy of the file first.
void Workspace::ReportDrawsLoad(std::size_t refused) {
    std::string text =
        Format(Tr("Workspace", "В файле тиражей найдено записей с некорректными числами (вне 1..45 "
                               "или повторяющимися): %zu. Эти записи пропущены.")
                   .c_str(),
               refused);
    // A read-only workspace makes no copy; the warning then only reports the count.
    if (!ReadOnly()) {
        try {
            const auto copy = KeepBackupCopy(DataFile(DRAWS_FILE_NAME));
            text += Format(Tr("Workspace", " Копия файла: %s").c_str(),
                           copy.filename().string().c_str());
        } catch (const std::exception& e) {
            // Without the copy the file must not be rewritten.
            drawsLoadFailed_ = true;
            text += std::string("\n\n") + e.what();
        }
    }
    host_.WarningBox(text, "Предупреждение");
}

bool Workspace::MayChangeDraws() {
    return MaySave(drawsLoadFailed_, DRAWS_NOT_LOADED_MESSAGE);
}

bool Workspace::SaveDraws() {
    // Same refusal as in AddDraw, which checks it before touching memory; SaveDraws checks again
    // because it can also be called on its own.
    if (!MayChangeDraws()) return false;
    TBusyScope busy(busy_, host_, Tr("Workspace", "Сохранение файла тиражей..."));
    bool ok = true;
    try {
        WriteDrawsFile(DataFile(DRAWS_FILE_NAME), draws_);
    } catch (const std::exception& e) {
        ShowFailure(Tr("Workspace", "Ошибка записи в файл тиражей!"), e);
        ok = false;
    }
    // The views are told whether or not the write succeeded.
    DrawsViewChanged();
    return ok;
}

bool Workspace::AddDraw(const TDrawData& draw) {
    if (!MayChangeDraws()) return false;
    // The draw goes into memory first, because SaveDraws writes the whole of draws_ to the file.
    draws_.push_back(draw);
    if (!SaveDraws()) {
        draws_.pop_back(); // the file was not changed: neither is the archive
        DrawsViewChanged();
        return false;
    }
    RefreshViews();
    return true;
}

bool Workspace::AppendDraws(const std::vector<TDrawData>& draws) {
    if (!MayChangeDraws()) return false;
    const std::size_t before = draws_.size();
    // For example, with 100 draws and a chunk of 5, a failed save resizes back to 100 and drops
    // the chunk.
    draws_.insert(draws_.end(), draws.begin(), draws.end());
    if (!SaveDraws()) {
        draws_.resize(before);
        DrawsViewChanged();
        return false;
    }
    RefreshViews();
    return true;
}

bool Workspace::ReplaceDraw(int index, const TDrawData& draw) {
    if (index < 0 || index >= static_cast<int>(draws_.size()) || !MayChangeDraws())
        return false;
    // A copy is taken, so the record can be put back when the save fails.
    const TDrawData old = draws_[index];
    draws_[index] = draw;
    if (!SaveDraws()) {
        draws_[index] = old;
        DrawsViewChanged();
        return false;
    }
    RefreshViews();
    return true;
}

bool Workspace::DeleteDraws(const std::vector<std::int32_t>& numbers) {
    if (numbers.empty() || !MayChangeDraws())
        return false;
    const std::string question =
        numbers.size() == 1
            ? Tr("Workspace", "Удалить выделенную запись?")
            : Format(Tr("Workspace",
                        "Удалить все выделенные записи (всего будет удалено %d записи(ей))?")
                         .c_str(),
                     static_cast<int>(numbers.size()));
    if (!host_.AskYesNo(question, "Предупреждение", false))
        return false;
    bool saved = false;
    {
        TBusyScope busy(busy_, host_, Tr("Workspace", "Удаление выделенных тиражей...."));
        // The archive is copied whole before any deletion, so either failure below can restore it.
        const TDrawsArray before = draws_;
        try {
            // The list shows the newest first; deleting from its last item up.
            for (auto it = numbers.rbegin(); it != numbers.rend(); ++it)
                DeleteDraw(draws_, FindDraw(draws_, *it));
        } catch (const std::exception& e) {
            // Nothing was saved: the archive stays as the file holds it.
            host_.ErrorBox(e.what());
            draws_ = before;
            DrawsViewChanged();
            return false;
        }
        // The shorter archive may no longer admit the old offset, so it is clamped before the
        // save; on failure it is clamped again against the restored archive.
        drawsOffset_ = ClampDrawsOffset(draws_, drawsOffset_);
        DrawsViewChanged();
        saved = SaveDraws();
        if (!saved) {
            draws_ = before;
            drawsOffset_ = ClampDrawsOffset(draws_, drawsOffset_);
            DrawsViewChanged();
        }
    }
    // The views are refreshed after the busy scope has closed, and only once the file holds the
    // change.
    if (saved) RefreshViews();
    return saved;
}

int Workspace::ImportDrawsCsv(const std::filesystem::path& file) {
    if (!MayChangeDraws())
        return -1;
    TBusyScope busy(busy_, host_,
                    Format(Tr("Workspace", "Импорт тиражей из файла \"%s\"...").c_str(),
                           file.filename().string().c_str()));
    // The import appends to draws_, so cutting back to this size undoes it.
    const std::size_t before = draws_.size();
    try {
        // The read is capped at MAX_DRAWS_CSV_BYTES.
        const std::string content = ReadWholeFile(file, MAX_DRAWS_CSV_BYTES);
        const TDrawsImport import = pelko::ImportDrawsCsv(content, draws_);
        if (import.Refused > 0) host_.Remark(RefusedNumbersText(import.Refused));
        // The remark about refused lines has already been shown; a failed save still discards
        // every draw this import added.
        if (!SaveDraws()) {
            draws_.resize(before);
            DrawsViewChanged();
            return -1;
        }
        return import.Added;
    } catch (const std::exception& e) {
        draws_.resize(before);
        host_.ErrorBox(e.what());
        return -1;
    }
}

bool Workspace::ExportDrawsCsv(const std::filesystem::path& file) {
    // An export does not change the archive, so it runs without MayChangeDraws, read-only
    // included.
    TBusyScope busy(busy_, host_,
                    Format(Tr("Workspace", "Экспорт тиражей в файл \"%s\"...").c_str(),
                           file.filename().string().c_str()));
    try {
        WriteFileAtomically(file, DrawsToCsv(draws_));
        return true;
    } catch (const std::exception& e) {
        host_.ErrorBox(e.what());
        return false;
    }
}

void Workspace::ChangeDrawsOffset(int k) {
    // The requested offset is clamped first; when it comes out equal to the current one, no view
    // is notified.
    k = ClampDrawsOffset(draws_, k);
    if (k == drawsOffset_)
        return;
    drawsOffset_ = k;
    DrawsViewChanged();
    RefreshViews();
}

int Workspace::AnalysisIndex() const {
    // An empty archive has no analysis point, hence -1.
    return draws_.empty() ? -1 : pelko::AnalysisIndex(draws_, drawsOffset_);
}

void Workspace::SetSortedDraws(bool sorted) {
    // Setting the same value again notifies no view.
    if (sorted == sortedDraws_)
        return;
    sortedDraws_ = sorted;
    DrawsViewChanged();
    RefreshViews();
}

void Workspace::DrawsViewChanged() {
    // An unset callback, as with a front end that shows no views, makes both of these notifiers do
    // nothing.
    if (OnDrawsViewChanged)
        OnDrawsViewChanged();
}

void Workspace::RefreshViews() {
    if (OnRefreshViews)
        OnRefreshViews();
}

} // namespace pelko
