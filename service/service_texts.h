#pragma once
// What the service says in its "<error>" rows: Russian, or English when the request names
// another language through "cl_lcid". A text may hold one "%s" (a field's name).

#include <string>
#include <string_view>

namespace pelko::service {

enum class TMsg {
    BadForm,
    MissingField,
    DuplicateField,
    BadNumber,
    BadEscape,
    BadBase64,
    BadUtf8,
    BadCharacters,
    TooLong,
    EmptyField,
    BadCombinations,
    CombinationCountDiffers,
    ScriptNotFound,
    SystemNotFound,
    ScriptNotYours,
    SystemNotYours,
    RatingNotYours,
    TitleTaken,
    TooManyPublications,
    TooManyRatings,
    Internal,
};

// The interface language of a request: Russian unless "cl_lcid" names another language.
bool IsRussianLcid(int lcid);

std::string MessageText(TMsg msg, bool russian, std::string_view arg = {});

} // namespace pelko::service
