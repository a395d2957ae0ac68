/*
 * Edits the favourite marks and names of the statistic methods in a draft copy and writes that
 * copy to the registry only when the dialog is accepted. The constructor fills draft_ from the
 * registry and builds the tree from it. Every later edit changes draft_ first and then calls
 * ShowMarks to repaint icons and captions. Tree items store only their group and method indexes
 * into the draft. Execute runs the dialog modally and, on OK, applies the draft and the three list
 * options. An import is the exception: it changes the registry at once and rebuilds both draft and
 * tree.
 */
#include "ui/favourites/form_manager.h"

#include "app/workspace.h"
#include "ui/common/message_boxes.h"
#include "ui/common/ui_actions.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"
#include "ui/favourites/form_filter_help.h"
#include "ui/favourites/method_icons.h"
#include "ui/shell/window_settings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelko {

namespace {

// Each tree item stores its draft position under these two data roles. Group nodes store method -1
// so the handlers can tell them from method rows.
constexpr int GROUP_ROLE = Qt::UserRole;
constexpr int METHOD_ROLE = Qt::UserRole + 1;

// Mirrors an action as a push button. A click triggers the action, and each change of the action
// copies its enabled state to the button. The caption is read only once, and the button gets a
// parent only when it is added to a layout.
QPushButton* ActionButton(QAction* action) {
    auto* button = new QPushButton(action->text());
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, button,
                     [button, action] { button->setEnabled(action->isEnabled()); });
    return button;
}

// Import and export share this so that both file dialogs offer the same file type.
QString NamesFileFilter() {
    return TFormManager::tr("Наименования фильтров (*.flt)");
}

} // namespace

TFormManager::TFormManager(Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
    setObjectName(QStringLiteral("TFormManager"));
    setWindowTitle(tr("Менеджер избранных методов расчета статистики"));
    CreateActions();
    CreateWidgets();
    // The checkboxes start from the registry's current options and go back to it only through
    // ApplyToRegistry.
    const TStatList& stats = ws_.Stats();
    cbSortOnName->setChecked(stats.Ordered);
    cbShowGroupName->setChecked(stats.ShowGroupName);
    cbShowFlags->setChecked(stats.ShowMethodFlags);
    // WaitStatus(true) shows the wait text in the host's status line while the draft and tree are
    // filled, and WaitStatus(false) clears it afterwards.
    WaitStatus(true);
    draft_.Fill(stats);
    FillTree();
    WaitStatus(false);
    // Sets the first enabling here, because currentItemChanged has not fired yet for the new tree.
    UpdateActions();
    resize(620, 560);
}

bool TFormManager::Execute(QWidget* parent, Workspace& ws) {
    TFormManager dialog(ws, parent);
    // The dialog lives on the stack, so ApplyToRegistry reads draft_ and the checkboxes after the
    // modal loop ends but before destruction. On Cancel nothing is applied and false is returned.
    if (TUiSeams::Current().ExecDialog(dialog) != QDialog::Accepted) return false;
    dialog.WaitStatus(true);
    dialog.ApplyToRegistry();
    dialog.WaitStatus(false);
    return true;
}

void TFormManager::CreateActions() {
    CheckNone = MakeAction(this, "CheckNone", tr("Сбросить все"), tr("Снять отметки со всех фильтров"));
    CheckAll = MakeAction(this, "CheckAll", tr("Выбрать все"), tr("Поставить отметки у всех фильтров"));
    GroupNone = MakeAction(this, "GroupNone", tr("Сбросить группу"),
                           tr("Снять отметки со всех фильтров группы"));
    GroupAll = MakeAction(this, "GroupAll", tr("Выбрать группу"),
                          tr("Поставить отметки у всех фильтров группы"));
    Rename = MakeAction(this, "Rename", tr("Переименовать"), tr("Переименовать фильтр"));
    ResetName = MakeAction(this, "ResetName", tr("Вернуть"),
                           tr("Вернуть наименование \"по умолчанию\""));
    Info = MakeAction(this, "Info", tr("Описание"),
                      tr("Справочная информация о выделенном методе расчета статистики"));
    NamesImport = MakeAction(this, "NamesImport", tr("Импорт названий"),
                             tr("Импорт названий фильтров из файла"));
    NamesExport = MakeAction(this, "NamesExport", tr("Экспорт названий"),
                             tr("Экспорт названий фильтров в файл"));

    // CheckNone and CheckAll share this lambda. Marking every method touches every row, which is
    // why it is wrapped in the wait text.
    auto markAll = [this](bool marked) {
        WaitStatus(true);
        draft_.MarkAll(marked);
        ShowMarks();
        WaitStatus(false);
    };
    connect(CheckNone, &QAction::triggered, this, [markAll] { markAll(false); });
    connect(CheckAll, &QAction::triggered, this, [markAll] { markAll(true); });
    // MarkGroup takes the group of the current item, so it works whether a group node or one of
    // its methods is selected.
    connect(GroupNone, &QAction::triggered, this, [this] { MarkGroup(false); });
    connect(GroupAll, &QAction::triggered, this, [this] { MarkGroup(true); });
    connect(Rename, &QAction::triggered, this, &TFormManager::OnRename);
    connect(ResetName, &QAction::triggered, this, &TFormManager::OnResetName);
    connect(Info, &QAction::triggered, this, &TFormManager::OnInfo);
    connect(NamesImport, &QAction::triggered, this, &TFormManager::OnImport);
    connect(NamesExport, &QAction::triggered, this, &TFormManager::OnExport);
}

void TFormManager::CreateWidgets() {
    auto* prompt = new QLabel(tr("Отметьте методы расчета статистики, которые Вы хотите использовать:"));
    lblCount = new QLabel(tr("всего %1 методов").arg(ws_.Stats().Count()));
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* top = new QHBoxLayout;
    top->addWidget(prompt, 1);
    top->addWidget(lblCount);

    tvFilters = new QTreeWidget;
    tvFilters->setObjectName(QStringLiteral("tvFilters"));
    tvFilters->setHeaderHidden(true);
    tvFilters->setRootIsDecorated(false);
    tvFilters->setItemsExpandable(false);
    tvFilters->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvFilters->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvFilters->setContextMenuPolicy(Qt::ActionsContextMenu);
    // With ActionsContextMenu the tree's actions become its context menu in this order. The
    // separator actions split the menu into three sections.
    tvFilters->addActions({GroupNone, GroupAll, CheckNone, CheckAll});
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    tvFilters->addActions({separator, Info, Rename, ResetName});
    auto* separator2 = new QAction(this);
    separator2->setSeparator(true);
    tvFilters->addActions({separator2, NamesImport, NamesExport});
    // A double click toggles once too: the view reports no click for its second press.
    connect(tvFilters, &QTreeWidget::itemClicked, this, &TFormManager::OnItemClicked);
    // A change of the current item recomputes which group and method actions apply.
    connect(tvFilters, &QTreeWidget::currentItemChanged, this, &TFormManager::UpdateActions);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ActionButton(Rename));
    buttons->addWidget(ActionButton(ResetName));
    buttons->addWidget(ActionButton(Info));
    buttons->addStretch(1);

    auto* options = new QGroupBox(
        tr(" Параметры вывода наименований в списках методов расчета статистики "));
    cbSortOnName = new QCheckBox(tr("Сортировать списки по названию метода"));
    cbSortOnName->setObjectName(QStringLiteral("cbSortOnName"));
    cbShowGroupName =
        new QCheckBox(tr("Отображать идентификатор группы { xxx } перед названием метода"));
    cbShowGroupName->setObjectName(QStringLiteral("cbShowGroupName"));
    cbShowFlags = new QCheckBox(tr("Отображать особенности метода [ YYY ] после названия метода"));
    cbShowFlags->setObjectName(QStringLiteral("cbShowFlags"));
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(cbSortOnName);
    optionsLayout->addWidget(cbShowGroupName);
    optionsLayout->addWidget(cbShowFlags);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tvFilters, 1);
    layout->addLayout(buttons);
    layout->addWidget(options);
    layout->addWidget(box);
}

void TFormManager::FillTree() {
    tvFilters->clear();
    const std::vector<TFavouriteGroup>& groups = draft_.Groups();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Each group becomes a top-level item and each method becomes a child, so the top-level
        // index equals g and the child index equals m. ShowMarks relies on this instead of reading
        // the roles.
        auto* groupItem = new QTreeWidgetItem(tvFilters, {QStr(GroupCaption(groups[g].Group))});
        groupItem->setIcon(0, MethodMarkIcon(TMethodMark::Group));
        groupItem->setData(0, GROUP_ROLE, static_cast<int>(g));
        groupItem->setData(0, METHOD_ROLE, -1);
        for (std::size_t m = 0; m < groups[g].Methods.size(); ++m) {
            auto* item = new QTreeWidgetItem(groupItem, {QStr(groups[g].Methods[m].Text)});
            item->setData(0, GROUP_ROLE, static_cast<int>(g));
            item->setData(0, METHOD_ROLE, static_cast<int>(m));
        }
    }
    // Items cannot be collapsed and the root is not decorated, so after expandAll every group
    // stays open.
    tvFilters->expandAll();
    ShowMarks();
}

// Walks the tree by position and reads draft_.Method(g, m) for each child, so the tree must have
// been built from the same draft. Captions are rewritten as well, which shows renames and reset
// names.
void TFormManager::ShowMarks() {
    for (int g = 0; g < tvFilters->topLevelItemCount(); ++g) {
        QTreeWidgetItem* groupItem = tvFilters->topLevelItem(g);
        for (int m = 0; m < groupItem->childCount(); ++m) {
            const TFavouriteMethod& method = draft_.Method(g, m);
            groupItem->child(m)->setIcon(
                0, MethodMarkIcon(method.Marked ? TMethodMark::Marked : TMethodMark::Unmarked));
            groupItem->child(m)->setText(0, QStr(method.Text));
        }
    }
}

// A null item, which happens when nothing is current, gives {-1, -1} and disables both group and
// method actions. A method in the fourth row of the second group gives {1, 3}; that group's node
// gives {1, -1}.
std::pair<int, int> TFormManager::PositionOf(const QTreeWidgetItem* item) const {
    if (!item) return {-1, -1};
    return {item->data(0, GROUP_ROLE).toInt(), item->data(0, METHOD_ROLE).toInt()};
}

std::pair<int, int> TFormManager::SelectedPosition() const {
    return PositionOf(tvFilters->currentItem());
}

void TFormManager::UpdateActions() {
    const bool idle = ws_.IsIdle();
    // CheckNone and CheckAll need at least one group node, and an empty draft builds none.
    const bool hasNodes = tvFilters->topLevelItemCount() > 0;
    const auto [group, method] = SelectedPosition();
    CheckNone->setEnabled(idle && hasNodes);
    CheckAll->setEnabled(idle && hasNodes);
    // Group actions need any item to be current (group >= 0). Method actions need a method row
    // (method >= 0).
    GroupNone->setEnabled(idle && group >= 0);
    GroupAll->setEnabled(idle && group >= 0);
    Rename->setEnabled(idle && method >= 0);
    ResetName->setEnabled(idle && method >= 0);
    Info->setEnabled(idle && method >= 0);
    NamesImport->setEnabled(idle);
    NamesExport->setEnabled(idle);
}

void TFormManager::OnItemClicked(QTreeWidgetItem* item) {
    const auto [group, method] = PositionOf(item);
    // Clicks on group nodes are ignored; only method rows toggle their mark.
    if (method < 0) return;
    draft_.Toggle(group, method);
    ShowMarks();
}

void TFormManager::MarkGroup(bool marked) {
    const int group = SelectedPosition().first;
    if (group < 0) return;
    draft_.MarkGroup(group, marked);
    ShowMarks();
}

void TFormManager::OnRename() {
    const auto [group, method] = SelectedPosition();
    if (method < 0) return;
    QInputDialog input(this);
    input.setObjectName(QStringLiteral("RenameBox"));
    input.setWindowTitle(tr("Переименование"));
    input.setLabelText(tr("Введите наименование фильтра:"));
    input.setTextValue(QStr(draft_.Method(group, method).Text));
    // On Cancel the draft keeps its old name and nothing is repainted.
    if (TUiSeams::Current().ExecDialog(input) != QDialog::Accepted) return;
    // The entered text goes to the draft unchanged.
    draft_.Rename(group, method, StdStr(input.textValue()));
    ShowMarks();
}

void TFormManager::OnResetName() {
    const auto [group, method] = SelectedPosition();
    if (method < 0) return;
    WaitStatus(true);
    // The default name comes from the registry, so this call needs ws_.Stats() as well as the
    // draft position.
    draft_.ResetName(ws_.Stats(), group, method);
    ShowMarks();
    WaitStatus(false);
}

void TFormManager::OnInfo() {
    const auto [group, method] = SelectedPosition();
    if (method < 0) return;
    TFormFilterHelp::ShowMethodHelp(
        this, ws_.Stats().Items(draft_.Method(group, method).MethodIndex),
        ws_.ReadOnly() ? std::filesystem::path() : WindowSettingsPath(ws_.DataFolder()));
}

void TFormManager::OnImport() {
    const QString file =
        TUiSeams::Current().OpenFileName(this, NamesImport->text(), NamesFileFilter());
    // An empty file name means the file dialog was cancelled.
    if (file.isEmpty()) return;
    WaitStatus(true);
    // The registry takes the captions at once; marks and names not yet confirmed are lost.
    if (ws_.ImportNames(PathOf(file))) {
        // Runs only after a successful import. The draft is rebuilt from the registry, and the
        // tree is rebuilt because its captions changed.
        draft_.Fill(ws_.Stats());
        FillTree();
    }
    WaitStatus(false);
}

void TFormManager::OnExport() {
    const QString file = TUiSeams::Current().SaveFileName(this, NamesExport->text(),
                                                          NamesFileFilter(), QStringLiteral("flt"));
    // A cancelled save dialog returns an empty name, and then no file is written.
    if (file.isEmpty()) return;
    WaitStatus(true);
    draft_.ApplyNames(ws_.Stats());
    ws_.ExportNames(PathOf(file));
    WaitStatus(false);
}

void TFormManager::ApplyToRegistry() {
    TStatList& stats = ws_.Stats();
    // Apply writes the marks and names. The three display options are copied into the same
    // registry object after that.
    draft_.Apply(stats);
    stats.Ordered = cbSortOnName->isChecked();
    stats.ShowGroupName = cbShowGroupName->isChecked();
    stats.ShowMethodFlags = cbShowFlags->isChecked();
}

void TFormManager::WaitStatus(bool on) {
    // An empty string clears the status line, so every WaitStatus(true) is followed by a
    // WaitStatus(false).
    ws_.GetHost().StatusText(on ? StdStr(tr("Подождите пожалуйста...")) : std::string());
}

} // namespace pelko
