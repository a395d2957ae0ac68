#pragma once
// "Менеджер избранных методов расчета статистики": the tree of groups and methods with
// their favourite marks and names, the three options of the method lists, and the import
// and export of names files. Nothing reaches the registry before OK, except an import,
// which replaces the captions at once (and fills the tree again from them).

#include "stats/favourites_draft.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelko {

class Workspace;

class TFormManager : public QDialog {
    Q_OBJECT
  public:
    TFormManager(Workspace& ws, QWidget* parent = nullptr);

    // Shows the manager; on OK the marks, names and options are in the registry.
    static bool Execute(QWidget* parent, Workspace& ws);

    QTreeWidget* tvFilters = nullptr;
    QLabel* lblCount = nullptr;
    QCheckBox* cbSortOnName = nullptr;
    QCheckBox* cbShowGroupName = nullptr;
    QCheckBox* cbShowFlags = nullptr;

    QAction* CheckNone = nullptr;
    QAction* CheckAll = nullptr;
    QAction* GroupNone = nullptr;
    QAction* GroupAll = nullptr;
    QAction* Rename = nullptr;
    QAction* ResetName = nullptr;
    QAction* Info = nullptr;
    QAction* NamesImport = nullptr;
    QAction* NamesExport = nullptr;

    const TFavouritesDraft& Draft() const { return draft_; }
    // Applies the dialog to the registry (what OK does).
    void ApplyToRegistry();
    // The enable rules of the actions.
    void UpdateActions();

  private:
    void CreateActions();
    void CreateWidgets();
    void FillTree();
    void ShowMarks();
    // Group and method position of a tree item (method -1 for a group node).
    std::pair<int, int> PositionOf(const QTreeWidgetItem* item) const;
    std::pair<int, int> SelectedPosition() const;
    void OnItemClicked(QTreeWidgetItem* item);
    void MarkGroup(bool marked);
    void OnRename();
    void OnResetName();
    void OnInfo();
    void OnImport();
    void OnExport();
    void WaitStatus(bool on);

    Workspace& ws_;
    TFavouritesDraft draft_;
};

} // namespace pelko
