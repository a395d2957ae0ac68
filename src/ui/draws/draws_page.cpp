/*
 * Builds the archive tab around the draw list: it creates the tab's actions, sizes the columns and
 * wires the context menu, double-click and selection to them. The handlers check that the
 * workspace is idle. They then turn selected rows into archive indexes or draw numbers through the
 * model's ArchiveIndex and hand every change to the workspace. UpdateActions enables each action
 * from three facts: idle, archive non-empty, and rows selected. It runs at construction and
 * whenever the selection changes.
 */
#include "ui/draws/draws_page.h"

#include "app/workspace.h"
#include "core/draw_archive.h"
#include "ui/common/action_buttons.h"
#include "ui/common/list_views.h"
#include "ui/draws/draws_model.h"
#include "ui/common/file_filters.h"
#include "ui/draws/form_draw.h"
#include "ui/common/spreadsheet_view_export.h"
#include "ui/common/ui_actions.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"

#include "ui/common/form_info.h"

#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QFontMetrics>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace pelko {

TDrawsPage::TDrawsPage(Workspace& ws, TViewOptions& options, QWidget* parent)
    : QWidget(parent), ws_(ws), options_(options) {
    setObjectName(QStringLiteral("tsDraws"));
    // The actions must exist before the view is wired, because the double-click connection below
    // uses DrawsInfo.
    CreateActions();

    model_ = new TDrawsModel(ws_, options_, this);
    lvDraws = MakeListView(this, QStringLiteral("lvDraws"), model_);
    lvDraws->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvDraws->horizontalHeader()->setStretchLastSection(true);
    // Widths from the texts they hold in the list's font, so that no date or sum is cut.
    const QFontMetrics metrics(lvDraws->font());
    // One average character plus 8 pixels of padding per column; each width also has a floor (60,
    // 32, 110) for fonts whose digits are narrow.
    const int padding = metrics.averageCharWidth() + 8;
    auto fit = [&](const QString& widest) { return metrics.horizontalAdvance(widest) + padding; };
    lvDraws->setColumnWidth(TDrawsModel::colNumber, std::max(60, fit(QStringLiteral("000000"))));
    // This loop covers the six number columns and the sum column, relying on colSum following
    // colN6 in the model's column order.
    for (int c = TDrawsModel::colN1; c <= TDrawsModel::colSum; ++c)
        lvDraws->setColumnWidth(c, std::max(32, fit(QStringLiteral("000"))));
    lvDraws->setColumnWidth(TDrawsModel::colDate,
                            std::max(110, fit(QStringLiteral("00.00.0000 00:00"))));
    lvDraws->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvDraws, &QTableView::customContextMenuRequested, this, [this](const QPoint& at) {
        // No context menu appears while the workspace is busy, so no action can start in the
        // middle of an operation.
        if (!ws_.IsIdle()) return;
        QMenu menu(this);
        AddMenuActions(menu, MenuActions());
        menu.exec(lvDraws->viewport()->mapToGlobal(at));
    });
    // A double-click selects its row first and then triggers DrawsInfo, so it opens the details of
    // that draw.
    connect(lvDraws, &QTableView::doubleClicked, DrawsInfo, &QAction::trigger);
    connect(lvDraws->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TDrawsPage::UpdateActions);

    LayOutButtonsAbove(this, MakeActionButtons(this, {DrawsAdd, DrawsEdit, DrawsDel, DrawsInfo}), lvDraws);
    // Called once here so that the initial enabled and checked states match the workspace before
    // any selection change arrives.
    UpdateActions();
}

void TDrawsPage::CreateActions() {
    DrawsInfo = MakeAction(this, "DrawsInfo", tr("Сведения о тираже"),
                           tr("Просмотр подробных сведений о тираже"));
    DrawsImport = MakeAction(this, "DrawsImport", tr("Импорт из CSV-файла"),
                             tr("Импорт списка тиражей из CSV-файла"));
    DrawsExport = MakeAction(this, "DrawsExport", tr("Экспорт в CSV-файл"),
                             tr("Экспорт списка тиражей в CSV-файл"));
    DrawsXlsExport = MakeAction(this, "DrawsXlsExport", tr("Экспорт в Microsoft Excel"),
                                tr("Экспорт списка тиражей в Microsoft Excel"));
    DrawsAdd = MakeAction(this, "DrawsAdd", tr("Добавить"), tr("Добавить данные тиража вручную"));
    DrawsEdit = MakeAction(this, "DrawsEdit", tr("Изменить"), tr("Изменить данные тиража вручную"));
    DrawsDel =
        MakeAction(this, "DrawsDel", tr("Удалить"), tr("Удалить выделенные тиражи из списка"));
    DrawsSorted = MakeOption(this, "DrawsSorted", tr("Упорядочить MIN->MAX"), ws_.SortedDraws(),
                             tr("Упорядочить числа внутри тиража от меньшего к большему"));
    ViewColorDraws = MakeOption(this, "ViewColorDraws", tr("Выделять каналы в списке тиражей"),
                                options_.ColorDraws);

    connect(DrawsInfo, &QAction::triggered, this, &TDrawsPage::OnInfo);
    connect(DrawsImport, &QAction::triggered, this, &TDrawsPage::OnImport);
    connect(DrawsExport, &QAction::triggered, this, &TDrawsPage::OnExport);
    connect(DrawsXlsExport, &QAction::triggered, this, &TDrawsPage::OnXlsExport);
    connect(DrawsAdd, &QAction::triggered, this, &TDrawsPage::OnAdd);
    connect(DrawsEdit, &QAction::triggered, this, &TDrawsPage::OnEdit);
    connect(DrawsDel, &QAction::triggered, this, &TDrawsPage::OnDelete);
    connect(DrawsSorted, &QAction::triggered, this, &TDrawsPage::OnSorted);
    connect(ViewColorDraws, &QAction::triggered, this, &TDrawsPage::OnColorDraws);
}

int TDrawsPage::PreferredWidth() const {
    int columns = 0;
    // The sum covers every model column at its current width, including any width the user has
    // dragged.
    for (int c = 0; c < lvDraws->model()->columnCount(); ++c) columns += lvDraws->columnWidth(c);
    const int frames = 2 * lvDraws->frameWidth() + lvDraws->verticalScrollBar()->sizeHint().width();
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    // The page control around the page and the panel around that add a frame each.
    return columns + frames + margins.left() + margins.right() + 24;
}

QList<QAction*> TDrawsPage::MenuActions() const {
    // Each nullptr becomes a menu separator in AddMenuActions, giving groups for details, file
    // exchange, editing and the sorting option.
    return {DrawsInfo, nullptr,   DrawsImport, DrawsExport, DrawsXlsExport, nullptr,
            DrawsAdd,  DrawsEdit, DrawsDel,    nullptr,     DrawsSorted};
}

void TDrawsPage::UpdateActions() {
    const bool idle = ws_.IsIdle();
    const bool hasDraws = !ws_.Draws().empty();
    const bool selected = lvDraws->selectionModel()->hasSelection();
    DrawsInfo->setEnabled(idle && selected);
    DrawsImport->setEnabled(idle);
    DrawsExport->setEnabled(idle && hasDraws);
    DrawsXlsExport->setEnabled(idle && hasDraws);
    DrawsAdd->setEnabled(idle);
    DrawsEdit->setEnabled(idle && selected);
    DrawsDel->setEnabled(idle && selected);
    DrawsSorted->setEnabled(idle);
    DrawsSorted->setChecked(ws_.SortedDraws());
    ViewColorDraws->setEnabled(idle);
    ViewColorDraws->setChecked(options_.ColorDraws);
}

void TDrawsPage::UpdateView(bool force) {
    model_->Refresh(force);
}

std::vector<std::int32_t> TDrawsPage::SelectedNumbers() const {
    QModelIndexList rows = lvDraws->selectionModel()->selectedRows();
    // selectedRows comes in selection order; sorting by row puts the top row, the newest draw,
    // first.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<std::int32_t> numbers;
    for (const QModelIndex& row : rows) {
        const int index = model_->ArchiveIndex(row.row());
        // Rows whose index is -1 are skipped, because the archive may have shrunk before the model
        // was refreshed.
        if (index >= 0) numbers.push_back(ws_.Draws()[index].Number);
    }
    return numbers;
}

int TDrawsPage::FirstSelectedIndex() const {
    int first = -1;
    for (const QModelIndex& row : lvDraws->selectionModel()->selectedRows())
        if (first < 0 || row.row() < first) first = row.row();
    return first < 0 ? -1 : model_->ArchiveIndex(first);
}

void TDrawsPage::OnAdd() {
    if (!ws_.IsIdle()) return;
    TDrawData draw;
    // The proposed number comes from NextDrawNumber over the current archive; the user can still
    // change it in the dialog.
    draw.Number = NextDrawNumber(ws_.Draws(), 0);
    if (!TFormDraw::EditDrawDialog(window(), tr("Введите данные следующего тиража"), draw)) return;
    ws_.AddDraw(draw);
}

void TDrawsPage::OnEdit() {
    const int index = FirstSelectedIndex();
    if (!ws_.IsIdle() || index < 0) return;
    // The dialog edits a copy; the archive changes only through ReplaceDraw after the dialog is
    // accepted.
    TDrawData draw = ws_.Draws()[index];
    if (!TFormDraw::EditDrawDialog(window(), tr("Введите данные следующего тиража"), draw)) return;
    ws_.ReplaceDraw(index, draw);
}

void TDrawsPage::OnDelete() {
    const std::vector<std::int32_t> numbers = SelectedNumbers();
    if (!ws_.IsIdle() || numbers.empty()) return;
    // The selection is cleared only when DeleteDraws reports success, so a refused deletion leaves
    // the rows selected.
    if (ws_.DeleteDraws(numbers)) lvDraws->clearSelection();
}

void TDrawsPage::OnInfo() {
    const int index = FirstSelectedIndex();
    if (!ws_.IsIdle() || index < 0) return;
    const TDrawData& draw = ws_.Draws()[index];
    TComb numbers;
    // The draw's numbers are copied element by element into a TComb for the details form.
    for (int i = 0; i < LOTTO_COUNT; ++i)
        numbers[i] = draw.Nums[i];
    TFormInfo::ShowDetails(window(), ws_, draw.Number, draw.DateText(), numbers, ws_.SortedDraws(),
                           index);
}

void TDrawsPage::OnImport() {
    if (!ws_.IsIdle()) return;
    const QString file =
        TUiSeams::Current().OpenFileName(window(), DrawsImport->text(), DrawsFileFilter());
    // An empty name means the dialog was cancelled, or no dialog was shown because of termination
    // or an unattended run.
    if (!file.isEmpty()) ws_.ImportDrawsCsv(PathOf(file));
}

void TDrawsPage::OnExport() {
    if (!ws_.IsIdle() || ws_.Draws().empty()) return;
    const QString file = TUiSeams::Current().SaveFileName(window(), DrawsExport->text(),
                                                          DrawsFileFilter(), QStringLiteral("csv"));
    if (!file.isEmpty()) ws_.ExportDrawsCsv(PathOf(file));
}

void TDrawsPage::OnXlsExport() {
    if (!ws_.IsIdle() || ws_.Draws().empty()) return;
    // The export takes the list as it is shown, with its visible columns and rows and the current
    // sorting.
    ExportViewToSpreadsheet(window(), ws_, *lvDraws, tr("Архив тиражей"));
}

void TDrawsPage::OnSorted() {
    if (!ws_.IsIdle()) return;
    const bool sorted = !ws_.SortedDraws();
    // The signal lets the window store the new value before the workspace applies it and refreshes
    // the views.
    Q_EMIT OptionToggled(QStringLiteral("SortedDraws"), sorted);
    ws_.SetSortedDraws(sorted); // repaints the list and refreshes the views
}

void TDrawsPage::OnColorDraws() {
    if (!ws_.IsIdle()) return;
    options_.ColorDraws = !options_.ColorDraws;
    Q_EMIT OptionToggled(QStringLiteral("ColorDraws"), options_.ColorDraws);
    // A repaint without a reset is enough, because only background colours change and the row
    // count stays the same.
    model_->Refresh(false);
}

} // namespace pelko
