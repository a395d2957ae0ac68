/*
 * Runs the search phase of the self-update and passes a found version on to the installation
 * phase. CheckForUpdates calls SearchForUpdate, which first clears leftover copies and undoes an
 * interrupted folder transaction. It then fetches the description ini into the program folder as
 * UPDATE_INF_FILE and parses it with ReadSelfUpdateVersion. When UpdateExists, it also fetches a
 * description text from the names of DescriptionTextNames under DescriptionTextBase. A FOUND
 * result goes to seams.AskConsent and then InstallSelfUpdate, and the fetched ini is removed on
 * every path. Text files may be UTF-8 with or without a byte-order mark, or Windows-1251, and are
 * normalised before use.
 */
#include "online/update/self_update.h"

#include "online/update/folder_transaction.h"
#include "online/update/update_install.h"
#include "online/update/update_transport.h"

#include "core/atomic_file.h"
#include "core/codec.h"
#include "core/format.h"
#include "core/ini_file.h"
#include "core/program_version.h"
#include "core/translation.h"

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace pelko {
namespace {

// Section whose delete/exec lists are read into the Global* fields, kept apart from the lists of
// the executable's own section.
constexpr const char* GLOBAL_SECTION = "GlobalOptions";
// UTF-8 byte-order mark: TextAsUtf8 strips it, and ReadSelfUpdateVersion prepends it for the ini
// reader.
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";
// A 1 MiB cap used both as ReadWholeFile's limit and as the transfer's MaxBytes, for the
// description ini and each description text.
constexpr std::uint64_t DESCRIPTION_LIMIT = std::uint64_t(1) << 20;

// Checks lead-byte ranges and that each lead is followed by the right number of 10xxxxxx
// continuation bytes. For example, C3 A9 passes with one extra byte, while C0, C1 and any byte
// from F5 up are refused at once.
bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        std::size_t extra = 0;
        if (c < 0x80)
            extra = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            extra = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            extra = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            extra = 3;
        else
            return false;
        // A sequence cut short by the end of the input fails: the bytes i+1..i+extra must all
        // exist. For example, E2 at index 0 of a 2-byte input gives 0+2>=2, so the result is
        // false.
        if (extra > 0 && i + extra >= bytes.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

// True when any byte lies outside ASCII; a pure ASCII file reads the same either way and needs no
// mark.
bool HasHighBytes(std::string_view bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// A text file of the maker in UTF-8 (with or without its mark) or Windows-1251, as UTF-8.
std::string TextAsUtf8(std::string_view bytes) {
    // A marked file is taken as UTF-8 without validation. Otherwise valid UTF-8 is kept unchanged
    // and anything else is converted from Windows-1251, so ASCII always passes through as it is.
    if (bytes.starts_with(UTF8_BOM)) return std::string(bytes.substr(UTF8_BOM.size()));
    return IsValidUtf8(bytes) ? std::string(bytes) : Cp1251ToUtf8(bytes);
}

// A temporary file holding `bytes`, removed with the object.
class TTempCopy {
  public:
    // mkstemp replaces the XXXXXX in name's buffer with a unique suffix and creates the file. Its
    // descriptor is closed at once, and the contents are then written by path.
    explicit TTempCopy(std::string_view bytes) {
        std::string name = (fs::temp_directory_path() / "pelko-update-XXXXXX").string();
        const int fd = ::mkstemp(name.data());
        if (fd < 0) throw std::runtime_error(SysErrorText(errno));
        ::close(fd);
        path_ = name;
        WriteFileAtomically(path_, bytes);
    }
    // Removal errors are swallowed so the destructor cannot throw.
    ~TTempCopy() {
        std::error_code ec;
        fs::remove(path_, ec);
    }
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

// Files matching "*.~*" (copies left by earlier updates); errors are ignored.
void RemoveLeftoverCopies(const fs::path& folder) {
    std::error_code ec;
    // increment(ec) keeps iteration from throwing; the loop stops at the first error, including a
    // missing folder.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Matches ".~" anywhere in the file name; only regular files are removed, so folders stay.
        if (it->path().filename().string().find(".~") == std::string::npos) continue;
        std::error_code ignored;
        if (it->is_regular_file(ignored)) fs::remove(it->path(), ignored);
    }
}

// The text describing the new version, or NoDescriptionText() when none could be fetched.
std::string FetchDescriptionText(const std::string& source, const TSelfUpdateVersion& version,
                                 const TSelfUpdateSettings& settings,
                                 const TUpdateTransfer& transfer) {
    const std::string base = DescriptionTextBase(source);
    // The text is fetched into a file of the program folder named after VerId, which is why
    // SearchForUpdate vets VerId before calling this.
    const fs::path temp = settings.ProgramFolder / ("UpdDescr_" + version.VerId + ".txt");
    // Names are tried in DescriptionTextNames order and the first successful fetch wins. Any
    // failure, including a text over DESCRIPTION_LIMIT, falls through to the next name.
    for (const std::string& name :
         DescriptionTextNames(version.VerId, settings.LanguageAbbreviation, settings.LanguageId)) {
        std::error_code ignored;
        try {
            FetchUpdateFile(base + name, temp, transfer);
            // Read before the removal below, so the temporary file is gone on the success path as
            // well as in the catch.
            std::string text = TextAsUtf8(ReadWholeFile(temp, DESCRIPTION_LIMIT));
            fs::remove(temp, ignored);
            return text;
        } catch (const std::exception&) {
            fs::remove(temp, ignored);
        }
    }
    return NoDescriptionText();
}

// FOUND: a newer version with a download URL. NONE: nothing newer. FAILED: an error, already shown
// unless silent.
enum class TSearch { FOUND, NONE, FAILED };

// Errors are caught here and returned as FAILED rather than propagated. version and text are
// filled only as far as the search got. The gauge has five steps, matching the five Step calls.
TSearch SearchForUpdate(const std::string& source, bool silent, const TSelfUpdateSettings& settings,
                        TSelfUpdateSeams& seams, TSelfUpdateVersion& version, std::string& text) {
    TUpdateProgress progress(seams);
    progress.Begin(Tr("SelfUpdate", "Поиск доступных обновлений..."), 5);
    bool exists = false;
    try {
        RemoveLeftoverCopies(settings.ProgramFolder);
        // A run killed while it put files in is undone before anything else.
        TFolderTransaction::RecoverInterrupted(settings.ProgramFolder);
        progress.Step();
        const std::string running = settings.RunningVersion;
        progress.Step();
        TUpdateTransfer transfer;
        transfer.CaFile = settings.CaFile;
        // The description ini and the texts share the 1 MiB cap; the package download sets its own
        // larger limit.
        transfer.MaxBytes = DESCRIPTION_LIMIT;
        // Captures seams by reference; transfer lives only inside this try block.
        transfer.ProcessEvents = [&seams] { seams.ProcessEvents(); };
        const fs::path inf = settings.ProgramFolder / UPDATE_INF_FILE;
        // Writes UPDATE_INF_FILE into the program folder; CheckForUpdates deletes it whatever the
        // outcome.
        FetchUpdateFile(source, inf, transfer);
        progress.Step();
        // The executable name selects the ini section. A missing VerId falls back to the running
        // version, which UpdateExists then reads as no update.
        version = ReadSelfUpdateVersion(inf, settings.ExecutableName, running);
        progress.Step();
        exists = UpdateExists(running, version);
        if (exists) {
            // VerId names files in the program folder.
            if (version.VerId.find_first_of("/\\") != std::string::npos ||
                !IsSafeRelativeName(version.VerId))
                throw std::runtime_error(UnsafeNameText(version.VerId));
            // Does not fail for a missing text; it yields NoDescriptionText instead.
            text = FetchDescriptionText(source, version, settings, transfer);
        }
        progress.Step();
    } catch (const std::exception& e) {
        // Closing here makes the destructor's later End a no-op, because End acts only once.
        progress.End();
        if (!silent) seams.Error(Tr("SelfUpdate", "Ошибка поиска обновлений!") + "\n\n" + e.what());
        return TSearch::FAILED;
    }
    progress.End();
    if (exists) return TSearch::FOUND;
    if (!silent) seams.Information(Tr("SelfUpdate", "Обновлений не найдено!"));
    return TSearch::NONE;
}

} // namespace

// Splits on ';' and makes one last pass after a trailing ';'. For example, " a.exe ; ;b.dll;"
// yields {"a.exe", "b.dll"}, and an empty list yields nothing. Only spaces and tabs are trimmed.
std::vector<std::string> SplitUpdateNames(const std::string& list) {
    std::vector<std::string> names;
    std::size_t from = 0;
    while (from <= list.size()) {
        std::size_t end = list.find(';', from);
        if (end == std::string::npos) end = list.size();
        std::string_view name(list.data() + from, end - from);
        while (!name.empty() && (name.front() == ' ' || name.front() == '\t'))
            name.remove_prefix(1);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
            name.remove_suffix(1);
        if (!name.empty()) names.emplace_back(name);
        // After the last piece, end+1 exceeds the size and ends the loop.
        from = end + 1;
    }
    return names;
}

std::string FileNotFoundText(const std::string& name) {
    return Format(Tr("SelfUpdate", "Файл \"%s\" не найден!").c_str(), name.c_str());
}

TSelfUpdateVersion ReadSelfUpdateVersion(const fs::path& file, const std::string& section,
                                         const std::string& runningVersion) {
    std::error_code ec;
    if (!fs::exists(file, ec)) throw std::runtime_error(FileNotFoundText(file.string()));
    // The ini reader takes Windows-1251 or marked UTF-8; an unmarked UTF-8 file gets its mark.
    const std::string bytes = ReadWholeFile(file, DESCRIPTION_LIMIT);
    std::optional<TTempCopy> marked;
    // Only unmarked text that has non-ASCII bytes and is valid UTF-8 gets a marked temporary copy;
    // ASCII and Windows-1251 files are read directly.
    if (!std::string_view(bytes).starts_with(UTF8_BOM) && HasHighBytes(bytes) && IsValidUtf8(bytes))
        marked.emplace(std::string(UTF8_BOM) + bytes);
    // marked lives until this function returns, so its temporary file outlasts every read through
    // ini below.
    const TIniFile ini(marked ? marked->Path() : file);

    TSelfUpdateVersion v;
    v.VerId = ini.ReadString(section, "VerId", runningVersion);
    v.Description = ini.ReadString(section, "Description");
    v.DownloadUrl = ini.ReadString(section, "DownloadUrl");
    v.OriginalFileName = ini.ReadString(section, "OriginalFileName");
    v.ChecksumCRC32 = ini.ReadString(section, "ChecksumCRC32");
    v.GlobalDeleteAfter = ini.ReadString(GLOBAL_SECTION, "DeleteAfter");
    v.GlobalDeleteBefore = ini.ReadString(GLOBAL_SECTION, "DeleteBefore");
    v.GlobalExecAfter = ini.ReadString(GLOBAL_SECTION, "ExecAfter");
    v.GlobalExecBefore = ini.ReadString(GLOBAL_SECTION, "ExecBefore");
    v.DeleteAfter = ini.ReadString(section, "DeleteAfter");
    v.DeleteBefore = ini.ReadString(section, "DeleteBefore");
    v.ExecAfter = ini.ReadString(section, "ExecAfter");
    v.ExecBefore = ini.ReadString(section, "ExecBefore");
    v.ChecksumSHA256 = ini.ReadString(section, "ChecksumSHA256");
    return v;
}

// Compares only what BuildNumberOf extracts from each string, so a VerId with the same build as
// the running version is never an update, nor is one with an empty DownloadUrl.
bool UpdateExists(const std::string& runningVersion, const TSelfUpdateVersion& version) {
    return BuildNumberOf(runningVersion) < BuildNumberOf(version.VerId) &&
           !version.DownloadUrl.empty();
}

std::vector<std::string> DescriptionTextNames(const std::string& verId,
                                              const std::string& languageAbbreviation,
                                              int languageId) {
    std::vector<std::string> names;
    if (!languageAbbreviation.empty()) {
        names.push_back(Format("UpdDescr_%s_%s.txt", languageAbbreviation.c_str(), verId.c_str()));
        names.push_back(Format("UpdDescr_%d_%s.txt", languageId, verId.c_str()));
    }
    names.push_back(Format("UpdDescr_%s.txt", verId.c_str()));
    return names;
}

std::string DescriptionTextBase(const std::string& source) {
    if (IsWebUpdateSource(source)) {
        const std::size_t slash = source.rfind('/');
        return source.substr(0, slash + 1) + "UpdDescr/";
    }
    const fs::path folder = fs::path(source).parent_path();
    return folder.empty() ? std::string("UpdDescr/") : folder.string() + "/UpdDescr/";
}

std::string NoDescriptionText() {
    return Tr("SelfUpdate", "< Описание обновления не доступно >");
}

// Catches what escapes the consent or the installation and reports it even when silent; the search
// reports its own errors.
TUpdateResult CheckForUpdates(const std::string& source, bool silent,
                              const TSelfUpdateSettings& settings, TSelfUpdateSeams& seams) {
    TUpdateResult result = TUpdateResult::FAILED;
    try {
        TSelfUpdateVersion version;
        std::string text;
        switch (SearchForUpdate(source, silent, settings, seams, version, text)) {
        case TSearch::NONE:
            result = TUpdateResult::NOTHING;
            break;
        case TSearch::FAILED:
            result = TUpdateResult::FAILED;
            break;
        case TSearch::FOUND:
            result = seams.AskConsent(settings.RunningVersion, version.Description, text)
                         ? InstallSelfUpdate(version, settings, seams)
                         : TUpdateResult::NOTHING;
            break;
        }
    } catch (const std::exception& e) {
        result = TUpdateResult::FAILED;
        seams.Error(Tr("SelfUpdate", "Ошибка системы самообновления программы!") + "\n\n" +
                    e.what());
    }
    std::error_code ignored;
    // Runs after both the normal and the caught-error paths, so the fetched ini never stays
    // behind.
    fs::remove(settings.ProgramFolder / UPDATE_INF_FILE, ignored);
    return result;
}

} // namespace pelko
