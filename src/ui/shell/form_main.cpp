/*
 * Builds the main window's pages over one Workspace, links them to each other and to the workspace
 * callbacks, and drives start-up and shutdown. The constructor creates the widgets, the status
 * bar, the menus and the settings in that order. It then leaves the heavy start-up to
 * DeferredStartup, which runs from the event loop under a busy scope. Two flags steer most
 * handlers: started_ allows edits once start-up has run, and refused_ stops every settings write
 * and the closing save when the data folder or the stakes file could not be taken. UpdateActions
 * evaluates the enable rules again after each action, each workspace change and each idle tick. A
 * close asked for while busy is retried from that tick.
 */
#include "ui/shell/form_main.h"

#include "ui/favourites/form_manager.h"

#include "app/script_desk.h"
#include "app/stakes_workspace.h"
#include "stakes/rating_view.h"
#include "stakes/stake_grid.h"
#include "core/draw_archive.h"
#include "core/ini_file.h"
#include "core/program_version.h"
#include "platform/data_folder.h"
#include "ui/common/form_graph.h"
#include "ui/common/list_views.h"
#include "ui/combs/combs_model.h"
#include "ui/combs/combs_page.h"
#include "ui/draws/draws_page.h"
#include "ui/online/download_actions.h"
#include "ui/update/update_actions.h"
#include "ui/help/help_file.h"
#include "ui/help/form_help.h"
#include "ui/help/help_key.h"
#include "ui/help/help_topics.h"
#include "ui/common/focus_shortcuts.h"
#include "ui/common/message_boxes.h"
#include "ui/favourites/favourites_actions.h"
#include "ui/shell/form_about.h"
#include "ui/shell/form_first_run.h"
#include "ui/shell/interface_language.h"
#include "ui/shell/signal_close.h"
#include "ui/common/ui_actions.h"
#include "ui/common/ui_icons.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"
#include "ui/shell/window_settings.h"

#include "charts/analysis_graphs.h"
#include "stats/analysis/sum_distribution.h"
#include "ui/analysis/analysis_views.h"
#include "ui/analysis/form_repeats.h"
#include "ui/shell/form_config.h"
#include "ui/shell/form_shredding.h"
#include "ui/ratings/ratings_tab.h"
#include "ui/regulars/regulars_tab.h"
#include "ui/catalogue/catalogue_model.h"
#include "ui/catalogue/catalogue_panel.h"
#include "ui/scenario/scenario_tab.h"
#include "ui/stakes/form_multi.h"
#include "ui/stakes/form_stake.h"
#include "ui/stakes/stakes_tab.h"
#include "ui/stats/statistics_tab.h"
#include "ui/systems/systems_model.h"
#include "ui/systems/systems_tab.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QSysInfo>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pelko {

namespace {

// The program's title: the window caption and the head of the About box.
QString WindowCaption() {
    return TFormMain::tr("Анализ статистики лотереи \"Сфера 6 из 45\"");
}

// The left panel's starting width in pixels and the default for "LeftPanelWidth"; DesignLeftWidth
// never goes below it.
constexpr int DESIGN_LEFT_WIDTH = 480;
// The filters height used before the settings load and whenever "FiltersHeight" is missing.
constexpr int DESIGN_FILTERS_HEIGHT = 120;

// A status-bar panel: its design width (or its text's, when longer) while there is room,
// squeezed rather than holding the window wide when there is not.
class TStatusPanel : public QLabel {
  public:
    explicit TStatusPanel(int designWidth) : designWidth_(designWidth) {}
    // For example, a design width of 150 with text 200 pixels wide asks for 200. The last panel,
    // with design width 0, simply follows its text.
    QSize sizeHint() const override {
        const QSize text = QLabel::sizeHint();
        return {std::max(designWidth_, text.width()), text.height()};
    }
    // The 24-pixel minimum is what lets the status bar squeeze a panel below its design width.
    QSize minimumSizeHint() const override { return {24, QLabel::minimumSizeHint().height()}; }

  private:
    int designWidth_;
};

// How long the window waits for a command-line command that writes the data folder.
constexpr std::chrono::milliseconds DATA_FOLDER_LOCK_WAIT{3000};

// The message, a blank line, then the exception's own text.
QString StartupFailure(const QString& message, const std::exception& e) {
    return message + QStringLiteral("\n\n") + QStr(e.what());
}

} // namespace

TFormMain::TFormMain(TStartupOptions options, std::filesystem::path dataFolder, QWidget* parent)
    : QMainWindow(parent), startup_(std::move(options)) {
    setObjectName(QStringLiteral("TFormMain"));
    setWindowTitle(WindowCaption());
    setWindowIcon(ApplicationIcon());
    resize(1100, 700);
    // ws_ stays null only when the Workspace constructor throws, which is the case the null checks
    // in UpdateActions, IdleTick, closeEvent and the destructor handle.
    try {
        ws_ = std::make_unique<Workspace>(host_, std::move(dataFolder));
        ws_->NamesLanguage = StdStr(CurrentInterfaceLanguage().NamesCode);
        // The method pages lie beside the help's start page.
        SetStatHelpFile(helpFile_.string());
        host_.SetWindow(this);
        // Each change of the busy state runs the enable rules again. The lambda captures this, so
        // the destructor empties it.
        host_.OnBusyChanged = [this](bool) { UpdateActions(); };
        // The menus take their action lists from the pages, so CreateWidgets must come first.
        CreateWidgets();
        CreateStatusBar();
        CreateMenus();
        // This uses favourites_, which is created inside CreateMenus.
        ShareListKeys();
        // Placed after the widgets and menus exist, because findChildren sees only controls that
        // exist at the time of the call.
        HintsInTheStatusBar();
        ConnectWorkspace();
        LoadSettings();
        // Parameters, then the statistic methods and their names file.
        ws_->LoadParameters();
        // This hides link actions created by CreateMenus, so it has to run after it.
        LoadLinks();
        // The method lists are filled only after LoadParameters has read the parameters they
        // depend on.
        statsTab_->RefillMethods(true);
        views_->RefillMethods(true);
    } catch (const std::exception& e) {
        ErrorBox(this, StartupFailure(tr("Ошибка запуска программы!"), e));
    }
    // This runs outside the try and with started_ still false, so most actions start out disabled.
    UpdateActions();

    // DeferredStartup runs from the event loop about 100 ms after the constructor has returned,
    // and it stops this timer itself.
    initTimer_ = new QTimer(this);
    initTimer_->setSingleShot(true);
    initTimer_->setInterval(100);
    connect(initTimer_, &QTimer::timeout, this, &TFormMain::DeferredStartup);
    initTimer_->start();

    // IdleTick polls every 200 ms. It evaluates the enable rules again and carries out a close
    // that was put off while busy.
    idleTimer_ = new QTimer(this);
    idleTimer_->setInterval(200);
    connect(idleTimer_, &QTimer::timeout, this, &TFormMain::IdleTick);
    idleTimer_->start();
}

TFormMain::~TFormMain() {
    // Every workspace callback captures this. They are emptied first so that nothing fired while
    // members are torn down reaches a half-destroyed window.
    if (ws_) {
        ws_->OnDrawsViewChanged = nullptr;
        ws_->OnRefreshViews = nullptr;
        ws_->Combs().OnListChanged = nullptr;
        ws_->Combs().OnHistoryChanged = nullptr;
        ws_->Stakes().OnStakesChanged = nullptr;
        ws_->Stakes().Ratings().OnChanged = nullptr;
        ws_->Stakes().Regulars().OnChanged = nullptr;
    }
    host_.OnBusyChanged = nullptr;
    // The status panel is destroyed with the window, so host_ lets go of it here.
    host_.SetStatusPanel(nullptr);
    // The pages read the workspace: they go before it does.
    delete takeCentralWidget();
}

// Needs ws_; the settings path is derived from the workspace's data folder.
std::filesystem::path TFormMain::SettingsFile() const {
    return WindowSettingsPath(ws_->DataFolder());
}

// ------------------------------------------------------------------ widgets

void TFormMain::CreateWidgets() {
    drawsPage_ = new TDrawsPage(*ws_, options_);
    combsPage_ = new TCombsPage(*ws_, options_);

    pcLeft = new QTabWidget;
    pcLeft->setObjectName(QStringLiteral("pcLeft"));
    pcLeft->addTab(drawsPage_, tr("Архив тиражей"));
    pcLeft->addTab(combsPage_, tr("Комбинации"));

    edDrawsOffset = new QSpinBox;
    edDrawsOffset->setObjectName(QStringLiteral("edDrawsOffset"));
    // The range stays 0–0 until DrawsViewChanged sets the maximum from the archive. With keyboard
    // tracking off, valueChanged fires only when an entry is committed. Typing "12" therefore
    // gives one change to 12, not a change to 1 first.
    edDrawsOffset->setRange(0, 0);
    edDrawsOffset->setKeyboardTracking(false);
    const QString offsetHint = tr("Смещение относительно последнего загруженного номера тиража");
    edDrawsOffset->setToolTip(offsetHint);
    edDrawsOffset->setStatusTip(offsetHint);
    connect(edDrawsOffset, &QSpinBox::valueChanged, this, &TFormMain::OffsetEdited);
    auto* offsetLabel = new QLabel(tr("Смещение назад:"));
    offsetLabel->setBuddy(edDrawsOffset);
    auto* offsetRow = new QHBoxLayout;
    offsetRow->setContentsMargins(4, 2, 4, 0);
    offsetRow->addWidget(offsetLabel);
    offsetRow->addWidget(edDrawsOffset);
    offsetRow->addStretch(1);

    auto* left = new QWidget;
    left->setObjectName(QStringLiteral("pnlLeft"));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addLayout(offsetRow);
    leftLayout->addWidget(pcLeft, 1);

    pcRight = new QTabWidget;
    pcRight->setObjectName(QStringLiteral("pcRight"));
    statsTab_ = new TStatisticsTab(*ws_);
    statsTab_->setObjectName(QStringLiteral("tsStatistics"));
    pcRight->addTab(statsTab_, tr("Статистика"));
    connect(statsTab_, &TStatisticsTab::CombsChanged, this, &TFormMain::UpdateActions);
    // Adding the first tab emits currentChanged during construction. Until start-up has run, tab
    // switches refresh nothing.
    connect(pcRight, &QTabWidget::currentChanged, this, [this] {
        if (started_) ws_->RefreshViews();
    });
    views_ = new TAnalysisViews(*ws_, *pcRight, this);
    views_->WriteOption = [this](const QString& key, bool value) { WriteOption(key, value); };
    views_->WriteSetting = [this](const char* key, int value) { WriteSetting(key, value); };
    // Once refused_ is set this returns an empty path instead of the settings file, so views_ gets
    // no file to write.
    views_->SettingsFile = [this] { return refused_ ? std::filesystem::path() : SettingsFile(); };
    connect(views_, &TAnalysisViews::CombsChanged, this, &TFormMain::UpdateActions);

    stakesTab_ = new TStakesTab(*ws_, *combsPage_);
    pcRight->addTab(stakesTab_, tr("Ставки"));
    connect(stakesTab_, &TStakesTab::OptionToggled, this, &TFormMain::WriteOption);
    combsPage_->AddPopupActions(stakesTab_->CombsActions(), stakesTab_->StakeAdd);

    ratingsTab_ = new TRatingsTab(*ws_);
    pcRight->addTab(ratingsTab_, tr("Рейтинг"));
    stakesTab_->AddForeignAction(ratingsTab_->StakesGraphDraws);
    connect(ratingsTab_, &TRatingsTab::SettingChanged, this,
            [this](const QString& key, int value) { WriteSetting(StdStr(key).c_str(), value); });
    regularsTab_ = new TRegularsTab(*ws_);
    pcRight->addTab(regularsTab_, tr("Регуляры"));
    // Walks the combination page's selection ranges, clipping each End to the list size, and pairs
    // each combination with its 1-based row number. For example, range [2,5) over a 4-item list
    // gives rows 3 and 4 only.
    regularsTab_->SelectedCombs = [this] {
        std::vector<std::pair<std::size_t, TComb>> combs;
        const TCombList& list = ws_->Combs().List;
        const TCombSelection selection = combsPage_->Selection();
        for (const TCombSelection::TRange& range : selection.Ranges())
            for (std::size_t i = range.Begin; i < range.End && i < list.Count(); ++i)
                combs.emplace_back(i + 1, list[i]);
        return combs;
    };
    regularsTab_->EditStake = [this](TStakeData& stake, int& drawsCount) {
        return TFormStake::Execute(this, stake, drawsCount);
    };
    combsPage_->AddPopupActions({regularsTab_->TablesAdd}, nullptr);
    stakesTab_->AddPopupActions({regularsTab_->TablesStakeAdd});

    // Shown by the start-up, as "SystemsEnabled" says; system play makes stakes through the
    // stakes tab's multi-stake dialog.
    systemsTab_ = new TSystemsTab(*ws_);
    systemsTab_->Place(*pcRight, tr("Системы"));
    connect(systemsTab_, &TSystemsTab::OptionToggled, this, &TFormMain::WriteOption);
    // The three values are passed in and out. On cancel they stay untouched and the lambda returns
    // false.
    systemsTab_->AskMultiStake = [this](std::int32_t& drawNumber, int& drawsCount,
                                        std::string& comment) {
        TMultiStakeInput input{drawNumber, drawsCount, comment};
        if (!TFormMulti::Execute(this, input)) return false;
        drawNumber = input.DrawNumber;
        drawsCount = input.DrawsCount;
        comment = input.Comment;
        return true;
    };
    stakesTab_->AddMakingActions(systemsTab_->PlayActions());
    combsPage_->AddPopupActions(systemsTab_->PlayActions(), nullptr);

    // The scenario tab comes last; a run disables the tabs it must not see change.
    scriptTab_ = new TScenarioTab(*ws_, *statsTab_, *combsPage_->edCombsExclude);
    scriptTab_->SetRunLockedWidgets({drawsPage_, combsPage_, statsTab_});
    pcRight->addTab(scriptTab_, tr("Сценарий"));
    connect(scriptTab_, &TScenarioTab::OptionToggled, this, &TFormMain::WriteOption);
    connect(ratingsTab_, &TRatingsTab::ScriptLinesAdded, this,
            [this] { pcRight->setCurrentWidget(scriptTab_); });
    // The rows a back-test fed are judged again, so the rating's chance columns are current.
    connect(scriptTab_, &TScenarioTab::BackTestJudged, ratingsTab_, &TRatingsTab::JudgeAgainstChance);
    // While a run lasts, host_ paces its status texts. When the run ends, CombsListChanged runs
    // once so the list view catches up on the changes it skipped during the run.
    connect(scriptTab_, &TScenarioTab::RunStateChanged, this, [this](bool running) {
        host_.PaceStatusTexts = running;
        if (!running) CombsListChanged();
    });

    splMain = new QSplitter(Qt::Horizontal);
    splMain->setObjectName(QStringLiteral("splMain"));
    splMain->addWidget(left);
    splMain->addWidget(pcRight);
    splMain->setStretchFactor(0, 0);
    splMain->setStretchFactor(1, 1);
    splMain->setChildrenCollapsible(false);
    // width() is still the 1100 from the constructor here. LoadSettings replaces these sizes
    // later.
    splMain->setSizes({DesignLeftWidth(), width() - DesignLeftWidth()});
    setCentralWidget(splMain);
    combsPage_->SetFiltersHeight(DESIGN_FILTERS_HEIGHT);

    connect(drawsPage_, &TDrawsPage::OptionToggled, this, &TFormMain::WriteOption);
    connect(combsPage_, &TCombsPage::OptionToggled, this, &TFormMain::WriteOption);
}

void TFormMain::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(true);
    // The last panel has width 0, so it gets stretch 1 and takes the spare room; the others have
    // stretch 0. The panels show, in order: archive size, next draw, hidden-draw text,
    // combinations, stakes and ratings, and the host writes to STATUS_TEXT_PANEL.
    const int widths[STATUS_PANELS] = {150, 180, 130, 150, 120, 125, 0};
    for (int i = 0; i < STATUS_PANELS; ++i) {
        auto* panel = new TStatusPanel(widths[i]);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(3, 0, 3, 0);
        bar->addWidget(panel, widths[i] > 0 ? 0 : 1);
        panels_[static_cast<std::size_t>(i)] = panel;
    }
    panels_[2]->setAlignment(Qt::AlignCenter);
    panels_[4]->setText(QStr(StakesCountText(0)));
    panels_[5]->setText(QStr(RatingsCountText(0)));
    // The host writes operation texts into this panel; the destructor detaches it again.
    host_.SetStatusPanel(panels_[STATUS_TEXT_PANEL]);
}

QMenu* TFormMain::AddMenu(const QString& title, const QList<QAction*>& actions) {
    QMenu* menu = menuBar()->addMenu(title);
    AddMenuActions(*menu, actions);
    return menu;
}

void TFormMain::CreateMenus() {
    // "Файл"
    QMenu* file = menuBar()->addMenu(tr("Файл"));
    file->setObjectName(QStringLiteral("mnFile"));
    QMenu* language = file->addMenu(tr("Язык интерфейса"));
    language->setObjectName(QStringLiteral("mnLanguage"));
    // The group makes the language items exclusive. Each item captures its own language id for
    // ChooseLanguage.
    auto* languages = new QActionGroup(this);
    for (const TInterfaceLanguage& l : InstalledLanguages()) {
        QAction* item = language->addAction(l.Name);
        item->setObjectName(QStringLiteral("Language_") + l.Code);
        item->setCheckable(true);
        item->setChecked(l.Id == CurrentInterfaceLanguage().Id);
        languages->addAction(item);
        connect(item, &QAction::triggered, this, [this, id = l.Id] { ChooseLanguage(id); });
    }
    file->addSeparator();
    EditConfig = MakeAction(this, "EditConfig", tr("Параметры"),
                            tr("Редактирование параметров системы"));
    EditShredding = MakeAction(this, "EditShredding", tr("Формулы шинковки"),
                               tr("Редактирование формул для методов шинковки"));
    ExitProgram =
        MakeAction(this, "ExitProgram", tr("Выход"), {}, QKeySequence(QStringLiteral("Alt+F4")));
    // downloads_ and updates_ exist only once CreateMenus has reached them, which is why
    // UpdateActions checks both for null.
    downloads_ = new TDownloadActions(this, *ws_);
    downloads_->WriteSetting = [this](const char* key, int value) { WriteSetting(key, value); };
    file->addAction(EditConfig);
    file->addAction(EditShredding);
    file->addAction(downloads_->EditProxy);
    file->addSeparator();
    file->addAction(ExitProgram);
    connect(ExitProgram, &QAction::triggered, this, &QWidget::close);
    // Both dialogs are ignored while the workspace is busy, whatever the action's enabled state.
    connect(EditConfig, &QAction::triggered, this, [this] {
        if (ws_->IsIdle()) TFormConfig::Execute(this, *ws_);
    });
    connect(EditShredding, &QAction::triggered, this, [this] {
        if (ws_->IsIdle()) TFormShredding::Execute(this, *ws_);
    });

    QList<QAction*> drawsActions = drawsPage_->MenuActions();
    // Puts the download entries at positions 1 and 2, right after the page's first action. The
    // page's list must therefore hold at least one action.
    drawsActions.insert(1, downloads_->DrawsDownload);
    drawsActions.insert(2, downloads_->AutoDownloadEntry);
    AddMenu(tr("Архив тиражей"), drawsActions)->setObjectName(QStringLiteral("mnDraws"));
    AddMenu(tr("Комбинации"), combsPage_->MenuActions())->setObjectName(QStringLiteral("mnCombs"));
    favourites_ = new TFavouritesActions(this, *ws_);
    favourites_->SelectedMethod = [this] { return statsTab_->SelectedMethod(); };
    // A change to the favourite methods refills both method lists before the views are refreshed.
    favourites_->MethodsChanged = [this] {
        statsTab_->RefillMethods(true);
        views_->RefillMethods(true);
        ws_->RefreshViews();
    };
    favourites_->SettingsFile = [this] { return refused_ ? std::filesystem::path() : SettingsFile(); };
    statsTab_->AddPanelAction(favourites_->FiltersManager);
    AddMenu(tr("Статистика"),
            QList<QAction*>{favourites_->FiltersManager, favourites_->FiltersReset,
                            favourites_->FiltersInfo, nullptr}
                << statsTab_->MenuActions() << nullptr << views_->StatsActions())
        ->setObjectName(QStringLiteral("mnStats"));
    AddMenu(tr("Ставки"), stakesTab_->MenuActions())->setObjectName(QStringLiteral("mnStakes"));
    AddMenu(tr("Рейтинг"), ratingsTab_->MenuActions())->setObjectName(QStringLiteral("mnRatings"));
    AddMenu(tr("Регуляры"), regularsTab_->MenuActions())->setObjectName(QStringLiteral("mnTables"));
    AddMenu(tr("Системы"), systemsTab_->MenuActions())->setObjectName(QStringLiteral("mnSystems"));
    AddMenu(tr("Сценарий"), scriptTab_->MenuActions())->setObjectName(QStringLiteral("mnScript"));
    // Checked from the stakes options here; LoadSettings sets it again from the file.
    TabTables = MakeOption(this, "TabTables", tr("Вкладка \"Регуляры\""),
                           ws_->Stakes().Options.TablesVisible,
                           tr("Скрыть / показать вкладку \"Регулярные ставки\""));
    connect(TabTables, &QAction::triggered, this, &TFormMain::ShowTablesTab);
    AddMenu(tr("Вид"), views_->TabActions() << TabTables << nullptr << drawsPage_->ViewColorDraws
                                            << combsPage_->ViewColorCombs << views_->ViewOptions())
        ->setObjectName(QStringLiteral("mnView"));

    GetHelp = MakeAction(this, "GetHelp", tr("Справка"), {}, QKeySequence(Qt::Key_F1));
    About = MakeAction(this, "About", tr("О программе"));
    OpenLotoSite = MakeAction(this, "OpenLotoSite", tr("Сайт лотереи"));
    connect(OpenLotoSite, &QAction::triggered, this,
            [this] { OpenAddress(links_.LotterySite); });
    updates_ = new TUpdateActions(this, *ws_);
    updates_->WriteOption = [this](const QString& key, bool value) { WriteOption(key, value); };
    updates_->RestartRequested = [this] { RestartProgram(); };
    QList<QAction*> helpActions{GetHelp, nullptr, OpenLotoSite};
    // One action for each MAKER_LINKS entry. They are kept in linkActions_ so that LoadLinks can
    // hide those whose page is empty.
    for (std::size_t i = 0; i < MAKER_LINKS.size(); ++i) {
        QAction* link = MakeAction(this, MAKER_LINKS[i].Action, QStr(MakerLinkCaption(i)));
        connect(link, &QAction::triggered, this, [this, i] { OpenAddress(links_.Pages[i]); });
        linkActions_[i] = link;
        helpActions << link;
    }
    helpActions << nullptr << updates_->CheckUpdate << updates_->AutoSelfUpdate;
    AddMenu(tr("Справка"), helpActions << nullptr << About)->setObjectName(QStringLiteral("mnHelp"));
    connect(About, &QAction::triggered, this,
            [this] { TFormAbout::Execute(this, WindowCaption(), links_); });
    connect(GetHelp, &QAction::triggered, this, [this] {
        // F1 opens the topic for whichever widget has focus, and does nothing when no help file
        // was found.
        if (!helpFile_.empty()) TFormHelp::ShowTopic(this, HelpTopicOf(QApplication::focusWidget()));
    });
    // F1 in a modal dialog, where the window's own key does not reach.
    helpKey_ = new THelpKey(this);

    // Every operation ends with the enable rules evaluated again.
    for (QAction* action : findChildren<QAction*>())
        connect(action, &QAction::triggered, this, &TFormMain::UpdateActions, Qt::QueuedConnection);
}

// The left panel as designed, or wider when the draws list's font needs more.
int TFormMain::DesignLeftWidth() const {
    // For example, if the draws list prefers 520 pixels the panel starts at 520; if it prefers
    // 400, it starts at 480.
    return std::max(DESIGN_LEFT_WIDTH, drawsPage_->PreferredWidth());
}

// A control's hint also shows in the status bar while the pointer is over it, as the
// actions' hints do.
void TFormMain::HintsInTheStatusBar() {
    // The tooltip is copied only where no status tip is set, so a status tip set on purpose is
    // kept.
    for (QWidget* control : findChildren<QWidget*>())
        if (control->statusTip().isEmpty() && !control->toolTip().isEmpty())
            control->setStatusTip(control->toolTip());
}

void TFormMain::ShareListKeys() {
    // The keep and drop keys of the statistics table are the favourites' keys elsewhere.
    auto* shared = new TFocusShortcuts(this);
    shared->Share(QKeySequence(Qt::Key_F7), statsTab_->lvDrawsStat, statsTab_->StatFilter_Include,
                  favourites_->FiltersManager);
    shared->Share(QKeySequence(Qt::CTRL | Qt::Key_F7), statsTab_->lvDrawsStat,
                  statsTab_->StatFilter_Exclude, favourites_->FiltersReset);
}

void TFormMain::LoadLinks() {
    try {
        // If loading fails, links_ keeps its earlier value and the error goes only to stderr. The
        // visibility update below runs either way.
        links_ = LoadMakerLinks(TIniFile(ws_->DataFile(DATA_INI_NAME)));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    OpenLotoSite->setVisible(!links_.LotterySite.empty());
    for (std::size_t i = 0; i < MAKER_LINKS.size(); ++i)
        linkActions_[i]->setVisible(!links_.Pages[i].empty());
}

void TFormMain::OpenAddress(const std::string& address) {
    // An empty address opens nothing.
    if (!address.empty()) TUiSeams::Current().OpenUrl(QUrl(QStr(CompleteUrl(address))));
}

void TFormMain::ChooseLanguage(int id) {
    // Picking the current language does nothing. Otherwise the choice is saved before the restart,
    // so even when the restart fails it takes effect at the next start.
    if (id == CurrentInterfaceLanguage().Id) return;
    WriteSetting("Language", id);
    if (!RestartProgram()) {
        // This instance keeps running in its language; the menu shows it again.
        for (QAction* item : menuBar()->findChild<QMenu*>(QStringLiteral("mnLanguage"))->actions())
            item->setChecked(item->objectName() ==
                             QStringLiteral("Language_") + CurrentInterfaceLanguage().Code);
    }
}

void TFormMain::ConnectWorkspace() {
    // All seven callbacks capture this and the destructor empties each of them.
    ws_->OnDrawsViewChanged = [this] { DrawsViewChanged(); };
    ws_->OnRefreshViews = [this] { RefreshViews(); };
    ws_->Combs().OnListChanged = [this] { CombsListChanged(); };
    ws_->Combs().OnHistoryChanged = [this] { combsPage_->HistoryChanged(); };
    ws_->Stakes().OnStakesChanged = [this](bool refresh, bool scroll) {
        StakesChanged(refresh, scroll);
    };
    ws_->Stakes().Ratings().OnChanged = [this] { RatingsChanged(); };
    ws_->Stakes().Regulars().OnChanged = [this] { regularsTab_->TablesChanged(); };
}

// ------------------------------------------------------------------ views

void TFormMain::DrawsViewChanged() {
    drawsPage_->UpdateView(false);
    const TDrawsArray& draws = ws_->Draws();
    const int offset = ws_->DrawsOffset();
    panels_[0]->setText(tr("Архив тиражей: %1").arg(draws.size()));
    panels_[1]->setText(tr("Следующий тираж: %1").arg(NextDrawNumber(draws, offset)));
    panels_[2]->setText(QStr(HiddenDrawText(draws, offset)));
    // Blocked so that setting the maximum and the value does not fire OffsetEdited and feed the
    // offset back into the workspace. For example, 1000 draws give a maximum of 999, and an empty
    // archive gives 0.
    const QSignalBlocker quiet(edDrawsOffset);
    edDrawsOffset->setMaximum(std::max(0, static_cast<int>(draws.size()) - 1));
    edDrawsOffset->setValue(offset);
    UpdateActions();
}

void TFormMain::CombsListChanged() {
    // A scenario run changes the list many times a line: the list view follows when the
    // run has ended (a reset of millions of rows costs more than the run's own steps).
    if (!scriptTab_->Running()) combsPage_->ListChanged();
    // The count is updated on every change, even when the list view is held during a run.
    panels_[3]->setText(tr("Комбинаций: %1").arg(ws_->Combs().List.Count()));
    UpdateActions();
}

void TFormMain::StakesChanged(bool refresh, bool scroll) {
    stakesTab_->StakesChanged(refresh, scroll);
    panels_[4]->setText(QStr(StakesCountText(ws_->Stakes().StakesCount())));
    // While busy every action is off anyway; the end of the operation re-evaluates them.
    if (ws_->IsIdle()) UpdateActions();
}

void TFormMain::RatingsChanged() {
    panels_[5]->setText(QStr(RatingsCountText(ws_->Stakes().Ratings().Rows().Count())));
    ratingsTab_->RatingsChanged();
    // The ratings change when a check settles stakes, which rewrites their records.
    stakesTab_->RecordsChanged();
}

void TFormMain::RefreshViews() {
    // A scenario run holds the views still; they refresh when it ends.
    if (!started_ || scriptTab_->Running()) return;
    statsTab_->RefreshView();
    views_->RefreshViews();
}

void TFormMain::OffsetEdited(int value) {
    // A change made while busy or before start-up is undone quietly. The blocker keeps that undo
    // from calling back into this handler.
    if (!ws_->IsIdle() || !started_) {
        const QSignalBlocker quiet(edDrawsOffset);
        edDrawsOffset->setValue(ws_->DrawsOffset());
        return;
    }
    ws_->ChangeDrawsOffset(value);
    UpdateActions();
}

void TFormMain::ShowTablesTab(bool visible) {
    if (!ws_->IsIdle() || !started_) {
        // Puts the check back to the stored option and changes nothing else.
        TabTables->setChecked(ws_->Stakes().Options.TablesVisible);
        return;
    }
    WriteOption(QStringLiteral("TabTables"), visible);
    ws_->Stakes().Regulars().SetVisible(visible);
    // After the option: moving off a hidden tab re-evaluates the actions.
    pcRight->setTabVisible(pcRight->indexOf(regularsTab_), visible);
    if (visible) pcRight->setCurrentWidget(regularsTab_);
}

void TFormMain::UpdateActions() {
    // Returns early when the workspace failed to construct.
    if (!ws_) return;
    const bool idle = ws_->IsIdle();
    drawsPage_->UpdateActions();
    combsPage_->UpdateActions();
    statsTab_->UpdateActions();
    stakesTab_->UpdateActions();
    ratingsTab_->UpdateActions();
    regularsTab_->UpdateActions();
    systemsTab_->UpdateActions();
    views_->UpdateActions(started_);
    scriptTab_->UpdateActions();
    // Most window-level actions need both idle and started_. Exit and About need only idle, help
    // also needs a help file, and the exclusion spin box follows idle alone.
    if (downloads_) downloads_->UpdateActions(idle && started_);
    if (updates_) updates_->UpdateActions(idle && started_);
    EditConfig->setEnabled(idle && started_);
    EditShredding->setEnabled(idle && started_);
    ExitProgram->setEnabled(idle);
    GetHelp->setEnabled(idle && !helpFile_.empty());
    About->setEnabled(idle);
    if (auto* languages = menuBar()->findChild<QMenu*>(QStringLiteral("mnLanguage")))
        for (QAction* item : languages->actions())
            item->setEnabled(idle && started_);
    favourites_->UpdateActions();
    TabTables->setEnabled(idle && started_);
    // Keeps the check in step with the option that ShowTablesTab and LoadSettings change.
    TabTables->setChecked(ws_->Stakes().Options.TablesVisible);
    edDrawsOffset->setEnabled(idle && started_);
    combsPage_->edCombsExclude->setEnabled(idle);
}

void TFormMain::IdleTick() {
    // Does nothing while busy, so a pending close waits for the operation to end.
    if (!ws_ || !ws_->IsIdle()) return;
    UpdateActions();
    if (closePending_) {
        // The flag is cleared before close(). A closeEvent that finds the workspace busy again
        // sets the flag anew instead of looping.
        closePending_ = false;
        close();
    }
}

// ------------------------------------------------------------------ settings

void TFormMain::LoadSettings() {
    try {
        // A throw anywhere here skips every later line, so the pages after it keep their defaults.
        const TIniFile ini(SettingsFile());
        RestorePlacement(ini, SECTION, *this);
        const int left = ini.ReadInteger(SECTION, "LeftPanelWidth", DesignLeftWidth());
        // The right side keeps at least 100 pixels. For example, with the window at 1100 wide, a
        // left width of 480 leaves 620 on the right, and a left width of 1050 still leaves 100.
        splMain->setSizes({left, std::max(100, width() - left)});
        combsPage_->edCombsExclude->setValue(
            std::max(0, ini.ReadInteger(SECTION, "DrawsExclude", 0)));
        combsPage_->SetFiltersHeight(
            ini.ReadInteger(SECTION, "FiltersHeight", DESIGN_FILTERS_HEIGHT));
        options_.ColorDraws = ini.ReadBool(SECTION, "ColorDraws", true);
        options_.ColorCombs = ini.ReadBool(SECTION, "ColorCombs", true);
        ws_->SetSortedDraws(ini.ReadBool(SECTION, "SortedDraws", false));
        LoadColumns(ini, SECTION, *drawsPage_->lvDraws, false);
        LoadColumns(ini, SECTION, *combsPage_->lvCombs, false);
        LoadColumns(ini, SECTION, *combsPage_->lvFilters, false);
        statsTab_->LoadSettings(ini);
        stakesTab_->LoadSettings(ini);
        ratingsTab_->LoadSettings(ini);
        views_->LoadSettings(ini);
        // Before the stakes desk starts: a hidden tab's file is left unread.
        const bool tables = ini.ReadBool(SECTION, "TabTables", true);
        ws_->Stakes().Options.TablesVisible = tables;
        TabTables->setChecked(tables);
        pcRight->setTabVisible(pcRight->indexOf(regularsTab_), tables);
        LoadColumns(ini, SECTION, *regularsTab_->lvTables, false);
        systemsTab_->LoadSettings(ini, SECTION);
        scriptTab_->LoadSettings(ini);
        downloads_->LoadSettings(ini, SECTION);
        updates_->LoadSettings(ini, SECTION);
    } catch (const std::exception& e) {
        ErrorBox(this, StartupFailure(tr("Ошибка загрузки параметров программы!"), e));
    }
}

void TFormMain::SaveSettings() {
    // All values are written, then saved once. This runs from closeEvent, so a failure goes only
    // to stderr and shows no box.
    try {
        TIniFile ini(SettingsFile());
        SavePlacement(ini, SECTION, *this);
        ini.WriteInteger(SECTION, "LeftPanelWidth", splMain->sizes().value(0, DesignLeftWidth()));
        ini.WriteInteger(SECTION, "DrawsExclude", combsPage_->edCombsExclude->value());
        ini.WriteInteger(SECTION, "FiltersHeight", combsPage_->FiltersHeight());
        SaveColumns(ini, SECTION, *drawsPage_->lvDraws, false);
        SaveColumns(ini, SECTION, *combsPage_->lvCombs, false);
        SaveColumns(ini, SECTION, *combsPage_->lvFilters, false);
        statsTab_->SaveSettings(ini);
        stakesTab_->SaveSettings(ini);
        ratingsTab_->SaveSettings(ini);
        views_->SaveSettings(ini);
        SaveColumns(ini, SECTION, *regularsTab_->lvTables, false);
        systemsTab_->SaveSettings(ini, SECTION);
        scriptTab_->SaveSettings(ini);
        ini.Save();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
}

void TFormMain::WriteSetting(const char* key, int value) {
    // Each call opens the file, writes one value and saves, and nothing is written once refused_
    // is set. A failure shows a box, unlike SaveSettings.
    if (refused_) return;
    try {
        TIniFile ini(SettingsFile());
        ini.WriteInteger(SECTION, key, value);
        ini.Save();
    } catch (const std::exception& e) {
        ErrorBox(this, QStr(e.what()));
    }
}

void TFormMain::WriteOption(const QString& key, bool value) {
    if (refused_) return;
    try {
        TIniFile ini(SettingsFile());
        ini.WriteBool(SECTION, StdStr(key), value);
        ini.Save();
    } catch (const std::exception& e) {
        ErrorBox(this, QStr(e.what()));
    }
}

// ------------------------------------------------------------------ start-up

void TFormMain::DeferredStartup() {
    // Stopped here as well as in closeEvent, even though the timer is single-shot.
    initTimer_->stop();
    QString failure;
    {
        // Busy throughout: no action starts and a close request waits until it is done.
        TBusyScope busy(ws_->Busy(), host_, StdStr(tr("Инициализация...")));
        // Errors are caught inside the busy scope, so the box shows only after the busy state has
        // ended.
        try {
            StartupSteps();
        } catch (const std::exception& e) {
            failure = StartupFailure(tr("Ошибка инициализации программы!"), e);
        }
    }
    // Set on every path, including a refused or failed start.
    startupDone_ = true;
    if (refused_) {
        // The desk has shown why, and the exclusive-access message.
        Terminate(1);
        Q_EMIT StartupFinished();
        return;
    }
    // A failed step still leaves the window running: started_ becomes true and the actions are
    // enabled.
    if (!failure.isEmpty()) ErrorBox(this, failure);
    started_ = true;
    UpdateActions();
    // The catalogues' lists load once the workspace is idle again; a failed load has shown
    // its box and the window goes on.
    if (failure.isEmpty() && !startup_.LoadOnly() && !startup_.FullRecreate() &&
        !startup_.FullRefresh()) {
        // The catalogue and the systems start only on a clean, interactive start.
        scriptTab_->StartCatalogue();
        systemsTab_->StartUp();
    }
    Q_EMIT StartupFinished();
    if (!startup_.ScreenshotsDir.isEmpty())
        QTimer::singleShot(0, this, &TFormMain::TakeScreenshots);
}

void TFormMain::StartupSteps() {
    setWindowTitle(WindowCaption() + tr(" версия ") + QString::fromLatin1(ProgramVersion()));
    ws_->ChangeDrawsOffset(0);
    // One writer per data folder: a command-line command that writes is given a moment
    // to finish, a second window stops here.
    if (!ws_->LockDataFolder(DATA_FOLDER_LOCK_WAIT, ExclusiveAccessMessage())) {
        refused_ = true;
        return;
    }
    // The stakes file, opened exclusively: a second copy on this folder stops here.
    if (!ws_->StartStakes()) {
        refused_ = true; // leave every file as it is
        return;
    }
    // A new data folder gets the bundled archive, so there is something to look at.
    std::error_code ec;
    // The error_code overload returns false when the check itself fails, so an unreadable path
    // counts as a missing archive. It is checked before LoadDraws.
    const bool archiveExisted = std::filesystem::exists(ws_->DataFile(DRAWS_FILE_NAME), ec);
    ws_->LoadDraws();
    if (!archiveExisted) {
        const std::filesystem::path sample = SampleArchivePath();
        // The sample is imported only when SampleArchivePath finds one.
        if (!sample.empty()) ws_->ImportDrawsCsv(sample);
    }
    TIniFile ini(SettingsFile());
    // Only on the first start is the current PrefetchsEnabled value recorded and the flag set, so
    // later starts keep whatever the file holds by then.
    if (!ini.ReadBool(SECTION, "PrefetchsInit", false)) {
        ini.WriteBool(SECTION, "PrefetchsInit", true);
        ini.WriteBool(SECTION, "PrefetchsEnabled", ws_->PrefetchsEnabled);
        ini.Save();
    }
    ws_->GenerateStartupCombs();
    ws_->Script().LoadWorkingScript();
    // Set here because RefreshViews returns early while started_ is false; DeferredStartup sets it
    // again.
    started_ = true;
    ws_->RefreshViews();
    RunStartupModes();
}

void TFormMain::RunStartupModes() {
    // "loadonly" on its own downloads and exits with 0 when the download completed and 1
    // otherwise. Together with a rebuild, it downloads and then rebuilds.
    const bool rebuild = startup_.FullRecreate() || startup_.FullRefresh();
    if (startup_.LoadOnly()) {
        const TDownloadResult result = downloads_->RunDownload();
        if (!rebuild) {
            Terminate(result.Completed ? 0 : 1);
            return;
        }
    }
    // A new version installed: the new program goes on with the same switches.
    if (startup_.ScreenshotsDir.isEmpty() && updates_->CheckAtStartup() && RestartProgram()) return;
    if (rebuild) {
        // Rebuilds that may run unattended: the progress goes to the terminal too.
        host_.EchoStatus = true;
        // "fullrecreate" passes every statistic group and "fullrefresh" passes none. Either way
        // the program then exits with 0.
        ws_->CreateAllPrefetchs(true, startup_.FullRecreate() ? ALL_STAT_GROUPS : TStatGroups(0));
        host_.EchoStatus = false;
        Terminate(0);
        return;
    }
    // A normal start: the download question needs a draws site, and neither it nor the first-run
    // dialog shows when taking screenshots.
    ws_->CreateAllPrefetchs(false, 0);
    // Nothing to ask about while no site is named: the person has not set up the download.
    if (startup_.ScreenshotsDir.isEmpty() && !ws_->Online().DrawsSite.empty())
        downloads_->DownloadAtStartup();
    if (startup_.ScreenshotsDir.isEmpty()) ShowFirstRun();
}

void TFormMain::ShowFirstRun() {
    try {
        // The dialog shows only when "FirstRun" reads true, and an absent key reads false. An
        // unreadable file shows nothing.
        if (!TIniFile(SettingsFile()).ReadBool(SECTION, "FirstRun", false)) return;
    } catch (const std::exception&) {
        return;
    }
    const bool dontShow = TFormFirstRun::Execute(this, links_, !helpFile_.empty(), [this] {
        TFormHelp::ShowTopic(this, QStringLiteral("index.html"));
    });
    if (dontShow) WriteOption(QStringLiteral("FirstRun"), false);
}

void TFormMain::TakeScreenshots() {
    QDir dir(startup_.ScreenshotsDir);
    // mkpath(".") creates the directory itself, along with any missing parents.
    dir.mkpath(QStringLiteral("."));
    bool ok = true;
    auto settle = [] {
        // Five passes of the event loop let the layout and the painting settle before each grab.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    };
    // One size for every picture, whatever the settings restored.
    setWindowState(Qt::WindowNoState);
    resize(1200, 760);
    settle();
    const int rightTab = pcRight->currentIndex();
    // In another language: the window alone, named by the language ("window_en.png").
    if (CurrentInterfaceLanguage().Id != RUSSIAN_LANGUAGE_ID) {
        const QString name = QStringLiteral("window_") + CurrentInterfaceLanguage().Code;
        Terminate(grab().save(dir.filePath(name + QStringLiteral(".png"))) ? 0 : 1);
        return;
    }
    // The save comes before "&& ok", so every shot is still taken after a failure. Any failed save
    // makes the exit code 1.
    ok = grab().save(dir.filePath(QStringLiteral("window.png"))) && ok;
    // Each tab alone: its page control, so that no two pictures show the same thing.
    for (QTabWidget* pages : {pcLeft, pcRight}) {
        const int current = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            settle();
            // Each page's file is named by its objectName; for example, the statistics tab gives
            // "tsStatistics.png".
            const QString name = pages->widget(i)->objectName() + QStringLiteral(".png");
            ok = pages->grab().save(dir.filePath(name)) && ok;
        }
        pages->setCurrentIndex(current);
    }
    pcLeft->setCurrentIndex(0);
    ok = ShootCatalogue(dir) && ok;
    ok = ShootSystems(dir) && ok;
    ok = ShootAnalysisWindows(dir) && ok;
    ok = ShootHelpWindows(dir) && ok;
    // A back-test of the working scenario: the scenario and stakes tabs while it runs and
    // after it ("tsScript_run.png", "tsStakes_after.png", ...).
    if (ws_->Script().Count() > 0) {
        auto shoot = [&](const QString& moment) {
            for (QWidget* tab :
                 {static_cast<QWidget*>(scriptTab_), static_cast<QWidget*>(stakesTab_)}) {
                pcRight->setCurrentWidget(tab);
                settle();
                const QString name =
                    tab->objectName() + QStringLiteral("_") + moment + QStringLiteral(".png");
                ok = grab().save(dir.filePath(name)) && ok;
            }
            pcRight->setCurrentWidget(scriptTab_);
        };
        pcRight->setCurrentWidget(scriptTab_);
        settle();
        ok = scriptTab_->ShootBackTest(3, shoot) && ok;
        // A termination signal stopped the run: the window closes now, no more pictures.
        if (Terminating()) return;
        ok = ShootResults(dir) && ok;
    }
    pcRight->setCurrentIndex(rightTab);
    Terminate(ok ? 0 : 1);
}

// The scenario tab, widened, with the catalogue panel taking most of it and its first entry
// selected ("tsScript_catalog.png"); nothing while the start-up loaded no entries.
bool TFormMain::ShootCatalogue(const QDir& dir) {
    TCataloguePanel* panel = scriptTab_->Catalogue();
    // Returns true, which counts as no failure, when there is nothing to show.
    if (panel->isHidden() || panel->Model()->rowCount() == 0) return true;
    pcRight->setCurrentWidget(scriptTab_);
    const QList<int> widths = splMain->sizes();
    // For example, a 1200-pixel window gives the left side 240 and the right side 960. The earlier
    // widths and library height are saved first and restored after the grab.
    splMain->setSizes({width() / 5, width() - width() / 5});
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    const int height = scriptTab_->LibraryHeight();
    scriptTab_->SetLibraryHeight(scriptTab_->splScript->height() * 2 / 3);
    panel->lvOnlineScripts->selectRow(0);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    const bool ok = pcRight->grab().save(dir.filePath(QStringLiteral("tsScript_catalog.png")));
    panel->lvOnlineScripts->clearSelection();
    scriptTab_->SetLibraryHeight(height);
    splMain->setSizes(widths);
    return ok;
}

// The tab "Системы" widened, so the guarantees show whole ("tsSystems.png" again); nothing
// while the tab is hidden or lists nothing.
bool TFormMain::ShootSystems(const QDir& dir) {
    // The guarantee column width is saved, fitted to its contents for the shot, then restored
    // along with the splitter.
    if (!systemsTab_->Shown() || systemsTab_->lvSystems->model()->rowCount() == 0) return true;
    pcRight->setCurrentWidget(systemsTab_);
    const QList<int> widths = splMain->sizes();
    splMain->setSizes({width() / 5, width() - width() / 5});
    QTableView* list = systemsTab_->lvSystems;
    const int guarantee = list->columnWidth(TSystemsModel::colGuarantee);
    list->resizeColumnToContents(TSystemsModel::colGuarantee);
    list->selectRow(0);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    const bool ok = pcRight->grab().save(dir.filePath(QStringLiteral("tsSystems.png")));
    list->clearSelection();
    list->setColumnWidth(TSystemsModel::colGuarantee, guarantee);
    splMain->setSizes(widths);
    return ok;
}

// The two analysis windows of the menu "Статистика" over the archive.
bool TFormMain::ShootAnalysisWindows(const QDir& dir) {
    // Both windows are local objects, shown without being modal, and are destroyed on return.
    TFormRepeats repeats(*ws_, {}, this);
    repeats.resize(1000, 640);
    repeats.Calculate();
    repeats.show();
    TFormGraph sums(SumsGraphData(ComputeSumDistribution(ws_->Draws())), this);
    sums.resize(1000, 640);
    sums.show();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    const bool ok = repeats.grab().save(dir.filePath(QStringLiteral("repeats.png")));
    // Both saves run, and the result is false if either one failed.
    return sums.grab().save(dir.filePath(QStringLiteral("sums.png"))) && ok;
}

// The favourites manager and the help window at the statistics table's topic.
bool TFormMain::ShootHelpWindows(const QDir& dir) {
    TFormManager manager(*ws_, this);
    manager.resize(760, 640);
    manager.show();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    bool ok = manager.grab().save(dir.filePath(QStringLiteral("manager.png")));
    manager.close();
    // With no help file the help shot is skipped, and only the manager's result counts.
    if (helpFile_.empty()) return ok;
    pcRight->setCurrentWidget(statsTab_);
    statsTab_->lvDrawsStat->setFocus();
    TFormHelp* help = TFormHelp::ShowTopic(this, HelpTopicOf(statsTab_->lvDrawsStat));
    // If no help window opens, the run counts as failed.
    if (!help) return false;
    help->resize(1000, 680);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    ok = help->grab().save(dir.filePath(QStringLiteral("help.png"))) && ok;
    help->close();
    return ok;
}

// After the back-test: the rating and the regulars it fed, and the chart window with the
// match distribution of the rating's first rows.
bool TFormMain::ShootResults(const QDir& dir) {
    bool ok = true;
    for (QWidget* tab : {static_cast<QWidget*>(ratingsTab_), static_cast<QWidget*>(regularsTab_)}) {
        pcRight->setCurrentWidget(tab);
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        ok = grab().save(dir.filePath(tab->objectName() + QStringLiteral("_after.png"))) && ok;
    }
    // At most four rows are used. For example, ten rating rows give rows 0–3 and two give rows
    // 0–1; with none, no chart is taken.
    const std::size_t rows = std::min<std::size_t>(4, ws_->Stakes().Ratings().Rows().Count());
    if (rows == 0) return ok;
    std::vector<std::size_t> first(rows);
    for (std::size_t i = 0; i < rows; ++i) first[i] = i;
    TFormGraph graph(ws_->Stakes().Ratings().GraphRowsDistribution(first), this);
    graph.resize(900, 560);
    graph.show();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    return graph.grab().save(dir.filePath(QStringLiteral("graph_after.png"))) && ok;
}

void TFormMain::Terminate(int code) {
    exitCode_ = code;
    // The close waits for the next pass of the event loop, so the caller returns first. closeEvent
    // then decides based on the busy state at that time.
    QTimer::singleShot(0, this, [this] { close(); });
}

bool TFormMain::RestartProgram() {
    // The new process gets "restart", each mode this run was started with, and the data folder
    // when one was given.
    QStringList arguments{QStringLiteral("restart")};
    // The modes of this run carry over, so an unattended run that updated itself still
    // does what it was started for.
    for (const QString& mode : {QStringLiteral("loadonly"), QStringLiteral("fullrecreate"),
                                QStringLiteral("fullrefresh"), QStringLiteral("no-language")})
        if (startup_.Has(mode)) arguments << mode;
    if (!startup_.DataDir.isEmpty()) arguments << QStringLiteral("--data-dir") << startup_.DataDir;
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments,
                                 QCoreApplication::applicationDirPath())) {
        // On failure, a box shows errno and its text and the window keeps running.
        ErrorBox(
            this,
            QStringLiteral("SysError #%1: \"%2\"!").arg(errno).arg(QStr(std::strerror(errno))));
        return false;
    }
    Terminate(0);
    return true;
}

// ------------------------------------------------------------------ events

void TFormMain::closeEvent(QCloseEvent* event) {
    // Once closing_ is set, any further close is accepted at once.
    if (closing_) {
        event->accept();
        return;
    }
    // While busy, downloads are stopped and a scenario run is asked to end; the close is ignored
    // either way. closePending_ lets IdleTick try the close again once the workspace is idle.
    if (ws_ && !ws_->IsIdle()) {
        downloads_->StopForClose();
        // An operation is running inside this very call stack: close when it is done. A
        // scenario run is asked to stop first; declining keeps the window and the run.
        // When the program is ending the run stops without the question.
        if (!scriptTab_->StopForClose(!Terminating())) {
            event->ignore();
            return;
        }
        closePending_ = true;
        event->ignore();
        return;
    }
    closing_ = true;
    // Settings are saved and the stakes shut down only when this instance got its files and
    // started the stakes.
    if (!refused_ && ws_ && ws_->StakesStarted()) {
        SaveSettings();
        ws_->Stakes().Shutdown();
    }
    initTimer_->stop();
    idleTimer_->stop();
    event->accept();
}

bool TFormMain::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        // Hints show in the status text panel, but never over an operation's own text.
        if (ws_ && ws_->IsIdle() && host_.CurrentStatus().isEmpty())
            panels_[STATUS_TEXT_PANEL]->setText(static_cast<QStatusTipEvent*>(event)->tip());
        // Always consumed, so QMainWindow never shows the tip as a status bar message.
        return true;
    }
    return QMainWindow::event(event);
}

} // namespace pelko
