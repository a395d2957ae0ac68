/*
 * Provides the "layout" tab: a grid of how numbers fell over a chosen number of draws, with a row
 * of comparison lists below it, each with its own length. RefreshLayout and RefreshLayoutCompare
 * each rebuild only when forced or when their TRefreshKey of draws fingerprint, count, offset and
 * length changes, and both do nothing while the tab is hidden. SetShown triggers an unforced
 * refresh, so returning to the tab recalculates only after the draws or length change. The grid's
 * selection feeds the include and exclude filters on the workspace's combinations. Lengths,
 * gradient and pane height go to the main window's settings section.
 */
#include "ui/analysis/layout_tab.h"

#include "app/workspace.h"
#include "core/draw_archive.h"
#include "core/ini_file.h"
#include "stats/analysis/draw_layout.h"
#include "ui/analysis/layout_compare_model.h"
#include "ui/analysis/layout_model.h"
#include "ui/analysis/pane_splitter.h"
#include "ui/common/action_buttons.h"
#include "ui/common/list_views.h"
#include "ui/common/spreadsheet_view_export.h"
#include "ui/common/ui_actions.h"
#include "ui/common/ui_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

namespace pelko {

namespace {

// The main window's section; the tab may not see the shell.
constexpr const char* SECTION = "TFormMain";
constexpr const char* GRADIENT = "LayoutGradient";
constexpr const char* LAYOUT_LEN = "LayoutLen";
constexpr const char* COMPARE_HEIGHT = "LayoutCompareHeight";
constexpr int CELL_HEIGHT = 18;
constexpr int COLUMN_PADDING = 10;

std::string CompareLenKey(int list) {
    // Keys are 1-based: list 0 uses "LayoutCompareLen1".
    return "LayoutCompareLen" + std::to_string(list + 1);
}

int ReadLength(const TIniFile& frm, const std::string& key, int def) {
    const int value = frm.ReadInteger(SECTION, key, def);
    // A stored value below 1, such as 0, falls back to def.
    return value >= 1 ? value : def;
}

} // namespace

TLayoutTab::TLayoutTab(Workspace& ws, QWidget* parent) : QWidget(parent), ws_(ws) {
    setObjectName(QStringLiteral("tsLayout"));
    // Actions come first because CreateWidgets places them on buttons and menus. UpdateActions
    // then sets their starting enabled state.
    CreateActions();
    CreateWidgets();
    UpdateActions();
}

void TLayoutTab::CreateActions() {
    LayoutCalc = MakeAction(this, "LayoutCalc", tr("Обновить"), tr("Пересчитать схему"));
    LayoutCmpCalc =
        MakeAction(this, "LayoutCmpCalc", tr("Обновить"), tr("Пересчитать таблицы сравнения"));
    LayoutFilter_Include =
        MakeAction(this, "LayoutFilter_Include", tr("Оставить выделенные"),
                   tr("В списке комбинаций оставить комбинации с выделенными значениями"));
    LayoutFilter_Exclude =
        MakeAction(this, "LayoutFilter_Exclude", tr("Удалить выделенные"),
                   tr("Из списка комбинаций удалить комбинации с выделенными  значениями"));
    const QString exportCaption = tr("Экспорт схемы в Microsoft Excel");
    LayoutXlsExport = MakeAction(this, "LayoutXlsExport", exportCaption, exportCaption);
    LayoutXlsExport->setIconText(tr("Экспорт в Excel"));
    // Gradient colouring is checked by default.
    ViewShemaGradient = MakeOption(this, "ViewShemaGradient", tr("Градиентная раскраска схемы"),
                                   true, tr("Градиентная раскраска схемы выпадения номеров"));

    connect(LayoutCalc, &QAction::triggered, this, [this] { RefreshLayout(true); });
    connect(LayoutCmpCalc, &QAction::triggered, this, [this] { RefreshLayoutCompare(true); });
    connect(LayoutFilter_Include, &QAction::triggered, this, [this] { OnFilter(false); });
    connect(LayoutFilter_Exclude, &QAction::triggered, this, [this] { OnFilter(true); });
    connect(LayoutXlsExport, &QAction::triggered, this, &TLayoutTab::OnExport);
    // The connection uses triggered, which Qt emits only on user activation and not on setChecked.
    // So LoadSettings and the undo in OnGradientToggled do not re-enter OnGradientToggled.
    connect(ViewShemaGradient, &QAction::triggered, this, &TLayoutTab::OnGradientToggled);
}

void TLayoutTab::CreateWidgets() {
    edLayoutLen = MakeLengthEdit(this, "edLayoutLen", DEFAULT_LAYOUT_LEN, {},
                                 [this] { RefreshLayout(false); });
    auto* lenLabel = new QLabel(tr("Тиражей:"), this);
    lenLabel->setBuddy(edLayoutLen);
    QHBoxLayout* top = MakeActionButtons(
        this, {LayoutCalc, LayoutFilter_Include, LayoutFilter_Exclude, LayoutXlsExport});
    top->insertWidget(0, lenLabel);
    top->insertWidget(1, edLayoutLen);

    model_ = new TLayoutModel(this);
    sgLayout = MakeGridView(this, QStringLiteral("sgLayout"), model_, 40,
                            std::max(CELL_HEIGHT, fontMetrics().height() + 4));
    sgLayout->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sgLayout, &QTableView::customContextMenuRequested, this, [this](const QPoint& at) {
        // Enabled states are refreshed before the menu opens, since they depend on the idle state
        // and on the combinations as they are now.
        UpdateActions();
        QMenu menu(this);
        AddMenuActions(menu,
                       {LayoutFilter_Include, LayoutFilter_Exclude, nullptr, LayoutXlsExport});
        menu.exec(sgLayout->viewport()->mapToGlobal(at));
    });
    connect(sgLayout->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TLayoutTab::UpdateActions);

    auto* mapPane = new QWidget(this);
    auto* mapLayout = new QVBoxLayout(mapPane);
    mapLayout->setContentsMargins(0, 0, 0, 0);
    mapLayout->addLayout(top);
    mapLayout->addWidget(sgLayout, 1);

    // The map pane sits on top and the comparison pane below, starting at DEFAULT_COMPARE_HEIGHT.
    Splitter = new TPaneSplitter(QStringLiteral("splLayout"), mapPane, CreateComparePane(),
                                 DEFAULT_COMPARE_HEIGHT, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Splitter, 1);
}

QWidget* TLayoutTab::CreateComparePane() {
    auto* pane = new QWidget(this);
    auto* lists = new QHBoxLayout;
    lists->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < COMPARE_LISTS; ++i) {
        const QByteArray edit = "edLayoutCmp" + QByteArray::number(i + 1);
        edLayoutCmp[i] = MakeLengthEdit(
            pane, edit.constData(), DEFAULT_COMPARE_LENS[i],
            tr("Количество тиражей, использующихся для расчета статистики в списке %1").arg(i + 1),
            [this] { RefreshLayoutCompare(true); });
        compareModels_[i] = new TLayoutCompareModel(this);
        QTableView* list =
            MakeListView(pane, QStringLiteral("lvLayoutCmp%1").arg(i + 1), compareModels_[i]);
        QHeaderView* header = list->horizontalHeader();
        header->setStretchLastSection(true);
        header->setSectionsClickable(true);
        header->setSortIndicatorShown(true);
        // Shows count descending by default. The model receives this sort once sorting is enabled
        // on the next line.
        header->setSortIndicator(TLayoutCompareModel::colCount, Qt::DescendingOrder);
        list->setSortingEnabled(true);
        // Room for the caption and the sort indicator.
        list->setColumnWidth(TLayoutCompareModel::colCount,
                             header->fontMetrics().horizontalAdvance(
                                 compareModels_[i]
                                     ->headerData(TLayoutCompareModel::colCount, Qt::Horizontal)
                                     .toString()) +
                                 24);
        lvLayoutCmp[i] = list;
        // Five abreast must not widen the main window: each may shrink to a narrow column.
        edLayoutCmp[i]->setMinimumWidth(60);
        edLayoutCmp[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        list->setMinimumWidth(60);

        auto* column = new QVBoxLayout;
        column->addWidget(edLayoutCmp[i]);
        column->addWidget(list, 1);
        // The equal stretch factors give every list the same share of the width.
        lists->addLayout(column, 1); // every list a fifth of the width
    }
    QHBoxLayout* buttons = MakeActionButtons(pane, {LayoutCmpCalc});
    buttons->insertWidget(0, new QLabel(tr("Сравнение:"), pane));
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->addLayout(buttons);
    layout->addLayout(lists, 1);
    return pane;
}

QList<QAction*> TLayoutTab::ViewMenuActions() const {
    return {ViewShemaGradient};
}

void TLayoutTab::SetShown(bool shown) {
    shown_ = shown;
    // The refresh is unforced, so only changed draws or lengths cause recalculation.
    if (shown_) RefreshView(false);
    UpdateActions();
}

void TLayoutTab::RefreshLayout(bool force) {
    if (!shown_) return;
    const TRefreshKey key{DrawsFingerprint(ws_.Draws()), static_cast<int>(ws_.Draws().size()),
                          ws_.DrawsOffset(), edLayoutLen->value()};
    if (!force && key == layoutKey_) return;
    {
        TBusyScope busy(ws_.Busy(), ws_.GetHost(),
                        StdStr(tr("Построение схемы выпадения номеров...")));
        model_->SetMap(MakeLayoutMap(ws_.Draws(), key.Offset, key.Length));
    }
    // Stored only after SetMap returns. If the build throws, the old key stays and the next
    // unforced call tries again.
    layoutKey_ = key;
    FitColumns();
    UpdateActions();
}

void TLayoutTab::RefreshLayoutCompare(bool force) {
    if (!shown_) return;
    const TRefreshKey key{DrawsFingerprint(ws_.Draws()), static_cast<int>(ws_.Draws().size()),
                          ws_.DrawsOffset(), -1};
    if (!force && key == compareKey_) return;
    {
        TBusyScope busy(ws_.Busy(), ws_.GetHost());
        for (int i = 0; i < COMPARE_LISTS; ++i)
            compareModels_[i]->SetCompare(
                MakeLayoutCompare(ws_.Draws(), key.Offset, edLayoutCmp[i]->value()));
    }
    compareKey_ = key;
    UpdateActions();
}

void TLayoutTab::RefreshView(bool force) {
    RefreshLayout(force);
    RefreshLayoutCompare(force);
}

void TLayoutTab::FitColumns() {
    // Fits each column to the wider of its header and its widest cell, plus 10 pixels. This reads
    // every cell, so it takes rows times columns measurements.
    const QFontMetrics cells(sgLayout->font());
    const QFontMetrics headers(sgLayout->horizontalHeader()->font());
    for (int column = 0; column < model_->columnCount(); ++column) {
        int width =
            headers.horizontalAdvance(model_->headerData(column, Qt::Horizontal).toString());
        for (int row = 0; row < model_->rowCount(); ++row)
            width = std::max(width, cells.horizontalAdvance(QStr(model_->CellText(row, column))));
        sgLayout->setColumnWidth(column, width + COLUMN_PADDING);
    }
}

void TLayoutTab::UpdateActions() {
    const bool ready = ws_.IsIdle() && shown_;
    const bool draws = ready && !ws_.Draws().empty();
    LayoutCalc->setEnabled(draws);
    LayoutCmpCalc->setEnabled(draws);
    // Filters need at least one combination to act on.
    const bool filter = ready && ws_.Combs().List.Count() > 0;
    LayoutFilter_Include->setEnabled(filter);
    LayoutFilter_Exclude->setEnabled(filter);
    // The map's columns with its header column.
    LayoutXlsExport->setEnabled(ready && model_->columnCount() + 1 > 2);
    ViewShemaGradient->setEnabled(ready);
    // The length edits depend only on the idle state, so they can be changed while the tab is
    // hidden.
    edLayoutLen->setEnabled(ws_.IsIdle());
    for (QSpinBox* edit : edLayoutCmp)
        edit->setEnabled(ws_.IsIdle());
}

void TLayoutTab::OnFilter(bool exclude) {
    // The same conditions as the filter actions are checked again here before the workspace is
    // changed.
    if (!ws_.IsIdle() || !shown_ || ws_.Combs().List.Count() == 0) return;
    TNumbersPick pick;
    // With no selection, the default TNumbersPick is passed as it is.
    if (const auto bounds = SelectionBounds(*sgLayout))
        pick = PickLayoutNumbers(model_->Map(), bounds->top(), bounds->left(), bounds->bottom(),
                                 bounds->right());
    ws_.NumbersFilter(pick, exclude, "Схема");
    // Emitted after the workspace has been filtered, so listeners see the new combinations.
    Q_EMIT CombsChanged();
    UpdateActions();
}

void TLayoutTab::OnExport() {
    // The export is refused whenever the action is disabled, for example when the map has fewer
    // than two columns.
    if (!LayoutXlsExport->isEnabled()) return;
    ExportToSpreadsheet(window(), ws_, SheetWithRowHeaders(*sgLayout, tr("Схема"), tr("Кол-во")));
}

void TLayoutTab::OnGradientToggled() {
    if (!ws_.IsIdle() || !shown_) {
        // By the time triggered arrives the check has already flipped, so the flip is undone here.
        // setChecked emits no triggered, so this does not loop.
        ViewShemaGradient->setChecked(!ViewShemaGradient->isChecked()); // the toggle is refused
        return;
    }
    model_->SetGradient(ViewShemaGradient->isChecked());
    // The option is reported as 1 or 0 under its settings key.
    Q_EMIT SettingChanged(QString::fromLatin1(GRADIENT), ViewShemaGradient->isChecked() ? 1 : 0);
}

void TLayoutTab::LoadSettings(const TIniFile& frm) {
    ViewShemaGradient->setChecked(frm.ReadBool(SECTION, GRADIENT, true));
    // setChecked does not emit triggered, so the model is updated here directly.
    model_->SetGradient(ViewShemaGradient->isChecked());
    {
        // Signals are blocked so that restoring a value does not start a layout refresh.
        const QSignalBlocker quiet(edLayoutLen);
        edLayoutLen->setValue(ReadLength(frm, LAYOUT_LEN, DEFAULT_LAYOUT_LEN));
    }
    for (int i = 0; i < COMPARE_LISTS; ++i) {
        const QSignalBlocker quiet(edLayoutCmp[i]);
        edLayoutCmp[i]->setValue(ReadLength(frm, CompareLenKey(i), DEFAULT_COMPARE_LENS[i]));
    }
    // The stored pane height is passed on without clamping here.
    Splitter->SetBottomHeight(frm.ReadInteger(SECTION, COMPARE_HEIGHT, DEFAULT_COMPARE_HEIGHT));
    // Refreshes enabled states after the checked state and lengths have been restored.
    UpdateActions();
}

void TLayoutTab::SaveSettings(TIniFile& frm) const {
    frm.WriteBool(SECTION, GRADIENT, ViewShemaGradient->isChecked());
    frm.WriteInteger(SECTION, LAYOUT_LEN, edLayoutLen->value());
    for (int i = 0; i < COMPARE_LISTS; ++i)
        frm.WriteInteger(SECTION, CompareLenKey(i), edLayoutCmp[i]->value());
    frm.WriteInteger(SECTION, COMPARE_HEIGHT, Splitter->BottomHeight());
}

} // namespace pelko
