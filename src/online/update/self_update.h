#pragma once
// The program updates itself from the description the maker publishes ("Vemar_AU.cfg", an
// ini file): a search phase that fetches and reads it and the text describing the new
// version, the person's consent, and an installation phase that downloads one package,
// checks it, runs it in the scratch folder to unpack the new files, and puts those files
// into the program folder with their delete/exec lists.
//
// Trust: the description and the package are taken only from a local path, over verified
// HTTPS, or over plain HTTP from this machine's loopback address; the package runs only
// after its checksum matched (CRC-32, and SHA-256 when the description gives one; a
// description with neither is refused).
//
// The files go in all or nothing: the new files are first copied into a staging folder
// inside the program folder, then swapped in by rename while the files they replace (and
// those of the delete lists) are moved aside; any failure up to the end of the
// installation moves everything back. The data ini (Pelko_6x45.ini) of a portable folder is
// never replaced by a package's copy.
//
// No Qt: the window supplies the progress, the boxes and the consent through
// TSelfUpdateSeams.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pelko {

inline constexpr const char* UPDATE_DESCRIPTION_FILE = "Vemar_AU.cfg";
inline constexpr const char* UPDATE_INF_FILE = "SelfUpdates.inf";
inline constexpr const char* UPDATE_SCRATCH_FOLDER = "SelfUpdate";
inline constexpr const char* UPDATE_SERVICE_PATH = "/files/autoupdates/Vemar_AU.cfg";

// The read description, in the order the fields are kept; ChecksumSHA256 is our addition.
struct TSelfUpdateVersion {
    std::string VerId, Description, DownloadUrl, OriginalFileName, ChecksumCRC32;
    std::string GlobalDeleteAfter, GlobalDeleteBefore, GlobalExecAfter, GlobalExecBefore;
    std::string DeleteAfter, DeleteBefore, ExecAfter, ExecBefore;
    std::string ChecksumSHA256;
};

// Reads the description from an ini file: the section named like the executable
// (`section`), VerId defaulting to `runningVersion`, the lists of "GlobalOptions".
// Throws std::runtime_error when the file cannot be read.
TSelfUpdateVersion ReadSelfUpdateVersion(const std::filesystem::path& file,
                                         const std::string& section,
                                         const std::string& runningVersion);

// build(running) < build(VerId) and DownloadUrl is not empty.
bool UpdateExists(const std::string& runningVersion, const TSelfUpdateVersion& version);

// The names under which the description text is looked for, in order: with a language
// abbreviation "UpdDescr_<abbr>_<VerId>.txt", then "UpdDescr_<lcid>_<VerId>.txt", then
// "UpdDescr_<VerId>.txt"; without a language (empty abbreviation) only the last.
std::vector<std::string> DescriptionTextNames(const std::string& verId,
                                              const std::string& languageAbbreviation,
                                              int languageId);

// Where those names are looked for: the source's address up to its last "/" followed by
// "UpdDescr/" for a web source, the source's folder followed by "UpdDescr/" for a local one.
std::string DescriptionTextBase(const std::string& source);

// A source the program may take an update from: a local path, an https:// address, or an
// http:// address on 127.0.0.1, [::1] or localhost.
bool IsTrustedUpdateSource(const std::string& source);

// The description text when nothing could be fetched.
std::string NoDescriptionText(); // "< Описание обновления не доступно >"

enum class TUpdateResult { NOTHING = 0, INSTALLED = 1, FAILED = 2 };

// What the window does for the self-update. Every text is already in the interface
// language (the domain passes it through Tr()).
class TSelfUpdateSeams {
  public:
    virtual ~TSelfUpdateSeams() = default;
    // A progress window with a gauge of `steps` steps; Step advances it; End closes it.
    virtual void BeginProgress(const std::string& text, int steps) = 0;
    virtual void StepProgress() = 0;
    virtual void EndProgress() = 0;
    // The consent window: true installs.
    virtual bool AskConsent(const std::string& runningVersion, const std::string& newVersion,
                            const std::string& descriptionText) = 0;
    virtual void Information(const std::string& text) = 0;
    virtual void Warning(const std::string& text) = 0;
    virtual void Error(const std::string& text) = 0;
    // Called often while waiting for a download or a process, so the window keeps painting.
    virtual void ProcessEvents() = 0;
};

struct TSelfUpdateSettings {
    std::filesystem::path ProgramFolder; // the portable folder: programs, share/, data files
    std::string ExecutableName;          // the description's section, e.g. "Pelko_6x45"
    std::string RunningVersion;          // four numbers
    std::string LanguageAbbreviation;    // e.g. "ENU"; empty: no language chosen
    int LanguageId = 0;                  // e.g. 1033
    std::string CaFile;                  // trusted PEM bundle for https sources; empty: system's
    std::chrono::milliseconds ProcessTimeout{60000};
    int DownloadAttempts = 3;
};

// The whole check: search phase, consent, installation phase, with the texts, boxes and
// results of the self-update. `source` is the description's address or local path.
// Result 1 (INSTALLED) means the caller should restart the program.
TUpdateResult CheckForUpdates(const std::string& source, bool silent,
                              const TSelfUpdateSettings& settings, TSelfUpdateSeams& seams);

} // namespace pelko
