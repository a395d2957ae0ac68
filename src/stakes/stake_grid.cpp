/*
 * Maps a stake record and a column index from TStakeColumn to what the grid paints: caption,
 * width, alignment, cell text, colours and per-number match flags. Captions and widths come from
 * two tables indexed by column. The other functions decide per record and column. The text,
 * background and number functions check for a damaged record before anything else. For a damaged
 * record, the text shows only a kind caption and an error comment. Nothing is kept between calls.
 */
#include "stakes/stake_grid.h"

#include "core/format.h"
#include "core/text_forms.h"
#include "core/translation.h"

#include <algorithm>

namespace pelko {

namespace {

// Both tables are indexed by TStakeColumn, so their order must follow the enum.
constexpr const char* CAPTIONS[scolCount] = {PELKO_TRANSLATE_NOOP("StakeGrid", "№ тиража"),
                                             PELKO_TRANSLATE_NOOP("StakeGrid", "Вид ставки"),
                                             PELKO_TRANSLATE_NOOP("StakeGrid", "Моя ставка"),
                                             PELKO_TRANSLATE_NOOP("StakeGrid", "Выборка"),
                                             PELKO_TRANSLATE_NOOP("StakeGrid", "Результаты тиража"),
                                             PELKO_TRANSLATE_NOOP("StakeGrid", "Совпадений"),
                                             PELKO_TRANSLATE_NOOP("StakeGrid", "Совпадения"),
                                             PELKO_TRANSLATE_NOOP("StakeGrid", "Профит"),
                                             PELKO_TRANSLATE_NOOP("StakeGrid", "Комментарий")};
constexpr int WIDTHS[scolCount] = {60, 60, 120, 60, 120, 60, 60, 60, 1000};

bool IsMatched(const TStakeData& stake, std::uint8_t n) {
    // Only the first MatchesCount() members of Matches are searched, linearly.
    const int count = stake.MatchesCount();
    return std::find(stake.Matches.Members, stake.Matches.Members + count, n) !=
           stake.Matches.Members + count;
}

} // namespace

std::string StakeColumnCaption(int column) {
    // An index outside 0..scolCount-1 gives an empty caption and, below, width 0.
    return column >= 0 && column < scolCount ? Tr("StakeGrid", CAPTIONS[column]) : std::string();
}

int StakeColumnWidth(int column) {
    return column >= 0 && column < scolCount ? WIDTHS[column] : 0;
}

TCellAlign StakeColumnAlign(int column) {
    if (column == scolProfit) return TCellAlign::Right;
    if (column == scolComment) return TCellAlign::Left;
    return TCellAlign::Center;
}

std::string StakeCellText(const TStakeData& stake, int column) {
    if (!IsValidStakeRecord(stake)) {
        if (column == scolKind) return Tr("StakeRecord", DAMAGED_STAKE_CAPTION);
        if (column == scolComment) return Tr("StakeRecord", STAKE_READ_ERROR);
        return {};
    }
    // A separator row is empty in every column.
    if (stake.IsSeparator()) return {};
    const bool checked = stake.IsChecked();
    switch (column) {
    case scolDraw:
        return std::to_string(stake.DrawNumber);
    case scolKind:
        return StakeKindText(stake.Kind);
    case scolNumbers:
        return NumberSetToText(stake.Numbers, ";");
    case scolSample:
        return std::to_string(stake.SampleSize);
    case scolResult:
        return checked ? CombToText(stake.DrawResult) : "";
    case scolMatchCount:
        return checked ? std::to_string(stake.MatchCount()) : "";
    case scolMatches:
        return checked ? NumberSetToText(stake.Matches, " ") : "";
    case scolProfit:
        // Printed for unchecked stakes too, with two decimals: -12.5 shows as "-12.50".
        return Format("%.2f", MoneyToDouble(stake.Profit));
    case scolComment:
        return stake.CommentText();
    default:
        return {};
    }
}

std::optional<std::uint32_t> StakeCellBackground(const TStakeData& stake) {
    if (!IsValidStakeRecord(stake)) return std::nullopt;
    return StakeKindColor(stake.Kind);
}

std::optional<std::uint32_t> StakeCellTextColor(const TStakeData& stake, int column) {
    // Only columns scolMatchCount through scolProfit get a colour. A profit of exactly 0 is red.
    if (stake.IsSeparator() || !stake.IsChecked() || column < scolMatchCount || column > scolProfit)
        return std::nullopt;
    return stake.Profit > 0 ? 0x008000u : 0xFF0000u;
}

std::vector<TPaintedNumber> StakeCellNumbers(const TStakeData& stake, int column) {
    std::vector<TPaintedNumber> out;
    if (stake.IsSeparator() || !IsValidStakeRecord(stake)) return out; // a damaged row shows none
    if (column == scolNumbers) {
        for (int i = 0; i < stake.NumbersCount(); ++i)
            out.push_back({stake.Numbers.Members[i], IsMatched(stake, stake.Numbers.Members[i])});
    } else if (column == scolResult && stake.IsChecked()) {
        for (const std::uint8_t n : stake.DrawResult)
            out.push_back({n, IsMatched(stake, n)});
    }
    return out;
}

std::string StakesCountText(std::int64_t count) {
    // The count is cast to long long to match %lld on every platform.
    return Format(Tr("StakeGrid", "Ставок: %lld").c_str(), static_cast<long long>(count));
}

} // namespace pelko
