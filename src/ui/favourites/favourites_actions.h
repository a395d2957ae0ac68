#pragma once
// The actions of the method lists' favourites: the manager ("Избранные статистики", F7),
// every method again ("Все доступные статистики", Ctrl+F7) and the description of the
// method chosen on the statistics tab ("Описание статистики", F8).

#include <QObject>

#include <filesystem>
#include <functional>

class QAction;
class QWidget;

namespace pelko {

struct TStatMethod;
class Workspace;

class TFavouritesActions : public QObject {
    Q_OBJECT
  public:
    TFavouritesActions(QWidget* window, Workspace& ws);

    QAction* FiltersManager = nullptr;
    QAction* FiltersReset = nullptr;
    QAction* FiltersInfo = nullptr;

    // The method chosen in the statistics tab's list, nullptr when none.
    std::function<const TStatMethod*()> SelectedMethod;
    // The method lists refill from the registry and the views refresh.
    std::function<void()> MethodsChanged;
    // The window-settings file (the description window's placement), empty for none.
    std::function<std::filesystem::path()> SettingsFile;

    void UpdateActions();

  private:
    void OnManager();
    void OnReset();
    void OnInfo();

    QWidget* window_;
    Workspace& ws_;
};

} // namespace pelko
