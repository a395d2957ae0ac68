// The systems catalogue client over canned replies: what each script is sent and how its
// reply is read.
#include "online/system_catalog.h"
#include "form_fields.h"

#include <gtest/gtest.h>

#include <map>

namespace pelko {
namespace {

const std::string ROOT = "http://127.0.0.1:9";

using test::FormFields;

std::string Unescaped(const std::string& text) {
    std::string out;
    EXPECT_TRUE(UnescapeWireText(text, out)) << text;
    return out;
}

class SystemCatalogTest : public ::testing::Test {
  protected:
    SystemCatalogTest() : catalog(ROOT, Identity()) {
        catalog.Post = [this](const std::string& url, const std::string& body,
                              const THttpOptions&) {
            urls.push_back(url);
            sent = FormFields(body);
            return reply;
        };
    }
    static TClientIdentity Identity() {
        TClientIdentity id;
        id.AppId = "Pelko_6x45";
        id.AppVersion = "1.2.3";
        id.Hwdid = "00112233445566778899aabbccddeeff";
        id.Name = "Иван";
        id.Mail = "ivan@example.test";
        return id;
    }

    TSystemCatalog catalog;
    std::string reply = "<result></result>";
    std::vector<std::string> urls;
    std::map<std::string, std::string> sent;
};

TEST_F(SystemCatalogTest, ListReadsEveryFieldOfARow) {
    reply = "<result><row><id>12</id><nums>10</nums><olap>3</olap><csize>14</csize>"
            "<title>" +
            EncodeBase64("Колесо \"3 при 4\"") +
            "</title>"
            "<descr>" +
            EncodeBase64("две\r\nстроки") +
            "</descr>"
            "<author>Пётр</author><cl_mail>petr@example.test</cl_mail>"
            "<url>http://127.0.0.1/s?id=12</url><created>2024-03-05 21:00:07</created>"
            "<downloads>7</downloads><last_download>0000-00-00 00:00:00</last_download>"
            "</row><row><id>13</id><nums>300</nums></row></result>";
    bool hasResult = false;
    const std::vector<tSystemInfo> list = catalog.List(hasResult);
    EXPECT_TRUE(hasResult);
    ASSERT_EQ(list.size(), 2u);
    const tSystemInfo& s = list[0];
    EXPECT_EQ(s.id, 12);
    EXPECT_EQ(s.nums, 10);
    EXPECT_EQ(s.olap, 3);
    EXPECT_EQ(s.csize, 14);
    EXPECT_EQ(s.title, "Колесо \"3 при 4\"");
    EXPECT_EQ(s.descr, "две\r\nстроки");
    EXPECT_EQ(s.author, "Пётр");
    EXPECT_EQ(s.owner, "petr@example.test");
    EXPECT_EQ(s.url, "http://127.0.0.1/s?id=12");
    TDateTime utc;
    ASSERT_TRUE(ParseWireDate("2024-03-05 21:00:07", utc));
    EXPECT_EQ(s.created, UniversalToLocal(utc));
    EXPECT_TRUE(s.lastDownload.IsNull());
    EXPECT_EQ(s.downloads, 7);
    EXPECT_EQ(list[1].nums, 0); // out of range is no N at all, not N modulo 256

    EXPECT_EQ(urls, std::vector<std::string>{ROOT + "/scripts/sys_getlist.php"});
    EXPECT_EQ(sent["comblen"], "6");
    EXPECT_EQ(sent["maxnums"], "45");
    EXPECT_EQ(sent["appid"], "Pelko_6x45");
    EXPECT_EQ(sent["hwdid"], "00112233445566778899aabbccddeeff");
    EXPECT_EQ(sent["cl_mail"], "ivan@example.test");
}

// Replies without rows, or no tagged reply at all: the placeholder row's case, not a failure.
class SystemCatalogEmpty : public SystemCatalogTest,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(SystemCatalogEmpty, ListHasNoResult) {
    reply = GetParam();
    bool hasResult = true;
    EXPECT_TRUE(catalog.List(hasResult).empty());
    EXPECT_FALSE(hasResult);
}

INSTANTIATE_TEST_SUITE_P(Replies, SystemCatalogEmpty,
                         ::testing::Values("<result></result>", "", "<html>proxy</html>"));

TEST_F(SystemCatalogTest, CombinationsComeFromTheFirstRowThatHasThem) {
    const std::string clist = "01 02 03 04 05 06\r\n01 02 03 04 05 07\r\n";
    reply = "<result><row><other>1</other></row><row><clist>" + EncodeBase64(clist) +
            "</clist></row><row><clist>" + EncodeBase64("x") + "</clist></row></result>";
    EXPECT_EQ(catalog.Combinations(42), clist);
    EXPECT_EQ(urls.back(), ROOT + "/scripts/sys_getdata.php");
    EXPECT_EQ(sent["sys_id"], "42");

    for (const char* bad :
         {"<result></result>", "<result><row><clist>%%%</clist></row></result>", "not a reply"}) {
        reply = bad;
        EXPECT_THROW(catalog.Combinations(42), TWireError) << bad;
    }
}

tSystemData Sample() {
    tSystemData d;
    d.id = 0;
    d.nums = 7;
    d.olap = 2;
    d.csize = 2;
    d.title = "Тест \"7\"?";
    d.descr = "строка 1\r\nстрока\\2";
    d.author = "Анна 'А'";
    d.owner = "Anna@Example.test";
    d.url = "http://127.0.0.1/a?b=1";
    d.clist = "01 02 03 04 05 06\r\n02 03 04 05 06 07\r\n";
    return d;
}

TEST_F(SystemCatalogTest, SaveSendsEveryFieldEscapedAndTheOwnersIdentity) {
    reply = "<result><row><id_systems>31</id_systems></row></result>";
    const tSystemData d = Sample();
    EXPECT_EQ(catalog.Save(d), 31);
    EXPECT_EQ(urls.back(), ROOT + "/scripts/sys_putdata.php");
    EXPECT_EQ(sent["del_mode"], "0");
    EXPECT_EQ(sent["sys_id"], "0");
    EXPECT_EQ(sent["nums"], "7");
    EXPECT_EQ(sent["clen"], "6");
    EXPECT_EQ(sent["olap"], "2");
    EXPECT_EQ(sent["csize"], "2");
    EXPECT_EQ(Unescaped(sent["title"]), d.title);
    EXPECT_NE(sent["title"], d.title); // the quote and the question mark are escaped
    EXPECT_EQ(Unescaped(sent["descr"]), d.descr);
    EXPECT_EQ(Unescaped(sent["url"]), d.url);
    std::string clist;
    ASSERT_TRUE(DecodeBase64(sent["clist"], clist));
    EXPECT_EQ(Unescaped(clist), d.clist);
    EXPECT_EQ(Unescaped(sent["cl_name"]), d.author);
    EXPECT_EQ(Unescaped(sent["cl_mail"]), d.owner);
    EXPECT_EQ(sent["hwdid"], "00112233445566778899aabbccddeeff");
}

TEST_F(SystemCatalogTest, SaveWithoutAnIdIsAFailure) {
    for (const char* bad :
         {"<result></result>", "<result><row><id_systems>0</id_systems></row></result>",
          "<result><row><id_systems>-3</id_systems></row></result>"}) {
        reply = bad;
        EXPECT_THROW(catalog.Save(Sample()), TWireError) << bad;
    }
}

TEST_F(SystemCatalogTest, DeleteSendsModeOneWithoutTheListAndReadsIdZero) {
    tSystemInfo info = Sample();
    info.id = 9;
    reply = "<result><row><id_systems>0</id_systems></row></result>";
    EXPECT_TRUE(catalog.Delete(info));
    EXPECT_EQ(sent["del_mode"], "1");
    EXPECT_EQ(sent["sys_id"], "9");
    EXPECT_EQ(sent["clist"], "");
    EXPECT_EQ(Unescaped(sent["cl_mail"]), "Anna@Example.test");
    reply = "<result><row><id_systems>9</id_systems></row></result>";
    EXPECT_FALSE(catalog.Delete(info));
    reply = "<result></result>";
    EXPECT_FALSE(catalog.Delete(info));
}

} // namespace
} // namespace pelko
