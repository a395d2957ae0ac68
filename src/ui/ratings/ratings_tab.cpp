/*
 * Builds the rating tab: its menu actions with a submenu of three efficiency modes, then a table
 * view over TRatingsModel, and routes each action to the rating desk of the workspace's stakes. A
 * header click goes through OnHeaderSort to the desk, after which RatingsChanged refreshes the
 * model and re-reads the sort indicator from the desk's options. Most actions are gated on an idle
 * workspace both in UpdateActions and again when triggered. Settings load into the same options
 * the desk and model read, and the chance columns are filled through JudgeAgainstChance.
 */
#include "ui/ratings/ratings_tab.h"

#include "app/ratings_desk.h"
#include "app/run_chance.h"
#include "app/script_desk.h"
#include "app/stakes_workspace.h"
#include "app/workspace.h"
#include "core/ini_file.h"
#include "stakes/rating_view.h"
#include "ui/common/action_buttons.h"
#include "ui/common/form_graph.h"
#include "ui/common/list_views.h"
#include "ui/common/message_boxes.h"
#include "ui/common/spreadsheet_view_export.h"
#include "ui/common/ui_actions.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"
#include "ui/ratings/ratings_model.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <string>

namespace pelko {

namespace {

// The main window's section; the tab may not see the shell.
constexpr const char* SECTION = "TFormMain";

// Translated where the actions are made.
const char* const EFF_MODE_CAPTIONS[3] = {
    QT_TRANSLATE_NOOP("pelko::TRatingsTab", "Ожидаемые значения совпадений"),
    QT_TRANSLATE_NOOP("pelko::TRatingsTab", "Абсолютные значения эффективности"),
    QT_TRANSLATE_NOOP("pelko::TRatingsTab", "Относительные значения эффективности")};
// Indexed like the captions, by efficiency mode 0 to 2, and read together in the mode loop of
// CreateActions.
const char* const EFF_MODE_HINTS[3] = {
    QT_TRANSLATE_NOOP("pelko::TRatingsTab", "Показывать расчетные значения количества совпадений"),
    QT_TRANSLATE_NOOP("pelko::TRatingsTab", "Показывать абсолютные изменения эффективности ставок"),
    QT_TRANSLATE_NOOP("pelko::TRatingsTab",
                      "Показывать относительные изменения эффективности ставок")};

} // namespace

// Actions must exist first, because CreateWidgets wires the double click, the context menu and the
// buttons to them.
TRatingsTab::TRatingsTab(Workspace& ws, QWidget* parent) : QWidget(parent), ws_(ws) {
    setObjectName(QStringLiteral("tsRatings"));
    CreateActions();
    CreateWidgets();
}

TRatingsDesk& TRatingsTab::Desk() {
    return ws_.Stakes().Ratings();
}

void TRatingsTab::CreateActions() {
    RatingsRefresh =
        MakeAction(this, "RatingsRefresh", tr("Обновить рейтинг"), {}, QKeySequence(Qt::Key_F5));
    RatingsRefresh->setIconText(tr("Пересчитать рейтинг по текущим данным"));
    RatingsToScript = MakeAction(this, "RatingsToScript", tr("Добавить в сценарий"));
    RatingsExport = MakeAction(this, "RatingsExport", tr("Экспорт рейтинга в CSV-файл"));
    RatingsXlsExport =
        MakeAction(this, "RatingsXlsExport", tr("Экспорт рейтинга в Microsoft Excel"));
    RatingsXlsExport->setIconText(tr("Экспорт в Excel"));
    StakesGraphOverlap = MakeAction(this, "StakesGraphOverlap", tr("График совпадений ставок"), {},
                                    QKeySequence(QStringLiteral("Ctrl+F6")));
    StakesGraphProfits = MakeAction(this, "StakesGraphProfits", tr("График профита ставок"), {},
                                    QKeySequence(QStringLiteral("Alt+F6")));
    RatingsGraphOverlap = MakeAction(this, "RatingsGraphOverlap", tr("Количество совпадений"));
    StakesGraphDraws = MakeAction(this, "StakesGraphDraws", tr("Суммарный профит по тиражам"), {},
                                  QKeySequence(Qt::Key_F6));
    RatingsChance = MakeAction(this, "RatingsChance", tr("Сравнить со случайной игрой"),
                               tr("Ожидаемый профит каждой строки и вероятность получить не "
                                  "меньше случайной игрой (p, с поправкой Холма)"));
    // The QActionGroup keeps exactly one mode checked, and each option starts checked when its
    // index equals the current EffMode.
    effModes_ = new QMenu(tr("Значения эффективности"), this);
    effModes_->setObjectName(QStringLiteral("mnRatingsEffMode"));
    auto* modes = new QActionGroup(this);
    for (int i = 0; i < 3; ++i) {
        const QByteArray name = "RatingsEffMode" + QByteArray::number(i);
        RatingsEffMode[i] = MakeOption(this, name.constData(), tr(EFF_MODE_CAPTIONS[i]),
                                       i == ws_.Stakes().Options.EffMode, tr(EFF_MODE_HINTS[i]));
        modes->addAction(RatingsEffMode[i]);
        effModes_->addAction(RatingsEffMode[i]);
        // i is captured by value, so each option reports its own mode.
        connect(RatingsEffMode[i], &QAction::triggered, this, [this, i] { OnEffMode(i); });
    }

    connect(RatingsRefresh, &QAction::triggered, this, &TRatingsTab::OnRefresh);
    connect(RatingsToScript, &QAction::triggered, this, &TRatingsTab::OnToScript);
    connect(RatingsExport, &QAction::triggered, this, &TRatingsTab::OnExport);
    connect(RatingsXlsExport, &QAction::triggered, this, &TRatingsTab::OnXlsExport);
    connect(StakesGraphOverlap, &QAction::triggered, this, [this] { OnGraphRows(false); });
    connect(StakesGraphProfits, &QAction::triggered, this, [this] { OnGraphRows(true); });
    connect(RatingsGraphOverlap, &QAction::triggered, this, &TRatingsTab::OnGraphDistribution);
    connect(StakesGraphDraws, &QAction::triggered, this, &TRatingsTab::OnGraphDraws);
    connect(RatingsChance, &QAction::triggered, this, [this] {
        // Idleness is checked again on trigger, since the enabled state is only updated in
        // UpdateActions.
        if (ws_.IsIdle()) JudgeAgainstChance();
    });
}

void TRatingsTab::CreateWidgets() {
    // The model keeps references to the desk and to the options, both owned by the workspace.
    model_ = new TRatingsModel(Desk(), ws_.Stakes().Options, this);
    lvRatings = MakeListView(this, QStringLiteral("lvRatings"), model_);
    lvRatings->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Only the rating's own columns get preset widths; the chance columns keep the default.
    for (int c = 0; c < rcColumnCount; ++c)
        lvRatings->setColumnWidth(c, RatingColumnWidth(c));
    QHeaderView* header = lvRatings->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // ShowSortIndicator blocks the header's signals, so showing the saved order here never starts
    // a sort.
    ShowSortIndicator();
    // The header flips its indicator on a click; the desk does the sorting.
    connect(header, &QHeaderView::sortIndicatorChanged, this, &TRatingsTab::OnHeaderSort);
    connect(lvRatings, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // A double click draws the match-count graph only when its action is enabled, that is,
        // when a row is selected.
        if (index.isValid() && RatingsGraphOverlap->isEnabled()) RatingsGraphOverlap->trigger();
    });
    lvRatings->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvRatings, &QTableView::customContextMenuRequested, this, [this](const QPoint& at) {
        // Actions are refreshed before the menu is built, so their enabled state matches the
        // current selection and idle state.
        UpdateActions();
        QMenu menu(this);
        AddMenuActions(menu, MenuActions());
        menu.exec(lvRatings->viewport()->mapToGlobal(at));
    });
    connect(lvRatings->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TRatingsTab::UpdateActions);

    LayOutButtonsAbove(this, MakeActionButtons(this, {RatingsRefresh, RatingsXlsExport}),
                       lvRatings);
}

QList<QAction*> TRatingsTab::MenuActions() const {
    return {RatingsRefresh,
            nullptr,
            RatingsToScript,
            nullptr,
            RatingsChance,
            nullptr,
            RatingsExport,
            RatingsXlsExport,
            nullptr,
            StakesGraphOverlap,
            StakesGraphProfits,
            RatingsGraphOverlap,
            nullptr,
            effModes_->menuAction()};
}

bool TRatingsTab::StakesFileHasStakes() {
    return ws_.Stakes().IsOpen() && ws_.Stakes().StakesCount() > 0;
}

std::vector<std::size_t> TRatingsTab::SelectedRows() const {
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : lvRatings->selectionModel()->selectedRows())
        rows.push_back(static_cast<std::size_t>(index.row()));
    // Sorted because the selection model lists rows in selection order, not list order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TRatingsTab::UpdateActions() {
    const bool idle = ws_.IsIdle();
    const bool stakes = StakesFileHasStakes();
    const bool rows = !Desk().Rows().Empty();
    // A selection counts only when the desk has rows.
    const bool selected = rows && lvRatings->selectionModel()->hasSelection();
    RatingsRefresh->setEnabled(idle && ws_.Stakes().IsOpen());
    RatingsToScript->setEnabled(idle && selected);
    RatingsExport->setEnabled(idle && rows);
    RatingsChance->setEnabled(idle && rows && ws_.Stakes().IsOpen());
    RatingsXlsExport->setEnabled(idle && rows);
    // Graphs only read: they may be drawn while an operation runs.
    StakesGraphOverlap->setEnabled(stakes && selected);
    StakesGraphProfits->setEnabled(stakes && selected);
    RatingsGraphOverlap->setEnabled(selected);
    StakesGraphDraws->setEnabled(idle && stakes);
    const int mode = ws_.Stakes().Options.EffMode;
    for (int i = 0; i < 3; ++i) {
        RatingsEffMode[i]->setEnabled(idle);
        // The check marks are reset here, so the menu follows EffMode after it was changed by
        // loaded settings.
        RatingsEffMode[i]->setChecked(i == mode);
    }
}

void TRatingsTab::RatingsChanged() {
    model_->Refresh();
    ShowSortIndicator();
    lvRatings->viewport()->update();
}

void TRatingsTab::ShowSortIndicator() {
    const TStakesOptions& options = ws_.Stakes().Options;
    // Blocking the header keeps setSortIndicator from emitting sortIndicatorChanged, which would
    // reach OnHeaderSort and sort the desk again.
    const QSignalBlocker quiet(lvRatings->horizontalHeader());
    lvRatings->horizontalHeader()->setSortIndicator(
        options.SortColumn, options.SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TRatingsTab::OnHeaderSort(int column, Qt::SortOrder order) {
    if (!ws_.IsIdle()) {
        // While busy, the header's own flip is undone by showing the stored order again.
        ShowSortIndicator();
        return;
    }
    // The selection is cleared because its row numbers would point at other rows after the sort.
    lvRatings->clearSelection();
    model_->sort(column, order);
    RatingsChanged();
}

// ------------------------------------------------------------------ settings

void TRatingsTab::LoadSettings(const TIniFile& frm) {
    TStakesOptions& options = ws_.Stakes().Options;
    const int mode = frm.ReadInteger(SECTION, "RatingsEffMode", options.EffMode);
    // A mode outside the range in the file is ignored and the current mode stays.
    if (mode >= emExpected && mode <= emRelative) options.EffMode = mode;
    int column = -1, direction = 0;
    // The value has the form "column,direction", e.g. "3,1" sorts column 3 descending and any
    // other direction sorts ascending; it is dropped if it does not parse or names a column
    // outside the rating's own.
    if (std::sscanf(frm.ReadString(SECTION, "lvRatings.SortType").c_str(), "%d,%d", &column,
                    &direction) == 2 &&
        column >= 0 && column < rcColumnCount) {
        options.SortColumn = column;
        options.SortDescending = direction == 1;
    }
    // The header must not sort now: the desk would save the rating before loading it.
    QHeaderView* header = lvRatings->horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        // Missing or non-positive widths keep the current size.
        const int width = frm.ReadInteger(SECTION, "lvRatings.Column" + std::to_string(c), -1);
        if (width > 0) header->resizeSection(c, width);
    }
    ShowSortIndicator();
    UpdateActions();
}

void TRatingsTab::SaveSettings(TIniFile& frm) const {
    const QHeaderView* header = lvRatings->horizontalHeader();
    for (int c = 0; c < header->count(); ++c)
        frm.WriteInteger(SECTION, "lvRatings.Column" + std::to_string(c), header->sectionSize(c));
    const TStakesOptions& options = ws_.Stakes().Options;
    // Written in the same "column,direction" form that LoadSettings parses.
    frm.WriteString(SECTION, "lvRatings.SortType",
                    std::to_string(options.SortColumn) + "," +
                        std::to_string(options.SortDescending ? 1 : 0));
}

// ------------------------------------------------------------------ actions

void TRatingsTab::OnRefresh() {
    if (!ws_.IsIdle() || !ws_.Stakes().IsOpen()) return;
    Desk().Refresh();
    RatingsChanged();
}

void TRatingsTab::JudgeAgainstChance() {
    if (!ws_.Stakes().IsOpen()) return;
    std::map<std::string, TRatingChance> chance;
    {
        // The busy scope covers the computation and any error box, and it ends before the model is
        // updated.
        TBusyScope busy(ws_.Busy(), ws_.GetHost(), StdStr(tr("Сравнение со случайной игрой...")));
        try {
            // A fixed seed: the same rows give the same figures here and on the command line.
            chance = RatingsAgainstChance(ws_, 1);
        } catch (const std::exception& e) {
            ErrorBox(window(), QStr(e.what()));
            // On failure the model keeps its previous chance figures.
            return;
        }
    }
    model_->SetChance(std::move(chance));
}

void TRatingsTab::OnToScript() {
    const std::vector<std::size_t> rows = SelectedRows();
    if (!ws_.IsIdle() || rows.empty()) return;
    TScriptDesk& script = ws_.Script();
    const int added = Desk().ToScript(rows, [&](const std::string& line) {
        // A line counts as added only when it passes IsAcceptableScriptLine and AddScriptLine does
        // not return static_cast<size_t>(-1).
        return IsAcceptableScriptLine(ws_.Stats(), line) &&
               script.AddScriptLine(line) != static_cast<std::size_t>(-1);
    });
    // The signal fires only when at least one line went in.
    if (added > 0) Q_EMIT ScriptLinesAdded();
}

void TRatingsTab::OnExport() {
    if (!ws_.IsIdle() || Desk().Rows().Empty()) return;
    const QString file =
        TUiSeams::Current().SaveFileName(window(), tr("Экспорт рейтинга в CSV-файл"),
                                         tr("CSV-файлы (*.csv)"), QStringLiteral("csv"));
    if (file.isEmpty()) return;
    const QString point = QLocale::system().decimalPoint();
    // The system decimal point is used only when it is a single character; otherwise '.' is
    // passed.
    Desk().ExportCsv(PathOf(file), point.size() == 1 ? point[0].toLatin1() : '.');
}

void TRatingsTab::OnXlsExport() {
    if (ws_.IsIdle() && !Desk().Rows().Empty())
        ExportViewToSpreadsheet(window(), ws_, *lvRatings, tr("Рейтинг"));
}

void TRatingsTab::OnGraphRows(bool profits) {
    const std::vector<std::size_t> rows = SelectedRows();
    // No idle check here: UpdateActions lets graphs run during an operation.
    if (rows.empty() || !StakesFileHasStakes()) return;
    // When the desk gives no graph, no window opens.
    if (const auto graph = Desk().GraphRowsPerDraw(rows, profits))
        TFormGraph::Execute(window(), *graph);
}

void TRatingsTab::OnGraphDistribution() {
    const std::vector<std::size_t> rows = SelectedRows();
    // Unlike the per-draw graphs, this one needs neither a stakes file nor an idle workspace.
    if (!rows.empty()) TFormGraph::Execute(window(), Desk().GraphRowsDistribution(rows));
}

void TRatingsTab::OnGraphDraws() {
    if (!ws_.IsIdle() || !StakesFileHasStakes()) return;
    if (const auto graph = Desk().GraphProfitPerDraw()) TFormGraph::Execute(window(), *graph);
}

void TRatingsTab::OnEffMode(int mode) {
    if (!ws_.IsIdle()) return;
    // The mode goes into the shared options the model reads; SettingChanged lets the owner store
    // it, and RatingsChanged repaints the cells.
    ws_.Stakes().Options.EffMode = mode;
    Q_EMIT SettingChanged(QStringLiteral("RatingsEffMode"), mode);
    RatingsChanged();
}

} // namespace pelko
