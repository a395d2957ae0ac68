#pragma once
// The client of the online systems catalogue: sys_getlist.php, sys_getdata.php and
// sys_putdata.php under "<service>/scripts/", with the conventions of the maker's service.
// Failures throw (TWireError for the service's refusals).

#include "online/script_catalog.h"
#include "stakes/systems.h"

#include <string>
#include <vector>

namespace pelko {

class TSystemCatalog {
  public:
    TSystemCatalog(std::string serviceUrl, TClientIdentity identity, THttpOptions options = {});

    TScriptCatalog::TPost Post; // default: HttpRequest in this thread

    // sys_getlist.php ("comblen" 6, "maxnums" 45); hasResult false when the reply had no
    // result content.
    std::vector<tSystemInfo> List(bool& hasResult);
    // sys_getdata.php: the combination text (from the first row that has "clist").
    std::string Combinations(int id);
    // sys_putdata.php with del_mode 0 (id 0: a new system); the id (>= 0).
    int Save(const tSystemData& data);
    // sys_putdata.php with del_mode 1; true when the service answered id 0.
    bool Delete(const tSystemInfo& info);

  private:
    std::string serviceUrl_;
    TClientIdentity identity_;
    THttpOptions options_;
};

} // namespace pelko
