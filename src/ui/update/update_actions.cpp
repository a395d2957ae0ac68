/*
 * Ties the update actions to the self-update check. Check and CheckAtStartup both need a portable
 * folder (the data ini file beside the program) and a non-empty update source from the online
 * settings, then Run fills TSelfUpdateSettings and calls CheckForUpdates under a busy scope with
 * dialogs parented to the window. autoUpdates_ holds the option; the action's check mark is set
 * from it in LoadSettings and UpdateActions.
 */
#include "ui/update/update_actions.h"

#include "app/workspace.h"
#include "core/ini_file.h"
#include "core/program_version.h"
#include "online/online_settings.h"
#include "platform/data_folder.h"
#include "ui/common/message_boxes.h"
#include "ui/common/ui_actions.h"
#include "ui/common/ui_text.h"
#include "ui/shell/interface_language.h"
#include "ui/update/window_update_seams.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

namespace pelko {

TUpdateActions::TUpdateActions(QWidget* window, Workspace& ws)
    : QObject(window), window_(window), ws_(ws) {
    ProgramFolder = ExecutableDir();
    ExecutableName = StdStr(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    CheckUpdate = MakeAction(this, "CheckUpdate", tr("Поиск обновлений"),
                             tr("Искать обновления программы через интернет"));
    // Created with the member's default of true; LoadSettings later sets the stored value.
    AutoSelfUpdate = MakeOption(this, "AutoSelfUpdate", tr("Автоматическое обновление"),
                                autoUpdates_,
                                tr("Автоматическое обновление программы при запуске"));
    connect(CheckUpdate, &QAction::triggered, this, [this] {
        // Ignored while the workspace is busy.
        if (ws_.IsIdle()) Check();
    });
    connect(AutoSelfUpdate, &QAction::triggered, this, [this](bool checked) {
        autoUpdates_ = checked;
        // Written at once, and only when the window has set WriteOption.
        if (WriteOption) WriteOption(QString::fromLatin1(AUTO_KEY), checked);
    });
}

void TUpdateActions::LoadSettings(const TIniFile& ini, const char* section) {
    // A missing key means automatic updates are on.
    autoUpdates_ = ini.ReadBool(section, AUTO_KEY, true);
    AutoSelfUpdate->setChecked(autoUpdates_);
}

bool TUpdateActions::SelfUpdating() const {
    std::error_code ec;
    // The error_code overload: a failing check counts as not portable instead of throwing.
    return std::filesystem::is_regular_file(ProgramFolder / DATA_INI_NAME, ec);
}

void TUpdateActions::UpdateActions(bool idle) {
    CheckUpdate->setEnabled(idle);
    AutoSelfUpdate->setEnabled(idle);
    // Re-set from autoUpdates_ so the check mark always matches the option.
    AutoSelfUpdate->setChecked(autoUpdates_);
}

TUpdateResult TUpdateActions::Check() {
    if (!SelfUpdating()) {
        InfoBox(window_, tr("Эту копию программы обновляет менеджер пакетов системы: сама себя "
                            "программа обновляет только в переносной папке (с файлом "
                            "Pelko_6x45.ini рядом с программой)."));
        return TUpdateResult::NOTHING;
    }
    const std::string source = UpdateSourceOf(ws_.Online());
    if (source.empty()) {
        InfoBox(window_, QStr(NoUpdateSourceText()));
        return TUpdateResult::NOTHING;
    }
    const TUpdateResult result = Run(source, false);
    // The restart is asked for only after an installation and only when the window has set
    // RestartRequested.
    if (result == TUpdateResult::INSTALLED && RestartRequested) RestartRequested();
    return result;
}

bool TUpdateActions::CheckAtStartup() {
    // Returns false with no box when the option is off, the copy is not portable or there is no
    // source.
    if (!autoUpdates_ || !SelfUpdating()) return false;
    const std::string source = UpdateSourceOf(ws_.Online());
    return !source.empty() && Run(source, true) == TUpdateResult::INSTALLED;
}

TUpdateResult TUpdateActions::Run(const std::string& source, bool silent) {
    TSelfUpdateSettings settings;
    settings.ProgramFolder = ProgramFolder;
    settings.ExecutableName = ExecutableName;
    settings.RunningVersion = ProgramVersion();
    // The built-in language asks for the plain description text only.
    const TInterfaceLanguage& language = CurrentInterfaceLanguage();
    // For the built-in language the language fields keep their defaults.
    if (language.Id != RUSSIAN_LANGUAGE_ID) {
        settings.LanguageAbbreviation = StdStr(language.NamesCode);
        settings.LanguageId = language.Id;
    }
    settings.CaFile = ws_.Online().CaFile;
    TWindowUpdateSeams seams(window_);
    // The busy state covers the whole check, including the dialogs CheckForUpdates shows through
    // the seams.
    TBusyScope busy(ws_.Busy(), ws_.GetHost());
    return CheckForUpdates(source, silent, settings, seams);
}

} // namespace pelko
