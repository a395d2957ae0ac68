/*
 * Expands a line's filter items into every combination of their draws counts and, for per-value
 * level modes, their level values. Each item is parsed into TItemValues, and CountVariants
 * multiplies the list sizes with saturation. ExpandVariants checks that count and an estimate of
 * the level-text memory against the caps. Only then does TExpansion fill the output recursively,
 * one item per depth. The stop callback is polled inside the recursion, and its false return
 * passes out through every level.
 */
#include "filters/filter_variants.h"

#include "core/format.h"
#include "core/text_forms.h"
#include "core/translation.h"
#include "filters/filter_text.h"

#include <limits>
#include <new>

namespace pelko {

namespace {

struct TItemValues {
    TIntArray Draws;
    TIntArray Levels;
    std::string ListText; // the levels joined by "," (list modes: the part's values)
};

TItemValues ParseItemValues(const TFilterItem& item) {
    // An unknown statistic code leaves DrawsLen unset in ReadStatWord, so its item fails here for
    // having no draws counts.
    TItemValues values{ParseNumbers(item.DrawsLen), {}};
    // A level text is not parsed without a level test, but every part carries it: one
    // holding the part separator would split the part in the stake comments.
    if (values.Draws.empty() || item.LevelValue.find(FILTER_PART_SEPARATOR) != std::string::npos)
        throw std::runtime_error(
            Format(Tr("FilterVariants", BAD_FILTER_MESSAGE).c_str(), FilterToText(item).c_str()));
    // Without a level test the level text is never parsed. With one, an empty parse throws the
    // same bad-filter error. ListText holds the parsed numbers joined by ",", so a list read as 1,
    // 2 and 3 gives "1,2,3".
    if (item.LevelMode != lmNone) {
        values.Levels = ParseNumbers(item.LevelValue);
        if (values.Levels.empty())
            throw std::runtime_error(Format(Tr("FilterVariants", BAD_FILTER_MESSAGE).c_str(),
                                            FilterToText(item).c_str()));
        values.ListText = IntArrayToText(values.Levels, ",");
    }
    return values;
}

} // namespace

// Copies every field that a part shares with its item. LevelValues and LevelText stay empty,
// because they depend on whether the mode varies per value.
TFilterPart FilterPartOf(const TFilterItem& item, int drawsLen) {
    TFilterPart part;
    part.Active = true;
    part.Method = item.Method;
    part.DrawsLen = drawsLen;
    part.SortOrder = item.SortOrder;
    part.BottomUp = item.BottomUp;
    part.MultiSelect = item.MultiSelect;
    part.KeepSelected = item.KeepSelected;
    part.LevelMode = item.LevelMode;
    part.CDLOverride = item.CDLOverride;
    part.CDL = item.CDL;
    part.StopMode = item.StopMode;
    part.StopValue = item.StopValue;
    return part;
}

namespace {

// The seven modes that keep all their values together in a single part.
bool IsListLevelMode(int mode) {
    switch (mode) {
    case lmDepthListValue: case lmDepthListPercent: case lmDevListValue: case lmDevListPercent:
    case lmCountListValue: case lmCountListPercent: case lmValueList:
        return true;
    default:
        return false;
    }
}

// The values of a part that keeps the item's level text whole: the parsed list joined by
// "," in the list modes, else the text as written.
const std::string& LevelValuesOf(const TFilterItem& item, const TItemValues& values) {
    // Once ParseItemValues has passed, Levels is non-empty for every mode but lmNone. List modes
    // therefore get the normalised "1,2,3" form, and lmNone keeps the raw text.
    return IsListLevelMode(item.LevelMode) && !values.Levels.empty() ? values.ListText
                                                                     : item.LevelValue;
}

// Depth-first generator. Depth d sets the part for item d, and reaching depth items_.size() copies
// the whole current_ into out_. current_ is overwritten in place as the loops advance, so between
// siblings only the parts at smaller depths carry over.
class TExpansion {
  public:
    TExpansion(const std::vector<TFilterItem>& items, std::vector<TItemValues> values,
               std::vector<TFilterRec>& out, const TVariantCallbacks& callbacks)
        : items_(items), values_(std::move(values)), out_(out), callbacks_(callbacks) {}

    bool Run() { return Fill(0); }

  private:
    bool Stopped() const { return callbacks_.StopRequested && callbacks_.StopRequested(); }

    // Returns false only when a stop was requested. Every caller then returns false at once, so no
    // more variants are added.
    bool Fill(std::size_t d) {
        if (d == items_.size()) {
            out_.push_back(current_);
            // Progress fires when out_ reaches 1000, 2000 and so on; a run of fewer than 1000
            // variants never reports.
            if (callbacks_.Progress && out_.size() % 1000 == 0)
                callbacks_.Progress(out_.size());
            return true;
        }
        const TFilterItem& item = items_[d];
        for (int drawsLen : values_[d].Draws) {
            if (Stopped())
                return false;
            // A per-value mode gives one part per level, with LevelValues and LevelText both set
            // to that single number. For example, 3 draws counts and 3 levels give 9 parts at this
            // depth. Other modes give one part per draws count that carries the whole list.
            if (IsPerValueLevelMode(item.LevelMode)) {
                for (int level : values_[d].Levels) {
                    if (Stopped())
                        return false;
                    current_[d] = FilterPartOf(item, drawsLen);
                    current_[d].LevelValues = current_[d].LevelText = std::to_string(level);
                    if (!Fill(d + 1))
                        return false;
                }
            } else {
                current_[d] = FilterPartOf(item, drawsLen);
                current_[d].LevelValues = LevelValuesOf(item, values_[d]);
                current_[d].LevelText = item.LevelValue;
                if (!Fill(d + 1))
                    return false;
            }
        }
        return true;
    }

    const std::vector<TFilterItem>& items_;
    std::vector<TItemValues> values_;
    std::vector<TFilterRec>& out_;
    const TVariantCallbacks& callbacks_;
    TFilterRec current_{};
};

std::int64_t SaturatingProduct(std::int64_t a, std::int64_t b) {
    // The factors are counts and never negative. Any product above INT64_MAX returns INT64_MAX, so
    // the checks against the caps still fail: 2^40 times 2^30 saturates. A zero factor gives 0.
    if (a != 0 && b > std::numeric_limits<std::int64_t>::max() / a)
        return std::numeric_limits<std::int64_t>::max();
    return a * b;
}

// The bytes a text takes beside its string (none while it fits the string itself).
std::int64_t HeapBytes(std::size_t length) {
    // Texts of up to 15 characters count as 0. Longer ones count their length plus the terminating
    // zero: "1,2,...,1000", which is 3892 characters, counts 3893.
    constexpr std::size_t SHORT_TEXT = 15;
    return length <= SHORT_TEXT ? 0 : static_cast<std::int64_t>(length) + 1;
}

// The bytes of level texts one variant holds.
std::int64_t VariantTextBytes(const std::vector<TFilterItem>& items,
                              const std::vector<TItemValues>& values) {
    std::int64_t bytes = 0;
    // Per-value parts hold one number each, at most 11 characters, which counts as 0. Only
    // whole-list parts add bytes, once for the list form and once for the raw text.
    for (std::size_t d = 0; d < items.size(); ++d)
        if (!IsPerValueLevelMode(items[d].LevelMode))
            bytes += HeapBytes(LevelValuesOf(items[d], values[d]).size()) +
                     HeapBytes(items[d].LevelValue.size());
    return bytes;
}

std::string TooManyVariantsText(const std::string& reason) {
    // The two "\r" put an empty line between the general message and the reason.
    return Tr("FilterVariants", TOO_MANY_VARIANTS_MESSAGE) + "\r\r" + reason;
}

} // namespace

bool IsPerValueLevelMode(int mode) {
    // Covers every in-range mode that is neither lmNone nor a list mode; values from LEVEL_MODES
    // up are excluded.
    return mode != lmNone && !IsListLevelMode(mode) && mode < LEVEL_MODES;
}

std::int64_t CountVariants(const std::vector<TFilterItem>& items) {
    // No items give 0 variants; otherwise the product starts from 1.
    std::int64_t count = items.empty() ? 0 : 1;
    for (const TFilterItem& item : items) {
        // Parses each item again, so it throws the same bad-filter errors as ExpandVariants.
        const TItemValues values = ParseItemValues(item);
        count = SaturatingProduct(count, static_cast<std::int64_t>(values.Draws.size()));
        if (IsPerValueLevelMode(item.LevelMode))
            count = SaturatingProduct(count, static_cast<std::int64_t>(values.Levels.size()));
    }
    return count;
}

bool ExpandVariants(const std::vector<TFilterItem>& items, std::vector<TFilterRec>& variants,
                    const TVariantCallbacks& callbacks) {
    // Because the output is cleared first, it is left empty by any throw that comes before the
    // expansion.
    variants.clear();
    if (items.empty())
        return true;
    std::vector<TItemValues> values;
    for (const TFilterItem& item : items)
        values.push_back(ParseItemValues(item));
    const std::int64_t count = CountVariants(items);
    // Two items, each with 30 draws counts and 10 per-value levels, give 300 × 300 = 90000
    // variants, which is under the cap. A third item with two draws counts makes 180000 and
    // throws.
    if (count > MAX_FILTER_VARIANTS)
        throw TTooManyVariants(TooManyVariantsText(Format(
            Tr("FilterVariants", "Вариантов фильтров: %lld, допустимо не более %lld.").c_str(),
            static_cast<long long>(count), static_cast<long long>(MAX_FILTER_VARIANTS))));
    // The count times each variant's bytes, saturating. In the message below, >> 20 turns bytes
    // into whole megabytes.
    const std::int64_t textBytes = SaturatingProduct(count, VariantTextBytes(items, values));
    if (textBytes > MAX_VARIANT_TEXT_BYTES)
        throw TTooManyVariants(TooManyVariantsText(Format(
            Tr("FilterVariants",
               "Списки значений вариантов фильтров займут %lld МБ, допустимо не более %lld МБ.")
                .c_str(),
            static_cast<long long>(textBytes >> 20),
            static_cast<long long>(MAX_VARIANT_TEXT_BYTES >> 20))));
    try {
        // Reserving the whole count up front avoids regrowth during the run. A failed reservation
        // reaches the bad_alloc handler like a failure later on.
        variants.reserve(static_cast<std::size_t>(count));
        return TExpansion(items, std::move(values), variants, callbacks).Run();
    } catch (const std::bad_alloc& e) {
        // Clearing and shrinking free what was built before the error is reported.
        variants.clear();
        variants.shrink_to_fit();
        throw TTooManyVariants(TooManyVariantsText(e.what()));
    }
}

} // namespace pelko
