/*
 * Keeps one process-wide translator that every Tr call consults, falling back to the source text
 * when none is installed.
 */
#include "core/translation.h"

namespace pelko {

namespace {

// Created on first use.
TTranslator& Translator() {
    static TTranslator translator;
    return translator;
}

} // namespace

void SetTranslator(TTranslator translator) {
    Translator() = std::move(translator);
}

bool HasTranslator() {
    return static_cast<bool>(Translator());
}

std::string Tr(const char* context, const char* text) {
    const TTranslator& translator = Translator();
    return translator ? translator(context, text) : std::string(text);
}

} // namespace pelko
