/*
 * Maps level and stop mode numbers to the short codes and dialog captions in their table rows.
 * Each table is indexed by the mode number, so its rows must follow the order of TLevelMode or
 * TStopMode, one row per value. The captions stay in the source language here;
 * PELKO_TRANSLATE_NOOP marks them for the translation tools, and callers pass them to Tr when they
 * show them.
 */
#include "filters/filter_item.h"

#include "core/translation.h"

namespace pelko {

namespace {

// Code is the short code of a mode; Caption is its dialog text.
struct TModeNames {
    const char* Code;
    const char* Caption;
};

// Row i belongs to level mode i: "LNO" is lmNone, "LMV" is lmDepthMinValue and so on to "LVA",
// lmValueList, the 32nd row.
const TModeNames LEVEL_MODE_NAMES[LEVEL_MODES] = {
    {"LNO", PELKO_TRANSLATE_NOOP("FilterItem", "Весь список (без условий)")},
    {"LMV", PELKO_TRANSLATE_NOOP("FilterItem", "\"Глубина\": не менее заданного значения")},
    {"LMP", PELKO_TRANSLATE_NOOP("FilterItem", "\"Глубина\": не менее заданного процента")},
    {"LLV", PELKO_TRANSLATE_NOOP("FilterItem", "\"Глубина\": не более заданного значения")},
    {"LLP", PELKO_TRANSLATE_NOOP("FilterItem", "\"Глубина\": не более заданного процента")},
    {"LDV", PELKO_TRANSLATE_NOOP("FilterItem", "\"Глубина\": из заданного списка значений")},
    {"LDP", PELKO_TRANSLATE_NOOP("FilterItem", "\"Глубина\": из заданного списка процентов")},
    {"DMV", PELKO_TRANSLATE_NOOP("FilterItem", "\"Отклонение\": не менее заданного значения")},
    {"DMP", PELKO_TRANSLATE_NOOP("FilterItem", "\"Отклонение\": не менее заданного процента")},
    {"DLV", PELKO_TRANSLATE_NOOP("FilterItem", "\"Отклонение\": не более заданного значения")},
    {"DLP", PELKO_TRANSLATE_NOOP("FilterItem", "\"Отклонение\": не более заданного процента")},
    {"DDV", PELKO_TRANSLATE_NOOP("FilterItem", "\"Отклонение\": из заданного списка значений")},
    {"DDP", PELKO_TRANSLATE_NOOP("FilterItem", "\"Отклонение\": из заданного списка процентов")},
    {"CMV", PELKO_TRANSLATE_NOOP("FilterItem", "\"Количество\": не менее заданного значения")},
    {"CMP", PELKO_TRANSLATE_NOOP("FilterItem", "\"Количество\": не менее заданного процента")},
    {"CLV", PELKO_TRANSLATE_NOOP("FilterItem", "\"Количество\": не более заданного значения")},
    {"CLP", PELKO_TRANSLATE_NOOP("FilterItem", "\"Количество\": не более заданного процента")},
    {"CDV", PELKO_TRANSLATE_NOOP("FilterItem", "\"Количество\": из заданного списка значений")},
    {"CDP", PELKO_TRANSLATE_NOOP("FilterItem", "\"Количество\": из заданного списка процентов")},
    {"WMV", PELKO_TRANSLATE_NOOP("FilterItem", "\"Вес\": не менее заданного значения")},
    {"WLV", PELKO_TRANSLATE_NOOP("FilterItem", "\"Вес\": не более заданного значения")},
    {"WDV", PELKO_TRANSLATE_NOOP("FilterItem", "\"Вес\": из заданного списка значений")},
    {"PIM", PELKO_TRANSLATE_NOOP("FilterItem", "\"Период min\": не менее заданного значения")},
    {"PIL", PELKO_TRANSLATE_NOOP("FilterItem", "\"Период min\": не более заданного значения")},
    {"PIR", PELKO_TRANSLATE_NOOP("FilterItem", "\"Период min\": из заданного списка значений")},
    {"PAM", PELKO_TRANSLATE_NOOP("FilterItem", "\"Период\": не менее заданного значения")},
    {"PAL", PELKO_TRANSLATE_NOOP("FilterItem", "\"Период\": не более заданного значения")},
    {"PAR", PELKO_TRANSLATE_NOOP("FilterItem", "\"Период\": из заданного списка значений")},
    {"PXM", PELKO_TRANSLATE_NOOP("FilterItem", "\"Период max\": не менее заданного значения")},
    {"PXL", PELKO_TRANSLATE_NOOP("FilterItem", "\"Период max\": не более заданного значения")},
    {"PXR", PELKO_TRANSLATE_NOOP("FilterItem", "\"Период max\": из заданного списка значений")},
    {"LVA", PELKO_TRANSLATE_NOOP("FilterItem", "\"Значения\": из заданного списка значений")},
};

// Row i belongs to stop mode i, from "SF" for smAll to "SP" for smCountPercent.
const TModeNames STOP_MODE_NAMES[STOP_MODES] = {
    {"SF", PELKO_TRANSLATE_NOOP("FilterItem", "Обработать все записи")},
    {"SC", PELKO_TRANSLATE_NOOP("FilterItem", "Количеству оставшихся комбинаций")},
    {"SE",
     PELKO_TRANSLATE_NOOP("FilterItem", "Количеству оставшихся чисел для расширенной ставки")},
    {"SZ", PELKO_TRANSLATE_NOOP("FilterItem", "Пока список не будет пуст и откатить на шаг")},
    {"ST", PELKO_TRANSLATE_NOOP("FilterItem", "Количеству шагов")},
    {"SV", PELKO_TRANSLATE_NOOP("FilterItem", "Значению в списке статистики")},
    {"SP", PELKO_TRANSLATE_NOOP("FilterItem", "Процентному соотношению в списке статистики")},
};

// Returns null for an index with no row, which each caller below turns into MODE_CAPTION_ERROR.
template <std::size_t N>
const TModeNames* Lookup(const TModeNames (&table)[N], int mode) {
    // The top bit of the mode is cleared first, so 130 finds row 2 just as 2 does; the index is
    // then 0..127 and only rows below N exist. Example: level mode 40 or stop mode 7 finds no row.
    const int index = mode & 127;
    return index >= 0 && static_cast<std::size_t>(index) < N ? &table[index] : nullptr;
}

} // namespace

// The code of a level mode, or "# ERROR #" when it has no row.
const char* LevelModeCode(int mode) {
    const TModeNames* names = Lookup(LEVEL_MODE_NAMES, mode);
    return names ? names->Code : MODE_CAPTION_ERROR;
}

// Stop modes have rows 0..6 only, so 7 and above give MODE_CAPTION_ERROR.
const char* StopModeCode(int mode) {
    const TModeNames* names = Lookup(STOP_MODE_NAMES, mode);
    return names ? names->Code : MODE_CAPTION_ERROR;
}

// Reads the same row as LevelModeCode, so a code and its caption always describe one mode.
const char* LevelModeCaption(int mode) {
    const TModeNames* names = Lookup(LEVEL_MODE_NAMES, mode);
    return names ? names->Caption : MODE_CAPTION_ERROR;
}

// Same lookup as StopModeCode, with the mode's top bit ignored as well.
const char* StopModeCaption(int mode) {
    const TModeNames* names = Lookup(STOP_MODE_NAMES, mode);
    return names ? names->Caption : MODE_CAPTION_ERROR;
}

} // namespace pelko
