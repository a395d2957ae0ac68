// The systems catalogue desk over canned replies: what the command-line tests against the
// real service cannot provoke (a short download, the placeholder row, a failing list).
#include "app/catalog_desk.h"
#include "app/system_catalog_desk.h"
#include "app/workspace.h"
#include "core/atomic_file.h"
#include "core/ini_file.h"
#include "online/service_wire.h"
#include "support/temp_dir.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace pelko {
namespace {

// Three combinations in the file's own form, two-digit numbers and CRLF endings. The saved system
// file is compared byte for byte against this text, and the short-download test pairs it with a
// list row that claims four.
const std::string CLIST = "01 02 03 04 05 06\r\n01 02 03 04 05 07\r\n02 03 04 05 06 07\r\n";

// Builds a list reply with one row: id 4, seven numbers, no overlap and the given csize. The title
// is Base64-encoded, and the created field gives the entry a creation time.
std::string ListReply(int csize) {
    return "<result><row><id>4</id><nums>7</nums><olap>0</olap><csize>" + std::to_string(csize) +
           "</csize><title>" + EncodeBase64("Семь") +
           "</title><created>2024-03-05 21:00:07</created></row></result>";
}

// One field of a form body, percent escapes undone.
std::string FormValue(const std::string& body, const std::string& key) {
    // Plain substring search, so the first "key=" anywhere in the body wins; a key that is absent
    // gives an empty string.
    const std::size_t start = body.find(key + "=");
    if (start == std::string::npos) return {};
    const std::size_t from = start + key.size() + 1;
    // When no '&' follows, find returns npos, and npos - from still makes substr take the rest of
    // the body, so the last field is read too.
    const std::string raw = body.substr(from, body.find('&', from) - from);
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // A '%' is decoded only when two more characters follow it, read as hex: "a+b%3D" becomes
        // "a b=". A literal plus therefore arrives only as "%2B".
        if (raw[i] == '%' && i + 2 < raw.size()) {
            out += static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += raw[i] == '+' ? ' ' : raw[i];
        }
    }
    return out;
}

class SystemCatalogDeskTest : public ::testing::Test {
  protected:
    test::TTempDir dir;
    test::TTestHost host;
    Workspace ws{host, dir.path()};
    // Keyed by script name, the last path part of the URL; a script without an entry makes the
    // fake Post throw.
    std::map<std::string, std::string> replies; // script -> reply
    std::vector<std::string> scripts;

    void SetUp() override {
        // Points the catalogue at a local port; every request the tests make is answered by the
        // replaced Post below.
        ws.Catalog().ServiceOverride = "http://127.0.0.1:9";
        // Records each script name in call order, so tests can check which requests a Load made,
        // and returns its canned reply or throws "connection refused". That text is the reason
        // expected in the failed-list error.
        desk().Post = [this](const std::string& url, const std::string&, const THttpOptions&) {
            const std::string script = url.substr(url.rfind('/') + 1);
            scripts.push_back(script);
            const auto it = replies.find(script);
            if (it == replies.end()) throw std::runtime_error("connection refused");
            return it->second;
        };
    }
    TSystemCatalogDesk& desk() { return ws.SystemCatalog(); }
    // Where the download of entry 4 with seven numbers lands; the tests check its presence and its
    // bytes.
    std::filesystem::path SystemFile() { return dir.path() / "Systems" / "6-07-0_0004.dat"; }
};

TEST_F(SystemCatalogDeskTest, AShortDownloadIsRefusedAndWritesNothing) {
    // csize 4 against the three lines of CLIST, so the count check must refuse the download.
    replies["sys_getlist.php"] = ListReply(4);
    replies["sys_getdata.php"] =
        "<result><row><clist>" + EncodeBase64(CLIST) + "</clist></row></result>";
    ASSERT_TRUE(desk().Load());
    ASSERT_EQ(desk().Rows().size(), 1u);
    EXPECT_FALSE(desk().Download(0));
    EXPECT_EQ(host.Errors(),
              std::vector<std::string>{"Ошибка загрузки системы #4!\n\nКоличество скачанных "
                                       "комбинаций ( 3 ) отличается от ожидаемого значения ( 4 )"});
    // A refused download writes no file and leaves the row not downloaded.
    EXPECT_FALSE(std::filesystem::exists(SystemFile()));
    EXPECT_FALSE(desk().Rows()[0].Downloaded);
}

TEST_F(SystemCatalogDeskTest, ADownloadKeepsTheCreationTimeSoTheNextLoadLeavesIt) {
    replies["sys_getlist.php"] = ListReply(3);
    replies["sys_getdata.php"] =
        "<result><row><clist>" + EncodeBase64(CLIST) + "</clist></row></result>";
    ASSERT_TRUE(desk().Load());
    ASSERT_TRUE(desk().Download(0));
    EXPECT_EQ(ReadWholeFile(SystemFile()), CLIST);
    ASSERT_TRUE(desk().Rows()[0].Guarantee);
    // The second Load asks only for the list: the file already on disk is taken as the entry's, so
    // no data request is sent.
    scripts.clear();
    ASSERT_TRUE(desk().Load());
    EXPECT_EQ(scripts, std::vector<std::string>{"sys_getlist.php"});
    EXPECT_TRUE(desk().Rows()[0].Downloaded);
    ASSERT_TRUE(desk().Rows()[0].Guarantee);
    EXPECT_EQ(desk().Rows()[0].Guarantee->Combinations, 3);

    // Touched since: the file no longer is the entry's, and comes again.
    std::filesystem::last_write_time(SystemFile(), std::filesystem::file_time_type::clock::now());
    // After the write time changes, the same Load fetches the data again.
    scripts.clear();
    ASSERT_TRUE(desk().Load());
    EXPECT_EQ(scripts, (std::vector<std::string>{"sys_getlist.php", "sys_getdata.php"}));
}

// A reply without rows is one row that says the list is not available, not an error.
TEST_F(SystemCatalogDeskTest, NoResultIsThePlaceholderRow) {
    replies["sys_getlist.php"] = "<result></result>";
    ASSERT_TRUE(desk().Load());
    ASSERT_EQ(desk().Rows().size(), 1u);
    // The placeholder row has id -1; Download and Fetch on it return false without reporting an
    // error.
    EXPECT_EQ(desk().Rows()[0].Info.id, -1);
    EXPECT_EQ(desk().Rows()[0].Info.title, "Список систем не доступен!");
    EXPECT_FALSE(desk().Download(0));
    EXPECT_FALSE(desk().Fetch(0));
    EXPECT_TRUE(host.Errors().empty());
}

TEST_F(SystemCatalogDeskTest, AFailedListKeepsTheMessageAndTheReason) {
    // No replies are set, so Post throws and Load reports the list error followed by the exception
    // text.
    EXPECT_FALSE(desk().Load());
    EXPECT_EQ(host.Errors(),
              std::vector<std::string>{"Ошибка загрузки списка систем!\n\nconnection refused"});
}

TEST_F(SystemCatalogDeskTest, SaveSendsTheNormalisedLinesAndTheUsersIdentity) {
    replies["sys_putdata.php"] = "<result><row><id_systems>17</id_systems></row></result>";
    std::string body;
    // Replaced again to capture the form body Save sends.
    desk().Post = [&](const std::string&, const std::string& b, const THttpOptions&) {
        body = b;
        return replies["sys_putdata.php"];
    };
    tSystemData data = desk().NewSystem();
    EXPECT_EQ(data.id, 0);
    EXPECT_EQ(data.owner, ws.Catalog().Identity().Mail);
    data.title = "Все шестерки из 7 (6 при 6)";
    data.descr = "Полная";
    data.nums = 7;
    // Lines mix spaces and commas and lack a final newline; the sent text must come out as
    // two-digit, space-separated, CRLF-ended lines.
    data.clist = "1 2 3 4 5 6\n1,2,3,4,5,7\n1 2 3 4 6 7\n1 2 3 5 6 7\n1 2 4 5 6 7\n"
                 "1 3 4 5 6 7\n2 3 4 5 6 7";
    const int row = desk().Save(data);
    ASSERT_EQ(row, 0) << (host.Errors().empty() ? "" : host.Errors()[0]);
    EXPECT_EQ(desk().Rows()[0].Info.id, 17);
    EXPECT_EQ(desk().Rows()[0].Info.csize, 7);
    EXPECT_TRUE(desk().Rows()[0].Mine);
    EXPECT_FALSE(desk().Rows()[0].Downloaded);
    // csize counted from the lines, the lines in the file's form
    EXPECT_NE(body.find("&csize=7&"), std::string::npos) << body;
    std::string clist, text;
    // The clist field is Base64 over wire-escaped text, so it is undone in reverse order: Base64
    // first, then the escapes.
    ASSERT_TRUE(DecodeBase64(FormValue(body, "clist"), clist));
    ASSERT_TRUE(UnescapeWireText(clist, text));
    EXPECT_EQ(text, "01 02 03 04 05 06\r\n01 02 03 04 05 07\r\n01 02 03 04 06 07\r\n"
                    "01 02 03 05 06 07\r\n01 02 04 05 06 07\r\n01 03 04 05 06 07\r\n"
                    "02 03 04 05 06 07\r\n");
}

} // namespace
} // namespace pelko
