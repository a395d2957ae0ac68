/*
 * Switches the interface language at run time. Function-local statics hold the current language
 * and the QTranslator objects installed for it. LoadInterfaceLanguage first removes the previous
 * translators, resolves the id to an installed language and installs the program's file (Russian,
 * the source, needs none). It then installs Qt's own file, sets the default locale and, for a
 * non-Russian language, routes core texts through QCoreApplication::translate.
 */
#include "ui/shell/interface_language.h"

#include "core/translation.h"
#include "platform/data_folder.h"
#include "ui/common/ui_text.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <array>
#include <memory>

namespace pelko {

namespace {

// One language the program can offer. Locale and Territory become the default QLocale when the
// language is loaded.
struct TKnownLanguage {
    int Id;
    const char* Code;
    const char* Name;
    const char* NamesCode;
    QLocale::Language Locale;
    QLocale::Territory Territory;
};

// The languages the program knows of; a translation is offered when its file is installed.
constexpr std::array<TKnownLanguage, 2> KNOWN = {{
    {RUSSIAN_LANGUAGE_ID, "ru", "Русский", "RUS", QLocale::Russian, QLocale::Russia},
    {1033, "en", "English", "ENU", QLocale::English, QLocale::UnitedStates},
}};

TInterfaceLanguage Describe(const TKnownLanguage& known) {
    return {known.Id, QString::fromLatin1(known.Code), QString::fromUtf8(known.Name),
            QString::fromLatin1(known.NamesCode)};
}

// InstalledLanguages treats an empty path as a translation that is not installed.
std::filesystem::path TranslationFile(const QString& code) {
    return ShareFile("translations/pelko_" + StdStr(code) + ".qm");
}

// Starts as Russian on first use, so InterfaceLanguage returns "ru" before any load.
TInterfaceLanguage& Current() {
    static TInterfaceLanguage current = Describe(KNOWN[0]);
    return current;
}

// Owns the installed translators, because the application keeps only pointers to them. Each must
// stay alive until it is removed.
std::vector<std::unique_ptr<QTranslator>>& Translators() {
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

// Each translator is removed from the application before being destroyed. Clearing the core hook
// returns core texts to the source language.
void RemoveTranslators() {
    for (const auto& translator : Translators()) QCoreApplication::removeTranslator(translator.get());
    Translators().clear();
    SetTranslator({});
}

// If the load fails, the translator is discarded and nothing is installed.
bool Install(const QString& file) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file)) return false;
    QCoreApplication::installTranslator(translator.get());
    Translators().push_back(std::move(translator));
    return true;
}

} // namespace

QList<TInterfaceLanguage> InstalledLanguages() {
    // Russian is always listed without a file check, so the scan starts at index 1.
    QList<TInterfaceLanguage> languages{Describe(KNOWN[0])};
    for (std::size_t i = 1; i < KNOWN.size(); ++i)
        if (!TranslationFile(QString::fromLatin1(KNOWN[i].Code)).empty())
            languages.push_back(Describe(KNOWN[i]));
    return languages;
}

// An id that is not installed, such as 1033 without its .qm file, yields Russian.
TInterfaceLanguage LanguageById(int id) {
    for (const TInterfaceLanguage& language : InstalledLanguages())
        if (language.Id == id) return language;
    return Describe(KNOWN[0]);
}

TInterfaceLanguage LoadInterfaceLanguage(int id) {
    RemoveTranslators();
    TInterfaceLanguage language = LanguageById(id);
    const TKnownLanguage* known = &KNOWN[0];
    for (const TKnownLanguage& k : KNOWN)
        if (k.Id == language.Id) known = &k;
    // If the listed file fails to load, everything falls back to Russian, so Qt's file is then
    // looked up as qtbase_ru.qm.
    if (language.Id != RUSSIAN_LANGUAGE_ID &&
        !Install(QPathStr(TranslationFile(language.Code)))) {
        language = Describe(KNOWN[0]);
        known = &KNOWN[0];
    }
    // Qt's own texts: the buttons of the boxes, the file dialogs.
    Install(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_") +
            language.Code + QStringLiteral(".qm"));
    QLocale::setDefault(QLocale(known->Locale, known->Territory));
    // Russian leaves the hook empty, as cleared by RemoveTranslators above.
    if (language.Id != RUSSIAN_LANGUAGE_ID)
        SetTranslator([](const char* context, const char* text) {
            return QCoreApplication::translate(context, text).toStdString();
        });
    Current() = language;
    return language;
}

QString InterfaceLanguage() {
    return Current().Code;
}

const TInterfaceLanguage& CurrentInterfaceLanguage() {
    return Current();
}

} // namespace pelko
