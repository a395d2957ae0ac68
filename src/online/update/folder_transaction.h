#pragma once
// Puts a set of new files into a folder all or nothing. The new files are first copied into
// a staging folder inside the target folder (same file system, so the swap is by rename);
// a failure there removes the staging folder and leaves the target untouched. Then each
// file it replaces, and each file of a delete list, is moved aside into a backup folder and
// the staged file renamed into place. Commit() drops the backup; Rollback() (or the
// destructor without a commit) moves every new file out and every old one back.
//
// Each step is written to a journal in the backup folder before it is taken, so a run
// killed half way is rolled back by the next transaction on the folder (or by
// RecoverInterrupted).
//
// Names are relative to the folder; absolute names and names leading out of it ("..") are
// refused, and links are never followed out of the folder the files come from.

#include <filesystem>
#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

namespace pelko {

// Copies the file `from` to the new file `to` (which must not exist) block by block through
// the program's write calls, flushes it, and gives it `mode`; a failure removes the
// partial file and throws std::runtime_error with the system's text.
void CopyFileContents(const std::filesystem::path& from, const std::filesystem::path& to,
                      mode_t mode);

// A relative name that stays inside its folder: not empty, not absolute, no ".." and no
// control characters. Backslashes count as separators.
bool IsSafeRelativeName(const std::string& name);

// "Недопустимое имя файла в описании обновления: \"%s\"."
std::string UnsafeNameText(const std::string& name);

class TFolderTransaction {
  public:
    static constexpr const char* STAGING_FOLDER = ".update-staging";
    static constexpr const char* BACKUP_FOLDER = ".update-backup";

    // Rolls back what an interrupted earlier transaction left in `folder`.
    explicit TFolderTransaction(std::filesystem::path folder);
    ~TFolderTransaction();
    TFolderTransaction(const TFolderTransaction&) = delete;
    TFolderTransaction& operator=(const TFolderTransaction&) = delete;

    // Moves the file or folder `name` aside when it exists. Throws for an unsafe name.
    void Remove(const std::string& name);

    // Copies every file below `source` (recursively) in, replacing what is there. Top-level
    // names in `keepExisting` are skipped when the folder already has them.
    void Install(const std::filesystem::path& source, const std::set<std::string>& keepExisting);

    // Keeps the new state: the backup and staging folders go.
    void Commit();
    // Restores the folder as it was; true when everything went back (otherwise what could
    // not be restored stays in the backup folder).
    bool Rollback() noexcept;

    // The rollback of a transaction that was killed half way; true when there was none or
    // it went back completely.
    static bool RecoverInterrupted(const std::filesystem::path& folder) noexcept;

  private:
    enum class TStep : char { Aside = 'A', Placed = 'P', Folder = 'D', Undone = 'U' };
    struct TEntry {
        TStep Step;
        std::filesystem::path Name; // relative to the folder
        int Backup = 0;             // Aside: the number of its file in the backup folder
    };
    struct TStaged {
        std::filesystem::path Name;
        bool Folder = false;
    };

    void Stage(const std::filesystem::path& source, const std::set<std::string>& keepExisting);
    void SwapIn();
    void MoveAside(const std::filesystem::path& name);
    void Record(const TEntry& entry);
    static bool Undo(const std::filesystem::path& folder, const std::vector<TEntry>& journal);

    std::filesystem::path folder_, staging_, backup_;
    std::vector<TEntry> journal_;
    std::vector<TStaged> staged_;
    int nextBackup_ = 1;
    bool open_ = true;
};

} // namespace pelko
