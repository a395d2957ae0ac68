/*
 * Builds the form fields for each catalogue script and adds the client's identification through
 * With. It posts them through TServiceProcess::Call and reads the one field each test needs from
 * the reply rows. Free text goes through EscapeWireText, and flags are sent as "1" or "0".
 */
#include "catalog_client.h"

#include <stdexcept>

namespace pelko::test {

// del_mode=0 publishes: with the header's default id of -1 the tests get a new entry, and with an
// existing id that entry is replaced.
std::vector<std::string> PublishFields(const TPublished& entry, int id) {
    return {"del_mode=0",
            "scr_id=" + std::to_string(id),
            std::string("scr_uniapps=") + (entry.Universal ? "1" : "0"),
            std::string("scr_publics=") + (entry.Public ? "1" : "0"),
            "scr_title=" + EscapeWireText(entry.Title),
            "scr_descr=" + EscapeWireText(entry.Descr),
            "scr_script=" + EscapeWireText(entry.Script)};
}

int Publish(const TServiceProcess& service, const TClientIdentity& who, const TPublished& entry,
            int id) {
    const TWireReply reply = service.Call("scr_putscript", With(who, PublishFields(entry, id)));
    // Anything but exactly one row is treated as a failure.
    if (reply.Rows.size() != 1) throw std::runtime_error("publish: not one row");
    return IntField(reply.Rows[0], "id_scripts");
}

int Delete(const TServiceProcess& service, const TClientIdentity& who, int id) {
    const TWireReply reply =
        service.Call("scr_putscript", With(who, {"del_mode=1", "scr_id=" + std::to_string(id)}));
    // Rows.at throws std::out_of_range when the reply has no row.
    return IntField(reply.Rows.at(0), "id_scripts");
}

int Rate(const TServiceProcess& service, const TClientIdentity& who, int id, int value,
         const std::string& notes) {
    const TWireReply reply =
        service.Call("scr_setrate", With(who, {"scr_id=" + std::to_string(id),
                                               "rate_value=" + std::to_string(value),
                                               "rate_notes=" + EscapeWireText(notes)}));
    return IntField(reply.Rows.at(0), "res_code");
}

std::map<int, std::string> List(const TServiceProcess& service, const TClientIdentity& who,
                                int filter) {
    const TWireReply reply =
        service.Call("scr_getlist", With(who, {"fltid=" + std::to_string(filter)}));
    // A reply without a result element is an error, while a result with no rows gives an empty
    // map.
    if (!reply.HasResult) throw std::runtime_error("list: no <result>");
    std::map<int, std::string> rows;
    for (const std::string& row : reply.Rows)
        rows[IntField(row, "id")] = row;
    return rows;
}

std::string Download(const TServiceProcess& service, int id) {
    // Sent without identification, unlike the other requests.
    const TWireReply reply = service.Call("scr_getdata", {"scr_id=" + std::to_string(id)});
    return Base64Field(reply.Rows.at(0), "script");
}

} // namespace pelko::test
