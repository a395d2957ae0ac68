#include "ui/shell/program.h"

#include "core/ini_file.h"
#include "core/program_version.h"
#include "platform/data_folder.h"
#include "ui/shell/interface_language.h"
#include "ui/shell/window_settings.h"
#include "ui/shell/form_main.h"
#include "ui/common/message_boxes.h"
#include "ui/shell/process_wait.h"
#include "ui/shell/signal_close.h"
#include "ui/shell/startup_options.h"
#include "ui/common/ui_icons.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <optional>

namespace pelko {

namespace {

// "Language" of the main window's settings; Russian when unreadable.
int StoredLanguage(const std::filesystem::path& dataFolder) {
    try {
        return TIniFile(WindowSettingsPath(dataFolder))
            .ReadInteger(TFormMain::SECTION, "Language", RUSSIAN_LANGUAGE_ID);
    } catch (const std::exception&) {
        return RUSSIAN_LANGUAGE_ID;
    }
}

} // namespace

int RunProgram(int argc, char** argv) {
    // Before the application object, which needs a display.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Pelko_6x45 %s\n", ProgramVersion());
            return 0;
        }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelko_6x45"));
    QApplication::setWindowIcon(ApplicationIcon());
    const TStartupOptions options = TStartupOptions::Parse(QApplication::arguments());

    // No person at the screen: every box takes its default answer (its text still goes to
    // the standard error stream).
    TUnattendedSeams unattended;
    if (qEnvironmentVariableIntValue("PELKO_UNATTENDED") != 0) TUiSeams::Install(&unattended);

    TSignalClose signalClose;
    if (options.Restart() &&
        !WaitForOtherInstances(QFileInfo(QApplication::applicationFilePath()).fileName()))
        return 1;

    std::filesystem::path dataFolder;
    try {
        std::optional<std::filesystem::path> explicitDir;
        if (!options.DataDir.isEmpty()) explicitDir = PathOf(options.DataDir);
        dataFolder = ResolveDataFolder(explicitDir, ExecutableDir());
    } catch (const std::exception& e) {
        // The window's own text; the interface language is read from the data folder, so
        // this early it is the source language.
        ErrorBox(nullptr, TFormMain::tr("Ошибка запуска программы!") + QStringLiteral("\n\n") +
                              QStr(e.what()));
        return 1;
    }

    LoadInterfaceLanguage(options.NoLanguage() ? RUSSIAN_LANGUAGE_ID : StoredLanguage(dataFolder));
    TFormMain window(options, dataFolder);
    // A signal during the boxes of the window's creation: the window never runs.
    if (Terminating()) return window.ExitCode();
    window.show();
    const int code = QApplication::exec();
    // A signal ends the event loop once the work under it has returned; the window closes
    // now, saving its settings, without asking anything.
    if (window.isVisible()) window.close();
    return window.ExitCode() != 0 ? window.ExitCode() : code;
}

} // namespace pelko
