/*
 * Draws a chart for the statistic method chosen in a combo box, over a chosen number of draws, on
 * a tab of the main window. RefreshGraph builds a TGraphKey from the draws' fingerprint, count,
 * offset, length, method and sort flag, and redraws only when forced or when the key differs from
 * drawn_. The Refresh action, the length edit and the combo all lead into RefreshGraph: the action
 * forces a redraw, while the other two go through OnMethodChosen unforced. RefillMethods reloads
 * the combo from the workspace's statistics list and always forces a redraw. The length is stored
 * in the main window's settings section.
 */
#include "ui/analysis/graphs_tab.h"

#include "app/busy_state.h"
#include "app/workspace.h"
#include "charts/analysis_graphs.h"
#include "charts/graph_chart.h"
#include "core/draw_archive.h"
#include "core/ini_file.h"
#include "stats/analysis/draw_graph.h"
#include "stats/custom_stat.h"
#include "ui/analysis/analysis_grids.h"
#include "ui/common/graph_view.h"
#include "ui/common/message_boxes.h"
#include "ui/common/ui_actions.h"
#include "ui/common/ui_text.h"

#include <QAction>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <stdexcept>

namespace pelko {
namespace {

// The main window's settings section: the tab's keys are stored beside the shell's.
constexpr const char* SECTION = "TFormMain";

} // namespace

TGraphsTab::TGraphsTab(Workspace& ws, QWidget* parent) : QWidget(parent), ws_(ws) {
    setObjectName(QStringLiteral("tsGraphs"));
    // The action is created before CreateWidgets because the button copies its text and tooltip
    // and the chart's context menu adds it.
    DrawsGraphDraw = MakeAction(this, "DrawsGraphDraw", tr("Обновить"),
                                tr("Построить графики по выбранным параметрам"));
    connect(DrawsGraphDraw, &QAction::triggered, this, [this] { RefreshGraph(true); });
    CreateWidgets();
    // Starts with an empty chart that has its legend at the bottom, the same state ClearChart
    // leaves before every redraw.
    ClearChart();
}

void TGraphsTab::CreateWidgets() {
    // Enter in the count is the user's "draw it", as the method list's change is.
    edDrawsGraphLen =
        MakeLengthEdit(this, "edDrawsGraphLen", DEFAULT_GRAPH_LEN,
                       tr("Количество тиражей, использующихся для построения графиков"),
                       [this] { OnMethodChosen(); });

    cbDrawsGraphType = new QComboBox;
    cbDrawsGraphType->setObjectName(QStringLiteral("cbDrawsGraphType"));
    cbDrawsGraphType->setToolTip(tr("Тип графика"));
    cbDrawsGraphType->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbDrawsGraphType->setMinimumContentsLength(30);
    cbDrawsGraphType->setMaxVisibleItems(30);
    connect(cbDrawsGraphType, &QComboBox::currentIndexChanged, this, &TGraphsTab::OnMethodChosen);

    auto* draw = new QPushButton(DrawsGraphDraw->text());
    draw->setObjectName(QStringLiteral("btnDrawsGraphDraw"));
    draw->setToolTip(DrawsGraphDraw->toolTip());
    connect(draw, &QPushButton::clicked, DrawsGraphDraw, &QAction::trigger);
    // Keeps the push button's enabled state in step with the action, since UpdateActions only
    // changes the action.
    connect(DrawsGraphDraw, &QAction::changed, draw,
            [draw, this] { draw->setEnabled(DrawsGraphDraw->isEnabled()); });

    cbDrawsGraphShowMarks = new QCheckBox(tr("Отображать метки на графике"));
    cbDrawsGraphShowMarks->setObjectName(QStringLiteral("cbDrawsGraphShowMarks"));
    connect(cbDrawsGraphShowMarks, &QCheckBox::toggled, this, &TGraphsTab::ShowMarks);

    crtDrawsGraph = new TGraphView(new QChart);
    crtDrawsGraph->setObjectName(QStringLiteral("crtDrawsGraph"));
    crtDrawsGraph->setContextMenuPolicy(Qt::CustomContextMenu);
    // The context menu offers only the redraw action.
    connect(crtDrawsGraph, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(DrawsGraphDraw);
        menu.exec(crtDrawsGraph->mapToGlobal(at));
    });

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Тиражей:")));
    top->addWidget(edDrawsGraphLen);
    // The combo takes the spare width of the row.
    top->addWidget(cbDrawsGraphType, 1);
    top->addWidget(draw);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addWidget(cbDrawsGraphShowMarks);
    layout->addWidget(crtDrawsGraph, 1);
}

TGraphsTab::TGraphKey TGraphsTab::CurrentKey() const {
    TGraphKey key;
    // The fingerprint and count together tell a reloaded or edited set of draws apart from the one
    // last drawn.
    key.Draws = DrawsFingerprint(ws_.Draws());
    key.Count = static_cast<int>(ws_.Draws().size());
    key.Offset = ws_.DrawsOffset();
    key.Len = edDrawsGraphLen->value();
    key.Method =
        cbDrawsGraphType->currentIndex() >= 0 ? cbDrawsGraphType->currentData().toInt() : -1;
    key.Sorted = ws_.SortedDraws();
    return key;
}

void TGraphsTab::ClearChart() {
    QChart* old = crtDrawsGraph->chart();
    auto* empty = new QChart;
    empty->legend()->setAlignment(Qt::AlignBottom);
    crtDrawsGraph->setChart(empty);
    delete old;
}

void TGraphsTab::RefreshGraph(bool force) {
    if (!shown_) return;
    const TGraphKey key = CurrentKey();
    // An unforced call with an unchanged key keeps the chart that is already shown.
    if (!force && key == drawn_) return;
    // drawn_ is stored before the chart is built, so an unforced call with the same key does not
    // retry a method that failed. The Refresh action forces a retry.
    drawn_ = key;
    ClearChart();
    // With no method or no draws, the chart is left empty.
    if (key.Method < 0 || ws_.Draws().empty()) return;
    try {
        TBusyScope busy(ws_.Busy(), ws_.GetHost(),
                        StdStr(tr("Анализ тиражей и построение графиков...")));
        auto stat = ws_.Stats().CreateStat(key.Method);
        auto* graphStat = dynamic_cast<TCustomGraphStat*>(stat.get());
        // A method that does not build graphs is reported through the same error box as any other
        // failure.
        if (!graphStat)
            throw std::runtime_error(StdStr(
                tr("Метод \"%1\" не строит графиков!").arg(cbDrawsGraphType->currentText())));
        const TDrawGraph graph =
            ComputeDrawGraph(*graphStat, ws_.Draws(), key.Offset, key.Len, key.Sorted);
        const TGraphData data = DrawGraphData(graph, StdStr(cbDrawsGraphType->currentText()),
                                              cbDrawsGraphShowMarks->isChecked());
        QChart* old = crtDrawsGraph->chart();
        // The new chart is installed before the old one is deleted, so the view never points at
        // freed memory.
        crtDrawsGraph->setChart(MakeGraphChart(data));
        delete old;
    } catch (const std::exception& e) {
        ErrorBox(this, QStr(e.what()));
    }
    // Runs after both success and a caught error, so the action states are refreshed either way.
    UpdateActions();
}

void TGraphsTab::RefillMethods(bool keepSelection) {
    // Remembers a position, not a method id. After a refill, the same position may name a
    // different method.
    const int previous = cbDrawsGraphType->currentIndex();
    {
        // The blocker stops clear, addItem and setCurrentIndex from firing OnMethodChosen for each
        // change. The forced refresh below redraws once instead.
        const QSignalBlocker quiet(cbDrawsGraphType);
        cbDrawsGraphType->clear();
        const TStatList& stats = ws_.Stats();
        for (const int index : stats.ListedMethods(true))
            cbDrawsGraphType->addItem(QStr(stats.DisplayName(index, true)), index);
        // Falls back to the first item, or to -1 for an empty list. A previous position past the
        // new end is dropped, so two methods on a list that now has one select item 0.
        int position = cbDrawsGraphType->count() > 0 ? 0 : -1;
        if (keepSelection && previous >= 0 && previous < cbDrawsGraphType->count())
            position = previous;
        cbDrawsGraphType->setCurrentIndex(position);
    }
    // The registry may have been rebuilt under the same positions.
    RefreshGraph(true);
}

void TGraphsTab::OnMethodChosen() {
    // Changes made while busy, with no draws or with no selection are ignored. Otherwise the
    // redraw is unforced, so choosing the same method again does nothing.
    if (ws_.IsIdle() && !ws_.Draws().empty() && cbDrawsGraphType->currentIndex() >= 0)
        RefreshGraph(false);
}

void TGraphsTab::ShowMarks(bool visible) {
    const QList<QAbstractSeries*> all = crtDrawsGraph->chart()->series();
    // Only the first series gets point labels, so charts with several series show marks on the
    // first one only.
    if (!all.isEmpty()) static_cast<QLineSeries*>(all.front())->setPointLabelsVisible(visible);
}

int TGraphsTab::SeriesCount() const {
    return static_cast<int>(crtDrawsGraph->chart()->series().size());
}

void TGraphsTab::UpdateActions() {
    const bool idle = ws_.IsIdle();
    DrawsGraphDraw->setEnabled(idle && !ws_.Draws().empty() &&
                               cbDrawsGraphType->currentIndex() >= 0);
    cbDrawsGraphType->setEnabled(idle);
    edDrawsGraphLen->setEnabled(idle);
}

void TGraphsTab::LoadSettings(const TIniFile& frm) {
    // The value is read as stored, with no clamping.
    edDrawsGraphLen->setValue(frm.ReadInteger(SECTION, "DrawsGraphLen", DEFAULT_GRAPH_LEN));
}

void TGraphsTab::SaveSettings(TIniFile& frm) const {
    frm.WriteInteger(SECTION, "DrawsGraphLen", edDrawsGraphLen->value());
}

} // namespace pelko
