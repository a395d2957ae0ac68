/*
 * Puts the four analysis pages into the main window's tab widget: graphs, draw card, layout and
 * week. Each page has a checkable action that shows or hides it and keeps its visibility in the
 * settings. A TView record holds each page's action, key and show/refresh callbacks, and ShowView,
 * RefreshViews, UpdateActions and LoadSettings act on every page through it. The card, layout and
 * week tabs pass their setting changes to the WriteSetting callback and their combination changes
 * on as CombsChanged. Two more actions open the repeats analysis and the sum-distribution graph.
 * Every action is refused while the workspace is busy.
 */
#include "ui/analysis/analysis_views.h"

#include "app/busy_state.h"
#include "app/workspace.h"
#include "charts/analysis_graphs.h"
#include "core/ini_file.h"
#include "stats/analysis/sum_distribution.h"
#include "ui/analysis/card_tab.h"
#include "ui/analysis/form_repeats.h"
#include "ui/analysis/graphs_tab.h"
#include "ui/analysis/layout_tab.h"
#include "ui/analysis/week_tab.h"
#include "ui/common/form_graph.h"
#include "ui/common/message_boxes.h"
#include "ui/common/ui_actions.h"
#include "ui/common/ui_text.h"

#include <QAction>
#include <QTabWidget>

namespace pelko {
namespace {

constexpr const char* SECTION = "TFormMain";

// Relays a tab's setting change through the optional WriteSetting callback and re-emits its
// combination change. The graphs tab is not passed through here.
template <class Tab> void ForwardSignals(Tab* tab, TAnalysisViews* views) {
    QObject::connect(tab, &Tab::SettingChanged, views, [views](const QString& key, int value) {
        if (views->WriteSetting) views->WriteSetting(StdStr(key).c_str(), value);
    });
    QObject::connect(tab, &Tab::CombsChanged, views, &TAnalysisViews::CombsChanged);
}

} // namespace

TAnalysisViews::TAnalysisViews(Workspace& ws, QTabWidget& tabs, QWidget* window)
    : QObject(window), ws_(ws), tabs_(tabs), window_(window) {
    Graphs = new TGraphsTab(ws_);
    Card = new TCardTab(ws_);
    Card->setObjectName(QStringLiteral("tsCard"));
    Layout = new TLayoutTab(ws_);
    Layout->setObjectName(QStringLiteral("tsLayout"));
    Week = new TWeekTab(ws_);
    Week->setObjectName(QStringLiteral("tsWeek"));
    ForwardSignals(Card, this);
    ForwardSignals(Layout, this);
    ForwardSignals(Week, this);

    TabGraps = MakeOption(this, "TabGraps", tr("Вкладка \"Графики\""), true,
                          tr("Скрыть / показать вкладку \"Графики\""));
    TabCard = MakeOption(this, "TabCard", tr("Вкладка \"Карта\""), true,
                         tr("Скрыть / показать вкладку \"Карта тиражей\""));
    TabLayout = MakeOption(this, "TabLayout", tr("Вкладка \"Схема\""), true,
                           tr("Скрыть / показать вкладку \"Схема выпадения номеров\""));
    TabWeek = MakeOption(this, "TabWeek", tr("Вкладка \"Неделя\""), true,
                         tr("Скрыть / показать вкладку \"Неделя\""));

    // The action names and the settings keys differ ("TabGraps" versus "TabGraphs"). LoadSettings
    // and ShowView use only the key.
    AddView({Graphs, TabGraps, "TabGraphs", [this](bool s) { Graphs->SetShown(s); },
             [this] { return Graphs->Shown(); }, [this](bool f) { Graphs->RefreshView(f); }},
            tr("Графики"));
    AddView({Card, TabCard, "TabCard", [this](bool s) { Card->SetShown(s); },
             [this] { return Card->Shown(); }, [this](bool f) { Card->RefreshView(f); }},
            tr("Карта"));
    AddView({Layout, TabLayout, "TabLayout", [this](bool s) { Layout->SetShown(s); },
             [this] { return Layout->Shown(); }, [this](bool f) { Layout->RefreshView(f); }},
            tr("Схема"));
    AddView({Week, TabWeek, "TabWeek", [this](bool s) { Week->SetShown(s); },
             [this] { return Week->Shown(); }, [this](bool f) { Week->RefreshView(f); }},
            tr("Неделя"));

    const QString repeats = tr("Количество повторов в зависимости от тиража");
    AnalyzeRepeats = MakeAction(this, "AnalyzeRepeats", repeats, repeats);
    connect(AnalyzeRepeats, &QAction::triggered, this, &TAnalysisViews::OnAnalyzeRepeats);
    TotalSumCombs = MakeAction(
        this, "TotalSumCombs", tr("Распределение сумм тиражей и всех возможных комбинаций"),
        tr("Распределение сумм всех возможных комбинаций и архива тиражей одновременно"));
    connect(TotalSumCombs, &QAction::triggered, this, &TAnalysisViews::OnTotalSumCombs);
}

// The lambda keeps a reference to the stored entry in views_, not to the argument, so the toggle
// always reaches the record the other methods update.
void TAnalysisViews::AddView(TView view, const QString& caption) {
    tabs_.addTab(view.Page, caption);
    TView& stored = views_[count_++];
    stored = std::move(view);
    connect(stored.Toggle, &QAction::triggered, this,
            [this, &stored](bool visible) { ShowView(stored, visible); });
}

void TAnalysisViews::ShowView(TView& view, bool visible) {
    // Qt has already flipped the checkable action by the time triggered fires. When busy, the
    // check mark is set back to the page's real state and nothing else changes.
    if (!ws_.IsIdle()) {
        view.Toggle->setChecked(view.Shown());
        return;
    }
    if (WriteOption) WriteOption(QString::fromLatin1(view.Key), visible);
    view.SetShown(visible);
    tabs_.setTabVisible(tabs_.indexOf(view.Page), visible);
    if (!visible) return;
    // A page that is being shown is refreshed by force and brought to the front. Hiding it only
    // removes the tab.
    view.Refresh(true);
    tabs_.setCurrentWidget(view.Page);
}

QList<QAction*> TAnalysisViews::TabActions() const {
    return {TabGraps, TabCard, TabLayout, TabWeek};
}

QList<QAction*> TAnalysisViews::ViewOptions() const {
    QList<QAction*> actions = Card->ViewMenuActions();
    actions += Layout->ViewMenuActions();
    return actions;
}

QList<QAction*> TAnalysisViews::StatsActions() const {
    return {AnalyzeRepeats, TotalSumCombs};
}

void TAnalysisViews::RefreshViews() {
    // Only the page on the screen recomputes now; the others catch up by their refresh keys
    // when they are brought up (a change of page refreshes the views again).
    for (TView& view : views_)
        if (view.Shown() && tabs_.currentWidget() == view.Page) view.Refresh(false);
}

void TAnalysisViews::RefillMethods(bool keepSelection) {
    Graphs->RefillMethods(keepSelection);
}

void TAnalysisViews::UpdateActions(bool started) {
    const bool idle = ws_.IsIdle();
    for (TView& view : views_) {
        view.Toggle->setEnabled(idle && started);
        view.Toggle->setChecked(view.Shown());
    }
    // The repeats analysis also needs a non-empty archive. OnAnalyzeRepeats checks this again, in
    // case the action fires anyway.
    AnalyzeRepeats->setEnabled(idle && started && !ws_.Draws().empty());
    TotalSumCombs->setEnabled(idle && started);
    Graphs->UpdateActions();
    Card->UpdateActions();
    Layout->UpdateActions();
    Week->UpdateActions();
}

// Every page's visibility is read from the main window's section under its key and defaults to
// shown. The check mark and the tab then follow it.
void TAnalysisViews::LoadSettings(const TIniFile& frm) {
    for (TView& view : views_) {
        const bool visible = frm.ReadBool(SECTION, view.Key, true);
        view.SetShown(visible);
        view.Toggle->setChecked(visible);
        tabs_.setTabVisible(tabs_.indexOf(view.Page), visible);
    }
    Graphs->LoadSettings(frm);
    Card->LoadSettings(frm);
    Layout->LoadSettings(frm);
    Week->LoadSettings(frm);
}

void TAnalysisViews::SaveSettings(TIniFile& frm) const {
    Graphs->SaveSettings(frm);
    Card->SaveSettings(frm);
    Layout->SaveSettings(frm);
    Week->SaveSettings(frm);
}

void TAnalysisViews::OnAnalyzeRepeats() {
    if (!ws_.IsIdle() || ws_.Draws().empty()) return;
    // Without a SettingsFile callback the dialog gets an empty path.
    TFormRepeats::Execute(window_, ws_, SettingsFile ? SettingsFile() : std::filesystem::path());
}

void TAnalysisViews::OnTotalSumCombs() {
    if (!ws_.IsIdle()) return;
    TGraphData graph;
    try {
        // The busy scope ends inside the try block, so the workspace is idle again before the
        // graph dialog opens or the error box appears.
        TBusyScope busy(ws_.Busy(), ws_.GetHost(), StdStr(tr("Идет сбор статистики....")));
        graph = SumsGraphData(ComputeSumDistribution(ws_.Draws()));
    } catch (const std::exception& e) {
        ErrorBox(window_, QStr(e.what()));
        return;
    }
    TFormGraph::Execute(window_, graph);
}

} // namespace pelko
