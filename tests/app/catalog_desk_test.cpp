// The catalogue desk over canned replies: the identity kept in the data ini, what each
// operation does to the list and the working scenario, and its messages.
#include "app/catalog_desk.h"
#include "app/script_desk.h"
#include "app/workspace.h"
#include "core/ini_file.h"
#include "scenarios/script_file.h"
#include "support/temp_dir.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>

namespace pelko {
namespace {

// Two catalogue rows. The first carries this program's app guid and a mail. The second belongs to
// another app and has uniapps 0. The tests index them as entries 0 and 1.
const std::string ENTRIES =
    "<result><row><id>7</id><app_guid>Pelko_6x45</app_guid><title>T25l</title>"
    "<key_cl_mail>me@host</key_cl_mail></row>"
    "<row><id>8</id><app_guid>OtherApp</app_guid><uniapps>0</uniapps></row></result>";

class CatalogDesk : public ::testing::Test {
  protected:
    test::TTempDir dir;
    test::TTestHost host;
    std::unique_ptr<Workspace> ws = std::make_unique<Workspace>(host, dir.path());
    std::map<std::string, std::string> replies; // script name -> reply
    std::vector<std::string> scripts;           // the scripts asked, in order

    // Prepares the desk of the first workspace; a test that replaces ws must call Prepare again on
    // the new desk.
    void SetUp() override { Prepare(desk()); }
    TCatalogDesk& desk() { return ws->Catalog(); }
    void Prepare(TCatalogDesk& d) {
        // The override gives the desk an address, so it counts as configured; Post is replaced, so
        // nothing is sent there.
        d.ServiceOverride = "http://127.0.0.1:9/";
        d.Post = [this](const std::string& url, const std::string&, const THttpOptions&) {
            // The script name is the text after the last slash of the URL. replies.at throws for a
            // script with no canned reply, so an unexpected request fails the test.
            const std::string script = url.substr(url.rfind('/') + 1);
            scripts.push_back(script);
            return replies.at(script);
        };
    }
    std::string IniValue(const char* key) {
        // Reads the ini file from disk, so only values the desk has saved are seen.
        return TIniFile(ws->IniFile()).ReadString(ONLINE_SECTION, key);
    }
};

TEST_F(CatalogDesk, TheInstallationSecretIsMadeOnceAndTheIniIsPrivate) {
    TIniFile ini(ws->IniFile());
    // The mail is stored padded with spaces, and Identity must return it trimmed.
    ini.WriteString(ONLINE_SECTION, USER_MAIL_KEY, " me@host ");
    ini.Save();
    ws->NamesLanguage = "ENU";
    const TClientIdentity first = desk().Identity();
    EXPECT_EQ(first.Hwdid.size(), 32u);
    // The installation secret is 32 lowercase hex digits, and the same value is saved under the
    // installation key.
    EXPECT_EQ(first.Hwdid.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(IniValue(INSTALLATION_KEY), first.Hwdid);
    struct stat st {};
    ASSERT_EQ(::stat(ws->IniFile().c_str(), &st), 0);
    // Only the owner may read or write the ini, since it holds the secret.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(first.Mail, "me@host");
    EXPECT_FALSE(first.Name.empty());
    EXPECT_EQ(first.Lcid, 1033);
    EXPECT_EQ(first.AppId, "Pelko_6x45");

    // A fresh workspace on the same folder reads the saved secret back rather than making a new
    // one. Without the ENU names language, its Lcid is the other value.
    Workspace again(host, dir.path());
    EXPECT_EQ(again.Catalog().Identity().Hwdid, first.Hwdid);
    EXPECT_EQ(again.Catalog().Identity().Lcid, 1049);
}

// A read-only workspace cannot keep a new secret: the operation fails before any request.
TEST_F(CatalogDesk, WithoutASecretAReadOnlyWorkspaceAsksNothing) {
    // Reassigning ws destroys the prepared workspace, hence the Prepare call on the new desk.
    ws = std::make_unique<Workspace>(host, dir.path(), TDataAccess::ReadOnly);
    Prepare(desk());
    EXPECT_FALSE(desk().Refresh());
    EXPECT_TRUE(scripts.empty());
    ASSERT_EQ(host.Errors().size(), 1u);
    // rfind at position 0 checks that the error text begins with the catalogue-load heading.
    EXPECT_EQ(host.Errors()[0].rfind("Ошибка загрузки каталога online-сценариев!\n\n", 0), 0u);
    // No ini file exists afterwards, so the read-only workspace wrote nothing for the secret.
    EXPECT_FALSE(std::filesystem::exists(ws->IniFile()));
}

TEST_F(CatalogDesk, AddressOverIniWithoutTrailingSlashAndNoneSaysWhereToSetIt) {
    // The trailing slash of the override is dropped.
    EXPECT_EQ(desk().ServiceUrl(), "http://127.0.0.1:9");
    // With the override reset and no address in the ini, the desk is not configured. Refresh then
    // fails with only the text naming the CatalogService setting.
    desk().ServiceOverride.reset();
    EXPECT_FALSE(desk().Configured());
    EXPECT_FALSE(desk().Refresh());
    EXPECT_EQ(host.Errors(), std::vector<std::string>{TCatalogDesk::NotConfiguredText()});
    EXPECT_NE(TCatalogDesk::NotConfiguredText().find("CatalogService"), std::string::npos);
}

TEST_F(CatalogDesk, DownloadReplacesTheWorkingScenarioAndSavesIt) {
    ws->Script().AddScriptLine("old line");
    replies["scr_getlist.php"] = ENTRIES;
    replies["scr_getdata.php"] =
        "<result><row><script>YQ0KDQpi</script></row></result>"; // a CR LF CR LF b
    ASSERT_TRUE(desk().Refresh());
    ASSERT_EQ(desk().Entries().size(), 2u);
    EXPECT_EQ(desk().Entries()[0].Title, "One");

    // Download(0) replaces the old line with the decoded lines, writes them to the working file
    // and raises the entry's download count by one.
    ASSERT_TRUE(desk().Download(0));
    const std::vector<std::string> expected{"a", "", "b"};
    EXPECT_EQ(ws->Script().Lines().Lines(), expected);
    EXPECT_EQ(ReadScriptFile(ws->Script().WorkingFile()), expected);
    EXPECT_EQ(desk().Entries()[0].Downloads, 1);
    EXPECT_TRUE(ws->IsIdle());
    EXPECT_NE(std::find(host.statuses.begin(), host.statuses.end(),
                        "Скачивание сценария из online-каталога..."),
              host.statuses.end());

    // Another program's entry that is not universal is refused without a request.
    scripts.clear();
    // Entry 1 belongs to another app and has uniapps 0, so it is refused before any request, and
    // the working file keeps the previous download.
    EXPECT_FALSE(desk().Download(1));
    EXPECT_TRUE(scripts.empty());
    EXPECT_EQ(host.Errors().back().rfind("Ошибка загрузки online-сценария!\n\n", 0), 0u);
    EXPECT_EQ(ReadScriptFile(ws->Script().WorkingFile()), expected);
}

TEST_F(CatalogDesk, PublishAddsOrUpdatesTheEntryAndAFailureLeavesTheListAlone) {
    replies["scr_getlist.php"] = ENTRIES;
    ASSERT_TRUE(desk().Refresh());
    TScriptData data = desk().NewScriptData();
    data.Title = "New";
    // Publishing an empty scenario fails before any request: the only script asked is the getlist
    // call of Refresh.
    EXPECT_EQ(desk().Publish(data, -1), -1); // an empty scenario
    EXPECT_EQ(host.Errors().back(), "Ошибка публикации online-сценария!\n\nСценарий пуст.");
    EXPECT_TRUE(scripts.size() == 1);

    ws->Script().AddScriptLine("line");
    replies["scr_putscript.php"] = "<result><row><id_scripts>9</id_scripts></row></result>";
    // Index -1 adds a new entry. It is appended at index 2 with the id the service returned and
    // marked as the user's own, editable and compatible.
    ASSERT_EQ(desk().Publish(data, -1), 2);
    const TScriptInfo& added = desk().Entries()[2];
    EXPECT_EQ(added.Id, 9);
    EXPECT_EQ(added.Title, "New");
    EXPECT_TRUE(added.Mine && added.Editable && added.Compatible);
    EXPECT_EQ(added.AppName, "Pelko_6x45");
    EXPECT_FALSE(added.Created.IsNull());

    replies["scr_putscript.php"] = "<result><row><id_scripts>10</id_scripts></row></result>";
    data.Title = "Renamed";
    // Index 0 updates that entry in place, taking the new id from the reply and the new title from
    // the data.
    ASSERT_EQ(desk().Publish(data, 0), 0);
    EXPECT_EQ(desk().Entries()[0].Id, 10);
    EXPECT_EQ(desk().Entries()[0].Title, "Renamed");

    replies["scr_putscript.php"] = "<result><row><error>Чужой сценарий</error></row></result>";
    // An error row makes Publish return -1 with the service's text appended to the error, and
    // entry 1 keeps its id 8.
    EXPECT_EQ(desk().Publish(data, 1), -1);
    EXPECT_EQ(host.Errors().back(), "Ошибка публикации online-сценария!\n\nОшибка сохранения "
                                    "online-сценария в базе данных!\n\nЧужой сценарий");
    EXPECT_EQ(desk().Entries()[1].Id, 8);
    EXPECT_TRUE(ws->IsIdle());
}

TEST_F(CatalogDesk, DeleteRemovesTheEntryOnlyWhenTheServiceSaysSo) {
    replies["scr_getlist.php"] = ENTRIES;
    ASSERT_TRUE(desk().Refresh());
    replies["scr_putscript.php"] = "<result><row><id_scripts>7</id_scripts></row></result>";
    // A reply with a non-zero id counts as a failure, and the list keeps both entries. Only an id
    // of 0 removes entry 0, leaving the row with id 8.
    EXPECT_FALSE(desk().Delete(0));
    EXPECT_EQ(host.Errors().back(), "Ошибка удаления online-сценария из базы данных!");
    EXPECT_EQ(desk().Entries().size(), 2u);
    replies["scr_putscript.php"] = "<result><row><id_scripts>0</id_scripts></row></result>";
    EXPECT_TRUE(desk().Delete(0));
    ASSERT_EQ(desk().Entries().size(), 1u);
    EXPECT_EQ(desk().Entries()[0].Id, 8);
}

} // namespace
} // namespace pelko
