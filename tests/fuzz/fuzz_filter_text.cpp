// Filter texts, as scenario lines and the filter dialog hold them (one text per input line,
// up to the seven of a scenario line): a text read and written back reads as the same item,
// and the writing is stable; the items expand into at most MAX_FILTER_VARIANTS variants,
// each part's text reads back as the part, and a refused expansion leaves no variants.

#include "core/text_forms.h"
#include "filters/filter_text.h"
#include "filters/filter_variants.h"
#include "filters/row_level.h"
#include "fuzz_support.h"
#include "stats/stat_list.h"

#include <cmath>
#include <stdexcept>
#include <vector>

using namespace pelko;
using pelko::fuzz::Check;

namespace {

// The standard registry over an empty archive, built once.
const TStatList& Registry() {
    static const TDrawsArray draws;
    static TStatList list(draws, TConfigData{});
    static const bool built = (list.Build(), true);
    (void)built;
    return list;
}

// The coefficients are written with 15 significant digits: equal to that precision.
bool NearlySame(long double a, long double b) {
    if (a == b)
        return true;
    const long double scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= scale * 1e-14L;
}

bool SameCdl(const TCDLData& a, const TCDLData& b) {
    return NearlySame(a.Count, b.Count) && NearlySame(a.Deviation, b.Deviation) &&
           NearlySame(a.Level, b.Level) && a.UsePercents == b.UsePercents &&
           a.UseAbsValues == b.UseAbsValues;
}

bool SameItem(const TFilterItem& a, const TFilterItem& b) {
    return a.Active == b.Active && a.Method == b.Method &&
           (a.Method != nullptr || a.StatText == b.StatText) && a.DrawsLen == b.DrawsLen &&
           a.SortOrder == b.SortOrder && a.BottomUp == b.BottomUp &&
           a.MultiSelect == b.MultiSelect && a.KeepSelected == b.KeepSelected &&
           a.LevelMode == b.LevelMode && a.LevelValue == b.LevelValue &&
           a.CDLOverride == b.CDLOverride && (!a.CDLOverride || SameCdl(a.CDL, b.CDL)) &&
           a.StopMode == b.StopMode && a.StopValue == b.StopValue;
}

std::vector<std::string_view> InputLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty() && lines.size() < FILTERS_PER_LINE) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// At least the bytes of level texts a variant holds: each part keeps the item's text and
// (list modes) the list joined by ",", or the text once more (no level test).
std::int64_t LevelTextBound(const std::vector<TFilterItem>& items) {
    std::int64_t bytes = 0;
    for (const TFilterItem& item : items) {
        if (IsPerValueLevelMode(item.LevelMode))
            continue;
        const std::size_t values = item.LevelMode == lmNone
                                       ? item.LevelValue.size()
                                       : IntArrayToText(ParseNumbers(item.LevelValue), ",").size();
        bytes += static_cast<std::int64_t>(item.LevelValue.size() + values) + 2;
    }
    return bytes;
}

void CheckPart(const TFilterPart& part, const TFilterItem& item) {
    Check(part.Active && part.Method == item.Method, "a variant part lost its statistic");
    const std::string text = FilterPartToText(part);
    Check(!text.empty() && text.find(" + ") == std::string::npos,
          "a part's text is empty or holds the part separator");
    // A stake comment carries the part's text: it reads back as an item of that one part.
    const TFilterItem back = TextToFilter(Registry(), text);
    Check(back.Method == part.Method && back.DrawsLen == std::to_string(part.DrawsLen),
          "a part's text reads back with another statistic or draws count");
    Check(back.LevelMode == part.LevelMode && back.LevelValue == part.LevelText &&
              back.StopMode == part.StopMode && back.StopValue == part.StopValue,
          "a part's text reads back with another level or stop");
    Check(back.BottomUp == part.BottomUp && back.MultiSelect == part.MultiSelect &&
              back.KeepSelected == part.KeepSelected,
          "a part's text reads back with other mode letters");
    // The level test over a row of numbers and one of words: an answer or the conversion
    // error, nothing else.
    TStatValues numbers;
    numbers.Depth = numbers.Deviation = numbers.Count = numbers.PeriodMin = numbers.PeriodMax = "3";
    numbers.DepthPercent = numbers.DeviationPercent = numbers.CountPercent = "1.5";
    numbers.Weight = numbers.Period = "2,5";
    numbers.Value = 3;
    TStatValues words;
    for (std::string* column : {&words.Depth, &words.DepthPercent, &words.Deviation,
                                &words.DeviationPercent, &words.Count, &words.CountPercent,
                                &words.Weight, &words.PeriodMin, &words.Period, &words.PeriodMax})
        *column = "-";
    for (const TStatValues* row : {&numbers, &words}) {
        try {
            (void)RowMatchesLevel(part, *row);
        } catch (const std::runtime_error&) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TStatList& stats = Registry();
    std::vector<TFilterItem> items;
    for (const std::string_view line : InputLines(fuzz::AsText(data, size))) {
        const TFilterItem item = TextToFilter(stats, line);
        Check(item.Active == !line.empty(), "only an empty text is an inactive item");
        const std::string text = FilterToText(item);
        Check(item.Active == !text.empty(), "an active item wrote no text");
        const TFilterItem again = TextToFilter(stats, text);
        if (!SameItem(item, again)) {
            std::fprintf(stderr, "read:    [%.*s]\nwritten: [%s]\nagain:   [%s]\n",
                         static_cast<int>(line.size()), line.data(), text.c_str(),
                         FilterToText(again).c_str());
            fuzz::Fail("a filter text written and read again is another item");
        }
        Check(FilterToText(again) == text, "writing a filter read back gives another text");
        if (item.Active)
            items.push_back(item);
    }

    // The expansion a run makes of the line's items.
    std::int64_t count = 0;
    try {
        count = CountVariants(items);
    } catch (const std::runtime_error&) {
        count = -1;
    }
    std::vector<TFilterRec> variants(1);
    try {
        Check(ExpandVariants(items, variants), "an expansion without a stop stopped");
    } catch (const TTooManyVariants&) {
        Check(count > MAX_FILTER_VARIANTS ||
                  count * LevelTextBound(items) > MAX_VARIANT_TEXT_BYTES,
              "too many variants refused under the limits");
        Check(variants.empty(), "a refused expansion left variants");
        return 0;
    } catch (const std::runtime_error&) {
        Check(count < 0, "an expansion refused items that count");
        Check(variants.empty(), "a refused expansion left variants");
        return 0;
    }
    Check(count >= 0 && count <= MAX_FILTER_VARIANTS &&
              variants.size() == static_cast<std::size_t>(count),
          "the variants are not as many as counted");
    for (const TFilterRec& variant : variants) {
        for (std::size_t d = 0; d < FILTERS_PER_LINE; ++d) {
            if (d < items.size())
                CheckPart(variant[d], items[d]);
            else
                Check(!variant[d].Active, "a variant has more parts than items");
        }
        // Every variant is checked in the small ones; in the large ones the first few.
        if (&variant - variants.data() >= 16)
            break;
    }
    return 0;
}
