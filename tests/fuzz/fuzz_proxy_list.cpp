// The proxy-list service's page: a page is read or refused as a whole; every entry it
// lists is "host:port" as the proxy client takes it (a host without blanks, control bytes
// or colons, a port 1..65535) and passes the port filter; a page of many rows (a short
// input repeated) is read in time proportional to its size.

#include "fuzz_support.h"
#include "online/proxy_list.h"

#include <charconv>
#include <stdexcept>

using namespace pelko;
using pelko::fuzz::Check;

namespace {

// The client's reading of an entry: the host before the first colon, the port after it.
bool TakenAsListed(const std::string& entry, int portFilter) {
    const std::size_t colon = entry.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    for (std::size_t i = 0; i < colon; ++i)
        if (static_cast<unsigned char>(entry[i]) <= ' ' || entry[i] == '\x7F')
            return false;
    int port = 0;
    const char* end = entry.data() + entry.size();
    const auto [at, ec] = std::from_chars(entry.data() + colon + 1, end, port);
    return ec == std::errc() && at == end && port >= 1 && port <= 65535 &&
           (portFilter == 0 || port == portFilter);
}

void Page(const std::string& page, int portFilter) {
    std::vector<std::string> list = {"kept:1"};
    int rows = 0;
    try {
        rows = ParseProxyListPage(page, portFilter, list);
    } catch (const std::runtime_error&) {
        return; // broken markup or Base64: the entries before it may stay
    }
    Check(list.front() == "kept:1", "an entry listed before was changed");
    Check(rows >= 0 && list.size() - 1 <= static_cast<std::size_t>(rows),
          "more entries than rows");
    for (std::size_t i = 1; i < list.size(); ++i)
        Check(TakenAsListed(list[i], portFilter), "an entry the client cannot take was listed");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::ChoosePageRepeatSize(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const int portFilter = data[1] < 0x80 ? 0 : 8000 + (data[1] & 0x7F);
    const std::string page(fuzz::AsText(data + 2, size - 2));
    Page(page, portFilter);

    // A short input as the rows of a table, repeated: many rows in one page.
    if (data[0] == 0xFF && !page.empty() && page.size() <= 64) {
        std::string many = "<tbody>";
        while (many.size() < fuzz::PageRepeatSize())
            many += page;
        Page(many + "</tbody>", portFilter);
    }
    return 0;
}
