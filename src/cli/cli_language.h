#pragma once
// --lang of pelko6x45-cli: the language of the texts the tool prints (messages, method names,
// table headers). Russian, the source language, needs nothing; another language needs the
// window's translation installed beside the program. CSV files keep their headers, which
// scripts read.

#include <string>

namespace pelko {

// "ru" or "en"; throws TCommandError when the language's translation cannot be loaded.
void SetCliLanguage(const std::string& code);

} // namespace pelko
