// The regular stakes file: rules read, written and read again are the same, and their bytes
// are the file's own (the reserved bytes and the comment's padding apart); any rule shows
// in the list, advances and makes a stake, and a rule whose base is a valid combination
// makes a valid stake of an ascending one.

#include "core/record_helpers.h"
#include "fuzz_support.h"
#include "stakes/regular_stakes.h"
#include "stakes/stake_record.h"

#include <algorithm>
#include <cstring>

using namespace pelko;
using pelko::fuzz::Check;

namespace {

// Offset of the reserved bytes inside a 280-byte rule record; the three bytes starting here are
// the encoder's own.
constexpr std::size_t RESERVED_OFFSET = 269;

// Tells whether a byte at this offset may differ after encoding: the comment's padding (offsets 1
// + commentLen up to 255) or one of the three reserved bytes. For commentLen 10 that is offsets
// 11..255 and 269..271, so the comment's own bytes 1..10 must come back unchanged.
bool EncoderOwns(std::size_t offset, std::uint8_t commentLen) {
    return (offset >= 1 + std::size_t(commentLen) && offset < 256) ||
           (offset >= RESERVED_OFFSET && offset < RESERVED_OFFSET + 3);
}

// The fields a rule must keep through a write and a read. The padding and reserved bytes are left
// out, since the encoder rewrites them.
bool SameRule(const TTableData& a, const TTableData& b) {
    return a.RawComment() == b.RawComment() && a.Mode == b.Mode &&
           std::memcmp(a.Start, b.Start, LOTTO_COUNT) == 0 &&
           std::memcmp(a.Current, b.Current, LOTTO_COUNT) == 0 && a.Step == b.Step &&
           a.Stakes == b.Stakes;
}

// Copies the six bytes into a TComb so that ValidComb can judge them as a combination.
bool ValidSix(const std::uint8_t* six) {
    TComb comb;
    std::memcpy(comb.N, six, LOTTO_COUNT);
    return ValidComb(comb);
}

// A two-draw archive numbered 1 and 2. The second draw's numbers are out of order, so an advance
// that takes them must still come out ascending.
TDrawsArray Archive() {
    const std::uint8_t nums[2][LOTTO_COUNT] = {{1, 2, 3, 4, 5, 6}, {45, 7, 13, 2, 30, 19}};
    TDrawsArray draws(2);
    for (int i = 0; i < 2; ++i) {
        draws[i].Number = i + 1;
        std::memcpy(draws[i].Nums, nums[i], LOTTO_COUNT);
    }
    return draws;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::TScratchPair scratch("first.ltb", "second.ltb");
    const std::string_view input = fuzz::AsText(data, size);
    fuzz::WriteFile(scratch.First, input);
    const TTablesArray rules = ReadTablesFile(scratch.First);
    // Only whole records are read, so a trailing fragment is dropped: 600 bytes give two rules and
    // 40 bytes left over.
    Check(rules.size() == size / TABLE_RECORD_SIZE, "not every whole rule was read");
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const std::string encoded = EncodeTableRecord(rules[i]);
        Check(encoded.size() == TABLE_RECORD_SIZE, "an encoded rule is not 280 bytes");
        const std::string_view raw = input.substr(i * TABLE_RECORD_SIZE, TABLE_RECORD_SIZE);
        // Each byte of the re-encoding must equal the input byte unless the encoder owns that
        // offset.
        for (std::size_t k = 0; k < TABLE_RECORD_SIZE; ++k)
            Check(encoded[k] == raw[k] || EncoderOwns(k, rules[i].CommentLen),
                  "a rule encoded again changed a field");
    }

    // Written and read again: the same rules.
    WriteTablesFile(scratch.Second, rules);
    const TTablesArray again = ReadTablesFile(scratch.Second);
    Check(again.size() == rules.size() &&
              std::equal(rules.begin(), rules.end(), again.begin(), SameRule),
          "rules differ after writing and reading");

    const TDrawsArray draws = Archive();
    TConfigData config;
    config.Cost = MoneyFromDouble(100);
    for (const TTableData& rule : rules) {
        for (int column = -1; column <= TABLE_COLUMN_COUNT; ++column)
            (void)TableCellText(rule, column);
        TTableDialogInput dialog;
        dialog.Comment = rule.CommentText();
        (void)ValidateTableDialog(dialog, rules);

        // With two draws, index = 1 - offset. Offset -1 gives index 2, past the end, and offset 2
        // gives -1, before the start, so a last-draw rule has a valid base only for offsets 0 and
        // 1.
        for (int offset = -1; offset <= 2; ++offset) {
            TTableData advanced = rule;
            const bool lastDraw = rule.Mode == tmLastDraw;
            const int index = static_cast<int>(draws.size()) - 1 - offset;
            // A last-draw rule takes its base from the archive. Any other mode advances from its
            // own current six, which the file may hold broken.
            const bool validBase = lastDraw ? index >= 0 && index < static_cast<int>(draws.size())
                                            : ValidSix(rule.Current);
            // The rule is advanced even from an invalid base; the checks up to the stake hold in
            // every case, and only the validity check waits on validBase.
            AdvanceTable(draws, offset, advanced);
            Check(std::is_sorted(advanced.Current, advanced.Current + LOTTO_COUNT),
                  "the advanced combination is not ascending");
            Check(advanced.Stakes >= rule.Stakes, "advancing counted the stakes down");
            Check(advanced.RawComment() == rule.RawComment() && advanced.Step == rule.Step &&
                      std::memcmp(advanced.Start, rule.Start, LOTTO_COUNT) == 0,
                  "advancing changed more than the current combination");
            const TStakeData stake = MakeRegularStake(advanced, 5, 10, config);
            Check(stake.Kind == skRegular && stake.RawComment() == rule.RawComment(),
                  "the stake lost the rule's kind or comment");
            if (validBase)
                Check(ValidSix(advanced.Current) && IsValidStakeRecord(stake),
                      "a valid combination advanced into an invalid stake");
        }
    }
    return 0;
}
