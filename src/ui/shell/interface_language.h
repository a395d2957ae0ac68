#pragma once
// The languages of the window: Russian, in which the program is written, and every
// translation installed beside it (share/pelko6x45/translations/pelko_<code>.qm). The
// language is chosen before the main window is created: the program's texts, Qt's own
// (buttons of the boxes, file dialogs) and the locale of dates and numbers follow it.

#include <QList>
#include <QString>

namespace pelko {

struct TInterfaceLanguage {
    int Id = 1049;      // the value of the key "Language"
    QString Code;       // "ru", "en"
    QString Name;       // in the language itself
    QString NamesCode;  // the captions' section of the names file: "RUS", "ENU"
};

inline constexpr int RUSSIAN_LANGUAGE_ID = 1049;

// Russian first, then the installed translations.
QList<TInterfaceLanguage> InstalledLanguages();
// The installed language with this id; Russian when none.
TInterfaceLanguage LanguageById(int id);

// Installs the translators of the language; returns it (Russian when its files are missing).
TInterfaceLanguage LoadInterfaceLanguage(int id);
// The language loaded last ("ru" before any).
QString InterfaceLanguage();
const TInterfaceLanguage& CurrentInterfaceLanguage();

} // namespace pelko
