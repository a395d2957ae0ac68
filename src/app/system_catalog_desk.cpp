/*
 * Keeps rows_, a list of systems from an online catalog service. Each row is paired with a file
 * path in the local systems folder, whether that file exists, whether the system is the user's
 * own, and its guarantee. Load fetches the list and afterwards downloads again the files whose
 * modification time no longer matches the service's creation time. Download writes a file, stamps
 * it with that time and removes other downloaded systems with the same nums. Save validates and
 * checks the claimed guarantee before sending, then updates or appends a row. Every network call
 * builds its own TSystemCatalog through MakeCatalog.
 */
#include "app/system_catalog_desk.h"

#include "app/catalog_desk.h"
#include "app/workspace.h"
#include "core/atomic_file.h"
#include "core/format.h"
#include "core/text_forms.h"
#include "core/translation.h"
#include "online/system_catalog.h"
#include "stakes/system_generator.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <stdexcept>

namespace pelko {

namespace {

bool SameMail(std::string_view a, std::string_view b) {
    // Lengths must match; the bytes are then compared ignoring ASCII case, cast to unsigned char
    // as tolower requires.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The seconds of a local date and time on the computer's clock; nothing for the null date.
std::optional<std::time_t> LocalSeconds(const TDateTime& local) {
    if (local.IsNull()) return std::nullopt;
    std::tm tm{};
    tm.tm_year = local.Year - 1900;
    tm.tm_mon = local.Month - 1;
    tm.tm_mday = local.Day;
    tm.tm_hour = local.Hour;
    tm.tm_min = local.Minute;
    tm.tm_sec = local.Second;
    // A value of -1 lets mktime decide whether daylight saving applies.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    // mktime returns -1 when the time cannot be represented.
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return t;
}

std::optional<std::time_t> FileSeconds(const std::filesystem::path& file) {
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(file, ec);
    if (ec) return std::nullopt;
    // The file time is converted to the system clock and truncated to whole seconds, so Load
    // compares whole seconds.
    const auto sys = std::chrono::file_clock::to_sys(time);
    return std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(sys));
}

void SetFileTime(const std::filesystem::path& file, const TDateTime& local) {
    const std::optional<std::time_t> t = LocalSeconds(local);
    // A null date or a failed conversion leaves the file's time unchanged. Otherwise
    // last_write_time throws on failure, which Download catches.
    if (!t) return;
    std::filesystem::last_write_time(
        file, std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(*t)));
}

// The guarantee's cache goes with its file.
void RemoveSystemFile(const std::filesystem::path& file) {
    // Removing the file itself throws on error, a missing file included; the cache removal ignores
    // errors.
    std::filesystem::remove(file);
    std::error_code ec;
    std::filesystem::remove(file.string() + ".guarantee", ec);
}

// A workspace that only reads leaves no cache behind.
std::optional<TSystemGuarantee> FileGuarantee(const std::filesystem::path& file, bool mayWrite) {
    // A writer takes the guarantee from GuaranteeOfFile. A reader tries the cache, then computes
    // in memory, taking the larger of the numbers the lines use and the nums in the file name. Any
    // failure gives no guarantee.
    if (mayWrite) return GuaranteeOfFile(file);
    if (auto cached = LoadCachedGuarantee(file)) return cached;
    try {
        const std::vector<TSystemLine> lines = ParseSystemLines(ReadWholeFile(file));
        int numbers = SystemNumbers(lines);
        if (const auto named = ParseSystemFileName(file.filename().string()))
            numbers = std::max<int>(numbers, named->nums);
        return ComputeGuarantee(numbers, lines);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Counts lines that are not blank, splitting at CR or LF. A CRLF pair leaves an empty piece that
// is skipped, so "a\r\nb\r\n" counts 2.
int CountLines(std::string_view text) {
    int count = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        if (!TrimText(text.substr(start, end - start)).empty()) ++count;
        start = end + 1;
    }
    return count;
}

} // namespace

TSystemCatalogDesk::TSystemCatalogDesk(Workspace& ws) : ws_(ws) {}

bool TSystemCatalogDesk::Configured() const {
    return ws_.Catalog().Configured();
}

int TSystemCatalogDesk::IndexOf(int id) const {
    // Linear search by id; -1 when no row has it.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].Info.id == id) return static_cast<int>(i);
    return -1;
}

namespace {

TSystemCatalog MakeCatalog(Workspace& ws, const TScriptCatalog::TPost& post) {
    THttpOptions options;
    // A proxy is set only in manual proxy mode; the post hook is attached only when one is set.
    if (ws.Proxy().Mode == PROXY_MODE_MANUAL) options.Proxy = ws.Proxy().Params();
    options.CaFile = ws.Online().CaFile;
    TSystemCatalog catalog(ws.Catalog().ServiceUrl(), ws.Catalog().Identity(), std::move(options));
    if (post) catalog.Post = post;
    return catalog;
}

bool CheckConfigured(Workspace& ws) {
    if (ws.Catalog().Configured()) return true;
    ws.GetHost().ErrorBox(TCatalogDesk::NotConfiguredText());
    return false;
}

bool ValidRow(const std::vector<TSystemRow>& rows, int row) {
    // Placeholder rows carry id -1 and are therefore never valid.
    return row >= 0 && static_cast<std::size_t>(row) < rows.size() && rows[row].Info.id > 0;
}

} // namespace

bool TSystemCatalogDesk::Load() {
    if (!CheckConfigured(ws_)) return false;
    std::vector<std::size_t> outdated;
    {
        TBusyScope busy(ws_.Busy(), ws_.GetHost(),
                        Tr("SystemCatalog", "Загрузка списка систем..."));
        try {
            TSystemCatalog catalog = MakeCatalog(ws_, Post);
            bool hasResult = false;
            std::vector<tSystemInfo> list = catalog.List(hasResult);
            rows_.clear();
            // Without a result from the service the list holds a single placeholder row, and Load
            // still returns true.
            if (!hasResult) {
                TSystemRow placeholder;
                placeholder.Info.id = -1;
                placeholder.Info.title = Tr("SystemCatalog", "Список систем не доступен!");
                rows_.push_back(std::move(placeholder));
                return true;
            }
            const std::filesystem::path folder = ws_.DataFile(SYSTEMS_FOLDER_NAME);
            const std::string mail = ws_.Catalog().Identity().Mail;
            for (tSystemInfo& info : list) {
                TSystemRow row;
                row.File = folder / SystemFileName(info);
                row.Mine = SameMail(info.owner, mail);
                std::error_code ec;
                row.Downloaded = std::filesystem::is_regular_file(row.File, ec);
                if (row.Downloaded) {
                    // A reader keeps the file it has; the next writer brings it up to date.
                    const std::optional<std::time_t> created = LocalSeconds(info.created);
                    // A row is marked outdated only when the creation time is known, differs from
                    // the file's time and the workspace may write. Such a row gets its guarantee
                    // from Download. rows_.size() here is the index the row is about to take.
                    if (created && FileSeconds(row.File) != created && !ws_.ReadOnly())
                        outdated.push_back(rows_.size());
                    else
                        row.Guarantee = FileGuarantee(row.File, !ws_.ReadOnly());
                }
                row.Info = std::move(info);
                rows_.push_back(std::move(row));
            }
        } catch (const std::exception& e) {
            ShowFailureBox(ws_.GetHost(), Tr("SystemCatalog", "Ошибка загрузки списка систем!"), e);
            return false;
        }
    }
    // A system changed on the service since its file was written.
    bool ok = true;
    // Downloads run after the list's busy scope closes. Each outdated row is tried even after a
    // failure, because Download is evaluated before ok.
    for (const std::size_t row : outdated)
        ok = Download(static_cast<int>(row)) && ok;
    return ok;
}

bool TSystemCatalogDesk::Download(int row) {
    if (!ValidRow(rows_, row) || !CheckConfigured(ws_) || !ws_.MaySave(false)) return false;
    TSystemRow& target = rows_[row];
    TBusyScope busy(
        ws_.Busy(), ws_.GetHost(),
        Format(Tr("SystemCatalog", "Загрузка \"%s\"...").c_str(), target.Info.title.c_str()));
    try {
        std::string text = MakeCatalog(ws_, Post).Combinations(target.Info.id);
        const int received = CountLines(text);
        // The number of non-blank lines received must equal csize, or the download fails with both
        // numbers shown.
        if (received != target.Info.csize)
            throw std::runtime_error(
                Format(Tr("SystemCatalog", "Количество скачанных комбинаций ( %d ) отличается от "
                                           "ожидаемого значения ( %d )")
                           .c_str(),
                       received, target.Info.csize));
        // A missing final line break is added as CRLF.
        if (!text.empty() && text.back() != '\n') text += "\r\n";
        std::filesystem::create_directories(target.File.parent_path());
        WriteFileAtomically(target.File, text);
        // The file takes the service's creation time, so the next Load finds it up to date.
        SetFileTime(target.File, target.Info.created);
        target.Downloaded = true;
        // The download counter is raised only in the local row.
        ++target.Info.downloads;
        target.Guarantee = GuaranteeOfFile(target.File);
        // System play takes the first file for N: only one system per N stays.
        for (TSystemRow& other : rows_) {
            if (&other == &target || other.Info.nums != target.Info.nums || !other.Downloaded ||
                other.File == target.File)
                continue;
            RemoveSystemFile(other.File);
            other.Downloaded = false;
            other.Guarantee.reset();
        }
        return true;
    } catch (const std::exception& e) {
        ShowFailureBox(
            ws_.GetHost(),
            Format(Tr("SystemCatalog", "Ошибка загрузки системы #%d!").c_str(), target.Info.id), e);
        return false;
    }
}

// Fetch reads the combinations without touching rows_ or any file.
std::optional<tSystemData> TSystemCatalogDesk::Fetch(int row) {
    if (!ValidRow(rows_, row) || !CheckConfigured(ws_)) return std::nullopt;
    const tSystemInfo& info = rows_[row].Info;
    TBusyScope busy(ws_.Busy(), ws_.GetHost(),
                    Format(Tr("SystemCatalog", "Загрузка \"%s\"...").c_str(), info.title.c_str()));
    try {
        tSystemData data;
        // Only the tSystemInfo part of data is filled from the row; clist follows.
        static_cast<tSystemInfo&>(data) = info;
        data.clist = MakeCatalog(ws_, Post).Combinations(info.id);
        return data;
    } catch (const std::exception& e) {
        ShowFailureBox(ws_.GetHost(),
                       Format(Tr("SystemCatalog", "Ошибка загрузки системы #%d!").c_str(), info.id),
                       e);
        return std::nullopt;
    }
}

// Returns the row index of the saved system, or -1 when nothing was saved.
int TSystemCatalogDesk::Save(const tSystemData& data) {
    if (!CheckConfigured(ws_)) return -1;
    // An id of 0 or less marks a new system, and 0 is what is sent.
    const bool adding = data.id <= 0;
    const std::string message = adding ? Tr("SystemCatalog", "Ошибка добавления системы!")
                                       : Tr("SystemCatalog", "Ошибка изменения системы!");
    if (const std::optional<std::string> error = ValidateSystem(data)) {
        ws_.GetHost().ErrorBox(*error);
        return -1;
    }
    tSystemData sent = data;
    if (adding) sent.id = 0;
    try {
        // A blank owner becomes the catalog identity's mail; if the identity cannot be had, the
        // exception is reported below.
        if (TrimText(sent.owner).empty()) sent.owner = ws_.Catalog().Identity().Mail;
        const std::vector<TSystemLine> lines = ParseSystemLines(data.clist);
        // Positions the lines leave unused still count among the numbers played.
        const int numbers = std::max<int>(data.nums, SystemNumbers(lines));
        std::optional<TSystemGuarantee> guarantee;
        {
            TBusyScope busy(ws_.Busy(), ws_.GetHost(),
                            Tr("SystemCatalog", "Проверка гарантии системы..."));
            guarantee =
                ComputeGuarantee(numbers, lines, [this] { return ws_.GetHost().StopRequested(); });
        }
        if (!guarantee) return -1;
        // A guarantee claimed in the title or description that the check does not confirm blocks
        // the save.
        if (const auto claim = UnconfirmedClaim(data.title + "\n" + data.descr, *guarantee)) {
            const std::string found = guarantee->Text();
            ws_.GetHost().ErrorBox(Format(
                Tr("SystemCatalog",
                   "Система не дает заявленной гарантии \"%d при %d\": проверка нашла %s.")
                    .c_str(),
                claim->first, claim->second,
                found.empty() ? Tr("SystemCatalog", "никакой гарантии").c_str() : found.c_str()));
            return -1;
        }
        // The service takes the lines in the file's own form only.
        sent.clist = SystemText(lines);
        sent.csize = static_cast<std::int32_t>(lines.size());
    } catch (const std::exception& e) {
        ShowFailureBox(ws_.GetHost(), message, e);
        return -1;
    }

    TBusyScope busy(
        ws_.Busy(), ws_.GetHost(),
        Format(Tr("SystemCatalog", "Сохранение \"%s\"...").c_str(), sent.title.c_str()));
    try {
        TSystemCatalog catalog = MakeCatalog(ws_, Post);
        const int id = catalog.Save(sent);
        // An edited system whose id is no longer among the rows is appended as a new row.
        int index = adding ? -1 : IndexOf(sent.id);
        if (index < 0) {
            TSystemRow fresh;
            fresh.Info.created = LocalNow();
            rows_.push_back(std::move(fresh));
            index = static_cast<int>(rows_.size() - 1);
        }
        TSystemRow& row = rows_[index];
        // Creation time, download count and last download are kept from the row, which is new with
        // the current time when appended. Everything else comes from what was sent, and the id
        // comes from the service.
        const TDateTime created = row.Info.created;
        const std::int32_t downloads = row.Info.downloads;
        const TDateTime lastDownload = row.Info.lastDownload;
        row.Info = sent;
        row.Info.id = id;
        row.Info.created = created;
        row.Info.downloads = downloads;
        row.Info.lastDownload = lastDownload;
        row.Mine = true;
        // The file name is built again from the saved info, so a changed system may point at a
        // different file.
        row.File = ws_.DataFile(SYSTEMS_FOLDER_NAME) / SystemFileName(row.Info);
        std::error_code ec;
        row.Downloaded = std::filesystem::is_regular_file(row.File, ec);
        row.Guarantee = row.Downloaded ? FileGuarantee(row.File, !ws_.ReadOnly()) : std::nullopt;
        return index;
    } catch (const std::exception& e) {
        ShowFailureBox(
            ws_.GetHost(),
            message + "\n\n" +
                Format(Tr("SystemCatalog", "Ошибка сохранения системы #%d!").c_str(), sent.id),
            e);
        return -1;
    }
}

bool TSystemCatalogDesk::Delete(int row) {
    if (!ValidRow(rows_, row) || !CheckConfigured(ws_)) return false;
    if (!rows_[row].Mine) {
        ws_.GetHost().ErrorBox(Tr("SystemCatalog", "Вы можете удалять только свои системы!"));
        return false;
    }
    // The local file goes too: a folder that may not be changed keeps the entry as well.
    if (!ws_.MaySave(false)) return false;
    const std::string message = Tr("SystemCatalog", "Ошибка удаления системы!");
    // A copy is kept because the row is erased before its file is removed.
    const TSystemRow target = rows_[row];
    TBusyScope busy(
        ws_.Busy(), ws_.GetHost(),
        Format(Tr("SystemCatalog", "Удаление \"%s\"...").c_str(), target.Info.title.c_str()));
    try {
        // A refusal from the service shows the error and leaves the row and file in place.
        if (!MakeCatalog(ws_, Post).Delete(target.Info)) {
            ws_.GetHost().ErrorBox(message);
            return false;
        }
        rows_.erase(rows_.begin() + row);
        if (target.Downloaded) RemoveSystemFile(target.File);
        return true;
    } catch (const std::exception& e) {
        ShowFailureBox(ws_.GetHost(), message, e);
        return false;
    }
}

tSystemData TSystemCatalogDesk::NewSystem() {
    tSystemData data;
    // An id of 0 makes Save treat the system as new.
    data.id = 0;
    data.author = ws_.Catalog().NewScriptData().AuthorName;
    try {
        data.owner = ws_.Catalog().Identity().Mail;
    } catch (const std::exception&) {
        // Saving needs the identity too and reports why it cannot be had.
    }
    return data;
}

} // namespace pelko
