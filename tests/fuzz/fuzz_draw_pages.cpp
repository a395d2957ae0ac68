// The operator's draw pages and the page helpers under them. A block of a list page has a
// number not below the first asked, a date of 1..16 bytes, and the draws taken from it by
// the download's rule (six distinct numbers 1..45, a positive number) are valid archive
// records; the helpers only ever shorten the text they walk. A page of many blocks (a short
// input repeated) is read in time proportional to its size.

#include "core/draw_archive.h"
#include "core/record_helpers.h"
#include "fuzz_support.h"
#include "online/draw_pages.h"
#include "online/page_text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

using namespace pelko;
using pelko::fuzz::Check;

namespace {

constexpr std::string_view LIST_START = "<div class=\"data drawings_data\">";
constexpr std::string_view LIST_END = "<div class=\"content_decor\">";
constexpr std::string_view BLOCK = "<div class=\"elem\">";

std::size_t Count(std::string_view text, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string_view::npos; at += what.size())
        ++n;
    return n;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

void ArchivePage(const std::string& page, int first) {
    std::vector<TPageDraw> draws;
    bool listFound = false;
    try {
        draws = ParseArchivePage(page, first, &listFound);
    } catch (const std::runtime_error&) {
        return; // cut short
    }
    Check(draws.empty() || listFound, "blocks read from a page without a list");
    Check(draws.size() <= Count(Lower(page), BLOCK), "more draws than blocks");
    for (const TPageDraw& d : draws) {
        Check(d.Number >= first, "a draw below the first asked");
        Check(!d.Date.empty() && d.Date.size() <= DRAW_DATE_LEN, "a date empty or too long");
        if (!d.HasNumbers)
            Check(d.Nums == std::array<int, LOTTO_COUNT>{}, "numbers of a block without them");
        if (d.Number <= 0 || !ValidLotteryValues(d.Nums.data(), LOTTO_COUNT))
            continue;
        // Taken as the download takes it: a valid record that saves and reads back alike.
        TDrawData draw;
        draw.Number = d.Number;
        for (int i = 0; i < LOTTO_COUNT; ++i)
            draw.Nums[i] = static_cast<std::uint8_t>(d.Nums[static_cast<std::size_t>(i)]);
        draw.SetRawDate(d.Date);
        Check(ValidDrawNumbers(draw) && draw.RawDate() == d.Date, "a taken draw is not its block");
        const TDrawData back = DecodeDrawRecord(EncodeDrawRecord(draw).data());
        Check(back.Number == draw.Number && std::memcmp(back.Nums, draw.Nums, 6) == 0 &&
                  back.RawDate() == draw.RawDate(),
              "a taken draw does not survive the archive record");
    }
}

void Helpers(FuzzedDataProvider& input) {
    const std::string start = input.ConsumeRandomLengthString(24);
    const std::string end = input.ConsumeRandomLengthString(24);
    const int mode = input.ConsumeIntegralInRange(0, 2);
    std::string text = input.ConsumeRemainingBytesAsString();
    const std::size_t size = text.size();
    try {
        Check(ExtractBetween(text, start, end, mode).size() <= size, "a piece longer than the text");
    } catch (const std::runtime_error&) {
        Check(mode == EXTRACT_FAIL, "a missing end marker threw in a mode that does not");
    }
    std::string walked = text;
    for (int steps = 0; steps < 64; ++steps) {
        const std::size_t before = walked.size();
        std::string piece;
        try {
            piece = CutBetween(walked, start, end, mode);
        } catch (const std::runtime_error&) {
            Check(walked.size() == before, "a failed cut changed the text");
            break;
        }
        Check(walked.size() <= before && piece.size() <= before, "a cut made the text longer");
        if (walked.size() == before)
            break;
    }
    walked = text;
    for (int steps = 0; steps < 64 && !start.empty(); ++steps) {
        const std::size_t before = walked.size();
        const std::string block = NextBlock(walked, start);
        Check(walked.size() <= before && block.size() <= before, "a block made the text longer");
        if (walked.size() == before)
            break;
    }
    Check(Unquote(text).size() <= size, "unquoting made the text longer");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::ChoosePageRepeatSize(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string page(fuzz::AsText(data + 1, size - 1));
    const int first = data[0] & 0x3F;
    ArchivePage(page, first);
    std::array<int, LOTTO_COUNT> nums{};
    try {
        ParseDrawPage(page, nums);
    } catch (const std::runtime_error&) {
    }
    FuzzedDataProvider input(data + 1, size - 1);
    Helpers(input);

    // A short input as the blocks of a list, repeated: many blocks in one page.
    if (data[0] == 0xFF && !page.empty() && page.size() <= 64) {
        std::string many(LIST_START);
        while (many.size() < fuzz::PageRepeatSize())
            many += page;
        many += LIST_END;
        ArchivePage(many, first);
    }
    return 0;
}
