/*
 * Decides whether one statistics-table row passes a filter part's level test. RuleOf maps each
 * level mode to a comparison, a number kind and the TStatValues text column to read.
 * RowMatchesLevel applies that rule to the part's LevelValues, and list modes go through InList
 * word by word. In threshold tests, a column text that is not a number gets a default. The
 * filter's own values, and every text in a list test, must parse, or the conversion throws.
 */
#include "filters/row_level.h"

#include "core/format.h"
#include "core/text_forms.h"
#include "core/translation.h"

#include <stdexcept>
#include <vector>

namespace pelko {

namespace {

enum class TCompare { Always, NotLess, NotMore, InList };
enum class TKind { Integer, Decimal };

struct TLevelRule {
    TCompare Compare = TCompare::Always;
    TKind Kind = TKind::Integer;
    // Column is read as row.*Column. It is null only for lmValueList, which compares the row's
    // integer Value instead.
    std::string TStatValues::*Column = nullptr; // none: the row's value integer
};

TLevelRule RuleOf(int mode) {
    using S = TStatValues;
    switch (mode) {
    case lmDepthMinValue: return {TCompare::NotLess, TKind::Integer, &S::Depth};
    case lmDepthMinPercent: return {TCompare::NotLess, TKind::Decimal, &S::DepthPercent};
    case lmDepthMaxValue: return {TCompare::NotMore, TKind::Integer, &S::Depth};
    case lmDepthMaxPercent: return {TCompare::NotMore, TKind::Decimal, &S::DepthPercent};
    case lmDepthListValue: return {TCompare::InList, TKind::Integer, &S::Depth};
    case lmDepthListPercent: return {TCompare::InList, TKind::Decimal, &S::DepthPercent};
    case lmDevMinValue: return {TCompare::NotLess, TKind::Integer, &S::Deviation};
    case lmDevMinPercent: return {TCompare::NotLess, TKind::Decimal, &S::DeviationPercent};
    case lmDevMaxValue: return {TCompare::NotMore, TKind::Integer, &S::Deviation};
    case lmDevMaxPercent: return {TCompare::NotMore, TKind::Decimal, &S::DeviationPercent};
    case lmDevListValue: return {TCompare::InList, TKind::Integer, &S::Deviation};
    case lmDevListPercent: return {TCompare::InList, TKind::Decimal, &S::DeviationPercent};
    case lmCountMinValue: return {TCompare::NotLess, TKind::Integer, &S::Count};
    case lmCountMinPercent: return {TCompare::NotLess, TKind::Decimal, &S::CountPercent};
    case lmCountMaxValue: return {TCompare::NotMore, TKind::Integer, &S::Count};
    case lmCountMaxPercent: return {TCompare::NotMore, TKind::Decimal, &S::CountPercent};
    case lmCountListValue: return {TCompare::InList, TKind::Integer, &S::Count};
    case lmCountListPercent: return {TCompare::InList, TKind::Decimal, &S::CountPercent};
    case lmWeightMin: return {TCompare::NotLess, TKind::Decimal, &S::Weight};
    case lmWeightMax: return {TCompare::NotMore, TKind::Decimal, &S::Weight};
    case lmWeightList: return {TCompare::InList, TKind::Decimal, &S::Weight};
    case lmPeriodMinMin: return {TCompare::NotLess, TKind::Integer, &S::PeriodMin};
    case lmPeriodMinMax: return {TCompare::NotMore, TKind::Integer, &S::PeriodMin};
    case lmPeriodMinList: return {TCompare::InList, TKind::Integer, &S::PeriodMin};
    case lmPeriodMin: return {TCompare::NotLess, TKind::Decimal, &S::Period};
    case lmPeriodMax: return {TCompare::NotMore, TKind::Decimal, &S::Period};
    case lmPeriodList: return {TCompare::InList, TKind::Decimal, &S::Period};
    case lmPeriodMaxMin: return {TCompare::NotLess, TKind::Integer, &S::PeriodMax};
    case lmPeriodMaxMax: return {TCompare::NotMore, TKind::Integer, &S::PeriodMax};
    case lmPeriodMaxList: return {TCompare::InList, TKind::Integer, &S::PeriodMax};
    case lmValueList: return {TCompare::InList, TKind::Integer, nullptr};
    // An unknown mode gets the default rule, Always, so such a part selects every row.
    default: return {};
    }
}

// Below-threshold columns that are not numbers: the "not more than" tests of the value
// and percentage columns treat them as far away (65535); weight and period as 0.
long double NotMoreDefault(int mode) {
    // With the value "50" and a column that does not parse, lmDepthMaxPercent compares 65535 <= 50
    // and fails, while lmWeightMax compares 0 <= 50 and passes.
    return mode == lmWeightMax || mode == lmPeriodMax ? 0.0L : 65535.0L;
}

bool InList(const TLevelRule& rule, const std::vector<std::string>& words, const TStatValues& row) {
    for (const std::string& word : words) {
        // Integer modes compare parsed ints, and decimal modes compare exact values, so "2.50"
        // matches a column of "2.5". Words are parsed in order until one matches, and the column
        // is parsed again for each word.
        if (rule.Kind == TKind::Integer) {
            const int wanted = RowTextToInt(word);
            const int have = rule.Column ? RowTextToInt(row.*rule.Column) : row.Value;
            if (wanted == have)
                return true;
        } else {
            const long double wanted = RowTextToDecimal(word);
            // The column is never null here: lmValueList, the only rule without one, is an integer
            // rule.
            if (wanted == RowTextToDecimal(row.*rule.Column))
                return true;
        }
    }
    return false;
}

} // namespace

// Failure throws with the text placed into BAD_INTEGER_MESSAGE.
int RowTextToInt(std::string_view text) {
    int value = 0;
    if (!TryStrToInt(text, value))
        throw std::runtime_error(
            Format(Tr("RowLevel", BAD_INTEGER_MESSAGE).c_str(), std::string(text).c_str()));
    return value;
}

// Parses into a double, so the result has double precision even though it is returned as long
// double.
long double RowTextToDecimal(std::string_view text) {
    double value = 0;
    if (!TryStrToFloat(text, value))
        throw std::runtime_error(
            Format(Tr("RowLevel", BAD_DECIMAL_MESSAGE).c_str(), std::string(text).c_str()));
    return value;
}

// Gives def instead of throwing, which lets unreadable table cells fall back to a default.
int RowTextToIntDef(std::string_view text, int def) {
    int value = 0;
    return TryStrToInt(text, value) ? value : def;
}

long double RowTextToDecimalDef(std::string_view text, long double def) {
    double value = 0;
    return TryStrToFloat(text, value) ? value : def;
}

bool RowMatchesLevel(const TFilterPart& part, const TStatValues& row) {
    const TLevelRule rule = RuleOf(part.LevelMode);
    const std::string& v = part.LevelValues;
    switch (rule.Compare) {
    case TCompare::Always:
        return true;
    case TCompare::InList:
        // Values are split at "," or ";", so "1,2;3" lists three numbers.
        return InList(rule, SplitWords(v, ",;"), row);
    case TCompare::NotLess:
        if (rule.Kind == TKind::Integer)
            return RowTextToIntDef(row.*rule.Column, 0) >= RowTextToInt(TrimText(v));
        return RowTextToDecimalDef(row.*rule.Column, 0) >= RowTextToDecimal(TrimText(v));
    case TCompare::NotMore:
        if (rule.Kind == TKind::Integer)
            return RowTextToInt(TrimText(v)) >= RowTextToIntDef(row.*rule.Column, 65535);
        return RowTextToDecimalDef(row.*rule.Column, NotMoreDefault(part.LevelMode)) <= RowTextToDecimal(TrimText(v));
    }
    // No TCompare value reaches this line; it only keeps every path returning a value.
    return true;
}

} // namespace pelko
