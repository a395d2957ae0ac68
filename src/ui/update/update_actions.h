#pragma once
// The window's side of the self-update: the actions `CheckUpdate` ("Поиск обновлений") and
// `AutoSelfUpdate` ("Автоматическое обновление", window-settings key "AutoUpdates"), and
// the check at start-up. Only a portable folder (one holding Pelko_6x45.ini beside the
// program) updates itself; an installed copy belongs to the system's package manager.

#include "online/update/self_update.h"

#include <QObject>

#include <filesystem>
#include <functional>

class QAction;
class QWidget;

namespace pelko {

class TIniFile;
class Workspace;

class TUpdateActions : public QObject {
    Q_OBJECT
  public:
    static constexpr const char* AUTO_KEY = "AutoUpdates";

    TUpdateActions(QWidget* window, Workspace& ws);

    QAction* CheckUpdate = nullptr;
    QAction* AutoSelfUpdate = nullptr;

    // The folder of the program's files; the executable's folder unless a test says otherwise.
    std::filesystem::path ProgramFolder;
    // The program's file name, the description's section.
    std::string ExecutableName;
    // Writes one window-settings option at once (the window knows its file).
    std::function<void(const QString& key, bool value)> WriteOption;
    // Called after an installation: the window starts the new program and closes.
    std::function<void()> RestartRequested;

    void LoadSettings(const TIniFile& ini, const char* section);
    bool AutoUpdates() const { return autoUpdates_; }
    // True when this copy updates itself (a portable folder).
    bool SelfUpdating() const;

    // The check on request; boxes for every outcome.
    TUpdateResult Check();
    // The start-up step: a silent check when "AutoUpdates" is on and this copy updates
    // itself; true when an update was installed and the program should restart.
    bool CheckAtStartup();
    void UpdateActions(bool idle);

  private:
    TUpdateResult Run(const std::string& source, bool silent);

    QWidget* window_;
    Workspace& ws_;
    bool autoUpdates_ = true;
};

} // namespace pelko
