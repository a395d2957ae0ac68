// Group "grp": channels, the runs of ChannelSize consecutive numbers (1-5, 6-10, ... for
// width 5). Which channels the six numbers use, how many numbers each channel holds, how
// many channels are used, and the channels of position subsets and neighbouring positions.
// Each statistic keeps the channel width it was created with.

#include "core/lottery.h"
#include "core/translation.h"
#include "stats/custom_stat.h"
#include "stats/families/batched_stat.h"
#include "stats/families/families.h"
#include "stats/families/grouped_stats.h"
#include "stats/families/number_grouping.h"
#include "stats/stat_format.h"
#include "stats/stat_list.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace pelko {

namespace {

// A statistic kind with the channels of the width of the parameters at creation.
template <class Kind> class TChannelsStatOf : public TGroupedStat<Kind> {
  public:
    // Both the channel grouping and ChannelSize are read from List.Config once, here, so a
    // statistic keeps the width it was built with even if the configuration changes later.
    TChannelsStatOf(const TStatList& List, int Type)
        : TGroupedStat<Kind>(List, Type, ChannelGrouping(List.Config.ChannelSize)),
          ChannelSize(List.Config.ChannelSize) {}

    // The width used to label channels in ValueToText and GroupText; it always matches the width
    // of the grouping passed to the base.
    const int ChannelSize;
};

using TCustomChannelsStat = TChannelsStatOf<TCustomNumbersStat>;
using TCustomChannelsGraphStat = TChannelsStatOf<TCustomGraphStat>;

// Caps a bound at LOTTO_COUNT, the count of numbers in a draw: a width of 3 stays 3, while a width
// above LOTTO_COUNT gives LOTTO_COUNT.
int CountsUpToSix(int bound) {
    return std::min(bound, LOTTO_COUNT);
}

class TstChannels : public TGroupOfEachStat<TCustomChannelsStat, true> {
  public:
    using TGroupOfEachStat::TGroupOfEachStat;

    std::string ValueToText(const TStatDraw& Item) const override {
        return ChannelText(Item.Key.K(1), ChannelSize);
    }
    // The first blank-separated word: "03 [11-15]" reads as 3.
    std::int32_t TextToValue(std::string_view Text) const override {
        // Where the text is all blanks or empty, find_first_not_of gives npos and the min clamps
        // begin to Text.size().
        const std::size_t begin = std::min(Text.find_first_not_of(' '), Text.size());
        // For "03 [11-15]" begin is 0 and end is 2; for "  7" begin is 2 and end is 3, since a
        // missing blank gives npos, clamped to the size.
        const std::size_t end = std::min(Text.find(' ', begin), Text.size());
        // Only the first word reaches the base parser; empty or all-blank text passes an empty
        // view on.
        return TCustomChannelsStat::TextToValue(Text.substr(begin, end - begin));
    }
};

class TstChanValues : public TGroupCountsStat<TCustomChannelsStat> {
  public:
    // The bound passed to the base is the channel width capped by CountsUpToSix.
    TstChanValues(const TStatList& List, int Type)
        : TGroupCountsStat(List, Type, CountsUpToSix(List.Config.ChannelSize)) {}

  protected:
    // Each channel is labelled with the width stored at creation.
    std::string GroupText(int group) const override { return ChannelText(group, ChannelSize); }
};

class TstChanCount : public TGroupsUsedStat<TCustomChannelsGraphStat> {
  public:
    // The same capped width as TstChanValues is used as this statistic's bound.
    TstChanCount(const TStatList& List, int Type)
        : TGroupsUsedStat(List, Type, CountsUpToSix(List.Config.ChannelSize)) {}
};

// Pre-fills 1..ChannelSize, counts a channel could never reach included.
class TstChnValCnt : public TGroupMembersStat<TCustomChannelsGraphStat> {
  public:
    // The raw width is passed here, uncapped, unlike TstChanValues and TstChanCount.
    TstChnValCnt(const TStatList& List, int Type)
        : TGroupMembersStat(List, Type, List.Config.ChannelSize) {}
};

// TstCombChnMix2..4 and TstCombChnSeq2..4.
template <int Len, bool Mix> TStatClassInfo ChannelTuplesClass(int position, const char* name) {
    // Mix picks both the code template and the caption; Len is filled into the code by
    // FormatTemplate and passed as the caption argument.
    const char* code = Mix ? "KCM%d" : "KCS%d";
    const char* caption =
        Mix ? PELKO_TRANSLATE_NOOP("StatMethods", "Сочетания из %0:d каналов по всем числам тиража")
            : PELKO_TRANSLATE_NOOP("StatMethods", "Сочетания из %0:d каналов по соседним числам");
    // All six tuple classes share the channel group, sfOrderSensitive and ScalarValues false; they
    // differ only in Len, Mix, position and name.
    return StatClass<TBatched<TGroupTuplesStat<TCustomChannelsStat, Len, Mix>>>(
        {.Position = position,
         .Name = name,
         .Code = FormatTemplate(code, Len),
         .Caption = caption,
         .Group = sgChannels,
         .Flags = sfOrderSensitive,
         .ScalarValues = false,
         .CaptionArgs = {std::int64_t{Len}}});
}

} // namespace

// Adds ten channel classes to the table: three single ones, six tuple classes and the TstChnValCnt
// family.
void RegisterChannelStats(TStatClassTable& table) {
    table.Add(
        StatClass<TBatched<TstChannels>>({.Position = 21,
                                          .Name = "TstChannels",
                                          .Code = "CHAN",
                                          .Caption = PELKO_TRANSLATE_NOOP("StatMethods", "Каналы"),
                                          .Group = sgChannels,
                                          .Flags = sfCombinable}));
    // Unlike CHAN and CHNC, CHNV sets ScalarValues to false.
    table.Add(StatClass<TBatched<TstChanValues>>(
        {.Position = 22,
         .Name = "TstChanValues",
         .Code = "CHNV",
         .Caption = PELKO_TRANSLATE_NOOP("StatMethods", "Количество чисел в канале"),
         .Group = sgChannels,
         .Flags = sfCombinable,
         .ScalarValues = false}));
    table.Add(StatClass<TBatched<TstChanCount>>(
        {.Position = 23,
         .Name = "TstChanCount",
         .Code = "CHNC",
         .Caption = PELKO_TRANSLATE_NOOP("StatMethods", "Количество каналов в тираже"),
         .Group = sgChannels,
         .Flags = sfCombinable}));
    table.Add(ChannelTuplesClass<2, true>(77, "TstCombChnMix2"));
    table.Add(ChannelTuplesClass<3, true>(78, "TstCombChnMix3"));
    table.Add(ChannelTuplesClass<4, true>(79, "TstCombChnMix4"));
    table.Add(ChannelTuplesClass<2, false>(80, "TstCombChnSeq2"));
    table.Add(ChannelTuplesClass<3, false>(81, "TstCombChnSeq3"));
    table.Add(ChannelTuplesClass<4, false>(82, "TstCombChnSeq4"));
    // One entry covers a range of types: ChannelTypes gives the range, the code template carries
    // %d and FamilyCode names the whole family.
    table.Add(StatClass<TBatched<TstChnValCnt>>(
        {.Position = 103,
         .Name = "TstChnValCnt",
         .Code = "CHN%d",
         .Caption = PELKO_TRANSLATE_NOOP("StatMethods", "Количество чисел в %0:d канале"),
         .Group = sgChannels,
         .Flags = sfCombinable,
         .TypeRange = &ChannelTypes,
         .FamilyCode = "CHNx"}));
}

} // namespace pelko
