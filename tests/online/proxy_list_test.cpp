/*
 * Tests the proxy-list client: the query URL it builds, the page parser that decodes each table
 * row's host and port, and the paged fetch run against a local HTTP server. Pages and rows come
 * from the ListPage, ListRow and LoopbackRow helpers, and each row's port is added to a base that
 * the page carries. ParseProxyListPage appends the accepted host:port entries to the caller's list
 * and returns how many rows it looked at, whether or not they were kept.
 */
#include "online/proxy_list.h"

#include "local_server.h"
#include "online/http.h"
#include "proxy_list_page.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>

namespace pelko {
namespace {

using test::ListPage;
using test::ListRow;
using test::LoopbackRow;

// With everything zero no parameter is added, so on page 1 the root comes back unchanged. In the
// full query, anonymity bits 1, 4 and 8 become levels 1, 3 and 4, countries are split on
// semicolons and commas with blanks and empty items dropped, 2500 is sent as 2, and page 3 becomes
// offset 30. MinUptime left unset still sends 75, while the empty query sets it to 0 to drop it.
TEST(ProxyListPageUrlTest, JoinsTheAskedPartsAfterTheRoot) {
    const std::string root = "http://127.0.0.1:1/list/";
    const TProxyListQuery none{.Protocols = 0, .MaxResponseTime = 0, .MinUptime = 0};
    EXPECT_EQ(ProxyListPageUrl(root, none, 1), root);
    const TProxyListQuery all{.Protocols = LIST_HTTP | LIST_HTTPS | LIST_SOCKS4 | LIST_SOCKS5,
                              .Anonymity = 1 | 4 | 8,
                              .MaxResponseTime = 2500,
                              .Countries = " ru; ua ,,by "};
    EXPECT_EQ(ProxyListPageUrl(root, all, 3),
              root + "?protocol=http&protocol=https&protocol=socks4&protocol=socks5"
                     "&anonlvl=1&anonlvl=3&anonlvl=4&country=ru&country=ua&country=by"
                     "&min_uptime=75&max_response_time=2&offset=30");
}

// All four rows count toward the returned 4, including the one without a script, but only rows
// whose port passes PortFilter are appended, and 0 turns the filter off. The entry already in the
// list stays ahead of the new ones.
TEST(ProxyListParseTest, DecodesHostsAndPortsAndCountsFilteredRows) {
    const std::string page =
        ListPage(8000, {ListRow("0.0.721", "\\x4c\\x6a\\x45\\x3d", 80), // 127.0.0 + ".1", 8080
                        ListRow("2.1.721", "L\\x6aM=", 0),              // 127.1.2 + ".3", 8000
                        ListRow("", "MTI3LjAuMC4y", 80),                // unpadded "127.0.0.2"
                        "<tr><td>no script</td></tr>\n"});
    struct TCase {
        int PortFilter;
        std::vector<std::string> Listed;
    };
    const TCase cases[] = {
        {0, {"127.0.0.1:8080", "127.1.2.3:8000", "127.0.0.2:8080"}},
        {8080, {"127.0.0.1:8080", "127.0.0.2:8080"}},
        {3128, {}},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> list = {"kept:1"};
        EXPECT_EQ(ParseProxyListPage(page, c.PortFilter, list), 4) << c.PortFilter;
        std::vector<std::string> expected = {"kept:1"};
        expected.insert(expected.end(), c.Listed.begin(), c.Listed.end());
        EXPECT_EQ(list, expected) << c.PortFilter;
    }
}

// A page without the table gives 0 rows. A table without a base reads ports as they are given.
// Rows whose encoded part is malformed or missing throw std::runtime_error rather than being
// skipped.
TEST(ProxyListParseTest, NoTableOrNoBaseAndBrokenRows) {
    std::vector<std::string> list;
    EXPECT_EQ(ParseProxyListPage("<html>maintenance</html>", 0, list), 0);
    EXPECT_EQ(ParseProxyListPage("<tbody>" + LoopbackRow(3128) + "</tbody>", 0, list), 1);
    EXPECT_EQ(list, std::vector<std::string>{"127.0.0.1:3128"});
    for (const std::string& row : {ListRow("0.0.721", "Lj=E", 1), ListRow("0.0.721", "L*E=", 1),
                                   std::string("<tr><script>var h = '1.0.0.721';</script></tr>")})
        EXPECT_THROW(ParseProxyListPage(ListPage(0, {row}), 0, list), std::runtime_error) << row;
}

// Rows the client cannot take still count toward the returned 2 but are not listed. These are
// ports outside 1 to 65535, including sums of base and row port that overflow int in either
// direction, and hosts with a colon, a blank or a control byte. The loopback row then shows
// whether the same base gives a usable port.
TEST(ProxyListParseTest, RowsTheClientCannotTakeAreCountedNotListed) {
    struct TCase {
        int Base;
        std::string Row;
    };
    const TCase cases[] = {
        {2147483647, LoopbackRow(100)},     // the port past the integers
        {-2147483647 - 1, LoopbackRow(-1)}, // and below them
        {0, LoopbackRow(0)},                // port 0
        {65000, LoopbackRow(536)},          // port 65536
        {0, ListRow("0.0.721", "OjE=", 80)},  // "127.0.0:1": a colon in the host
        {0, ListRow("0 .721", "", 80)},       // a blank in the host
        {0, ListRow("0.0.721", "AQ==", 80)}, // a control byte
    };
    for (const TCase& c : cases) {
        std::vector<std::string> list;
        EXPECT_EQ(ParseProxyListPage(ListPage(c.Base, {c.Row, LoopbackRow(1)}), 0, list), 2)
            << c.Row;
        // The sum is taken in 64 bits so that the check itself does not overflow for a base of
        // INT_MAX or INT_MIN.
        const std::int64_t port = std::int64_t{c.Base} + 1;
        const std::vector<std::string> expected =
            port >= 1 && port <= 65535 ? std::vector<std::string>{"127.0.0.1:" + std::to_string(port)}
                                       : std::vector<std::string>{};
        EXPECT_EQ(list, expected) << c.Row;
    }
}

TEST(ProxyListParseTest, APageOfManyRowsIsReadInOnePass) {
    // Walking the table by cutting each row off its front cost the rest of the table for
    // every row: a reply of a few megabytes took minutes.
    std::vector<std::string> rows(200000, "<tr><td>-</td></tr>");
    rows.push_back(LoopbackRow(7));
    std::vector<std::string> list;
    // All 200000 filler rows and the loopback row are counted, and only the last is listed, with
    // port 3000 + 7.
    EXPECT_EQ(ParseProxyListPage(ListPage(3000, rows), 0, list), 200001);
    EXPECT_EQ(list, std::vector<std::string>{"127.0.0.1:3007"});
}

// Wanted is how many entries the client asks for, and Listed is the expected final list size.
struct TPagingCase {
    int Rows; // rows the service has in all
    int Wanted;
    int Requests; // pages read
    std::size_t Listed;
};

class ProxyListPagingTest : public ::testing::TestWithParam<TPagingCase> {};

// The handler serves up to PROXY_LIST_PAGE_ROWS loopback rows from the requested offset with base
// 1000, so row i lists port 1000 + i. Offsets are recorded under a mutex because the handler may
// run on a thread other than the test's.
TEST_P(ProxyListPagingTest, StopsAfterAShortPageOrOnceEnoughAreListed) {
    const TPagingCase c = GetParam();
    test::TLocalServer server;
    std::mutex lock;
    std::vector<std::string> offsets;
    server.Routes().Get("/list", [&](const httplib::Request& req, httplib::Response& res) {
        const std::string offset = req.get_param_value("offset");
        {
            std::lock_guard<std::mutex> guard(lock);
            offsets.push_back(offset);
        }
        const int first = offset.empty() ? 0 : std::stoi(offset);
        std::vector<std::string> rows;
        for (int i = first; i < c.Rows && i < first + PROXY_LIST_PAGE_ROWS; ++i)
            rows.push_back(LoopbackRow(i));
        res.set_content(ListPage(1000, rows), "text/html");
    });
    server.Start();

    TProxyListQuery query;
    query.Wanted = c.Wanted;
    std::vector<std::string> list = {"old:1"};
    FetchProxyList(list, query, server.Url("/list"),
                   [](const std::string& url) { return HttpGet(url); });
    // The old entry is gone and the first entry has port 1000, so FetchProxyList replaces the list
    // it is given instead of appending to it.
    ASSERT_EQ(list.size(), c.Listed);
    EXPECT_EQ(list.front(), "127.0.0.1:1000");
    EXPECT_EQ(list.back(), "127.0.0.1:" + std::to_string(1000 + c.Listed - 1));
    // The first request carries no offset, and each later one asks for the next 15 rows.
    ASSERT_EQ(offsets.size(), std::size_t(c.Requests));
    for (int page = 0; page < c.Requests; ++page)
        EXPECT_EQ(offsets[page], page == 0 ? "" : std::to_string(page * 15));
}

// With 100 rows and 30 wanted, two full pages of 15 reach the wanted count, so no third request is
// made.
INSTANTIATE_TEST_SUITE_P(Pages, ProxyListPagingTest,
                         ::testing::Values(TPagingCase{20, 30, 2, 20}, // short second page
                                           TPagingCase{45, 50, 4, 45}, // empty fourth page
                                           TPagingCase{100, 30, 2, 30}));

} // namespace
} // namespace pelko
