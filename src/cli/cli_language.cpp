/*
 * Sets the language of printed texts. "ru" clears the translator, so Tr returns the source text.
 * Any other code loads its .qm file from the share folder and installs a lookup that falls back to
 * the source text. A build without Qt refuses every code except "ru".
 */
#include "cli/cli_language.h"

#include "cli/cli_context.h"
#include "core/format.h"
#include "core/translation.h"
#include "platform/data_folder.h"

#ifdef PELKO_WITH_QT
#include <QString>
#include <QTranslator>
#endif

#include <memory>

namespace pelko {

void SetCliLanguage(const std::string& code) {
    if (code == "ru") {
        SetTranslator({});
        return;
    }
#ifdef PELKO_WITH_QT
    const std::filesystem::path file = ShareFile("translations/pelko_" + code + ".qm");
    auto translator = std::make_shared<QTranslator>();
    // An empty path means the file was not found; the failed-load case gives the same error.
    if (file.empty() || !translator->load(QString::fromStdString(file.string())))
        throw TCommandError(
            Format(Tr("Cli", "Перевод на язык \"%s\" не установлен.").c_str(), code.c_str()));
    // The lambda holds the shared_ptr, so the translator outlives this function for as long as the
    // lookup is installed.
    SetTranslator([translator](const char* context, const char* text) {
        const QString translated = translator->translate(context, text);
        return translated.isEmpty() ? std::string(text) : translated.toStdString();
    });
#else
    throw TCommandError(
        Format(Tr("Cli", "Эта сборка знает только русский язык (--lang %s).").c_str(), code.c_str()));
#endif
}

} // namespace pelko
