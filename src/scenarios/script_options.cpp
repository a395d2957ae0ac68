/*
 * Converts scenario options between their enums, a compact text of '#'-separated words, and
 * translated captions. Two tables, indexed by enum value, hold each value's code, dialog caption
 * and list caption. The captions are only marked for translation there and are passed through Tr
 * when read. Lookups clear the value's top bit, so a flagged value maps to the same entry, and a
 * value out of range gives an empty code or ERROR_CAPTION.
 */
#include "scenarios/script_options.h"

#include "core/format.h"
#include "core/text_forms.h"
#include "core/translation.h"
#include "stats/text_compare.h"

#include <array>
#include <vector>

namespace pelko {

namespace {

struct TOptionTexts {
    const char* Code;
    const char* DialogCaption;
    const char* ListCaption;
};

// The table is indexed by the enum's numeric value, so its order must follow TStartCombsType;
// TextToOptions also turns a position back into the enum. Only the EXCL list caption takes a
// number, through %d.
constexpr std::array<TOptionTexts, START_COMBS_TYPE_COUNT> START_TYPES{{
    {"FULL", PELKO_TRANSLATE_NOOP("ScriptOptions", "Исходный список (рекомендуется для тестов)"),
     PELKO_TRANSLATE_NOOP("ScriptOptions", "Исходный список")},
    {"EXCL", PELKO_TRANSLATE_NOOP("ScriptOptions", "Удалить N последних тиражей (для прогнозов)"),
     PELKO_TRANSLATE_NOOP("ScriptOptions", "Исключить %d тиражей")},
    {"CURR",
     PELKO_TRANSLATE_NOOP("ScriptOptions", "Текущий список (для последовательного выполнения)"),
     PELKO_TRANSLATE_NOOP("ScriptOptions", "Текущий список")},
}};

// Positions here are TResultCombsMode values, and TextToOptions relies on the same order when it
// casts an index back to the enum.
constexpr std::array<TOptionTexts, RESULT_COMBS_MODE_COUNT> RESULT_MODES{{
    {"EXT", PELKO_TRANSLATE_NOOP("ScriptOptions", "Сделать расширенную ставку"),
     PELKO_TRANSLATE_NOOP("ScriptOptions", "Расширенная")},
    {"RAND", PELKO_TRANSLATE_NOOP("ScriptOptions", "Выбрать одну случайную комбинацию"),
     PELKO_TRANSLATE_NOOP("ScriptOptions", "Случайно")},
    {"FIRST", PELKO_TRANSLATE_NOOP("ScriptOptions", "Выбрать первую комбинацию в списке"),
     PELKO_TRANSLATE_NOOP("ScriptOptions", "Первая")},
    {"LAST", PELKO_TRANSLATE_NOOP("ScriptOptions", "Выбрать последнюю комбинацию в списке"),
     PELKO_TRANSLATE_NOOP("ScriptOptions", "Последняя")},
    {"ALL", PELKO_TRANSLATE_NOOP("ScriptOptions", "Выбрать все комбинации (не рекомендуется)"),
     PELKO_TRANSLATE_NOOP("ScriptOptions", "Все")},
    {"SYSA", PELKO_TRANSLATE_NOOP("ScriptOptions", "Системная игра [вся система]"),
     PELKO_TRANSLATE_NOOP("ScriptOptions", "Система [все]")},
    {"SYSC", PELKO_TRANSLATE_NOOP("ScriptOptions", "Системная игра [система * комбинации]"),
     PELKO_TRANSLATE_NOOP("ScriptOptions", "Система [комб]")},
    {"STOP", PELKO_TRANSLATE_NOOP("ScriptOptions", "Остановить выполнение сценария"),
     PELKO_TRANSLATE_NOOP("ScriptOptions", "Остановить")},
    {"SKIP", PELKO_TRANSLATE_NOOP("ScriptOptions", "Пропустить (игнорировать) эту ставку"),
     PELKO_TRANSLATE_NOOP("ScriptOptions", "Пропустить")},
    {"NONE",
     PELKO_TRANSLATE_NOOP("ScriptOptions", "Не делать ставок (для последовательного выполнения)"),
     PELKO_TRANSLATE_NOOP("ScriptOptions", "Не делать ставок")},
}};

// The entry of a value with its top bit cleared, or nullptr.
template <std::size_t N>
const TOptionTexts* Lookup(const std::array<TOptionTexts, N>& table, int value) {
    // 129 & 127 = 1 gives the second entry. -1 & 127 = 127 is beyond both tables, so it gives
    // nullptr.
    const int index = value & 127;
    return index < static_cast<int>(N) ? &table[static_cast<std::size_t>(index)] : nullptr;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // This is an ASCII case-insensitive prefix test, so a start word like "excl:5" still matches
    // "EXCL".
    return text.size() >= prefix.size() && SameTextAscii(text.substr(0, prefix.size()), prefix);
}

const char* CodeOf(const TOptionTexts* entry) {
    return entry ? entry->Code : "";
}

} // namespace

// An unknown value gives an empty code, which OptionsToText still writes, leaving only ":count".
std::string_view StartTypeCode(TStartCombsType type) {
    return CodeOf(Lookup(START_TYPES, static_cast<int>(type)));
}

std::string_view ResultModeCode(TResultCombsMode mode) {
    return CodeOf(Lookup(RESULT_MODES, static_cast<int>(mode)));
}

std::string StartTypeDialogCaption(int value) {
    const TOptionTexts* entry = Lookup(START_TYPES, value);
    return entry ? Tr("ScriptOptions", entry->DialogCaption) : ERROR_CAPTION;
}

std::string StartTypeListCaption(int value, std::int32_t drawsExclude) {
    const TOptionTexts* entry = Lookup(START_TYPES, value);
    if (!entry) return ERROR_CAPTION;
    // Only EXCL formats its caption with the count. The other types ignore drawsExclude.
    if ((value & 127) == static_cast<int>(TStartCombsType::Excl))
        return Format(Tr("ScriptOptions", entry->ListCaption).c_str(),
                      static_cast<int>(drawsExclude));
    return Tr("ScriptOptions", entry->ListCaption);
}

std::string ResultModeDialogCaption(int value) {
    const TOptionTexts* entry = Lookup(RESULT_MODES, value);
    return entry ? Tr("ScriptOptions", entry->DialogCaption) : ERROR_CAPTION;
}

std::string ResultModeLogCaption(int value) {
    const TOptionTexts* entry = Lookup(RESULT_MODES, value);
    // The log gets the untranslated dialog caption, not passed through Tr.
    return entry ? entry->DialogCaption : ERROR_CAPTION;
}

std::string ResultModeListCaption(int value) {
    const TOptionTexts* entry = Lookup(RESULT_MODES, value);
    return entry ? Tr("ScriptOptions", entry->ListCaption) : ERROR_CAPTION;
}

// Full form, for example "EXCL:5#RAND#CLR" for EXCL with 5 draws, RAND and ClearStakes. The count
// is written for every type, as in "FULL:0#EXT".
std::string OptionsToText(const TScriptOptions& options) {
    std::string text = std::string(StartTypeCode(options.StartType)) + ":" +
                       std::to_string(options.DrawsExclude) + "#" +
                       std::string(ResultModeCode(options.ResultMode));
    if (options.ClearStakes) text += "#CLR";
    if (options.NewOnly) text += "#NEX";
    return text;
}

// The short form drops the count unless the type is EXCL, and it never writes CLR.
std::string OptionsToShortText(const TScriptOptions& options) {
    std::string text(StartTypeCode(options.StartType));
    if (options.StartType == TStartCombsType::Excl)
        text += ":" + std::to_string(options.DrawsExclude);
    text += "#" + std::string(ResultModeCode(options.ResultMode));
    if (options.NewOnly) text += "#NEX";
    return text;
}

TScriptOptions TextToOptions(std::string_view text) {
    TScriptOptions options;
    const std::vector<std::string> words = SplitWords(text, "#");
    // With no words, the defaults of TScriptOptions are returned unchanged.
    if (words.empty()) return options;

    const std::string_view start = TrimText(words[0]);
    // A prefix test, because the start word may carry ":count". With no match, the default type
    // stays.
    for (int i = 0; i < START_COMBS_TYPE_COUNT; ++i)
        if (StartsWithNoCase(start, START_TYPES[static_cast<std::size_t>(i)].Code)) {
            options.StartType = static_cast<TStartCombsType>(i);
            break;
        }
    const std::vector<std::string> startWords = SplitWords(start, ":");
    int drawsExclude = 0;
    // The count is read whatever the type, so "FULL:3" stores 3. A part that is not a number keeps
    // the default.
    if (startWords.size() >= 2 && TryStrToInt(startWords[1], drawsExclude))
        options.DrawsExclude = drawsExclude;

    if (words.size() >= 2) {
        const std::string_view mode = TrimText(words[1]);
        // The mode must match a code as a whole, ignoring ASCII case. An unknown mode keeps the
        // default.
        for (int i = 0; i < RESULT_COMBS_MODE_COUNT; ++i)
            if (SameTextAscii(mode, RESULT_MODES[static_cast<std::size_t>(i)].Code)) {
                options.ResultMode = static_cast<TResultCombsMode>(i);
                break;
            }
    }

    // Words from the third on are flags in any order. Unknown flags are ignored, and a repeated
    // flag changes nothing.
    for (std::size_t i = 2; i < words.size(); ++i) {
        const std::string_view flag = TrimText(words[i]);
        if (SameTextAscii(flag, "CLR"))
            options.ClearStakes = true;
        else if (SameTextAscii(flag, "NEX"))
            options.NewOnly = true;
    }
    return options;
}

std::string OptionsCaption(const TScriptOptions& options) {
    std::string caption =
        StartTypeListCaption(static_cast<int>(options.StartType), options.DrawsExclude) + "; " +
        ResultModeListCaption(static_cast<int>(options.ResultMode));
    if (options.ClearStakes) caption += "; " + Tr("ScriptOptions", "Удалить ставки");
    // NewOnly always adds one of two texts, whereas ClearStakes adds text only when it is set.
    caption += "; " + (options.NewOnly ? Tr("ScriptOptions", "Только новые ставки")
                                       : Tr("ScriptOptions", "Все создаваемые ставки"));
    return caption;
}

} // namespace pelko
