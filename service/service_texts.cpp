/*
 * Maps each TMsg to a Russian and an English text and fills in its placeholder. MessageText scans
 * TEXTS linearly for the message, takes the text in the language chosen by the caller's flag,
 * usually from IsRussianLcid, and puts the argument in place of the first "%s". A message missing
 * from the table gives "?".
 */
#include "service_texts.h"

#include <array>
#include <utility>

namespace pelko::service {

namespace {

struct TText {
    TMsg Msg;
    const char* Russian;
    const char* English;
};

// The 21 entries cover each of the 21 TMsg values once. Lookup compares Msg, so order does not
// matter, and a new TMsg without an entry here makes MessageText return "?".
constexpr std::array<TText, 21> TEXTS = {{
    {TMsg::BadForm, "Некорректный запрос", "Malformed request"},
    {TMsg::MissingField, "В запросе нет поля \"%s\"", "The request lacks the field \"%s\""},
    {TMsg::DuplicateField, "Поле \"%s\" задано в запросе дважды",
     "The field \"%s\" is given twice"},
    {TMsg::BadNumber, "Поле \"%s\": недопустимое число", "Field \"%s\": a number out of range"},
    {TMsg::BadEscape, "Поле \"%s\": недопустимая escape-последовательность",
     "Field \"%s\": an invalid escape sequence"},
    {TMsg::BadBase64, "Поле \"%s\": недопустимый текст Base64", "Field \"%s\": invalid Base64"},
    {TMsg::BadUtf8, "Поле \"%s\": текст не в кодировке UTF-8",
     "Field \"%s\": the text is not UTF-8"},
    {TMsg::BadCharacters, "Поле \"%s\" содержит недопустимые символы",
     "Field \"%s\" holds characters that are not allowed"},
    {TMsg::TooLong, "Поле \"%s\" слишком длинное", "Field \"%s\" is too long"},
    {TMsg::EmptyField, "Поле \"%s\" не заполнено", "Field \"%s\" is empty"},
    {TMsg::BadCombinations, "Поле \"%s\": некорректный список комбинаций",
     "Field \"%s\": not a valid list of combinations"},
    {TMsg::CombinationCountDiffers, "Поле \"%s\" не совпадает с числом комбинаций списка",
     "Field \"%s\" differs from the number of combinations in the list"},
    {TMsg::ScriptNotFound, "Сценарий не найден в каталоге", "The scenario is not in the catalogue"},
    {TMsg::SystemNotFound, "Система не найдена в каталоге", "The system is not in the catalogue"},
    {TMsg::ScriptNotYours,
     "Сценарий опубликован другим пользователем или с другого компьютера: изменить или удалить "
     "его может только автор",
     "The scenario was published by another user or from another installation: only its author "
     "may change or delete it"},
    {TMsg::SystemNotYours,
     "Система опубликована другим пользователем или с другого компьютера: изменить или удалить "
     "её может только автор",
     "The system was published by another user or from another installation: only its author "
     "may change or delete it"},
    {TMsg::RatingNotYours, "Оценка этого сценария с таким адресом поставлена с другого компьютера",
     "This scenario was rated with this address from another installation"},
    {TMsg::TitleTaken, "Сценарий с таким названием уже есть в каталоге",
     "A scenario with this title is already in the catalogue"},
    {TMsg::TooManyPublications, "Слишком много публикаций подряд: повторите попытку через минуту",
     "Too many publications in a row: try again in a minute"},
    {TMsg::TooManyRatings, "Слишком много оценок подряд: повторите попытку через минуту",
     "Too many ratings in a row: try again in a minute"},
    {TMsg::Internal, "Внутренняя ошибка сервиса каталога",
     "Internal error of the catalogue service"},
}};

} // namespace

// Example: 0x0419 & 0x3FF is 0x19, so true; 0x0409 & 0x3FF is 0x09, so false.
bool IsRussianLcid(int lcid) {
    // The primary language is the low ten bits; 0x19 is Russian.
    return (lcid & 0x3FF) == 0x19;
}

std::string MessageText(TMsg msg, bool russian, std::string_view arg) {
    for (const TText& text : TEXTS) {
        if (text.Msg != msg) continue;
        std::string out = russian ? text.Russian : text.English;
        // Only the first "%s" is replaced, and a text without one ignores arg; the argument goes
        // in as it is, so a "%s" inside it is not expanded.
        const std::size_t at = out.find("%s");
        if (at != std::string::npos) out.replace(at, 2, arg);
        return out;
    }
    return "?";
}

} // namespace pelko::service
