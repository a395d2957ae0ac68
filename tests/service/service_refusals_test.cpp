// Requests the service must refuse: each answer is an "<error>" row (or a 404 for a script it
// does not have) and the database is left exactly as it was. Also the texts it must accept
// however they look, the limits at their edges, and the flood limits.

#include "catalog_client.h"
#include "service_process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace pelko::test {
namespace {

// When passed as a value to Changed, this sentinel removes the field. It begins with a control
// character, so it cannot equal a real test value.
const std::string REMOVE = "\x01remove";

// reserve gets the exact size. The count is in pieces, not bytes, so Repeat("я", 256) is 256
// characters.
std::string Repeat(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// The fields with one of them replaced (or removed, or added when missing).
std::vector<std::string> Changed(std::vector<std::string> fields, const std::string& key,
                                 const std::string& value) {
    // Compares key with the text before the first '=', or with the whole field if there is none.
    // Only the first match is changed. On {"a=1","b=2"} with ("b","9"), the result is
    // {"a=1","b=9"}. Removing a key that is not there leaves the fields as they are.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it->substr(0, it->find('=')) != key) continue;
        if (value == REMOVE)
            fields.erase(it);
        else
            *it = key + "=" + value;
        // Returns right after the erase, so the erased iterator is never advanced.
        return fields;
    }
    if (value != REMOVE) fields.push_back(key + "=" + value);
    return fields;
}

// Builds count distinct fields k0 to k(count-1), each starting with '&' so that it can be appended
// to a form body. A count of 70 ends at "&k69=1".
std::string ManyFields(int count) {
    std::string fields;
    for (int i = 0; i < count; ++i)
        fields += "&k" + std::to_string(i) + "=1";
    return fields;
}

// Members are initialized in declaration order: the folder, the database path in it, the service
// on that path, the two users, then entry_ published by anna_. Moving one above a member it uses
// would read a member that does not exist yet.
class ServiceRefusalTest : public ::testing::Test {
  protected:
    TTempDir dir_;
    std::filesystem::path db_ = dir_.file("catalog.sqlite");
    std::unique_ptr<TServiceProcess> service_ = std::make_unique<TServiceProcess>(
        db_, std::vector<std::string>{"--publish-limit", "0", "--rate-limit", "0"});
    TClientIdentity anna_ = TestUser("anna"), boris_ = TestUser("boris");
    int entry_ = Publish(*service_, anna_, {.Title = "Existing"});

    // Returns one valid request per script, aimed at entry_ or at the two users; boris_ rates
    // anna_'s entry. In sys_putdata, csize=2 and clen=6 match the two lines of six numbers in
    // clist, which is escaped and Base64-encoded. A script not listed here gets no fields.
    std::vector<std::string> Base(const std::string& script) const {
        const std::string id = std::to_string(entry_);
        if (script == "scr_putscript") return With(anna_, PublishFields({.Title = "Fresh"}));
        if (script == "scr_setrate")
            return With(boris_, {"scr_id=" + id, "rate_value=3", "rate_notes=ok"});
        if (script == "scr_getlist") return With(boris_, {"fltid=1"});
        if (script == "scr_getdata" || script == "scr_getrates") return {"scr_id=" + id};
        if (script == "scr_chktitle") return {"scr_id=-1", "scr_title=Other"};
        if (script == "sys_putdata")
            return With(anna_, {"del_mode=0", "sys_id=0", "nums=7", "clen=6", "olap=3", "title=T",
                                "descr=D", "csize=2", "url=",
                                "clist=" + EncodeBase64(EscapeWireText(
                                               "01 02 03 04 05 06\r\n02 03 04 05 06 07\r\n"))});
        if (script == "sys_getlist") return With(boris_, {"comblen=6", "maxnums=45"});
        return {};
    }
};

TEST_F(ServiceRefusalTest, TheBaseRequestsAreValid) {
    // Otherwise the refusals below would prove nothing.
    for (const std::string script : {"scr_getlist", "scr_getdata", "scr_getrates", "scr_chktitle",
                                     "sys_getlist", "scr_setrate", "scr_putscript", "sys_putdata"})
        EXPECT_NO_THROW(service_->Call(script, Base(script))) << script;
}

// Each case is a valid Base request with one field removed, emptied or replaced. The call must
// raise TWireError with a non-empty message, and the dump must not change.
TEST_F(ServiceRefusalTest, BrokenFieldsAreRefusedAndChangeNothing) {
    // The script limit: 1 << 20 bytes is accepted in TextsAtTheirLimitsAreAccepted, so mib + "!"
    // is one byte over it.
    const std::string mib = Repeat("x", 1 << 20);
    const struct {
        std::string Script, Key, Value;
    } cases[] = {
        // missing
        {"scr_putscript", "scr_title", REMOVE},
        {"scr_putscript", "scr_script", REMOVE},
        {"scr_putscript", "hwdid", REMOVE},
        {"scr_putscript", "cl_mail", REMOVE},
        {"scr_putscript", "cl_name", REMOVE},
        {"scr_putscript", "appid", REMOVE},
        {"scr_putscript", "del_mode", REMOVE},
        {"scr_putscript", "scr_id", REMOVE},
        {"scr_setrate", "rate_value", REMOVE},
        {"scr_setrate", "scr_id", REMOVE},
        {"scr_getlist", "hwdid", REMOVE},
        {"scr_getlist", "cl_mail", REMOVE},
        {"scr_getdata", "scr_id", REMOVE},
        {"sys_putdata", "clist", REMOVE},
        {"sys_putdata", "nums", REMOVE},
        {"sys_putdata", "csize", REMOVE},
        {"sys_getlist", "comblen", REMOVE},
        // empty
        {"scr_putscript", "scr_title", ""},
        {"scr_putscript", "scr_title", "   "},
        {"scr_putscript", "cl_mail", ""},
        {"scr_putscript", "scr_script", ""},
        {"scr_chktitle", "scr_title", ""},
        // too long
        {"scr_putscript", "scr_title", Repeat("я", 256)},
        {"scr_putscript", "cl_name", Repeat("n", 256)},
        {"scr_putscript", "cl_mail", Repeat("m", 256)},
        {"scr_putscript", "hwdid", Repeat("h", 256)},
        {"scr_putscript", "appid", Repeat("a", 65)},
        {"scr_putscript", "scr_descr", Repeat("d", (64 << 10) + 1)},
        {"scr_putscript", "scr_script", mib + "!"},
        {"scr_setrate", "rate_notes", Repeat("n", 2001)},
        {"sys_putdata", "url", Repeat("u", 1025)},
        // bad Base64 and bad escapes
        {"sys_putdata", "clist", "@@@@"},
        {"sys_putdata", "clist", "MDEgMDI"},
        {"sys_putdata", "clist", EncodeBase64("01 02 03 04 05 06\\")},
        {"scr_putscript", "scr_title", "ab\\q"},
        {"scr_putscript", "scr_descr", "tail\\"},
        {"scr_putscript", "cl_name", "\\x41"},
        {"scr_setrate", "rate_notes", "\\N"},
        // invalid UTF-8
        {"scr_putscript", "scr_title", "\xC0\xAF"},
        {"scr_putscript", "cl_name", "\xFF"},
        {"scr_putscript", "scr_script", "ok\xED\xA0\x80"},
        {"scr_putscript", "scr_descr", "\xE2\x82"},
        {"scr_setrate", "rate_notes", "\xF4\x90\x80\x80"},
        {"scr_chktitle", "scr_title", "\x80"},
        // control characters and what would break a reply
        {"scr_putscript", "scr_title", "a\\1b"},
        {"scr_putscript", "cl_mail", "a\\nb"},
        {"scr_putscript", "cl_name", "<b>"},
        {"scr_setrate", "rate_notes", "a</notes><rate>5"},
        {"sys_putdata", "url", "<x>"},
        // numbers: out of range, not numbers, SQL instead of numbers
        {"scr_setrate", "rate_value", "6"},
        {"scr_setrate", "rate_value", "-2"},
        {"scr_setrate", "scr_id", "0"},
        {"scr_setrate", "scr_id", "1 OR 1=1"},
        {"scr_getdata", "scr_id", "1;DROP TABLE scripts"},
        {"scr_getdata", "scr_id", "99999999999"},
        {"scr_getdata", "scr_id", "0x10"},
        {"scr_getlist", "fltid", "7"},
        {"scr_getlist", "fltid", "-2"},
        {"scr_getlist", "fltid", ""},
        {"scr_getlist", "fltid", "1.5"},
        {"scr_getlist", "fltid", "1'--"},
        {"scr_putscript", "del_mode", "2"},
        {"scr_putscript", "scr_uniapps", "2"},
        {"scr_putscript", "scr_publics", "-1"},
        {"scr_putscript", "scr_id", "0"},
        {"scr_putscript", "scr_id", "-2"},
        {"scr_putscript", "cl_lcid", "70000"},
        {"sys_putdata", "nums", "6"},
        {"sys_putdata", "nums", "46"},
        {"sys_putdata", "clen", "5"},
        {"sys_putdata", "olap", "6"},
        {"sys_putdata", "csize", "0"},
        {"sys_putdata", "sys_id", "-5"},
        {"sys_getlist", "maxnums", "100"},
        // combination lists
        {"sys_putdata", "csize", "3"},
        {"sys_putdata", "clist", EncodeBase64("01 02 03 04 05 46\r\n")},
        {"sys_putdata", "clist", EncodeBase64("01 02 03 04 05 05\r\n02 03 04 05 06 07")},
        {"sys_putdata", "clist", EncodeBase64("01 02 03 04 05\r\n02 03 04 05 06 07")},
        {"sys_putdata", "clist", EncodeBase64("1 2 3 4 5 6\r\n02 03 04 05 06 07")},
        // entries that are not there
        {"scr_getdata", "scr_id", "999"},
        {"scr_getrates", "scr_id", "999"},
        {"scr_setrate", "scr_id", "999"},
        {"scr_putscript", "scr_id", "999"},
        {"sys_putdata", "sys_id", "999"},
    };
    // The dump is taken after the fixture's own publication, so only the cases below can change
    // it.
    const std::string before = DumpDatabase(db_);
    for (const auto& c : cases) {
        const std::vector<std::string> fields = Changed(Base(c.Script), c.Key, c.Value);
        // The value is cut to 40 characters, so the 1 MiB values stay out of failure messages.
        const std::string what = c.Script + " " + c.Key + "=" + c.Value.substr(0, 40);
        try {
            // A reply without an error row counts as a failure.
            service_->Call(c.Script, fields);
            ADD_FAILURE() << "accepted: " << what;
        } catch (const TWireError& e) {
            EXPECT_NE(std::string(e.what()), "") << what;
        }
    }
    // Download counts are written within a second; none may have been counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    EXPECT_EQ(DumpDatabase(db_), before);
}

// Sends the malformed bodies with PostBody, exactly as written: a duplicate field, bad percent
// escapes, a control character in a key, and too many fields. Each must parse as an error reply,
// and the database must stay unchanged.
TEST_F(ServiceRefusalTest, BrokenFormsAndUnknownScripts) {
    const std::string valid = FormBody(Base("scr_putscript"));
    const std::string bodies[] = {
        valid + "&scr_title=Twice",
        valid + "&bad=%zz",
        valid + "&bad=%4",
        valid + "&%01=control",
        valid + Repeat("&k=1", 70), // too many fields (and a repeated
                                    // one)
        valid + ManyFields(70),
    };
    const std::string before = DumpDatabase(db_);
    for (const std::string& body : bodies)
        EXPECT_THROW(ParseWireReply(service_->PostBody("scr_putscript", body)), TWireError)
            << body.substr(valid.size());

    // Paths that differ from a real script in case, suffix, prefix or folder must get 404 even
    // with a valid body.
    for (const std::string path :
         {"/scripts/scr_nothing.php", "/scripts/SCR_GETLIST.php", "/scripts/scr_getlist.php.bak",
          "/scripts/scr_getlist", "/scr_getlist.php", "/scripts/sub/scr_getlist.php", "/"}) {
        try {
            HttpRequest(service_->Url() + path, {}, &valid);
            ADD_FAILURE() << "answered " << path;
        } catch (const THttpStatusError& e) {
            EXPECT_EQ(e.Code, 404) << path;
        }
    }
    // The right path with GET instead of POST must get 405.
    try {
        HttpRequest(service_->Url() + "/scripts/scr_getlist.php", {});
        ADD_FAILURE() << "a GET was answered";
    } catch (const THttpStatusError& e) {
        EXPECT_EQ(e.Code, 405);
    }
    EXPECT_EQ(DumpDatabase(db_), before);
}

// The same refusal comes back in the language chosen by the request's LCID: 1049 here, or 1033
// from TestUser.
TEST_F(ServiceRefusalTest, ErrorsSpeakTheLanguageOfTheRequest) {
    TClientIdentity russian = anna_;
    russian.Lcid = 1049;
    const struct {
        TClientIdentity Who;
        std::string Message;
    } cases[] = {
        {russian, "В запросе нет поля \"scr_title\""},
        {anna_, "The request lacks the field \"scr_title\""},
    };
    for (const auto& c : cases) {
        try {
            service_->Call("scr_putscript",
                           Changed(With(c.Who, PublishFields({})), "scr_title", REMOVE));
            ADD_FAILURE() << "accepted";
        } catch (const TWireError& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
    }
}

// Quotes, SQL and markup must come back unchanged. Title and description come back through Base64,
// name and mail as plain fields, the script through Download, and the rating notes through
// scr_getrates. The script count staying at 2 shows that none of the texts ran as a statement.
TEST_F(ServiceRefusalTest, SqlAndMarkupCharactersAreKeptAsTheyAre) {
    TClientIdentity tricky = TestUser("tricky");
    tricky.Name = "x' OR '1'='1";
    tricky.Mail = "a'; DELETE FROM scripts; --@players.test";
    const TPublished entry{.Title = "Robert'); DROP TABLE scripts;--",
                           .Descr = "\"; DELETE FROM script_rates; -- <b>&amp;</b>",
                           .Script = "%' AND 1=1 --\r\n\\ ? \" '\r\n</script></row></result>"};
    const int id = Publish(*service_, tricky, entry);
    Rate(*service_, tricky, entry_, 2, "'); UPDATE scripts SET title='x'; --");
    const auto rows = List(*service_, tricky, 0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Base64Field(rows.at(id), "title"), entry.Title);
    EXPECT_EQ(Base64Field(rows.at(id), "descr"), entry.Descr);
    EXPECT_EQ(Field(rows.at(id), "key_cl_name"), tricky.Name);
    EXPECT_EQ(Field(rows.at(id), "key_cl_mail"), tricky.Mail);
    EXPECT_EQ(Download(*service_, id), entry.Script);
    EXPECT_EQ(Base64Field(rows.at(entry_), "title"), "Existing");
    const auto rates = service_->Call("scr_getrates", {"scr_id=" + std::to_string(entry_)}).Rows;
    ASSERT_EQ(rates.size(), 1u);
    EXPECT_EQ(Field(rates[0], "notes"), "'); UPDATE scripts SET title='x'; --");
    EXPECT_EQ(QueryDatabase(db_, "SELECT count(*) FROM scripts"), "2");
}

// Each value sits exactly at the edge whose next step up is refused in
// BrokenFieldsAreRefusedAndChangeNothing: 255 characters, 64 KiB, 1 MiB and 2000 characters.
TEST_F(ServiceRefusalTest, TextsAtTheirLimitsAreAccepted) {
    const TPublished largest{
        .Title = Repeat("я", 255), .Descr = Repeat("d", 64 << 10), .Script = Repeat("s", 1 << 20)};
    TClientIdentity who = TestUser("limits");
    who.Name = Repeat("Ж", 255);
    who.Mail = Repeat("m", 255);
    const int id = Publish(*service_, who, largest);
    EXPECT_EQ(Download(*service_, id), largest.Script);
    // Rate must return a value of at least 0 for accepted notes 2000 characters long.
    EXPECT_GE(Rate(*service_, who, entry_, 5, Repeat("ё", 2000)), 0);
}

// With limits of 3 and 4, exactly 3 of 6 publications and 4 of 7 ratings pass. The last refusal
// message is kept and checked.
TEST(ServiceRateLimitTest, AFloodOfPublicationsOrRatingsIsRefused) {
    TTempDir dir;
    const auto db = dir.file("catalog.sqlite");
    TServiceProcess service(db, {"--publish-limit", "3", "--rate-limit", "4"});
    const TClientIdentity anna = TestUser("anna"), boris = TestUser("boris");
    int accepted = 0;
    std::string refusal;
    for (int i = 0; i < 6; ++i) {
        try {
            Publish(service, anna, {.Title = "Flood " + std::to_string(i)});
            ++accepted;
        } catch (const TWireError& e) {
            refusal = e.what();
        }
    }
    EXPECT_EQ(accepted, 3);
    EXPECT_EQ(refusal, "Too many publications in a row: try again in a minute");
    // Another user from the same address is held back too.
    EXPECT_THROW(Publish(service, boris, {.Title = "Boris"}), TWireError);
    EXPECT_EQ(QueryDatabase(db, "SELECT count(*) FROM scripts"), "3");

    // The ratings go to the oldest entry. 1 + i % 5 gives values 1 to 5, then 1 and 2, all in
    // range, so only the limit refuses.
    const int id = std::stoi(QueryDatabase(db, "SELECT min(id) FROM scripts"));
    accepted = 0;
    for (int i = 0; i < 7; ++i) {
        try {
            Rate(service, boris, id, 1 + i % 5);
            ++accepted;
        } catch (const TWireError& e) {
            refusal = e.what();
        }
    }
    EXPECT_EQ(accepted, 4);
    EXPECT_EQ(refusal, "Too many ratings in a row: try again in a minute");
    // Lists and downloads are not limited.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(List(service, boris, 0).size(), 3u);
}

} // namespace
} // namespace pelko::test
