/*
 * Runs the statistics tab: a method combo box and a draw-count spin box drive computations that
 * the workspace performs into its own statistics table. A table model exposes that table to a
 * table view, and the table's chart data feeds a chart view placed under it in a splitter. User
 * input reaches Compute or RefreshView, which call Workspace::ComputeStatTable and then ShowTable
 * to refresh the model, sort indicator, chart and action states. Row selection lives in the
 * workspace table and is mirrored both ways, with syncingSelection_ stopping the echo. The two
 * options are written to the window settings file at once, while LoadSettings and SaveSettings
 * carry the rest.
 */
#include "ui/stats/statistics_tab.h"

#include "app/workspace.h"
#include "core/ini_file.h"
#include "ui/common/message_boxes.h"
#include "ui/common/operation_progress.h"
#include "ui/common/spreadsheet_view_export.h"
#include "ui/stats/stat_chart_view.h"
#include "ui/stats/stat_table_model.h"
#include "ui/common/ui_actions.h"
#include "ui/common/ui_text.h"
#include "ui/shell/window_settings.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <filesystem>

namespace pelko {

namespace {

// The window settings of the tab live in the main window's section.
constexpr const char* MAIN_SECTION = "TFormMain";

// The table's "%.2f"-style texts use the locale's decimal separator (one ASCII character).
char LocaleDecimalSeparator() {
    // The table keeps the separator in a single char, so a separator longer than one unit or
    // outside ASCII falls back to '.'.
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 && point.at(0).unicode() < 128
               ? static_cast<char>(point.at(0).unicode())
               : '.';
}

} // namespace

TStatisticsTab::TStatisticsTab(Workspace& ws, QWidget* parent)
    : QWidget(parent), ws_(ws), pushedStatLen_(ws.DrawsStatLen) {
    // The separator is set on the workspace table before the model wraps it.
    ws_.StatTable().DecimalSeparator = LocaleDecimalSeparator();
    model_ = new TStatTableModel(ws_.StatTable(), this);
    // Actions come before widgets because CreateWidgets attaches DrawsStatCalc and the two filter
    // actions to the button and the context menu, and model_ must already exist for setModel.
    CreateActions();
    CreateWidgets();
    ShowNormColumns();
    UpdateActions();
}

// ------------------------------------------------------------------ widgets and actions

void TStatisticsTab::CreateActions() {
    DrawsStatCalc = MakeAction(this, "DrawsStatCalc", tr("Обновить"));
    StatFilter_Include =
        MakeAction(this, "StatFilter_Include", tr("Оставить выделенные"),
                   tr("В списке комбинаций оставить комбинации с выделенными характеристиками"),
                   QKeySequence(Qt::Key_F7));
    StatFilter_Exclude =
        MakeAction(this, "StatFilter_Exclude", tr("Удалить выделенные"),
                   tr("Из списка комбинаций удалить комбинации с выделенными характеристиками"),
                   QKeySequence(Qt::CTRL | Qt::Key_F7));
    DrawsStatePrefetchsEnabled =
        MakeOption(this, "DrawsStatePrefetchsEnabled",
                   tr("Использовать сравнение с полным набором комбинаций"), ws_.PrefetchsEnabled);
    DrawsStatShowTotalLine = MakeOption(this, "DrawsStatShowTotalLine",
                                        tr("График идеального распределения"), ws_.ShowTotalLine);
    DrawsStatExportToExcel =
        MakeAction(this, "DrawsStatExportToExcel", tr("Экспорт статистики в Microsoft Excel"));

    connect(DrawsStatCalc, &QAction::triggered, this, &TStatisticsTab::OnCalc);
    // Both filter actions share OnFilter; true drops the matching combinations and false keeps
    // only them.
    connect(StatFilter_Include, &QAction::triggered, this, [this] { OnFilter(false); });
    connect(StatFilter_Exclude, &QAction::triggered, this, [this] { OnFilter(true); });
    connect(DrawsStatePrefetchsEnabled, &QAction::triggered, this,
            &TStatisticsTab::OnPrefetchsToggled);
    connect(DrawsStatShowTotalLine, &QAction::triggered, this,
            &TStatisticsTab::OnShowTotalLineToggled);
    connect(DrawsStatExportToExcel, &QAction::triggered, this, &TStatisticsTab::OnExport);
}

void TStatisticsTab::CreateWidgets() {
    cbDrawsStatType = new QComboBox;
    cbDrawsStatType->setObjectName(QStringLiteral("cbDrawsStatType"));
    // The combo is sized for 30 characters rather than for its longest method name.
    cbDrawsStatType->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbDrawsStatType->setMinimumContentsLength(30);
    cbDrawsStatType->setMaxVisibleItems(30);
    connect(cbDrawsStatType, &QComboBox::currentIndexChanged, this,
            &TStatisticsTab::OnMethodChosen);

    edDrawsStatLen = new QSpinBox;
    edDrawsStatLen->setObjectName(QStringLiteral("edDrawsStatLen"));
    edDrawsStatLen->setRange(1, INT_MAX);
    edDrawsStatLen->setValue(ws_.DrawsStatLen);
    // With keyboard tracking off, typing changes nothing yet; Enter goes through the event filter,
    // and otherwise the typed N is read at the next Compute through PushStatLen.
    edDrawsStatLen->setKeyboardTracking(false);
    edDrawsStatLen->installEventFilter(this);
    auto* lenLabel = new QLabel(tr("Количество тиражей:"));
    lenLabel->setBuddy(edDrawsStatLen);

    auto* btnDrawsStatCalc = new QToolButton;
    btnDrawsStatCalc->setObjectName(QStringLiteral("btnDrawsStatCalc"));
    btnDrawsStatCalc->setDefaultAction(DrawsStatCalc);
    btnDrawsStatCalc->setToolButtonStyle(Qt::ToolButtonTextOnly);

    auto* top = new QHBoxLayout;
    // panel_ is kept so AddPanelAction can append buttons after the recompute button.
    panel_ = top;
    top->setContentsMargins(4, 4, 4, 0);
    top->addWidget(cbDrawsStatType, 1);
    top->addWidget(lenLabel);
    top->addWidget(edDrawsStatLen);
    top->addWidget(btnDrawsStatCalc);

    lvDrawsStat = new QTableView;
    lvDrawsStat->setObjectName(QStringLiteral("lvDrawsStat"));
    lvDrawsStat->setModel(model_);
    lvDrawsStat->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvDrawsStat->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvDrawsStat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvDrawsStat->setWordWrap(false);
    lvDrawsStat->verticalHeader()->hide();
    lvDrawsStat->verticalHeader()->setDefaultSectionSize(lvDrawsStat->fontMetrics().height() + 4);
    QHeaderView* header = lvDrawsStat->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // Section -1 shows no indicator until ShowTable copies the table's sort column.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setHighlightSections(false);
    // Header clicks go to the model's ClickColumn; the view's own sorting is not enabled, so the
    // sort order stays in the workspace table.
    connect(header, &QHeaderView::sectionClicked, this, &TStatisticsTab::OnHeaderClicked);
    // Each view selection change is copied into the workspace table by OnSelectionChanged.
    connect(lvDrawsStat->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TStatisticsTab::OnSelectionChanged);
    // After every reset (a computation, a sort) the view selects what the table has selected.
    connect(model_, &QAbstractItemModel::modelReset, this,
            &TStatisticsTab::ApplySelectionFromTable);
    // The context menu lists only the two filter actions.
    lvDrawsStat->setContextMenuPolicy(Qt::ActionsContextMenu);
    lvDrawsStat->addAction(StatFilter_Include);
    lvDrawsStat->addAction(StatFilter_Exclude);

    crtDrawsStat = new TStatChartView;

    Splitter = new QSplitter(Qt::Vertical);
    Splitter->setObjectName(QStringLiteral("splDrawsStat"));
    Splitter->addWidget(lvDrawsStat);
    Splitter->addWidget(crtDrawsStat);
    // On resize the table takes the extra height and the chart keeps its size; neither pane can
    // collapse.
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 0);
    Splitter->setChildrenCollapsible(false);
    // The splitter is watched so the saved chart height is applied at its first Resize or Show,
    // when real pane sizes exist.
    Splitter->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(Splitter, 1);
}

void TStatisticsTab::AddPanelAction(QAction* action) {
    auto* button = new QToolButton;
    // The button's name is "btn" plus the action's name, e.g. "btnFoo" for an action named "Foo".
    button->setObjectName(QStringLiteral("btn") + action->objectName());
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    panel_->addWidget(button);
}

const TStatMethod* TStatisticsTab::SelectedMethod() const {
    const int position = cbDrawsStatType->currentIndex();
    if (position < 0) return nullptr;
    // Item data holds the registry index, not the combo position: the listed methods can skip or
    // reorder entries, so position 2 may map to index 7.
    const int index = cbDrawsStatType->itemData(position).toInt();
    const TStatList& stats = ws_.Stats();
    return index >= 0 && index < stats.Count() ? &stats.Items(index) : nullptr;
}

QList<QAction*> TStatisticsTab::MenuActions() const {
    return {DrawsStatCalc,          nullptr, StatFilter_Include,
            StatFilter_Exclude,     nullptr, DrawsStatePrefetchsEnabled,
            DrawsStatShowTotalLine, nullptr, DrawsStatExportToExcel};
}

void TStatisticsTab::UpdateActions() {
    const bool idle = ws_.IsIdle();
    const TStatTable& table = ws_.StatTable();
    const bool anySelected = std::any_of(table.Rows().begin(), table.Rows().end(),
                                         [](const TStatRow& row) { return row.Selected; });
    // Recomputing needs loaded draws and a chosen method as well as an idle workspace.
    DrawsStatCalc->setEnabled(idle && !ws_.Draws().empty() && cbDrawsStatType->currentIndex() >= 0);
    // Filtering needs a non-empty combination list and at least one selected table row.
    const bool canFilter = idle && ws_.Combs().List.Count() > 0 && anySelected;
    StatFilter_Include->setEnabled(canFilter);
    StatFilter_Exclude->setEnabled(canFilter);
    DrawsStatePrefetchsEnabled->setEnabled(idle);
    DrawsStatePrefetchsEnabled->setChecked(ws_.PrefetchsEnabled);
    // The ideal-distribution line can be toggled only while the comparison with the full set is
    // on.
    DrawsStatShowTotalLine->setEnabled(idle && ws_.PrefetchsEnabled);
    DrawsStatShowTotalLine->setChecked(ws_.ShowTotalLine);
    DrawsStatExportToExcel->setEnabled(idle && table.RowCount() > 0);
    cbDrawsStatType->setEnabled(idle);
    edDrawsStatLen->setEnabled(idle);
}

// ------------------------------------------------------------------ method list

bool TStatisticsTab::MethodListChanged() const {
    const TStatList& stats = ws_.Stats();
    const std::vector<int> listed = stats.ListedMethods(false);
    // A count mismatch decides at once; otherwise each position's index and display name are
    // compared, so a renamed method alone also triggers a refill.
    if (static_cast<int>(listed.size()) != cbDrawsStatType->count()) return true;
    for (int i = 0; i < cbDrawsStatType->count(); ++i)
        if (cbDrawsStatType->itemData(i).toInt() != listed[static_cast<std::size_t>(i)] ||
            cbDrawsStatType->itemText(i) !=
                QStr(stats.DisplayName(listed[static_cast<std::size_t>(i)], true)))
            return true;
    return false;
}

void TStatisticsTab::RefillMethods(bool keepSelection) {
    // The old position is read before clear() loses it.
    const int previous = cbDrawsStatType->currentIndex();
    int position = -1;
    {
        // Signals are blocked so clearing and refilling do not reach OnMethodChosen and start
        // computations halfway through the rebuild; the workspace's method is set once afterwards.
        const QSignalBlocker quiet(cbDrawsStatType);
        cbDrawsStatType->clear();
        const TStatList& stats = ws_.Stats();
        for (int index : stats.ListedMethods(false))
            cbDrawsStatType->addItem(QStr(stats.DisplayName(index, true)), index);
        if (cbDrawsStatType->count() > 0)
            position = keepSelection && previous >= 0 && previous < cbDrawsStatType->count()
                           ? previous
                           : 0;
        // Position -1 when the list is empty leaves nothing selected.
        cbDrawsStatType->setCurrentIndex(position);
    }
    ws_.StatMethod = position >= 0 ? cbDrawsStatType->itemData(position).toInt() : -1;
    // A rebuild of the registry clears the table: the view must not show its old rows.
    ShowTable();
}

void TStatisticsTab::OnMethodChosen(int position) {
    // The workspace's method becomes -1 when nothing is chosen; a busy workspace or one without
    // draws only gets its enable states refreshed, with no computation.
    ws_.StatMethod = position >= 0 ? cbDrawsStatType->itemData(position).toInt() : -1;
    if (ws_.IsIdle() && !ws_.Draws().empty() && position >= 0)
        Compute(false);
    else
        UpdateActions();
}

// ------------------------------------------------------------------ computing

void TStatisticsTab::PushStatLen() {
    ws_.DrawsStatLen = edDrawsStatLen->value();
    // Recording the value as pushed keeps PullWorkspaceState from treating it as an outside
    // change.
    pushedStatLen_ = ws_.DrawsStatLen;
}

void TStatisticsTab::PullWorkspaceState() {
    // Another operation (a scenario step) may have set N or the method.
    if (ws_.DrawsStatLen != pushedStatLen_) {
        const QSignalBlocker quiet(edDrawsStatLen);
        // The spin box cannot go below 1, so a smaller workspace N shows as 1 while pushedStatLen_
        // still records the workspace value and the comparison settles.
        edDrawsStatLen->setValue(std::max(1, ws_.DrawsStatLen));
        pushedStatLen_ = ws_.DrawsStatLen;
    }
    const QVariant current = cbDrawsStatType->currentData();
    // Invalid data means an empty or unselected combo; findData returns -1 when the workspace's
    // method is not listed, which clears the selection.
    if (!current.isValid() || current.toInt() != ws_.StatMethod) {
        // Blocking signals keeps this sync from triggering OnMethodChosen and its computation.
        const QSignalBlocker quiet(cbDrawsStatType);
        cbDrawsStatType->setCurrentIndex(cbDrawsStatType->findData(ws_.StatMethod));
    }
}

void TStatisticsTab::Compute(bool force) {
    // N is pushed first so the computation uses the spin box's current value.
    PushStatLen();
    ws_.ComputeStatTable(force);
    ShowTable();
}

void TStatisticsTab::RefreshView() {
    // The combo is rebuilt only when the registry's listing differs, keeping the old position if
    // it is still in range.
    if (MethodListChanged()) RefillMethods(true);
    PullWorkspaceState();
    // Without force, the table's cache decides whether anything is recomputed.
    ws_.ComputeStatTable(false);
    ShowTable();
}

void TStatisticsTab::ShowTable() {
    model_->Refresh();
    const TStatTable& table = ws_.StatTable();
    lvDrawsStat->horizontalHeader()->setSortIndicator(
        table.SortColumn(), table.SortDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
    crtDrawsStat->Show(table.Chart());
    UpdateActions();
}

void TStatisticsTab::OnCalc() {
    // The enable rule is checked again so a trigger while disabled does nothing; force bypasses
    // the table's cache.
    if (!DrawsStatCalc->isEnabled()) return;
    Compute(true);
}

void TStatisticsTab::OnStatLenEntered() {
    // Commits the typed text into value() first, since keyboard tracking is off.
    edDrawsStatLen->interpretText();
    // While busy, the typed N stays in the spin box until the next computation pushes it.
    if (!ws_.IsIdle()) return;
    Compute(false);
}

bool TStatisticsTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edDrawsStatLen && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnStatLenEntered();
            // Enter is consumed so the key goes no further.
            return true;
        }
    }
    // The chart is placed once, at the first Resize or Show with real sizes; after that the user's
    // splitter drags are left alone.
    if (watched == Splitter && (event->type() == QEvent::Resize || event->type() == QEvent::Show) &&
        !chartPlaced_)
        PlaceChart();
    return QWidget::eventFilter(watched, event);
}

// ------------------------------------------------------------------ table

void TStatisticsTab::OnHeaderClicked(int column) {
    // Sorting is refused while the workspace is busy.
    if (!ws_.IsIdle()) return;
    model_->ClickColumn(column);
    const TStatTable& table = ws_.StatTable();
    // The indicator is read back from the table because the table decides the column and direction
    // after the click.
    lvDrawsStat->horizontalHeader()->setSortIndicator(
        table.SortColumn(), table.SortDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TStatisticsTab::OnSelectionChanged() {
    // Skips the echo while ApplySelectionFromTable pushes the table's selection into the view, so
    // the view cannot rewrite the table during its own mirroring.
    if (syncingSelection_) return;
    TStatTable& table = ws_.StatTable();
    // The table's selection is rebuilt from scratch out of every view range; rows past the table's
    // count are ignored.
    table.ClearSelection();
    const int rows = static_cast<int>(table.RowCount());
    for (const QItemSelectionRange& range : lvDrawsStat->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom() && row < rows; ++row)
            table.SelectRow(static_cast<std::size_t>(row));
    UpdateActions();
}

void TStatisticsTab::ApplySelectionFromTable() {
    const TStatTable& table = ws_.StatTable();
    QItemSelection selection;
    // Taking the smaller count guards against the model and the table disagreeing on rows.
    const int rows = std::min(model_->rowCount(), static_cast<int>(table.RowCount()));
    // Consecutive selected rows become one range: selected rows 2, 3, 4 and 7 give ranges 2–4 and
    // 7–7.
    for (int row = 0; row < rows;) {
        if (!table.IsSelected(static_cast<std::size_t>(row))) {
            ++row;
            continue;
        }
        const int first = row;
        while (row < rows && table.IsSelected(static_cast<std::size_t>(row)))
            ++row;
        // Each range spans every column to match row selection.
        selection.select(model_->index(first, 0), model_->index(row - 1, STAT_COLUMNS - 1));
    }
    syncingSelection_ = true;
    // ClearAndSelect replaces the view's selection, so a table with nothing selected clears it.
    lvDrawsStat->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    syncingSelection_ = false;
}

void TStatisticsTab::ShowNormColumns() {
    // The three comparison columns are visible only with the comparison on, and their width is
    // reset to NORM_COLUMN_WIDTH each time they are shown.
    for (int column : {int(scNorm), int(scDeviation), int(scDeviationPercent)}) {
        lvDrawsStat->setColumnHidden(column, !ws_.PrefetchsEnabled);
        if (ws_.PrefetchsEnabled) lvDrawsStat->setColumnWidth(column, NORM_COLUMN_WIDTH);
    }
}

// ------------------------------------------------------------------ actions

void TStatisticsTab::OnFilter(bool exclude) {
    if (!ws_.IsIdle()) return;
    // The workspace filters its combinations by the selected rows; exclude drops them, otherwise
    // only they are kept.
    ws_.StatFilterFromTable(exclude);
    Q_EMIT CombsChanged();
    UpdateActions();
}

bool TStatisticsTab::PrefetchFilesMissing() {
    const TStatList& stats = ws_.Stats();
    for (const TStatMethod& method : stats.Methods()) {
        // Methods that do not support combinations need no file and are skipped.
        if (!method.StatClass->SupportsCombinations()) continue;
        std::error_code ec;
        // The error_code form does not throw; when the check fails, exists returns false and the
        // file counts as missing.
        if (!std::filesystem::exists(ws_.Prefetch().PrefetchFileName(method), ec)) return true;
    }
    return false;
}

void TStatisticsTab::OnPrefetchsToggled() {
    // While busy, UpdateActions puts the checkbox back to the workspace's value, so the click is
    // undone.
    if (!ws_.IsIdle()) {
        UpdateActions();
        return;
    }
    ws_.PrefetchsEnabled = DrawsStatePrefetchsEnabled->isChecked();
    // The option is saved at once as well as at SaveSettings.
    WriteOption("PrefetchsEnabled", ws_.PrefetchsEnabled);
    if (ws_.PrefetchsEnabled && PrefetchFilesMissing()) {
        // The progress display lasts for the scope of this block, i.e. while the files are
        // created.
        const TOperationProgress progress(
            window(), tr("Создание файлов для полного набора комбинаций..."), ws_.GetHost());
        ws_.CreateAllPrefetchs(false, 0);
    }
    // Columns are shown or hidden before the forced recompute, so the new table appears with the
    // right layout.
    ShowNormColumns();
    Compute(true);
}

void TStatisticsTab::OnShowTotalLineToggled() {
    if (!ws_.IsIdle()) {
        UpdateActions();
        return;
    }
    ws_.ShowTotalLine = DrawsStatShowTotalLine->isChecked();
    WriteOption("ShowTotalLine", ws_.ShowTotalLine);
    // The old chart is cleared so it does not stay on screen during the recompute; the status text
    // is cleared afterwards.
    crtDrawsStat->Clear();
    ws_.GetHost().StatusText(StdStr(tr("Создание графиков...")));
    Compute(true);
    ws_.GetHost().StatusText({});
}

void TStatisticsTab::OnExport() {
    // Repeats the enable rule: idle and at least one row.
    if (!ws_.IsIdle() || ws_.StatTable().RowCount() == 0) return;
    ExportViewToSpreadsheet(window(), ws_, *lvDrawsStat, tr("Статистика"));
}

// ------------------------------------------------------------------ settings

void TStatisticsTab::WriteOption(const char* key, bool value) {
    // Any exception from opening, writing or saving the settings file is shown in an error box;
    // the workspace keeps the new value either way.
    try {
        TIniFile ini(WindowSettingsPath(ws_.DataFolder()));
        ini.WriteBool(MAIN_SECTION, key, value);
        ini.Save();
    } catch (const std::exception& e) {
        ErrorBox(window(), QStr(e.what()));
    }
}

void TStatisticsTab::LoadSettings(const TIniFile& frm) {
    int len = frm.ReadInteger(MAIN_SECTION, "DrawsStatLen", DEFAULT_STAT_LEN);
    // A stored zero or negative N falls back to DEFAULT_STAT_LEN.
    if (len < 1) len = DEFAULT_STAT_LEN;
    {
        const QSignalBlocker quiet(edDrawsStatLen);
        edDrawsStatLen->setValue(len);
    }
    // After the silent spin box update, PushStatLen hands the value to the workspace and records
    // it.
    PushStatLen();
    // SetChartHeight keeps at least 20 pixels and retries placement.
    SetChartHeight(frm.ReadInteger(MAIN_SECTION, "DrawsStatHeight", DEFAULT_CHART_HEIGHT));
    ws_.PrefetchsEnabled = frm.ReadBool(MAIN_SECTION, "PrefetchsEnabled", false);
    ws_.ShowTotalLine = frm.ReadBool(MAIN_SECTION, "ShowTotalLine", true);
    LoadColumns(frm, MAIN_SECTION, *lvDrawsStat, true);
    // Runs after LoadColumns so the comparison option, not the saved column state, decides whether
    // the comparison columns are visible.
    ShowNormColumns();
    UpdateActions();
}

void TStatisticsTab::SaveSettings(TIniFile& frm) const {
    frm.WriteInteger(MAIN_SECTION, "DrawsStatLen", edDrawsStatLen->value());
    frm.WriteInteger(MAIN_SECTION, "DrawsStatHeight", ChartHeight());
    frm.WriteBool(MAIN_SECTION, "PrefetchsEnabled", ws_.PrefetchsEnabled);
    frm.WriteBool(MAIN_SECTION, "PrefetchsInit", true);
    frm.WriteBool(MAIN_SECTION, "ShowTotalLine", ws_.ShowTotalLine);
    SaveColumns(frm, MAIN_SECTION, *lvDrawsStat, true);
}

int TStatisticsTab::ChartHeight() const {
    // Before placement the stored height is returned; after it, the splitter's real second pane,
    // falling back to the stored height if there is no second size.
    return chartPlaced_ ? Splitter->sizes().value(1, chartHeight_) : chartHeight_;
}

void TStatisticsTab::SetChartHeight(int height) {
    chartHeight_ = std::max(20, height);
    // Clearing the flag makes the new height apply again; if the splitter is hidden, PlaceChart
    // returns and the event filter retries later.
    chartPlaced_ = false;
    PlaceChart();
}

void TStatisticsTab::PlaceChart() {
    const QList<int> sizes = Splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (!Splitter->isVisible() || total <= 0) return; // placed when the splitter is first laid out
    // The chart keeps its height but leaves the table at least 20 pixels and never goes below 20:
    // total 500 and height 200 give 300/200, total 150 gives 20/130, total 30 gives 10/20.
    const int chart = std::min(chartHeight_, std::max(20, total - 20));
    Splitter->setSizes({total - chart, chart});
    chartPlaced_ = true;
}

} // namespace pelko
