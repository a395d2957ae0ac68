#pragma once
// The systems catalogue as the tab "Системы" and the command line use it: the catalogue's
// list with the local state of every system (its file in the folder "Systems", its
// guarantee), downloading, adding, editing and deleting own systems. Each operation runs busy
// with its status text; a failure shows "<its message>\n\n<the failure>" through the host and
// returns false, leaving the list and the files as far as they got.

#include "online/script_catalog.h"
#include "stakes/system_guarantee.h"
#include "stakes/systems.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

class Workspace;

struct TSystemRow {
    tSystemInfo Info;                   // id -1: the placeholder "Список систем не доступен!"
    std::filesystem::path File;         // the local file, whether it exists or not
    bool Downloaded = false;            // the file exists
    bool Mine = false;                  // owner equals the user's identity, in any case
    std::optional<TSystemGuarantee> Guarantee; // of the local file, when downloaded
};

class TSystemCatalogDesk {
  public:
    explicit TSystemCatalogDesk(Workspace& ws);

    bool Configured() const; // the catalogue service's address is set (as for scenarios)
    TScriptCatalog::TPost Post; // the window's off-thread POST; empty: in this thread

    const std::vector<TSystemRow>& Rows() const { return rows_; }
    int IndexOf(int id) const;

    // sys_getlist.php; a system whose file exists with another creation time is downloaded
    // again at once; no result content gives the single placeholder row.
    bool Load();
    // sys_getdata.php, the count check, the file with the entry's times; the files of other
    // systems with the same N are deleted.
    bool Download(int row);
    // The system with its combination list, for the dialog.
    std::optional<tSystemData> Fetch(int row);
    // Saves a new (data.id 0) or edited system through sys_putdata.php; a title or
    // description claiming a guarantee the combinations do not have is refused first. The
    // row's index, or -1 after the error box.
    int Save(const tSystemData& data);
    // Own systems only ("Вы можете удалять только свои системы!"); the caller asked already.
    bool Delete(int row);
    // A new system's data: id 0, the user's name and identity.
    tSystemData NewSystem();
    // Rows lose their entries (the tab is hidden).
    void Clear() { rows_.clear(); }

  private:
    Workspace& ws_;
    std::vector<TSystemRow> rows_;
};

} // namespace pelko
