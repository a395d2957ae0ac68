#pragma once
// The catalogue requests the tests make, written the way the program's client writes them
// (identification first, free text escaped).

#include "service_process.h"

#include <map>
#include <string>
#include <vector>

namespace pelko::test {

struct TPublished {
    std::string Title = "A scenario";
    std::string Descr = "What it does";
    std::string Script = "Line 1\r\nLine 2";
    bool Public = true;
    bool Universal = false;
};

std::vector<std::string> PublishFields(const TPublished& entry, int id = -1);
// scr_putscript.php with del_mode 0: the entry's id (throws TWireError on a refusal).
int Publish(const TServiceProcess& service, const TClientIdentity& who, const TPublished& entry,
            int id = -1);
// scr_putscript.php with del_mode 1: "id_scripts".
int Delete(const TServiceProcess& service, const TClientIdentity& who, int id);
// scr_setrate.php: "res_code".
int Rate(const TServiceProcess& service, const TClientIdentity& who, int id, int value,
         const std::string& notes = "");
// scr_getlist.php: the rows by id.
std::map<int, std::string> List(const TServiceProcess& service, const TClientIdentity& who,
                                int filter);
// scr_getdata.php: the scenario text.
std::string Download(const TServiceProcess& service, int id);

} // namespace pelko::test
