#pragma once
// pnlOnlineScripts, "Online каталог сценариев" under the scenario lines: the list filter,
// the entries of the online catalogue (lvOnlineScripts) and the actions on them: download,
// properties, ratings, hiding, publishing, replacing and deleting. The workspace's catalogue
// desk does the requests (off this thread, through ThreadedPost) with its busy state and its
// error boxes; the panel asks the person, reloads its list and keeps the selected entry.

#include <QGroupBox>

#include <array>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace pelko {

class TCatalogDesk;
class TCatalogueModel;
class TIniFile;
class Workspace;
struct TScriptInfo;

class TCataloguePanel : public QGroupBox {
    Q_OBJECT
  public:
    static constexpr int DEFAULT_FILTER_ITEM = 2; // "Все, кроме скрытых (по умолчанию)"
    static constexpr const char* ON_KEY = "ScriptLibraryOn";
    static constexpr const char* FILTER_KEY = "ScriptLibraryFilter";

    explicit TCataloguePanel(Workspace& ws, QWidget* parent = nullptr);

    QComboBox* cbOnlineScriptsFilter = nullptr;
    QTableView* lvOnlineScripts = nullptr;
    QLabel* lbOnlineScriptsInfo = nullptr; // what is missing while no service is set
    QPushButton* btnDownload = nullptr;
    QPushButton* btnUpload = nullptr;
    QPushButton* btnReplace = nullptr;
    TCatalogueModel* Model() const { return model_; }

    QAction* ScriptLibrary = nullptr;
    QAction* ScriptLibraryRefresh = nullptr;
    QAction* ScriptLibraryDownload = nullptr;
    QAction* ScriptLibraryView = nullptr;
    QAction* ScriptLibraryRates = nullptr;
    std::array<QAction*, 5> ScriptLibraryRate{}; // "[ 1 ]" … "[ 5 ]"
    QAction* ScriptLibraryHide = nullptr;
    QAction* ScriptLibraryRate0 = nullptr;
    QAction* ScriptLibraryUpload = nullptr;
    QAction* ScriptLibraryReplace = nullptr;
    QAction* ScriptLibraryDelete = nullptr;

    // Every catalogue action (nullptr stands for a separator).
    QList<QAction*> MenuActions() const;
    void UpdateActions();

    // The person's choice of "ScriptLibraryOn", which holds until the start-up shows it.
    bool Wanted() const { return wanted_; }
    // Shows or hides the panel; showing it loads the list when a service is set.
    void SetShown(bool shown);
    // The deferred start-up: the panel as "ScriptLibraryOn" says, its list loaded.
    void StartUp();
    // scr_getlist.php with the filter; the selected entry stays selected.
    bool Refresh();

    // The desk's index of the selected entry, or -1.
    int SelectedEntry() const;
    // Selects the row of the entry with this id (none when it is not listed).
    void SelectEntryId(int id);

    // "ScriptLibraryOn" and "ScriptLibraryFilter", the list's columns and sort order.
    void LoadSettings(const TIniFile& frm, const char* section);
    void SaveSettings(TIniFile& frm, const char* section) const;

  Q_SIGNALS:
    // The panel was shown or hidden by the person: written at once.
    void OptionToggled(const QString& key, bool value);

  private:
    void CreateActions();
    void CreateWidgets();
    TCatalogDesk& Desk() const;
    const TScriptInfo* Selected() const;
    int SelectedId() const;
    void Reloaded(int selectId);
    bool Ready(QAction* action);

    void OnToggle();
    void OnFilterChanged(int item);
    void OnDownload();
    void OnView();
    void OnRates();
    void OnRate(int value);
    void OnUpload(bool replace);
    void OnDelete();

    Workspace& ws_;
    TCatalogueModel* model_ = nullptr;
    bool wanted_ = true;
    int filterItem_ = DEFAULT_FILTER_ITEM;
};

} // namespace pelko
