// The service's wire conventions as the program reads a reply: tags, rows, "<error>", the
// escapes, Base64 and the dates. Whatever a reader accepts the writer gives back, and
// whatever the writer makes the reader accepts unchanged.

#include "fuzz_support.h"
#include "online/service_wire.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace pelko;
using pelko::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view whole = fuzz::AsText(data, size);

    // The whole input as a reply: either refused with TWireError or split into rows.
    try {
        const TWireReply reply = ParseWireReply(whole);
        Check(reply.HasResult || reply.Rows.empty(), "rows without a result");
        std::size_t rowBytes = 0;
        for (const auto& row : reply.Rows) {
            rowBytes += row.size();
            for (const char* tag : {"id", "name", "text", "error", "date"})
                try {
                    Check(WireValue(row, tag).size() <= row.size(), "a value longer than its row");
                } catch (const TWireError&) {
                }
        }
        Check(rowBytes <= size, "rows hold more bytes than the reply");
    } catch (const TWireError&) {
    }

    // The whole input as an escaped value and as Base64.
    std::string out, again;
    if (UnescapeWireText(whole, out)) {
        Check(out.size() <= size, "unescaping made the text longer");
        Check(UnescapeWireText(EscapeWireText(out), again) && again == out,
              "unescape -> escape -> unescape differs");
    }
    if (DecodeBase64(whole, out)) {
        Check(EncodeBase64(out) == whole, "Base64 decode -> encode differs");
    }
    Check(DecodeBase64(EncodeBase64(whole), out) && out == whole, "Base64 encode -> decode differs");
    Check(UnescapeWireText(EscapeWireText(whole), out) && out == whole,
          "escape -> unescape differs");

    TDateTime date;
    if (ParseWireDate(whole, date)) {
        TDateTime back;
        Check(ParseWireDate(FormatWireDate(date), back) && back == date,
              "date -> text -> date differs");
    }

    // A reply the service writes from the input's pieces: every value comes back.
    FuzzedDataProvider input(data, size);
    std::vector<TWireFields> rows;
    std::vector<std::vector<std::string>> plain;
    static const char* const TAGS[] = {"id", "name", "text", "ver", "date"};
    while (input.remaining_bytes() > 0 && rows.size() < 16) {
        TWireFields row;
        std::vector<std::string> values;
        const int fields = input.ConsumeIntegralInRange(0, 5);
        for (int f = 0; f < fields; ++f) {
            values.push_back(input.ConsumeRandomLengthString(64));
            row.emplace_back(TAGS[f], EncodeBase64(values.back()));
        }
        rows.push_back(std::move(row));
        plain.push_back(std::move(values));
    }
    const TWireReply written = ParseWireReply(WireReplyText(rows));
    Check(written.HasResult && written.Rows.size() == rows.size(), "written rows lost");
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t f = 0; f < plain[r].size(); ++f)
            Check(DecodeBase64(WireValue(written.Rows[r], TAGS[f]), out) && out == plain[r][f],
                  "a written value reads back otherwise");

    // An error reply is always an error, whatever its message.
    bool refused = false;
    try {
        ParseWireReply(WireErrorText(whole));
    } catch (const TWireError&) {
        refused = true;
    }
    Check(refused, "an error reply was not refused");
    return 0;
}
