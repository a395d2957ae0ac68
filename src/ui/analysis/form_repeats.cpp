/*
 * Shows, in a resizable dialog, how often draws repeat across a chosen span of draws and depth: a
 * table of rows from TRepeatsModel above a chart, split vertically. Calculate reads the workspace
 * draws, runs AnalyzeRepeats with a progress dialog, builds graph data with the dialog's fixed
 * seed, then hands the analysis to the model and swaps in a new chart. The constructor builds the
 * widgets before LoadSettings, which writes into them, and the destructor saves them back. Execute
 * is the entry point: it calculates once before showing the dialog modally.
 */
#include "ui/analysis/form_repeats.h"

#include "app/busy_state.h"
#include "app/workspace.h"
#include "charts/analysis_graphs.h"
#include "charts/graph_chart.h"
#include "ui/analysis/analysis_grids.h"
#include "ui/analysis/repeats_model.h"
#include "ui/common/graph_view.h"
#include "ui/common/message_boxes.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"
#include "ui/shell/window_settings.h"

#include <QChart>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <cstdio>
#include <random>

namespace pelko {
namespace {

constexpr const char* SECTION = "TFormRepeats";

} // namespace

TFormRepeats::TFormRepeats(Workspace& ws, std::filesystem::path settings, QWidget* parent)
    : QDialog(parent), ws_(ws), settings_(std::move(settings)), seed_(std::random_device{}()) {
    setObjectName(QStringLiteral("TFormRepeats"));
    setWindowTitle(tr("Количество повторов в зависимости от тиража"));
    setSizeGripEnabled(true);
    CreateWidgets();
    resize(900, 600);
    // Runs after resize(900, 600) so that RestorePlacement can override that size, and the
    // splitter split is derived from the resulting height.
    LoadSettings();
}

TFormRepeats::~TFormRepeats() {
    // Settings are written each time the dialog is destroyed, which for Execute is when it
    // returns.
    SaveSettings();
}

void TFormRepeats::CreateWidgets() {
    edDrawsLen = MakeLengthEdit(this, "edDrawsLen", DEFAULT_LEN,
                                tr("Количество тиражей, использующихся для расчета статистики"),
                                [this] { Calculate(); });
    edDeep = MakeLengthEdit(this, "edDeep", DEFAULT_DEEP, {}, [this] { Calculate(); });
    auto* calc = new QPushButton(tr("Рассчитать"));
    calc->setObjectName(QStringLiteral("btnDrawsStatCalc"));
    calc->setAutoDefault(false);
    connect(calc, &QPushButton::clicked, this, &TFormRepeats::Calculate);

    model_ = new TRepeatsModel(this);
    lvList = new QTableView;
    lvList->setObjectName(QStringLiteral("lvList"));
    lvList->setModel(model_);
    lvList->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvList->setShowGrid(true);
    lvList->verticalHeader()->hide();
    lvList->verticalHeader()->setDefaultSectionSize(lvList->fontMetrics().height() + 4);
    // The last column holds the list of draws, so it is made wide enough that its text is rarely
    // cut off.
    const int widths[4] = {80, 80, 80, 2000};
    for (int c = 0; c < 4; ++c)
        lvList->setColumnWidth(c, widths[c]);

    crtGraph = new TGraphView(new QChart);
    crtGraph->setObjectName(QStringLiteral("crtGraph"));
    splitter_ = new QSplitter(Qt::Vertical);
    splitter_->addWidget(lvList);
    splitter_->addWidget(crtGraph);
    splitter_->setChildrenCollapsible(false);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Тиражей:")));
    top->addWidget(edDrawsLen);
    top->addWidget(new QLabel(tr("Глубина:")));
    top->addWidget(edDeep);
    top->addWidget(calc);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addWidget(splitter_, 1);
}

void TFormRepeats::Calculate() {
    const TDrawsArray& draws = ws_.Draws();
    const int len = edDrawsLen->value();
    // steps only sizes the progress bar. For example, a length of 500 with 300 draws loaded gives
    // 300.
    const int steps = std::min(len, static_cast<int>(draws.size()));
    try {
        TBusyScope busy(ws_.Busy(), ws_.GetHost());
        // The empty cancel text means the dialog has no cancel button. The maximum is at least 1
        // so the range is never 0..0 when there are no draws.
        QProgressDialog progress(tr("Идет сбор статистики...."), QString(), 0, std::max(steps, 1),
                                 this);
        progress.setWindowModality(Qt::WindowModal);
        // The dialog appears only if the work is expected to take more than 400 ms, so short runs
        // show no flicker.
        progress.setMinimumDuration(400);
        int done = 0;
        TRepeatsAnalysis analysis = AnalyzeRepeats(draws, len, edDeep->value(), [&] {
            // Updates the bar only on every 64th callback, at 64, 128, 192 and so on, to keep
            // repaints rare.
            if (++done % 64 == 0) progress.setValue(done);
        });
        progress.setLabelText(tr("Создание графиков..."));
        const TGraphData graph = RepeatsGraphData(analysis, seed_);
        model_->SetAnalysis(std::move(analysis));
        QChart* old = crtGraph->chart();
        // The new chart is installed before the old one is deleted, so the view never holds a
        // deleted chart. If anything above throws, the old chart and model stay as they were.
        QChart* chart = MakeGraphChart(graph);
        chart->setTitle({});
        crtGraph->setChart(chart);
        delete old;
    } catch (const std::exception& e) {
        ErrorBox(this, QStr(e.what()));
    }
}

void TFormRepeats::LoadSettings() {
    if (settings_.empty()) return;
    try {
        const TIniFile ini(settings_);
        RestorePlacement(ini, SECTION, *this);
        LoadColumns(ini, SECTION, *lvList, false);
        // Stored lengths below 1 are raised to 1.
        edDrawsLen->setValue(std::max(1, ini.ReadInteger(SECTION, "DrawsLength", DEFAULT_LEN)));
        edDeep->setValue(std::max(1, ini.ReadInteger(SECTION, "DrawsDeep", DEFAULT_DEEP)));
        const int graph =
            std::max(50, ini.ReadInteger(SECTION, "GraphHeight", DEFAULT_GRAPH_HEIGHT));
        // The graph keeps at least 50 pixels and the table at least 100. For example, a 600-pixel
        // dialog with GraphHeight 200 gives {400, 200}, and a stored 20 becomes 50, giving {550,
        // 50}.
        splitter_->setSizes({std::max(100, height() - graph), graph});
    } catch (const std::exception&) {
        // A damaged settings file leaves the design values.
    }
}

void TFormRepeats::SaveSettings() const {
    if (settings_.empty()) return;
    try {
        TIniFile ini(settings_);
        SavePlacement(ini, SECTION, *this);
        SaveColumns(ini, SECTION, *lvList, false);
        ini.WriteInteger(SECTION, "DrawsLength", edDrawsLen->value());
        ini.WriteInteger(SECTION, "DrawsDeep", edDeep->value());
        // value(1, ...) falls back to the default height if the splitter reports fewer than two
        // sizes.
        ini.WriteInteger(SECTION, "GraphHeight", splitter_->sizes().value(1, DEFAULT_GRAPH_HEIGHT));
        ini.Save();
    } catch (const std::exception& e) {
        // Errors go to stderr and are not rethrown, so the destructor that calls this never throws
        // from here.
        std::fprintf(stderr, "%s\n", e.what());
    }
}

void TFormRepeats::Execute(QWidget* parent, Workspace& ws, const std::filesystem::path& settings) {
    TFormRepeats form(ws, settings, parent);
    // Calculating before ExecDialog means the dialog opens with results already shown.
    form.Calculate();
    TUiSeams::Current().ExecDialog(form);
}

} // namespace pelko
