/*
 * Builds the stakes tab: a table view over TStakesModel, a row of tool buttons, and the actions of
 * the stakes menu. Each action becomes a request to the workspace's stakes desk, which owns the
 * file. The handlers check that the workspace is idle and the file is open or has stakes, ask for
 * input through the stake, multi-stake and filter dialogs, then call the desk. StakesChanged
 * gathers refresh and scroll requests in pending flags and applies them at once when idle, or once
 * per event-loop pass otherwise. The constructor must create the actions before the widgets, which
 * wire buttons and menus to them.
 */
#include "ui/stakes/stakes_tab.h"

#include "app/stakes_workspace.h"
#include "app/workspace.h"
#include "core/ini_file.h"
#include "core/record_helpers.h"
#include "stakes/stake_grid.h"
#include "stakes/stake_making.h"
#include "ui/combs/combs_page.h"
#include "ui/common/list_views.h"
#include "ui/common/spreadsheet_view_export.h"
#include "ui/common/ui_actions.h"
#include "ui/common/ui_text.h"
#include "ui/shell/form_main.h"
#include "ui/shell/window_settings.h"
#include "ui/stakes/form_multi.h"
#include "ui/stakes/form_stake.h"
#include "ui/stakes/form_stake_filter.h"
#include "ui/stakes/stakes_delegate.h"
#include "ui/stakes/stakes_model.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace pelko {

namespace {

// The tab's settings are read and written in the main form's section.
constexpr const char* SECTION = TFormMain::SECTION;

// The column's design width, widened when this platform's font needs more room for the
// header or for six two-digit numbers.
int DesignWidth(const QTableView& grid, int column) {
    const QFontMetrics header(grid.horizontalHeader()->font());
    // The width is the larger of the design width and the header caption width plus 16 pixels. For
    // example, a design width of 60 and a caption measuring 70 give 86.
    int width = std::max(StakeColumnWidth(column),
                         header.horizontalAdvance(QStr(StakeColumnCaption(column))) + 16);
    // The numbers and result columns must also fit six two-digit numbers with semicolons, measured
    // in the grid's own font rather than the header's.
    if (column == scolNumbers || column == scolResult)
        width = std::max(
            width, grid.fontMetrics().horizontalAdvance(QStringLiteral("00;00;00;00;00;00")) + 16);
    return width;
}

} // namespace

TStakesTab::TStakesTab(Workspace& ws, TCombsPage& combs, QWidget* parent)
    : QWidget(parent), ws_(ws), combs_(combs) {
    setObjectName(QStringLiteral("tsStakes"));
    // Actions come first, because CreateWidgets hands them to buttons and sets the delete shortcut
    // on one of them.
    CreateActions();
    CreateWidgets();
}

TStakesDesk& TStakesTab::Desk() {
    return ws_.Stakes();
}

void TStakesTab::CreateActions() {
    StakeAdd = MakeAction(this, "StakeAdd", tr("Сделать ставку"), {}, QKeySequence(Qt::Key_F4));
    StakeAddRandom = MakeAction(this, "StakeAddRandom", tr("Сделать случайную ставку"), {},
                                QKeySequence(QStringLiteral("Ctrl+F4")));
    StakeAddRandom->setIconText(tr("Случайная ставка"));
    StakeAddSelected =
        MakeAction(this, "StakeAddSelected", tr("Сделать ставки для выделенных комбинаций"), {},
                   QKeySequence(QStringLiteral("Shift+F4")));
    StakeAddAll = MakeAction(this, "StakeAddAll", tr("Сделать ставки для всех комбинаций"), {},
                             QKeySequence(QStringLiteral("Ctrl+Shift+F4")));
    StakeDel = MakeAction(this, "StakeDel", tr("Удалить ставку"), {},
                          QKeySequence(QStringLiteral("Ctrl+Del")));
    StakeFilter = MakeAction(this, "StakeFilter", tr("Удалить по условию"), {},
                             QKeySequence(QStringLiteral("Alt+D")));
    StakeClear = MakeAction(this, "StakeClear", tr("Удалить все ставки"), {},
                            QKeySequence(QStringLiteral("Ctrl+Shift+Del")));
    StakesCheckManual = MakeAction(this, "StakesCheckManual", tr("Проверить ставки"),
                                   tr("Выполнить проверку ставок по архиву тиражей"),
                                   QKeySequence(QStringLiteral("Ctrl+F5")));
    // The three options start checked as the desk's options stand now. LoadSettings and
    // UpdateActions set them again later.
    const TStakesOptions& options = Desk().Options;
    LogStakes = MakeOption(this, "LogStakes", tr("Журналы ставок"), options.LogEnabled);
    LogStakesDelete = MakeAction(this, "LogStakesDelete", tr("Удалить журналы ставок"));
    StakesScroll = MakeOption(this, "StakesScroll", tr("Прокручивать список при добавлении"),
                              options.ScrollEnabled);
    StakesCheckLine =
        MakeOption(this, "StakesCheckLine", tr("Проверять ставки после каждой строки сценария"),
                   options.CheckOnLine);
    StakesXlsExport = MakeAction(this, "StakesXlsExport", tr("Экспорт ставок в Microsoft Excel"));
    StakesXlsExport->setIconText(tr("Экспорт в Excel"));

    connect(StakeAdd, &QAction::triggered, this, &TStakesTab::OnAdd);
    connect(StakeAddRandom, &QAction::triggered, this, &TStakesTab::OnAddRandom);
    // Lambdas are needed here because OnAddForCombs takes a flag that tells the two actions apart.
    connect(StakeAddSelected, &QAction::triggered, this, [this] { OnAddForCombs(true); });
    connect(StakeAddAll, &QAction::triggered, this, [this] { OnAddForCombs(false); });
    connect(StakeDel, &QAction::triggered, this, &TStakesTab::OnDelete);
    connect(StakeFilter, &QAction::triggered, this, &TStakesTab::OnFilter);
    connect(StakeClear, &QAction::triggered, this, &TStakesTab::OnClear);
    connect(StakesCheckManual, &QAction::triggered, this, &TStakesTab::OnCheck);
    // Each checkable action flips its own check while its handler flips the desk's flag. Both
    // start from the same value, and UpdateActions copies the desk's flags back to the checks.
    connect(LogStakes, &QAction::triggered, this, &TStakesTab::OnToggleLog);
    connect(LogStakesDelete, &QAction::triggered, this, &TStakesTab::OnDeleteLogs);
    connect(StakesScroll, &QAction::triggered, this, &TStakesTab::OnToggleScroll);
    connect(StakesCheckLine, &QAction::triggered, this, &TStakesTab::OnToggleCheckLine);
    connect(StakesXlsExport, &QAction::triggered, this, &TStakesTab::OnExport);
}

void TStakesTab::CreateWidgets() {
    model_ = new TStakesModel(Desk(), this);
    sgStakes = MakeListView(this, QStringLiteral("sgStakes"), model_);
    // The delegate keeps a reference to the model and is parented to the grid, which deletes it.
    sgStakes->setItemDelegate(new TStakesDelegate(*model_, sgStakes));
    // Deleting takes one range of rows.
    sgStakes->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // The column header would ask whether each column is wholly selected, walking the rows.
    sgStakes->horizontalHeader()->setSelectionModel(new QItemSelectionModel(model_, sgStakes));
    // These design widths may be replaced later by saved widths in LoadSettings.
    for (int c = 0; c < scolCount; ++c)
        sgStakes->setColumnWidth(c, DesignWidth(*sgStakes, c));
    sgStakes->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sgStakes, &QTableView::customContextMenuRequested, this, [this](const QPoint& at) {
        // No menu is shown while the workspace is busy.
        if (!ws_.IsIdle()) return;
        QMenu menu(this);
        AddMenuActions(menu, MenuActions());
        if (!popupActions_.isEmpty()) {
            menu.addSeparator();
            AddMenuActions(menu, popupActions_);
        }
        // The position arrives in viewport coordinates. Mapping from the viewport keeps the menu
        // under the cursor below the header.
        menu.exec(sgStakes->viewport()->mapToGlobal(at));
    });
    // StakeDel's enablement depends on the grid selection, and StakeAddSelected's depends on the
    // combination list selection.
    connect(sgStakes->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TStakesTab::UpdateActions);
    connect(combs_.lvCombs->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TStakesTab::UpdateActions);

    // The layout is kept in buttons_ so AddForeignAction can insert more buttons later.
    auto* buttons = buttons_ = new QHBoxLayout;
    auto addButton = [&](QAction* action) {
        auto* button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        buttons->addWidget(button);
    };
    addButton(StakeAdd);
    addButton(StakeAddRandom);
    buttons->addSpacing(8);
    addButton(StakeFilter);
    addButton(StakeClear);
    buttons->addSpacing(8);
    addButton(StakesXlsExport);
    // The stretch must stay the last item, because AddForeignAction inserts new buttons just
    // before it.
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(buttons);
    layout->addWidget(sgStakes, 1);

    // Ctrl+Del deletes stakes here and combinations in their list.
    StakeDel->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // StakeDel gets no button. Added to the tab with a widget-with-children context, its shortcut
    // fires only while focus is inside the tab.
    addAction(StakeDel);
}

QList<QAction*> TStakesTab::MenuActions() const {
    // Index 4 is the separator right after StakeAddAll, where the making actions are inserted.
    QList<QAction*> actions{StakeAdd,        StakeAddRandom,    StakeAddSelected, StakeAddAll,
                            nullptr,         StakeDel,          StakeFilter,      StakeClear,
                            nullptr,         StakesCheckManual, nullptr,          LogStakes,
                            LogStakesDelete, StakesScroll,      StakesCheckLine,  nullptr,
                            StakesXlsExport};
    // With making actions A and B, making becomes {nullptr, A, B}, inserted at indices 4 to 6. The
    // result reads StakeAddAll, separator, A, B, separator, StakeDel, so the group is framed by
    // separators on both sides.
    if (!making_.isEmpty()) {
        // After StakeAddAll.
        QList<QAction*> making = QList<QAction*>{nullptr} + making_;
        for (qsizetype i = 0; i < making.size(); ++i)
            actions.insert(4 + i, making[i]);
    }
    // Foreign actions close the menu after a separator.
    if (!foreign_.isEmpty()) actions << nullptr << foreign_;
    return actions;
}

void TStakesTab::AddMakingActions(const QList<QAction*>& actions) {
    // Actions are appended as given; duplicates are not filtered.
    making_ += actions;
}

void TStakesTab::AddForeignAction(QAction* action) {
    // The action is remembered for the menu, and its button goes into the panel row.
    foreign_ << action;
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // It may be squeezed rather than hold the window wider than its settings say.
    button->setMinimumWidth(24);
    // Before the stretch that ends the row.
    buttons_->insertWidget(buttons_->count() - 1, button);
}

void TStakesTab::AddPopupActions(const QList<QAction*>& actions) {
    popupActions_ += actions;
}

QList<QAction*> TStakesTab::CombsActions() const {
    // These are the same action objects as in the menu, so their enablement is shared with the
    // combination list's pop-up.
    return {StakeAdd, StakeAddRandom, StakeAddSelected, StakeAddAll};
}

bool TStakesTab::FileHasStakes() {
    // The count is asked for only when the file is open.
    return Desk().IsOpen() && Desk().StakesCount() > 0;
}

void TStakesTab::UpdateActions() {
    const bool idle = ws_.IsIdle();
    const bool open = Desk().IsOpen();
    const bool stakes = FileHasStakes();
    const bool combs = ws_.Combs().List.Count() > 0;
    // A selection counts only when the combination list is not empty.
    const bool combsSelected = combs && combs_.lvCombs->selectionModel()->hasSelection();
    StakeAdd->setEnabled(idle && open);
    StakeAddRandom->setEnabled(idle && open && combs);
    StakeAddSelected->setEnabled(idle && open && combsSelected);
    StakeAddAll->setEnabled(idle && open && combs);
    // Deleting also needs a grid selection.
    StakeDel->setEnabled(idle && stakes && sgStakes->selectionModel()->hasSelection());
    StakeFilter->setEnabled(idle && stakes);
    StakeClear->setEnabled(idle && stakes);
    StakesCheckManual->setEnabled(idle && stakes);
    // Options and log deletion need only idleness, not an open file.
    LogStakes->setEnabled(idle);
    LogStakesDelete->setEnabled(idle);
    StakesScroll->setEnabled(idle);
    StakesCheckLine->setEnabled(idle);
    StakesXlsExport->setEnabled(idle && stakes);
    const TStakesOptions& options = Desk().Options;
    // The checks are copied from the desk, covering option values set by LoadSettings.
    LogStakes->setChecked(options.LogEnabled);
    StakesScroll->setChecked(options.ScrollEnabled);
    StakesCheckLine->setChecked(options.CheckOnLine);
}

void TStakesTab::StakesChanged(bool refresh, bool scroll) {
    // Requests accumulate, and no flag is cleared until FollowFile runs. A scroll request arriving
    // while a refresh is pending keeps both.
    pendingRefresh_ = pendingRefresh_ || refresh;
    pendingScroll_ = pendingScroll_ || scroll;
    // Nothing is requested now or pending from earlier, so there is nothing to do.
    if (!pendingRefresh_ && !pendingScroll_) return;
    if (ws_.IsIdle()) {
        FollowFile();
        return;
    }
    // A long operation (a scenario run) appends stake after stake: the grid follows once
    // per pass of the event loop, not once per stake.
    if (followQueued_) return;
    // At most one queued call is outstanding. For example, a hundred stakes appended in one pass
    // raise the flags a hundred times but run FollowFile once.
    followQueued_ = true;
    // With this as the context object, the queued call is dropped if the tab is destroyed first.
    QTimer::singleShot(0, this, [this] {
        followQueued_ = false;
        FollowFile();
    });
}

void TStakesTab::FollowFile() {
    // The scroll flag is read before both flags are cleared, so each request is applied once.
    const bool scroll = pendingScroll_;
    pendingRefresh_ = pendingScroll_ = false;
    // The model refreshes for either request, because scrolling to the last row needs the new row
    // count.
    model_->Refresh();
    // An empty file has no last row to select.
    if (scroll && model_->rowCount() > 0) {
        const QModelIndex last = model_->index(model_->rowCount() - 1, 0);
        sgStakes->setCurrentIndex(last);
        sgStakes->scrollTo(last);
    }
}

void TStakesTab::RecordsChanged() {
    // The row count is unchanged here. Dropping the cached rows makes the viewport repaint read
    // the rewritten records anew.
    model_->DropCache();
    sgStakes->viewport()->update();
}

// ------------------------------------------------------------------ settings

void TStakesTab::LoadSettings(const TIniFile& frm) {
    TStakesOptions& options = Desk().Options;
    // The current values are the defaults, so a missing key leaves an option as it was.
    options.LogEnabled = frm.ReadBool(SECTION, "StakesLogEnabled", options.LogEnabled);
    options.ScrollEnabled = frm.ReadBool(SECTION, "StakesScrollEnabled", options.ScrollEnabled);
    options.CheckOnLine = frm.ReadBool(SECTION, "StakesCheckOnLine", options.CheckOnLine);
    // Saved column widths override the design widths set in CreateWidgets.
    LoadColumns(frm, SECTION, *sgStakes, false);
    // The action checks follow the loaded options.
    UpdateActions();
}

void TStakesTab::SaveSettings(TIniFile& frm) const {
    // Only the columns are saved here. Option changes leave through OptionToggled on each toggle.
    SaveColumns(frm, SECTION, *sgStakes, false);
}

// ------------------------------------------------------------------ making

void TStakesTab::AddThroughDialog(TStakeData stake) {
    // The dialog starts at one draw each time; the count is not kept between runs.
    int drawsCount = 1;
    if (!TFormStake::Execute(window(), stake, drawsCount)) return;
    // The stake is priced after the dialog, so the price covers the numbers as edited.
    Desk().PriceStake(stake);
    Desk().AddStake(stake, drawsCount);
}

void TStakesTab::OnAdd() {
    if (!ws_.IsIdle() || !Desk().IsOpen()) return;
    TStakeData stake = Desk().NewStake(ws_.Combs().List.Count());
    // The first selected combination, if any, seeds the stake's numbers after being sorted
    // ascending.
    if (auto comb = ws_.Combs().FirstSelected(combs_.Selection())) {
        std::sort(comb->begin(), comb->end());
        stake.Numbers = CombToNumberSet(*comb);
    }
    AddThroughDialog(stake);
}

void TStakesTab::OnAddRandom() {
    if (!ws_.IsIdle() || !Desk().IsOpen()) return;
    // No dialog opens when NewRandomStake yields nothing.
    if (const auto stake = Desk().NewRandomStake(ws_.Combs().List)) AddThroughDialog(*stake);
}

void TStakesTab::OnAddForCombs(bool selectedOnly) {
    const TCombList& list = ws_.Combs().List;
    if (!ws_.IsIdle() || !Desk().IsOpen() || list.Count() == 0) return;
    // The selection is taken before the dialog, so it is what was selected when the action fired.
    const TCombSelection selection = combs_.Selection();
    if (selectedOnly && selection.Empty()) return;
    TMultiStakeInput input;
    input.DrawNumber = Desk().NextDrawNumber();
    input.Comment = MANUAL_STAKE_COMMENT;
    if (!TFormMulti::Execute(window(), input)) return;
    // A null selection pointer asks the desk for all combinations.
    Desk().AddStakesForCombs(list, selectedOnly ? &selection : nullptr, input.DrawNumber,
                             input.Comment, input.DrawsCount);
    // Clearing the combination selection raises selectionChanged, which disables StakeAddSelected
    // through UpdateActions.
    if (selectedOnly) combs_.lvCombs->clearSelection();
}

// ------------------------------------------------------------------ deleting

void TStakesTab::OnDelete() {
    if (!ws_.IsIdle() || !FileHasStakes()) return;
    // Contiguous selection normally yields one range, but the loop takes the outermost rows across
    // all ranges. For example, rows 3–5 and 8–9 give first 3 and last 9, which are passed as 4 and
    // 10.
    int first = -1, last = -1;
    for (const QItemSelectionRange& range : sgStakes->selectionModel()->selection()) {
        if (!range.isValid()) continue;
        first = first < 0 ? range.top() : std::min(first, range.top());
        last = std::max(last, range.bottom());
    }
    // No valid range means nothing is selected.
    if (first < 0) return;
    // Grid rows count from 1 below the header.
    if (Desk().DeleteStakeRows(first + 1, last + 1)) sgStakes->clearSelection();
}

void TStakesTab::OnFilter() {
    if (!ws_.IsIdle() || !FileHasStakes()) return;
    // These defaults match the dialog's starting values.
    int condition = scEqual, value = 0;
    if (!TFormStakeFilter::Execute(window(), condition, value)) return;
    Desk().DeleteStakesByCondition(condition, value);
}

void TStakesTab::OnClear() {
    if (ws_.IsIdle() && FileHasStakes()) Desk().ClearStakes();
}

void TStakesTab::OnCheck() {
    if (!ws_.IsIdle() || !FileHasStakes()) return;
    Desk().CheckStakesAndSave();
    // The rows are read again after the check, without scrolling.
    StakesChanged(true, false);
}

// ------------------------------------------------------------------ options and logs

void TStakesTab::OnToggleLog() {
    if (!ws_.IsIdle()) return;
    TStakesOptions& options = Desk().Options;
    // The desk's flag flips, and the main form gets the settings key and the new value through
    // OptionToggled.
    options.LogEnabled = !options.LogEnabled;
    Q_EMIT OptionToggled(QStringLiteral("StakesLogEnabled"), options.LogEnabled);
}

void TStakesTab::OnToggleScroll() {
    if (!ws_.IsIdle()) return;
    TStakesOptions& options = Desk().Options;
    options.ScrollEnabled = !options.ScrollEnabled;
    Q_EMIT OptionToggled(QStringLiteral("StakesScrollEnabled"), options.ScrollEnabled);
}

void TStakesTab::OnToggleCheckLine() {
    if (!ws_.IsIdle()) return;
    TStakesOptions& options = Desk().Options;
    options.CheckOnLine = !options.CheckOnLine;
    Q_EMIT OptionToggled(QStringLiteral("StakesCheckOnLine"), options.CheckOnLine);
}

void TStakesTab::OnDeleteLogs() {
    if (ws_.IsIdle()) Desk().DeleteStakeLogs();
}

// ------------------------------------------------------------------ export

void TStakesTab::OnExport() {
    if (!ws_.IsIdle() || !FileHasStakes()) return;
    // Straight from the file, row by row: the numbers stay numbers in the sheet.
    std::vector<int> columns;
    // columns comes back with one model column per sheet column. FillRow indexes cells by its
    // position in that list.
    TSheetTable table = SheetColumnsFromView(*sgStakes, tr("Ставки"), columns);
    table.RowCount = static_cast<std::size_t>(model_->rowCount());
    // The fill callback captures the model pointer and a copy of columns, not this.
    TStakesModel* model = model_;
    table.FillRow = [model, columns](std::size_t row, std::vector<TSheetCell>& cells) {
        const TStakeData& stake = model->Stake(static_cast<int>(row));
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const int column = columns[c];
            const std::string text = StakeCellText(stake, column);
            // Draw, sample and match count become numbers. Empty text stays text, so a blank cell
            // is not turned into zero and std::stod never sees an empty string.
            const bool number = !text.empty() && (column == scolDraw || column == scolSample ||
                                                  column == scolMatchCount);
            if (number)
                cells[c] = TSheetCell::Of(std::stod(text));
            else if (column == scolProfit && !text.empty())
                cells[c] = TSheetCell::Of(MoneyToDouble(stake.Profit));
            else
                cells[c] = TSheetCell::Of(text);
        }
    };
    // The window is passed as parent for whatever the export shows.
    ExportToSpreadsheet(window(), ws_, table);
}

} // namespace pelko
