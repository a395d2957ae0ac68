#pragma once
// Texts of the program in the interface language. The domain code is written in Russian
// (the source language) and passes every text a person reads through Tr; the window (or
// the command line with --lang) installs a translator, without one the text is returned
// unchanged. The translation tools read the calls as translate(context, text), so the
// context and the text must be string literals at the call.

#include <functional>
#include <string>

namespace pelko {

using TTranslator = std::function<std::string(const char* context, const char* text)>;

// Installs the translator every Tr call goes through; an empty one restores the source texts.
void SetTranslator(TTranslator translator);
bool HasTranslator();

// The text in the interface language.
std::string Tr(const char* context, const char* text);

} // namespace pelko

// Marks a text for translation where it is stored rather than shown (a table of captions);
// Tr translates it where it is shown.
#define PELKO_TRANSLATE_NOOP(context, text) text
