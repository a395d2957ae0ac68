/*
 * Builds the regular-stakes tab: four actions, a table view over TTablesModel with header sorting
 * off, and handlers that act on the regulars desk of the workspace's stakes. Every handler
 * requires an idle workspace with the tables shown, and UpdateActions uses the same test to enable
 * the actions. Adding takes the chosen combinations from the SelectedCombs callback, making a
 * stake goes through the EditStake callback, and testing asks for a draw count first.
 */
#include "ui/regulars/regulars_tab.h"

#include "app/stakes_workspace.h"
#include "app/workspace.h"
#include "core/record_helpers.h"
#include "core/text_forms.h"
#include "ui/common/action_buttons.h"
#include "ui/common/form_test_cnt.h"
#include "ui/common/list_views.h"
#include "ui/common/ui_actions.h"
#include "ui/regulars/form_table.h"
#include "ui/regulars/tables_model.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace pelko {

TRegularsTab::TRegularsTab(Workspace& ws, QWidget* parent) : QWidget(parent), ws_(ws) {
    setObjectName(QStringLiteral("tsTables"));
    CreateActions();
    CreateWidgets();
}

TRegularsDesk& TRegularsTab::Desk() {
    return ws_.Stakes().Regulars();
}

bool TRegularsTab::Shown() const {
    return ws_.Stakes().Options.TablesVisible;
}

void TRegularsTab::CreateActions() {
    TablesAdd = MakeAction(this, "TablesAdd", tr("Добавить регулярную ставку"),
                           tr("Добавить регулярную табличную ставку"));
    TablesDel = MakeAction(this, "TablesDel", tr("Удалить регулярную ставку"),
                           tr("Удалить выделенные регулярные табличные ставки"));
    TablesStakeAdd = MakeAction(this, "TablesStakeAdd", tr("Сделать ставку по регуляру"),
                                tr("Создать ставку по выделенному регуляру"));
    TablesStakeTest = MakeAction(this, "TablesStakeTest", tr("Тест регуляров"),
                                 tr("Тестирование регулярных ставок"));
    connect(TablesAdd, &QAction::triggered, this, &TRegularsTab::OnAdd);
    connect(TablesDel, &QAction::triggered, this, &TRegularsTab::OnDelete);
    connect(TablesStakeAdd, &QAction::triggered, this, &TRegularsTab::OnStakeAdd);
    connect(TablesStakeTest, &QAction::triggered, this, &TRegularsTab::OnTest);
}

void TRegularsTab::CreateWidgets() {
    model_ = new TTablesModel(Desk(), this);
    lvTables = MakeListView(this, QStringLiteral("lvTables"), model_);
    lvTables->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Sorting stays off because the selected row numbers go straight to the desk, so the view
    // order must stay the desk's order.
    lvTables->setSortingEnabled(false);
    lvTables->horizontalHeader()->setSectionsClickable(false);
    lvTables->setColumnWidth(TTablesModel::colComment, 200);
    lvTables->setColumnWidth(TTablesModel::colStart, 150);
    lvTables->setColumnWidth(TTablesModel::colCurrent, 150);
    lvTables->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvTables, &QTableView::customContextMenuRequested, this, [this](const QPoint& at) {
        // No menu is shown while busy.
        if (!ws_.IsIdle()) return;
        QMenu menu(this);
        AddMenuActions(menu, MenuActions());
        menu.exec(lvTables->viewport()->mapToGlobal(at));
    });
    connect(lvTables->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TRegularsTab::UpdateActions);

    LayOutButtonsAbove(
        this, MakeActionButtons(this, {TablesAdd, TablesDel, TablesStakeAdd, TablesStakeTest}),
        lvTables);
}

QList<QAction*> TRegularsTab::MenuActions() const {
    return {TablesAdd, TablesDel, nullptr, TablesStakeAdd, TablesStakeTest};
}

std::vector<std::size_t> TRegularsTab::SelectedRules() const {
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : lvTables->selectionModel()->selectedRows())
        rows.push_back(static_cast<std::size_t>(index.row()));
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TRegularsTab::UpdateActions() {
    const bool ready = ws_.IsIdle() && Shown();
    // The selection matters only when ready, so deleting, making a stake and testing are disabled
    // while busy.
    const bool selected = ready && lvTables->selectionModel()->hasSelection();
    TablesAdd->setEnabled(ready);
    TablesDel->setEnabled(selected);
    TablesStakeAdd->setEnabled(selected);
    TablesStakeTest->setEnabled(selected);
}

void TRegularsTab::TablesChanged() {
    model_->Refresh();
    UpdateActions();
}

void TRegularsTab::OnAdd() {
    if (!ws_.IsIdle() || !Shown()) return;
    // An unset SelectedCombs callback gives an empty selection.
    const auto selected = SelectedCombs ? SelectedCombs() : decltype(SelectedCombs())();
    std::string start;
    // With exactly one combination, its sorted numbers joined by ';' (e.g. "3;17;42") prefill the
    // start field; with none or several the start stays empty.
    if (selected.size() == 1) {
        TComb comb = selected.front().second;
        std::sort(comb.begin(), comb.end());
        start = NumberSetToText(CombToNumberSet(comb), ";");
    }
    TTableDialogInput input;
    if (!TFormTable::Execute(window(), Desk().Tables(), selected.size(), start, input)) return;
    Desk().Add(input, selected);
}

void TRegularsTab::OnDelete() {
    if (!ws_.IsIdle() || !Shown()) return;
    const std::vector<std::size_t> rows = SelectedRules();
    if (rows.empty()) return;
    // The selection is cleared only when the desk reports a deletion.
    if (Desk().Delete(rows)) lvTables->clearSelection();
}

void TRegularsTab::OnStakeAdd() {
    // Without an EditStake callback no stake can be made.
    if (!ws_.IsIdle() || !Shown() || !EditStake) return;
    const std::vector<std::size_t> rows = SelectedRules();
    if (rows.empty()) return;
    const QModelIndex current = lvTables->currentIndex();
    // The current row is used when it is part of the selection; otherwise the first selected row
    // is.
    const std::size_t row =
        current.isValid() && lvTables->selectionModel()->isRowSelected(current.row())
            ? static_cast<std::size_t>(current.row())
            : rows.front();
    auto prepared = Desk().PrepareStake(row, ws_.Combs().List.Count());
    // When the desk prepares no stake, nothing happens.
    if (!prepared) return;
    TStakeData stake = prepared->second;
    // Starts at one draw; EditStake may change both the stake and the count, and returns false on
    // cancel.
    int drawsCount = 1;
    if (!EditStake(stake, drawsCount)) return;
    // Priced after editing and before committing, so the commit gets the edited stake's price.
    ws_.Stakes().PriceStake(stake);
    Desk().CommitStake(row, prepared->first, stake, drawsCount);
}

void TRegularsTab::OnTest() {
    if (!ws_.IsIdle() || !Shown()) return;
    const std::vector<std::size_t> rows = SelectedRules();
    const int draws = static_cast<int>(ws_.Draws().size());
    // At least two draws are needed, and draws - 1 is passed to the count dialog, e.g. 9 for 10
    // draws.
    if (rows.empty() || draws < 2) return;
    const int n = TFormTestCnt::AskTestCount(window(), draws - 1);
    // A count of zero or less from the dialog cancels the test.
    if (n <= 0) return;
    Desk().Test(rows, n, ws_.Combs().List.Count());
}

} // namespace pelko
