/*
 * Keeps regular-stake rules: comments convert between UTF-8 and the Windows-1251 bytes of the
 * record, rules encode to and decode from fixed 280-byte records, and the rules file is read as
 * whole records and rewritten whole. Per draw, AdvanceTable moves a rule's Current combination on
 * by its step around 1..LOTTO_MAX, and MakeRegularStake turns that Current into a priced stake, so
 * the advance has to come first. ValidateTableDialog and MakeTableRules turn the add dialog's
 * input into new rules, and the caption and cell functions give the list's five columns.
 */
#include "stakes/regular_stakes.h"

#include "core/atomic_file.h"
#include "core/codec.h"
#include "core/draw_archive.h"
#include "core/record_io.h"
#include "core/text_forms.h"
#include "core/translation.h"
#include "stakes/comment_key.h"
#include "stakes/stake_making.h"
#include "stakes/stake_profit.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace pelko {

namespace {

int ShiftOnCircle(int x, int step) {
    // Wraps by one turn only, so the step must lie within -LOTTO_MAX..LOTTO_MAX; with 45 numbers,
    // 44 + 3 gives 2 and 2 - 3 gives 44.
    if (step == 0) return x;
    int y = x + step;
    if (step > 0 && y > LOTTO_MAX)
        y -= LOTTO_MAX;
    else if (step < 0 && y <= 0)
        y += LOTTO_MAX;
    return y;
}

std::string SixToText(const std::uint8_t* six) {
    return CombToText(six);
}

} // namespace

std::string TTableData::CommentText() const {
    return Cp1251ToUtf8(RawComment());
}

void TTableData::SetCommentText(std::string_view utf8) {
    const std::string raw = Utf8ToCp1251(utf8);
    // At most 255 bytes fit, so n also fits the length byte; the zero fill leaves no earlier bytes
    // behind the new comment.
    const std::size_t n = std::min<std::size_t>(raw.size(), sizeof Comment);
    std::memset(Comment, 0, sizeof Comment);
    std::memcpy(Comment, raw.data(), n);
    CommentLen = static_cast<std::uint8_t>(n);
}

std::string EncodeTableRecord(const TTableData& rule) {
    std::string out;
    out.reserve(TABLE_RECORD_SIZE);
    TRecordWriter w(out);
    w.ShortString(rule.RawComment(), sizeof rule.Comment);
    w.U8(rule.Mode);
    w.Bytes(rule.Start, LOTTO_COUNT);
    w.Bytes(rule.Current, LOTTO_COUNT);
    w.Zeros(3);
    w.I32(rule.Step);
    w.I32(rule.Stakes);
    return out;
}

TTableData DecodeTableRecord(const char* record) {
    TRecordReader r(record);
    TTableData rule;
    // A length byte and 255 comment bytes come first; with the mode, 6 + 6 numbers, 3 reserved
    // bytes, step and stakes the record is 1 + 255 + 1 + 12 + 3 + 4 + 4 = 280 bytes.
    rule.CommentLen = r.U8();
    r.Bytes(rule.Comment, sizeof rule.Comment);
    rule.Mode = r.U8();
    r.Bytes(rule.Start, LOTTO_COUNT);
    r.Bytes(rule.Current, LOTTO_COUNT);
    // The reserved bytes are skipped, so a decoded rule keeps zeros in Reserved.
    r.Skip(3);
    rule.Step = r.I32();
    rule.Stakes = r.I32();
    return rule;
}

TTablesArray ReadTablesFile(const std::filesystem::path& file) {
    TTablesArray rules;
    std::error_code ec;
    // A missing file, or one whose existence cannot be checked, gives an empty list.
    if (!std::filesystem::exists(file, ec)) return rules;
    const std::string bytes = ReadWholeFile(file);
    // A trailing partial record is dropped: 600 bytes give two rules.
    const std::size_t n = bytes.size() / TABLE_RECORD_SIZE;
    rules.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        rules.push_back(DecodeTableRecord(bytes.data() + i * TABLE_RECORD_SIZE));
    return rules;
}

void WriteTablesFile(const std::filesystem::path& file, const TTablesArray& rules) {
    std::string bytes;
    bytes.reserve(rules.size() * TABLE_RECORD_SIZE);
    for (const TTableData& rule : rules)
        bytes += EncodeTableRecord(rule);
    WriteFileAtomically(file, bytes);
}

void AdvanceTable(const TDrawsArray& draws, int drawsOffset, TTableData& rule) {
    std::uint8_t base[LOTTO_COUNT] = {};
    if (rule.Mode == tmLastDraw) {
        // Offset 0 takes the last draw and offset 1 the one before; outside the archive the base
        // stays all zeros.
        const int index = static_cast<int>(draws.size()) - 1 - drawsOffset;
        if (index >= 0 && index < static_cast<int>(draws.size()))
            std::memcpy(base, draws[index].Nums, LOTTO_COUNT);
    } else {
        std::memcpy(base, rule.Current, LOTTO_COUNT);
    }
    // A damaged step is taken modulo the circle; a valid one (-45..45) is unchanged by it.
    const int step = rule.Step % LOTTO_MAX == 0 ? 0 : rule.Step % LOTTO_MAX;
    TComb next;
    for (int i = 0; i < LOTTO_COUNT; ++i)
        next[i] = static_cast<std::uint8_t>(ShiftOnCircle(base[i], step));
    // Wrapping can move numbers to the front, so sorting keeps Current ascending: 40..45 with step
    // 3 becomes 1, 2, 3, 43, 44, 45.
    std::sort(next.begin(), next.end());
    std::memcpy(rule.Current, next.N, LOTTO_COUNT);
    // A damaged count already at its end stays there.
    if (rule.Stakes < std::numeric_limits<std::int32_t>::max()) rule.Stakes += 1;
}

TStakeData MakeRegularStake(const TTableData& rule, std::int32_t drawNumber, std::size_t sampleSize,
                            const TConfigData& config) {
    TStakeData s = NewStakeDefaults(drawNumber, sampleSize);
    s.Kind = skRegular;
    s.SetRawComment(rule.RawComment());
    // Reads Current, so the rule must already have been advanced for this draw.
    SetStakeNumbers(s, MakeNumberSet(rule.Current, LOTTO_COUNT), config);
    return s;
}

std::optional<std::string> ValidateTableDialog(const TTableDialogInput& input,
                                               const TTablesArray& existing) {
    // The start text is checked only when it is in use, and it must give exactly LOTTO_COUNT
    // numbers.
    if (input.Mode == tmConstant && input.StartEditable) {
        const auto set = ParseStakeNumbers(input.StartText);
        if (!set || set->Count != LOTTO_COUNT) return Tr("StakeMaking", BAD_STAKE_MESSAGE);
    }
    if (input.Comment.empty()) return Tr("StakeMaking", NO_COMMENT_MESSAGE);
    const std::string raw = Utf8ToCp1251(input.Comment);
    // Duplicates are found on the Windows-1251 bytes, ignoring case, the same comparison the
    // rating uses to group stakes.
    for (const TTableData& rule : existing)
        if (SameCommentIgnoringCase(rule.RawComment(), raw))
            return Tr("RegularStakes", "Запись с таким комментарией уже присутствует в списке!\n"
                                       "Выберите другой комментарий.");
    return std::nullopt;
}

TTablesArray MakeTableRules(const TTableDialogInput& input,
                            const std::vector<std::pair<std::size_t, TComb>>& selected) {
    TTablesArray rules;
    TTableData rule;
    rule.SetCommentText(input.Comment);
    rule.Mode = input.Mode;
    rule.Step = input.Step;
    // One rule when the base comes from the draws or exactly one combination is selected; a start
    // text that does not parse to LOTTO_COUNT numbers leaves Start at zeros.
    if (input.Mode == tmLastDraw || selected.size() == 1) {
        if (input.StartEditable) {
            if (const auto set = ParseStakeNumbers(input.StartText);
                set && set->Count == LOTTO_COUNT)
                std::memcpy(rule.Start, set->Members, LOTTO_COUNT);
        } else if (selected.size() == 1) {
            TComb c = selected.front().second;
            std::sort(c.begin(), c.end());
            std::memcpy(rule.Start, c.N, LOTTO_COUNT);
        }
        std::memcpy(rule.Current, rule.Start, LOTTO_COUNT);
        rules.push_back(rule);
        return rules;
    }
    // An empty selection in mode 0 yields no rules; the position suffix is lost when the encoded
    // comment passes 255 bytes.
    for (const auto& [position, comb] : selected) {
        TTableData r = rule;
        r.SetCommentText(input.Comment + " (" + std::to_string(position) + ")");
        std::memcpy(r.Start, comb.N, LOTTO_COUNT);
        std::memcpy(r.Current, comb.N, LOTTO_COUNT);
        rules.push_back(r);
    }
    return rules;
}

std::string TableColumnCaption(int column) {
    static constexpr const char* CAPTIONS[TABLE_COLUMN_COUNT] = {
        PELKO_TRANSLATE_NOOP("RegularStakes", "Комментарий"),
        PELKO_TRANSLATE_NOOP("RegularStakes", "Стартовая комбинация"),
        PELKO_TRANSLATE_NOOP("RegularStakes", "Шаг"),
        PELKO_TRANSLATE_NOOP("RegularStakes", "Текущая комбинация"),
        PELKO_TRANSLATE_NOOP("RegularStakes", "Ставок")};
    return column >= 0 && column < TABLE_COLUMN_COUNT ? Tr("RegularStakes", CAPTIONS[column])
                                                      : std::string();
}

std::string TableCellText(const TTableData& rule, int column) {
    switch (column) {
    case 0:
        return rule.CommentText();
    case 1:
        return SixToText(rule.Start);
    case 2:
        return std::to_string(rule.Step);
    case 3:
        return SixToText(rule.Current);
    case 4:
        return std::to_string(rule.Stakes);
    default:
        return {};
    }
}

} // namespace pelko
