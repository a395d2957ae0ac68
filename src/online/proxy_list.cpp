/*
 * Builds the query addresses of a public proxy-list page, reads its pages through a caller's fetch
 * function and turns each table row into a "host:port" entry. FetchProxyList drives the rest: for
 * each page number ProxyListPageUrl makes the address from QueryParts, the fetched text goes to
 * ParseProxyListPage, and every row is decoded by ParseRow. ParseRow builds the host from a
 * reversed literal plus a hex-escaped Base64 piece, and the port from an offset added to a base
 * that is read once per page. Rows that UsableProxy rejects still count, but are not listed.
 */
#include "online/proxy_list.h"

#include "core/format.h"
#include "core/text_forms.h"
#include "core/translation.h"
#include "online/http.h"
#include "online/page_text.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>

namespace pelko {
namespace {

// Indexed by bit number, so the default Protocols of 3 (LIST_HTTP | LIST_HTTPS) sends
// "protocol=http" and "protocol=https".
constexpr const char* PROTOCOL_NAMES[] = {"http", "https", "socks4", "socks5"};
constexpr int ANONYMITY_LEVELS = 4;

std::vector<std::string> QueryParts(const TProxyListQuery& query, int page) {
    std::vector<std::string> parts;
    for (int bit = 0; bit < int(std::size(PROTOCOL_NAMES)); ++bit)
        if (query.Protocols & (1 << bit))
            parts.push_back(std::string("protocol=") + PROTOCOL_NAMES[bit]);
    // Level n is bit n-1: an Anonymity of 5 sends "anonlvl=1" and "anonlvl=3", and 0 sends no
    // level.
    for (int level = 1; level <= ANONYMITY_LEVELS; ++level)
        if (query.Anonymity & (1 << (level - 1))) parts.push_back(Format("anonlvl=%d", level));
    // Empty pieces, as in "de,,fr", are skipped after trimming.
    for (const std::string& word : SplitWords(query.Countries, ",;")) {
        const std::string_view code = TrimText(word);
        if (!code.empty()) parts.push_back("country=" + FormUrlEncode(code));
    }
    if (query.MinUptime > 0) parts.push_back(Format("min_uptime=%d", query.MinUptime));
    // Milliseconds asked, seconds sent: below one second says nothing.
    const int seconds = query.MaxResponseTime / 1000;
    if (seconds > 0) parts.push_back(Format("max_response_time=%d", seconds));
    // Page 3 starts at row (3 - 1) * 15 = 30.
    if (page > 1) parts.push_back(Format("offset=%d", (page - 1) * PROXY_LIST_PAGE_ROWS));
    return parts;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "\x4d" stands for "M", as in a script's string literal; other text stays.
std::string UnescapeHex(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a full escape with two hex digits is replaced; a lone "\x" or one cut off at the
        // end is copied byte by byte.
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            const int high = HexDigit(text[i + 2]);
            const int low = HexDigit(text[i + 3]);
            if (high >= 0 && low >= 0) {
                out += char(high * 16 + low);
                i += 3;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::runtime_error BadBase64(std::string_view text) {
    return std::runtime_error(
        Format(Tr("ProxyList", "Некорректные данные в кодировке Base64: \"%s\"").c_str(),
               std::string(text).c_str()));
}

// Padding is optional, but only at the end; anything outside the alphabet is an error.
std::string DecodeBase64(std::string_view text) {
    std::string_view data = text;
    while (!data.empty() && data.back() == '=' && text.size() - data.size() < 2)
        data.remove_suffix(1);
    const bool padded = data.size() != text.size();
    // One leftover character holds only 6 bits, less than a byte. Padded text must come in whole
    // groups of four, while unpadded text may end after 2 or 3 characters of its last group.
    if (data.size() % 4 == 1 || (padded && text.size() % 4 != 0)) throw BadBase64(text);
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (char c : data) {
        const int value = Base64Value(c);
        if (value < 0) throw BadBase64(text);
        bits = (bits << 6) | unsigned(value);
        count += 6;
        // A byte is emitted as soon as 8 bits are pending, and the 2 or 4 bits left at the end are
        // dropped, so three characters give 18 bits, which is two bytes.
        if (count >= 8) {
            count -= 8;
            out += char((bits >> count) & 0xFF);
        }
    }
    return out;
}

struct TListedProxy {
    std::string Host;
    std::int64_t Port = 0;
};

// The row's script writes the host as a reversed literal followed by an escaped Base64
// piece, and the port as an offset from the page's base.
TListedProxy ParseRow(const std::string& row, int base) {
    const std::string script = ExtractBetween(row, "<script>", "</script>");
    std::string head = ExtractNested(script, "var", "split", "'", "'");
    std::reverse(head.begin(), head.end());
    // The escapes are undone before decoding, so a malformed piece throws BadBase64 from here.
    const std::string tail = DecodeBase64(UnescapeHex(ExtractBetween(script, "atob('", "'")));
    const int offset = StrToIntDef(ExtractNested(script, "pp =", ";", "(", " "), 0);
    // The sum is kept in 64 bits so that it cannot overflow before UsableProxy checks the range;
    // base 8000 plus offset 80 gives 8080.
    return {head + tail, std::int64_t{base} + offset};
}

// What the proxy client can take from "host:port": a host up to the first colon with no
// blank or control byte in it, and a port of 1..65535.
bool UsableProxy(const TListedProxy& proxy) {
    if (proxy.Host.empty() || proxy.Port < 1 || proxy.Port > 65535) return false;
    return std::none_of(proxy.Host.begin(), proxy.Host.end(), [](char c) {
        return static_cast<unsigned char>(c) <= ' ' || c == '\x7F' || c == ':';
    });
}

} // namespace

std::string ProxyListPageUrl(const std::string& root, const TProxyListQuery& query, int page) {
    const std::vector<std::string> parts = QueryParts(query, page);
    if (parts.empty()) return root;
    std::string url = root + "?";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) url += '&';
        url += parts[i];
    }
    return url;
}

int ParseProxyListPage(const std::string& page, int portFilter, std::vector<std::string>& list) {
    const std::string rowsText = ExtractBetween(page, "<tbody>", "</tbody>");
    // A page without a table body adds nothing and reports zero rows, which ends FetchProxyList's
    // reading.
    if (rowsText.empty()) return 0;
    std::string_view table = rowsText;
    // The base comes from a hidden element's data attribute. It is 0 when missing, and the ports
    // are then the raw offsets.
    const int base = StrToIntDef(
        ExtractNested(page, "<div style=\"display:none\" data-", "</div>", "=\"", "\""), 0);
    int rows = 0;
    for (;;) {
        const std::size_t before = table.size();
        const std::string row = NextBlock(table, "<tr>");
        // NextBlock consumes the view, so an unchanged size means no further row.
        if (table.size() == before) break; // no more rows
        ++rows;
        const TListedProxy proxy = ParseRow(row, base);
        // A row without a usable host and port (a caption, say) still counts towards the
        // page size.
        if (!UsableProxy(proxy)) continue;
        if (portFilter == 0 || portFilter == proxy.Port)
            list.push_back(Format("%s:%d", proxy.Host.c_str(), static_cast<int>(proxy.Port)));
    }
    return rows;
}

void FetchProxyList(std::vector<std::string>& list, const TProxyListQuery& query,
                    const std::string& root,
                    const std::function<std::string(const std::string& url)>& get) {
    list.clear();
    for (int page = 1; page <= PROXY_LIST_MAX_PAGES; ++page) {
        const int rows =
            ParseProxyListPage(get(ProxyListPageUrl(root, query, page)), query.Port, list);
        // Whole pages are added, so the list may pass Wanted. With Wanted 20, pages giving 12 and
        // then 10 entries stop at 22. A Wanted of 0 or less stops after page one.
        if (int(list.size()) >= query.Wanted || rows < PROXY_LIST_PAGE_ROWS) break;
    }
}

} // namespace pelko
