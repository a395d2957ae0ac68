/*
 * Supplies the fixed per-group tags and captions, turns flag bits into letters, and derives each
 * class family's range of types from the configuration. TStatClassInfo builds a type's code,
 * caption and help page path, using a per-class function where one is set and a template
 * otherwise. New creates a statistic and attaches it to its class. A process-wide help file path,
 * set through SetStatHelpFile, decides whether help pages are looked up at all.
 */
#include "stats/stat_class.h"

#include "core/format.h"
#include "core/translation.h"
#include "stats/custom_stat.h"
#include "stats/stat_format.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace pelko {

namespace {

struct TGroupText {
    const char* Tag;
    const char* Caption;
};

// Indexed by group number; GroupTag and GroupCaption check the range before indexing.
constexpr TGroupText GROUPS[STAT_GROUPS] = {
    {"num", PELKO_TRANSLATE_NOOP("StatGroups", "Числа тиража")},
    {"sum", PELKO_TRANSLATE_NOOP("StatGroups", "Сумма чисел тиража")},
    {"dif", PELKO_TRANSLATE_NOOP("StatGroups", "Разности между числами тиража")},
    {"grp", PELKO_TRANSLATE_NOOP("StatGroups", "Каналы (группы чисел)")},
    {"mtx", PELKO_TRANSLATE_NOOP("StatGroups", "Матрица тиража")},
    {"sgm", PELKO_TRANSLATE_NOOP("StatGroups", "Сегменты матрицы тиража")},
    {"seq", PELKO_TRANSLATE_NOOP("StatGroups", "Последовательности чисел в одном тираже")},
    {"rep", PELKO_TRANSLATE_NOOP("StatGroups", "Повторяющиеся числа в нескольких тиражах")},
    {"ser", PELKO_TRANSLATE_NOOP("StatGroups", "Серии (цепочки) значений")},
    {"per", PELKO_TRANSLATE_NOOP("StatGroups", "Периоды повторения значений")},
    {"mov", PELKO_TRANSLATE_NOOP("StatGroups", "Переходы (изменения) значений между тиражами")},
    {"sig", PELKO_TRANSLATE_NOOP("StatGroups", "Характеристическое число Сигмы")},
    {"shr", PELKO_TRANSLATE_NOOP("StatGroups", "Методы шинковки")},
};

std::string& HelpFile() {
    // A function-local static shared by SetStatHelpFile and StatHelpFile; it is empty until set.
    static std::string path;
    return path;
}

} // namespace

const char* GroupTag(int group) {
    return group >= 0 && group < STAT_GROUPS ? GROUPS[group].Tag : "";
}

std::string GroupCaption(int group) {
    if (group < 0 || group >= STAT_GROUPS)
        return "#ERROR#";
    // Puts the tag (argument 1) in braces before the translated caption (argument 0); group 0
    // gives "{ num } " followed by its caption.
    return FormatTemplate(
        "{ %1:s } %0:s", {Tr("StatGroups", GROUPS[group].Caption), std::string(GROUPS[group].Tag)});
}

std::string FlagLetters(TStatFlags flags) {
    std::string letters;
    // Bit 0 is S, 1 is N, 2 is D, 3 is P and 4 is G, and higher bits are ignored; flags 0b00011
    // give "SN".
    const char* names = "SNDPG";
    for (int bit = 0; bit < 5; ++bit)
        if (flags & (1u << bit))
            letters += names[bit];
    return letters;
}

TTypeRange ChannelTypes(const TConfigData& config) {
    if (config.ChannelSize <= 0)
        return {1, 0};
    // Ceiling division, so a partly filled last channel still counts. With 45 numbers and
    // ChannelSize 10, (45 + 9) / 10 = 5. A non-positive size gives {1, 0}, where the upper end is
    // below the lower.
    return {1, (LOTTO_MAX + config.ChannelSize - 1) / config.ChannelSize};
}

TTypeRange ColumnTypes(const TConfigData& config) {
    return {1, config.MatrixCols};
}

TTypeRange RowTypes(const TConfigData& config) {
    if (config.MatrixCols <= 0)
        return {1, 0};
    // Rows by ceiling division; with 45 numbers and 7 columns, (45 + 6) / 7 = 7.
    return {1, (LOTTO_MAX + config.MatrixCols - 1) / config.MatrixCols};
}

TTypeRange SegmentTypes(const TConfigData& config) {
    // Expects Segments to be non-empty, since both results are dereferenced.
    const auto [lo, hi] = std::minmax_element(config.Segments.begin(), config.Segments.end());
    return {*lo, *hi};
}

std::string TStatClassInfo::CodeOf(int type) const {
    // A class-specific function, when set, takes the place of formatting the Code template with
    // the type.
    if (CodeOfFn)
        return CodeOfFn(*this, type);
    return FormatTemplate(Code, type);
}

std::string TStatClassInfo::LocalCaption() const {
    // The class tables mark their captions in the "StatMethods" context.
    std::string caption = Tr("StatMethods", Caption.c_str());
    if (!CaptionArgs.empty()) caption = FormatTemplate(caption, CaptionArgs);
    return caption;
}

std::string TStatClassInfo::CaptionOf(int type) const {
    if (CaptionOfFn)
        return CaptionOfFn(*this, type);
    // Without CaptionOfFn, the type fills the localized caption template.
    return FormatTemplate(LocalCaption(), type);
}

std::string TStatClassInfo::HelpTopicOf(int type) const {
    const std::string& file = StatHelpFile();
    std::error_code ec;
    // No configured help file, or one that does not exist, means no help topic.
    if (file.empty() || !std::filesystem::exists(file, ec))
        return {};
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    auto page = [&](int pageType) {
        // %.4d pads to four digits, and the page name ends with the class code of the given type.
        return folder / Format("Filters_%.4d_%s.htm", 1049, CodeOf(pageType).c_str());
    };
    // The pages cover the types of the default parameters; a type beyond them (a wider
    // matrix, more channels) shares the page of the class's first type.
    for (const std::filesystem::path& candidate : {page(type), page(GetTypeRange(TConfigData{}).Min)})
        if (std::filesystem::exists(candidate, ec))
            return candidate.string();
    return {};
}

std::unique_ptr<TCustomStat> TStatClassInfo::New(const TStatList& list, int type) const {
    // AttachClass links the statistic to this class, which is what lets stat.Class() create
    // sibling instances later.
    std::unique_ptr<TCustomStat> stat = Create(list, type);
    stat->AttachClass(*this);
    return stat;
}

void SetStatHelpFile(const std::string& path) {
    HelpFile() = path;
}

const std::string& StatHelpFile() {
    return HelpFile();
}

} // namespace pelko
