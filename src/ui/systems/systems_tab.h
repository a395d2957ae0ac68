#pragma once
// The tab "Системы" (tsSystems): the online catalogue of systems with the state of each on
// this computer (lvSystems), the local system files the catalogue does not list (all of them
// while no service is set), the actions of the menu "Системы" (showing the tab, reloading,
// downloading, adding, editing and deleting own systems, making a system with the generator)
// and system play, whose two actions show in the stakes' menus while the tab is shown. The
// workspace's catalogue desk does the requests (off this thread) with its busy state and its
// error boxes; the tab asks the person, reloads its list and keeps the selection.

#include <QList>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class QAction;
class QLabel;
class QTabWidget;
class QTableView;

namespace pelko {

class TIniFile;
class TSystemCatalogDesk;
class TSystemsModel;
class Workspace;

class TSystemsTab : public QWidget {
    Q_OBJECT
  public:
    static constexpr const char* ON_KEY = "SystemsEnabled";

    explicit TSystemsTab(Workspace& ws, QWidget* parent = nullptr);

    QTableView* lvSystems = nullptr;
    QLabel* lbSystemsInfo = nullptr; // what is missing while no service is set
    TSystemsModel* Model() const { return model_; }

    QAction* SystemsOn = nullptr;
    QAction* SystemsRefresh = nullptr;
    QAction* SystemsDownload = nullptr;
    QAction* SystemsAdd = nullptr;
    QAction* SystemsProp = nullptr;
    QAction* SystemsDel = nullptr;
    QAction* SystemsGenerate = nullptr;
    QAction* SystemStakeAll = nullptr;
    QAction* SystemStakeFilter = nullptr;

    // The menu "Системы" and the list's pop-up (nullptr stands for a separator).
    QList<QAction*> MenuActions() const;
    // System play: for the menu "Ставки" and the pop-ups of the stakes and combinations.
    QList<QAction*> PlayActions() const { return {SystemStakeAll, SystemStakeFilter}; }
    void UpdateActions();

    // The multi-stake dialog over the draw number, the number of draws and the comment;
    // false when cancelled. Without it system play makes no stakes.
    std::function<bool(std::int32_t& drawNumber, int& drawsCount, std::string& comment)>
        AskMultiStake;

    // Adds the tab to the page control, hidden until the start-up shows it.
    void Place(QTabWidget& pages, const QString& caption);
    // The tab is on show in its page control.
    bool Shown() const;
    // The person's choice of "SystemsEnabled", which holds until the start-up shows it.
    bool Wanted() const { return wanted_; }
    // Shows (loading the list and activating the tab) or hides (emptying the list) the tab.
    void SetShown(bool shown);
    // The deferred start-up: the tab as "SystemsEnabled" says, its list loaded.
    void StartUp();
    // The catalogue's list (when a service is set) and the local files; the selection stays.
    // False after the desk's error box.
    bool Reload();

    // The view rows selected, in order.
    QList<int> SelectedRows() const;
    // Selects the row with this key (TSystemsModel::Key), making it the current one.
    void SelectKey(const QString& key);

    // "SystemsEnabled", the list's columns and sort order.
    void LoadSettings(const TIniFile& frm, const char* section);
    void SaveSettings(TIniFile& frm, const char* section) const;

  Q_SIGNALS:
    // The tab was shown or hidden by the person: written at once.
    void OptionToggled(const QString& key, bool value);

  private:
    void CreateActions();
    void CreateWidgets();
    TSystemCatalogDesk& Desk() const;
    // The row the properties and deletion act on: the current row when selected, else the
    // first selected; -1 for none.
    int FocusRow() const;
    // The model's rows from the desk's list and the local files, the selection kept.
    void Rebuild(const QStringList& selectKeys, const QString& currentKey);
    bool Ready(QAction* action);
    void ShowTab(bool shown);

    void OnToggle();
    void OnDownload();
    void OnAdd();
    void OnProp();
    void OnDelete();
    void OnGenerate();
    void OnPlay(bool wholeSystem);

    Workspace& ws_;
    TSystemsModel* model_ = nullptr;
    QTabWidget* pages_ = nullptr;
    bool wanted_ = true;
};

} // namespace pelko
