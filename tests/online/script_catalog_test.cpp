// The catalogue client over canned replies: what each script is sent and how its reply is read.
#include "online/script_catalog.h"
#include "form_fields.h"

#include <gtest/gtest.h>

#include <map>

namespace pelko {
namespace {

// No request reaches this root, because the fixture replaces Post; ROOT only appears in the URLs
// the tests compare.
const std::string ROOT = "http://127.0.0.1:9";

using test::FormFields;

// Each request goes through the replaced Post, which records the URL, decodes the form body into
// sent and returns whatever reply holds at that moment. Tests set reply before a call and read
// urls and sent after it; sent keeps only the latest request.
class ScriptCatalogTest : public ::testing::Test {
  protected:
    ScriptCatalogTest() : catalog(ROOT, Identity()) {
        catalog.Post = [this](const std::string& url, const std::string& body,
                              const THttpOptions&) {
            urls.push_back(url);
            sent = FormFields(body);
            return reply;
        };
    }
    // This is the identity sent with identified requests, and its mail and Lcid are what the
    // ownership and language checks below compare against.
    static TClientIdentity Identity() {
        TClientIdentity id;
        id.AppId = PELKO_APP_GUID;
        id.AppVersion = "1.2.3";
        id.Hwdid = "00112233445566778899aabbccddeeff";
        id.Name = "Иван";
        id.Mail = "Ivan@Example.test";
        id.Lcid = 1033;
        return id;
    }

    TScriptCatalog catalog;
    std::string reply = "<result></result>";
    std::vector<std::string> urls;
    std::map<std::string, std::string> sent;
};

// The author name is unquoted with its doubled quotes undone, title and descr arrive
// base64-encoded, created is converted from universal to local time, and an all-zero last_download
// reads as null. The row's author mail differs from the identity's only in letter case, so the
// entry counts as Mine.
TEST_F(ScriptCatalogTest, ListReadsEveryFieldOfAnEntry) {
    reply = "<result><row><id>12</id><key_cl_name>\"Пётр \"\"Первый\"\"\"</key_cl_name>"
            "<key_cl_mail>ivan@example.TEST</key_cl_mail><app_name>Pelko_6x45</app_name>"
            "<app_ver>0.9</app_ver><app_guid>Pelko_6x45</app_guid><uniapps>0</uniapps>"
            "<publics>1</publics><created>2024-03-05 21:00:07</created>"
            "<rating_avg>4.5</rating_avg><rating_cnt>2</rating_cnt><rating_you>-1</rating_you>"
            "<downloads>7</downloads><last_download>0000-00-00 00:00:00</last_download>"
            "<title>Q29vbA==</title><descr>0J/RgNC40LLQtdGC</descr></row></result>";
    const std::vector<TScriptInfo> list = catalog.List(sfMine);
    ASSERT_EQ(list.size(), 1u);
    const TScriptInfo& e = list[0];
    EXPECT_EQ(e.Id, 12);
    EXPECT_EQ(e.AuthorName, "Пётр \"Первый\"");
    EXPECT_EQ(e.Lcid, 1033); // none given: the request's
    EXPECT_EQ(e.AppVersion, "0.9");
    EXPECT_FALSE(e.Universal);
    EXPECT_TRUE(e.Public);
    TDateTime utc;
    ASSERT_TRUE(ParseWireDate("2024-03-05 21:00:07", utc));
    EXPECT_EQ(e.Created, UniversalToLocal(utc));
    EXPECT_TRUE(e.LastDownload.IsNull());
    EXPECT_DOUBLE_EQ(e.RatingAvg, 4.5);
    EXPECT_EQ(e.RatingCount, 2);
    EXPECT_EQ(e.MyRating, -1);
    EXPECT_EQ(e.Downloads, 7);
    EXPECT_EQ(e.Title, "Cool");
    EXPECT_EQ(e.Descr, "Привет");
    EXPECT_TRUE(e.Mine && e.Compatible && e.Editable);

    EXPECT_EQ(urls, std::vector<std::string>{ROOT + "/scripts/scr_getlist.php"});
    // sfMine goes out as fltid 2, and the identity fields travel with the listing request.
    EXPECT_EQ(sent["fltid"], "2");
    EXPECT_EQ(sent["appid"], "Pelko_6x45");
    EXPECT_EQ(sent["hwdid"], "00112233445566778899aabbccddeeff");
    EXPECT_EQ(sent["cl_mail"], "Ivan@Example.test");
    EXPECT_EQ(sent["cl_lcid"], "1033");
}

// Who may download and edit what: (app_guid, uniapps, author) -> Compatible, Mine.
struct TOwnershipCase {
    const char* guid;
    int universal;
    const char* mail;
    bool compatible, mine;
};
// Reuses the recording fixture; each case is a reply with a single row.
class ScriptCatalogOwnership : public ScriptCatalogTest,
                               public ::testing::WithParamInterface<TOwnershipCase> {};

TEST_P(ScriptCatalogOwnership, FollowsTheProgramAndTheAuthor) {
    const TOwnershipCase& c = GetParam();
    reply = std::string("<result><row><id>3</id><app_guid>") + c.guid + "</app_guid><uniapps>" +
            std::to_string(c.universal) + "</uniapps><key_cl_mail>" + c.mail +
            "</key_cl_mail></row></result>";
    const TScriptInfo e = catalog.List(sfAll).at(0);
    EXPECT_EQ(e.Compatible, c.compatible);
    EXPECT_EQ(e.Mine, c.mine);
    EXPECT_EQ(e.Editable, c.compatible && c.mine);
}

// A script is Compatible when its app_guid is this program's or uniapps is 1. Mine compares the
// author mail case-insensitively, so a mail one letter short is not Mine. Editable needs both.
INSTANTIATE_TEST_SUITE_P(
    Entries, ScriptCatalogOwnership,
    ::testing::Values(TOwnershipCase{"Pelko_6x45", 0, "IVAN@example.test", true, true},
                      TOwnershipCase{"OtherApp", 0, "ivan@example.test", false, true},
                      TOwnershipCase{"OtherApp", 1, "ivan@example.test", true, true},
                      TOwnershipCase{"Pelko_6x45", 0, "ivan@example.tes", true, false}));

// An error element in any row turns the reply into a TWireError that carries its text. A reply
// with no result element also throws, as the TitleIsFree call shows.
TEST_F(ScriptCatalogTest, AnErrorRowOrAReplyWithoutResultFailsTheRequest) {
    reply = "<result><row><error>Слишком много запросов</error></row></result>";
    try {
        catalog.List(sfAll);
        FAIL() << "no failure";
    } catch (const TWireError& e) {
        EXPECT_STREQ(e.what(), "Слишком много запросов");
    }
    reply = "<html>Service unavailable</html>";
    EXPECT_THROW(catalog.TitleIsFree(-1, "x"), TWireError);
}

// The comment is escaped before sending, so CR LF goes out as backslash-r backslash-n, and the
// identity's name is sent as cl_name. A negative res_code throws with the code in the message.
TEST_F(ScriptCatalogTest, RateSendsTheEscapedCommentAndFailsOnANegativeCode) {
    reply = "<result><row><res_code>1</res_code></row></result>";
    catalog.SetRate(12, 4, "Хорошо\r\nочень");
    EXPECT_EQ(urls.back(), ROOT + "/scripts/scr_setrate.php");
    EXPECT_EQ(sent["scr_id"], "12");
    EXPECT_EQ(sent["rate_value"], "4");
    EXPECT_EQ(sent["rate_notes"], "Хорошо\\r\\nочень");
    EXPECT_EQ(sent["cl_name"], "Иван");

    reply = "<result><row><res_code>-3</res_code></row></result>";
    try {
        catalog.SetRate(12, 5, "");
        FAIL() << "no failure";
    } catch (const TWireError& e) {
        EXPECT_STREQ(e.what(), "Код возврата: -3");
    }
}

// The author name and language come from the data, not the identity, while the mail still comes
// from the identity. Quotes, apostrophes, question marks and backslashes are escaped with a
// backslash. A publish sends del_mode 0 and scr_id -1 and returns the id_scripts value; an id of 0
// throws.
TEST_F(ScriptCatalogTest, PublishSendsTheAuthorTheLanguageAndTheEscapedScript) {
    reply = "<result><row><id_scripts>41</id_scripts></row></result>";
    TScriptData data;
    data.AuthorName = "Автор";
    data.Lcid = 1049;
    data.Universal = true;
    data.Public = false;
    data.Title = "Мой \"лучший\"?";
    data.Descr = "a'b";
    EXPECT_EQ(catalog.Publish(data, "line 1\r\nline\\2"), 41);
    EXPECT_EQ(urls.back(), ROOT + "/scripts/scr_putscript.php");
    EXPECT_EQ(sent["del_mode"], "0");
    EXPECT_EQ(sent["scr_id"], "-1");
    EXPECT_EQ(sent["scr_uniapps"], "1");
    EXPECT_EQ(sent["scr_publics"], "0");
    EXPECT_EQ(sent["scr_title"], "Мой \\\"лучший\\\"\\?");
    EXPECT_EQ(sent["scr_descr"], "a\\'b");
    EXPECT_EQ(sent["scr_script"], "line 1\\r\\nline\\\\2");
    EXPECT_EQ(sent["cl_name"], "Автор");
    EXPECT_EQ(sent["cl_lcid"], "1049");
    EXPECT_EQ(sent["cl_mail"], "Ivan@Example.test");

    reply = "<result><row><id_scripts>0</id_scripts></row></result>";
    EXPECT_THROW(catalog.Publish(data, "x"), TWireError);
}

// Delete sends del_mode 1 with the script's id and no script body, and reports success only when
// id_scripts comes back as 0.
TEST_F(ScriptCatalogTest, DeleteSendsNoScriptAndSucceedsOnIdZero) {
    TScriptData data;
    data.Title = "t";
    reply = "<result><row><id_scripts>0</id_scripts></row></result>";
    EXPECT_TRUE(catalog.Delete(41, data));
    EXPECT_EQ(sent["del_mode"], "1");
    EXPECT_EQ(sent["scr_id"], "41");
    EXPECT_EQ(sent.count("scr_script"), 0u);
    reply = "<result><row><id_scripts>41</id_scripts></row></result>";
    EXPECT_FALSE(catalog.Delete(41, data));
}

// Script and TitleIsFree send only the script id, plus the escaped title for TitleIsFree, and no
// identity fields. TitleIsFree is true only for ret_code 0.
TEST_F(ScriptCatalogTest, ScriptTitleAndRatesNeedNoIdentification) {
    reply = "<result><row><script>bGluZSAx</script></row></result>";
    EXPECT_EQ(catalog.Script(5), "line 1");
    EXPECT_EQ(sent, (std::map<std::string, std::string>{{"scr_id", "5"}}));

    reply = "<result><row><ret_code>0</ret_code></row></result>";
    EXPECT_TRUE(catalog.TitleIsFree(5, "a?b"));
    EXPECT_EQ(sent, (std::map<std::string, std::string>{{"scr_id", "5"}, {"scr_title", "a\\?b"}}));
    reply = "<result><row><ret_code>1</ret_code></row></result>";
    EXPECT_FALSE(catalog.TitleIsFree(5, "a?b"));

    // The second row has no created or notes element and still yields an entry, with its rating of
    // -1 kept as it is.
    reply = "<result><row><key_cl_name>Ann</key_cl_name><rate>5</rate>"
            "<created>2024-01-02 03:04:05</created><notes>ok</notes></row>"
            "<row><key_cl_name>Bob</key_cl_name><rate>-1</rate></row></result>";
    const std::vector<TScriptRate> rates = catalog.Rates(5);
    EXPECT_EQ(urls.back(), ROOT + "/scripts/scr_getrates.php");
    ASSERT_EQ(rates.size(), 2u);
    EXPECT_EQ(rates[0].Name, "Ann");
    EXPECT_EQ(rates[0].Rate, 5);
    EXPECT_EQ(rates[0].Notes, "ok");
    EXPECT_FALSE(rates[0].Created.IsNull());
    EXPECT_EQ(rates[1].Rate, -1);

    // A script value that is not valid base64 throws TWireError instead of returning bytes.
    reply = "<result><row><script>not base64!</script></row></result>";
    EXPECT_THROW(catalog.Script(5), TWireError);
}

} // namespace
} // namespace pelko
