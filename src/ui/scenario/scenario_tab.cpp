/*
 * Builds the scenario tab. It holds actions to edit, load, save, run and test the workspace's
 * script, a table of script lines above a row of status panels, and a catalogue panel below them
 * in a vertical splitter. The script desk holds the lines: the tab registers OnScriptChanged so
 * each change refreshes the model, the line-count panel and the action states, and the destructor
 * unregisters it. Runs go through runner_, whose callbacks fill the remaining panels, lock widgets
 * while running, select the current line and open finished logs. Each command handler first calls
 * UpdateActions and goes on only if its action is enabled, so shortcuts and menus obey the same
 * rules.
 */
#include "ui/scenario/scenario_tab.h"

#include "app/script_desk.h"
#include "app/workspace.h"
#include "core/ini_file.h"
#include "scenarios/script_line.h"
#include "ui/catalogue/catalogue_panel.h"
#include "ui/common/form_test_cnt.h"
#include "ui/common/list_views.h"
#include "ui/common/ui_actions.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"
#include "ui/scenario/form_chance_report.h"
#include "ui/scenario/form_script.h"
#include "ui/scenario/script_model.h"
#include "ui/shell/window_settings.h"
#include "ui/stats/statistics_tab.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace pelko {

namespace {

// INI section holding this tab's settings.
constexpr const char* MAIN_SECTION = "TFormMain";
// Translated where used: the translator is installed after static initialisation.
const char* const SCRIPT_FILE_FILTER =
    QT_TRANSLATE_NOOP("pelko::TScenarioTab", "Файлы сценариев (*.lsc)");
const char* const NEW_LINE_CAPTION =
    QT_TRANSLATE_NOOP("pelko::TScenarioTab", "Создание новой строки");

// A panel of sbScript: its design width, the last one taking the rest. No text may
// change the layout: a run sets them many times a second, and a panel that grew with its
// text would lay out (and repaint) the whole window each time.
QLabel* MakePanel(int index, int width) {
    auto* panel = new QLabel;
    panel->setObjectName(QStringLiteral("ScriptPanel%1").arg(index));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setContentsMargins(3, 0, 3, 0);
    // A width of 0 means take the rest: Ignored horizontally, so the text never asks for more
    // room.
    if (width > 0)
        panel->setFixedWidth(width);
    else
        panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return panel;
}

} // namespace

TScenarioTab::TScenarioTab(Workspace& ws, TStatisticsTab& stats, QSpinBox& combsExclude,
                           QWidget* parent)
    : QWidget(parent), ws_(ws), stats_(stats), combsExclude_(combsExclude), runner_(ws) {
    setObjectName(QStringLiteral("tsScript"));
    // Order matters: CreateWidgets puts the run, test and stop actions on buttons, and
    // ScriptChanged needs the model, panels and catalogue made by CreateWidgets.
    CreateActions();
    CreateWidgets();
    ConnectRunner();
    // The desk keeps a callback into this tab, which is why the destructor clears it.
    ws_.Script().OnScriptChanged = [this] { ScriptChanged(); };
    ScriptChanged();
}

TScenarioTab::~TScenarioTab() {
    ws_.Script().OnScriptChanged = nullptr;
}

// ------------------------------------------------------------------ actions and widgets

void TScenarioTab::CreateActions() {
    // The tooltip given here also serves as the file dialog caption in OnOpen, OnSave and OnLoad.
    ScriptOpen = MakeAction(this, "ScriptOpen", tr("Открыть"), tr("Загрузить сценарий из файла"),
                            QKeySequence(QStringLiteral("Ctrl+J")));
    ScriptSave = MakeAction(this, "ScriptSave", tr("Сохранить"), tr("Сохранить сценарий в файле"),
                            QKeySequence(QStringLiteral("Ctrl+I")));
    ScriptAdd = MakeAction(this, "ScriptAdd", tr("Добавить фильтры"),
                           tr("Добавить новую команду в сценарий"),
                           QKeySequence(Qt::CTRL | Qt::Key_Insert));
    ScriptEmpty = MakeAction(this, "ScriptEmpty", tr("Добавить разделитель"),
                             tr("Добавить разделитель в сценарий"),
                             QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Insert));
    ScriptLoad = MakeAction(this, "ScriptLoad", tr("Добавить сценарий"),
                            tr("Добавить выбранный сценарий из файла в текущий сценарий"));
    ScriptClone =
        MakeAction(this, "ScriptClone", tr("Клонировать"),
                   tr("Добавить новую команду в сценарий и скопировать в нее данные из выделенной"),
                   QKeySequence(QStringLiteral("Ctrl+K")));
    ScriptEdit =
        MakeAction(this, "ScriptEdit", tr("Изменить"), tr("Редактировать выделенную команду"));
    ScriptEdit->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    ScriptDel = MakeAction(this, "ScriptDel", tr("Удалить"), tr("Удалить выделенные строки"),
                           QKeySequence(Qt::CTRL | Qt::Key_Delete));
    ScriptClr = MakeAction(this, "ScriptClr", tr("Удалить все"), tr("Удалить весь сценарий"));
    ScriptUp =
        MakeAction(this, "ScriptUp", tr("Переместить вверх"),
                   tr("Переместить выделенную строку вверх"), QKeySequence(Qt::CTRL | Qt::Key_Up));
    ScriptDown =
        MakeAction(this, "ScriptDown", tr("Переместить вниз"),
                   tr("Переместить выделенную строку вниз"), QKeySequence(Qt::CTRL | Qt::Key_Down));
    ScriptRun = MakeAction(this, "ScriptRun", tr("Прогноз"),
                           tr("Выполнить сценарий для текущего тиража и смещения"),
                           QKeySequence(Qt::Key_F10));
    ScriptTest = MakeAction(this, "ScriptTest", tr("Тест"),
                            tr("Тестирование сценария на основе результатов предыдуших тиражей"),
                            QKeySequence(Qt::CTRL | Qt::Key_F10));
    ScriptStop = MakeAction(this, "ScriptStop", tr("Стоп"), tr("Остановить выполнение сценария"),
                            QKeySequence(QStringLiteral("Ctrl+X")));
    // The log option is checkable and starts from the desk's ScriptLogEnabled.
    LogToggle = MakeOption(
        this, "LogToggle", tr("Журнал выполнения сценария"), ws_.Script().ScriptLogEnabled,
        tr("Создание подробного журнала выполнения сценария для анализа его работы"));
    LogsDelete = MakeAction(this, "LogsDelete", tr("Удалить журналы выполнения сценариев"),
                            tr("Удалить файлы журналов выполнения сценария"));

    // The line-editing keys work where the list is (Ctrl+Del also deletes combinations
    // on the combinations tab); files, runs and the stop work anywhere in the window.
    for (QAction* action :
         {ScriptAdd, ScriptEmpty, ScriptClone, ScriptEdit, ScriptDel, ScriptUp, ScriptDown}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }

    connect(ScriptOpen, &QAction::triggered, this, &TScenarioTab::OnOpen);
    connect(ScriptSave, &QAction::triggered, this, &TScenarioTab::OnSave);
    connect(ScriptAdd, &QAction::triggered, this, &TScenarioTab::OnAdd);
    connect(ScriptEmpty, &QAction::triggered, this, &TScenarioTab::OnEmpty);
    connect(ScriptLoad, &QAction::triggered, this, &TScenarioTab::OnLoad);
    connect(ScriptClone, &QAction::triggered, this, &TScenarioTab::OnClone);
    connect(ScriptEdit, &QAction::triggered, this, &TScenarioTab::OnEdit);
    connect(ScriptDel, &QAction::triggered, this, &TScenarioTab::OnDel);
    connect(ScriptClr, &QAction::triggered, this, &TScenarioTab::OnClr);
    connect(ScriptUp, &QAction::triggered, this, [this] { OnMove(true); });
    connect(ScriptDown, &QAction::triggered, this, [this] { OnMove(false); });
    connect(ScriptRun, &QAction::triggered, this, &TScenarioTab::OnRun);
    connect(ScriptTest, &QAction::triggered, this, &TScenarioTab::OnTest);
    connect(ScriptStop, &QAction::triggered, this, &TScenarioTab::OnStop);
    connect(LogToggle, &QAction::triggered, this, &TScenarioTab::OnLogToggle);
    connect(LogsDelete, &QAction::triggered, this, &TScenarioTab::OnLogsDelete);
}

// nullptr entries mark separators for AddMenuActions; this list also fills the list's context
// menu.
QList<QAction*> TScenarioTab::LineActions() const {
    return {ScriptOpen, ScriptSave, ScriptLoad, nullptr, ScriptAdd, ScriptEmpty, ScriptClone,
            ScriptEdit, ScriptDel,  ScriptClr,  nullptr, ScriptUp,  ScriptDown,  nullptr,
            ScriptRun,  ScriptTest, ScriptStop, nullptr, LogToggle, LogsDelete};
}

QList<QAction*> TScenarioTab::MenuActions() const {
    // The main menu adds the catalogue's actions after a separator, so it needs catalogue_ from
    // CreateWidgets.
    return LineActions() << nullptr << catalogue_->MenuActions();
}

void TScenarioTab::CreateWidgets() {
    auto* buttons = new QHBoxLayout;
    for (QAction* action : {ScriptRun, ScriptTest, ScriptStop}) {
        auto* button = new QToolButton(this);
        // Buttons are named after their action, e.g. btnScriptRun.
        button->setObjectName(QStringLiteral("btn") + action->objectName());
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);

    model_ = new TScriptModel(ws_, this);
    lvScript = MakeListView(this, QStringLiteral("lvScript"), model_);
    lvScript->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Each column starts at COLUMN_WIDTH; LoadSettings may later restore saved widths.
    for (int c = 0; c < SCRIPT_VIEW_COLUMN_COUNT; ++c)
        lvScript->setColumnWidth(c, COLUMN_WIDTH);
    lvScript->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvScript, &QTableView::customContextMenuRequested, this, [this](const QPoint& at) {
        // States are refreshed first so the menu matches the current selection and run state.
        UpdateActions();
        QMenu menu(this);
        AddMenuActions(menu, LineActions());
        menu.exec(lvScript->viewport()->mapToGlobal(at));
    });
    connect(lvScript, &QTableView::doubleClicked, this, [this] {
        UpdateActions();
        // A double-click edits only what ScriptEdit allows: a non-separator line while idle.
        if (ScriptEdit->isEnabled()) OnEdit();
    });
    connect(lvScript->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TScenarioTab::UpdateActions);

    // A row of panels rather than a QStatusBar, which lays itself out anew at every text
    // change.
    sbScript = new QWidget(this);
    sbScript->setObjectName(QStringLiteral("sbScript"));
    sbScript->setAutoFillBackground(true); // opaque: its texts repaint no widget behind it
    auto* panels = new QHBoxLayout(sbScript);
    panels->setContentsMargins(0, 0, 0, 0);
    panels->setSpacing(2);
    // Panel 0 shows the line count (ScriptChanged), the others show run texts (ShowRunPanels); a
    // zero width makes that panel stretch.
    const int widths[PANELS] = {80, 80, 85, 120, 0};
    for (int i = 0; i < PANELS; ++i) {
        panels_[static_cast<std::size_t>(i)] = MakePanel(i, widths[i]);
        panels->addWidget(panels_[static_cast<std::size_t>(i)], widths[i] > 0 ? 0 : 1);
    }

    auto* lines = new QWidget(this);
    auto* linesLayout = new QVBoxLayout(lines);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    linesLayout->addWidget(lvScript, 1);
    linesLayout->addWidget(sbScript);

    catalogue_ = new TCataloguePanel(ws_, this);
    // The tab watches the catalogue's show and hide events to keep its height.
    catalogue_->installEventFilter(this);
    connect(catalogue_, &TCataloguePanel::OptionToggled, this, &TScenarioTab::OptionToggled);

    splScript = new QSplitter(Qt::Vertical, this);
    splScript->setObjectName(QStringLiteral("splScript"));
    splScript->addWidget(lines);
    splScript->addWidget(catalogue_);
    splScript->setStretchFactor(0, 1);
    splScript->setStretchFactor(1, 0);
    // Neither pane can be collapsed to nothing.
    splScript->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(buttons);
    layout->addWidget(splScript, 1);
    // The script list is locked during every run; SetRunLockedWidgets adds others.
    locked_.append(lvScript);
}

void TScenarioTab::ConnectRunner() {
    runner_.OnStatusChanged = [this] {
        ShowRunPanels();
        // duringRun_ is a one-shot hook: it is called after each status change and cleared once it
        // returns true. The call goes through a temporary copy, so the callable being run is not
        // the stored one.
        if (duringRun_ && std::function<bool()>(duringRun_)()) duringRun_ = nullptr;
    };
    runner_.OnRunningChanged = [this](bool running) { RunningChanged(running); };
    runner_.OnLineSelected = [this](int line) { SelectOnly(line); };
    // The finished log's path is turned into a local file URL and passed to TUiSeams::OpenUrl.
    runner_.OnLogFinished = [](const std::filesystem::path& log) {
        TUiSeams::Current().OpenUrl(QUrl::fromLocalFile(QPathStr(log)));
    };
}

// The list is replaced but always keeps lvScript; QPointer entries turn null when a widget is
// destroyed, and RunningChanged skips those.
void TScenarioTab::SetRunLockedWidgets(const QList<QWidget*>& widgets) {
    locked_.clear();
    locked_.append(lvScript);
    for (QWidget* widget : widgets)
        locked_.append(widget);
}

// ------------------------------------------------------------------ state

std::vector<std::size_t> TScenarioTab::SelectedRows() const {
    // Rows are sorted ascending, so SelectedRow gives the topmost and DeleteScriptRows gets them
    // in order.
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : lvScript->selectionModel()->selectedRows())
        rows.push_back(static_cast<std::size_t>(index.row()));
    std::sort(rows.begin(), rows.end());
    return rows;
}

int TScenarioTab::SelectedRow() const {
    const std::vector<std::size_t> rows = SelectedRows();
    // -1 means no selection; callers cast to size_t only after checking that the matching action
    // is enabled.
    return rows.empty() ? -1 : static_cast<int>(rows.front());
}

void TScenarioTab::SelectOnly(int row) {
    lvScript->clearSelection();
    // The selection is cleared first, so an out-of-range row such as -1 leaves nothing selected.
    if (row < 0 || row >= model_->rowCount()) return;
    const QModelIndex index = model_->index(row, 0);
    lvScript->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
    lvScript->scrollTo(index);
}

void TScenarioTab::UpdateActions() {
    // Every state comes from being idle, the line count, the topmost selected row and whether
    // there are draws, e.g. with 3 lines and row 2 selected, Up is enabled but Down is not, since
    // 2 + 1 < 3 fails.
    const bool idle = ws_.IsIdle();
    const std::size_t lines = ws_.Script().Count();
    const int selected = SelectedRow();
    const bool hasSelection = selected >= 0;
    // A separator row cannot be cloned or edited.
    const bool lineSelected =
        hasSelection && static_cast<std::size_t>(selected) < lines &&
        !IsSeparatorLine(ws_.Script().Lines().Get(static_cast<std::size_t>(selected)));
    // Run and test need an idle workspace, at least one line and at least one draw.
    const bool canRun = idle && lines > 0 && !ws_.Draws().empty();
    ScriptOpen->setEnabled(idle);
    ScriptSave->setEnabled(idle && lines > 0);
    ScriptAdd->setEnabled(idle);
    ScriptEmpty->setEnabled(idle && lines > 0);
    ScriptLoad->setEnabled(idle);
    ScriptClone->setEnabled(idle && lineSelected);
    ScriptEdit->setEnabled(idle && lineSelected);
    ScriptDel->setEnabled(idle && hasSelection);
    ScriptClr->setEnabled(idle && lines > 0);
    ScriptUp->setEnabled(idle && hasSelection && selected > 0);
    ScriptDown->setEnabled(idle && hasSelection && static_cast<std::size_t>(selected) + 1 < lines);
    ScriptRun->setEnabled(canRun);
    ScriptTest->setEnabled(canRun);
    // The busy state of the run does not disable the stop.
    ScriptStop->setEnabled(runner_.CanStop());
    // The log option and log deletion need both an idle workspace and no running script.
    LogToggle->setEnabled(idle && !runner_.ScriptRunning());
    LogToggle->setChecked(ws_.Script().ScriptLogEnabled);
    LogsDelete->setEnabled(idle && !runner_.ScriptRunning());
    catalogue_->UpdateActions();
}

void TScenarioTab::ScriptChanged() {
    model_->Refresh();
    panels_[0]->setText(QStr(ws_.Script().LineCountText()));
    UpdateActions();
}

void TScenarioTab::ShowRunPanels() {
    // Panels from 1 on take the runner's text for the same index; panel 0 belongs to
    // ScriptChanged.
    for (int i = 1; i < PANELS; ++i)
        panels_[static_cast<std::size_t>(i)]->setText(QStr(runner_.PanelText(i)));
}

void TScenarioTab::RunningChanged(bool running) {
    // Locked widgets are disabled while running and enabled again afterwards; destroyed ones are
    // skipped.
    for (const QPointer<QWidget>& widget : locked_)
        if (widget) widget->setEnabled(!running);
    ShowRunPanels();
    UpdateActions();
    Q_EMIT RunStateChanged(running);
}

bool TScenarioTab::StopForClose(bool ask) {
    // With no run the caller may close at once. Otherwise, without asking, a stop is requested
    // directly; when asking, ScriptStop is called only if stopping is possible. The result tells
    // whether a stop is now pending.
    if (!runner_.ScriptRunning()) return true;
    if (!ask)
        runner_.RequestStop();
    else if (runner_.CanStop())
        runner_.ScriptStop();
    UpdateActions();
    return runner_.ScriptStopRequested();
}

TFilterDialogContext TScenarioTab::FilterContext() const {
    // Gathers what the filter dialog needs: the statistics, the statistics tab's method list with
    // item data and current position, its length setting, and the CDL coefficients from the
    // config.
    TFilterDialogContext context;
    context.Stats = &ws_.Stats();
    const QComboBox* methods = stats_.cbDrawsStatType;
    for (int i = 0; i < methods->count(); ++i)
        context.Methods.append({methods->itemText(i), methods->itemData(i).toInt()});
    context.MethodPosition = methods->currentIndex();
    context.DrawsStatLen = stats_.edDrawsStatLen->value();
    context.Coefficients = ws_.Config().CDL;
    return context;
}

// ------------------------------------------------------------------ settings

void TScenarioTab::LoadSettings(const TIniFile& frm) {
    // The log stays off when the key is missing.
    ws_.Script().ScriptLogEnabled = frm.ReadBool(MAIN_SECTION, "ScriptLogEnabled", false);
    LoadColumns(frm, MAIN_SECTION, *lvScript, false);
    catalogue_->LoadSettings(frm, MAIN_SECTION);
    // The library height is read after the catalogue's own settings and is clamped by
    // SetLibraryHeight to the panel's minimum.
    SetLibraryHeight(frm.ReadInteger(MAIN_SECTION, "ScriptLibraryHeight", DESIGN_LIBRARY_HEIGHT));
    UpdateActions();
}

void TScenarioTab::SaveSettings(TIniFile& frm) const {
    SaveColumns(frm, MAIN_SECTION, *lvScript, false);
    catalogue_->SaveSettings(frm, MAIN_SECTION);
    // Saves the live height when the panel is shown, otherwise the remembered one.
    frm.WriteInteger(MAIN_SECTION, "ScriptLibraryHeight", LibraryHeight());
}

void TScenarioTab::StartCatalogue() {
    catalogue_->StartUp();
    UpdateActions();
}

// The panel on the screen has its own height; a hidden one keeps the height it had.
int TScenarioTab::LibraryHeight() const {
    return catalogue_->isVisible() ? catalogue_->height() : libraryHeight_;
}

void TScenarioTab::SetLibraryHeight(int height) {
    // The height never drops below the panel's minimum size hint, e.g. a stored 50 with a hint of
    // 80 becomes 80.
    libraryHeight_ = std::max(height, catalogue_->minimumSizeHint().height());
    if (catalogue_->isHidden()) return;
    // The total is at least the library height plus 100, so the list keeps 100 px or more: a 300
    // px splitter with a 250 px library gives sizes 100 and 250.
    const int total = std::max(splScript->height(), libraryHeight_ + 100);
    splScript->setSizes({total - libraryHeight_, libraryHeight_});
}

// The splitter gives a panel shown again a size of its own choosing: it gets back the one it
// had.
bool TScenarioTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == catalogue_) {
        // The height is kept only when positive, so hiding an already flattened panel does not
        // overwrite it.
        if (event->type() == QEvent::Hide && catalogue_->height() > 0)
            libraryHeight_ = catalogue_->height();
        else if (event->type() == QEvent::Show)
            SetLibraryHeight(libraryHeight_);
    }
    return QWidget::eventFilter(watched, event);
}

// ------------------------------------------------------------------ line editing

void TScenarioTab::AddLine(const std::string& text) {
    // AddScriptLine returns where the line landed, and only that row is then selected.
    lvScript->clearSelection();
    const std::size_t index = ws_.Script().AddScriptLine(text);
    SelectOnly(static_cast<int>(index));
}

void TScenarioTab::OnOpen() {
    UpdateActions();
    if (!ScriptOpen->isEnabled()) return;
    const QString file =
        TUiSeams::Current().OpenFileName(window(), ScriptOpen->toolTip(), tr(SCRIPT_FILE_FILTER));
    // An empty name means the file dialog was cancelled.
    if (!file.isEmpty()) ws_.Script().OpenScript(PathOf(file));
}

void TScenarioTab::OnSave() {
    UpdateActions();
    if (!ScriptSave->isEnabled()) return;
    const QString file = TUiSeams::Current().SaveFileName(
        window(), ScriptSave->toolTip(), tr(SCRIPT_FILE_FILTER), QStringLiteral("lsc"));
    // Saved names default to the lsc suffix.
    if (!file.isEmpty()) ws_.Script().SaveScript(PathOf(file));
}

void TScenarioTab::OnLoad() {
    UpdateActions();
    if (!ScriptLoad->isEnabled()) return;
    const QString file =
        TUiSeams::Current().OpenFileName(window(), ScriptLoad->toolTip(), tr(SCRIPT_FILE_FILTER));
    // The file's lines are added after the current script rather than replacing it.
    if (!file.isEmpty()) ws_.Script().AppendScript(PathOf(file));
}

void TScenarioTab::OnAdd() {
    UpdateActions();
    if (!ScriptAdd->isEnabled()) return;
    std::string text;
    // A new line starts empty, so the dialog keeps the exclude count from the combinations tab.
    if (TFormScript::EditScriptLine(window(), tr(NEW_LINE_CAPTION), combsExclude_.value(), text,
                                    FilterContext()))
        AddLine(text);
}

void TScenarioTab::OnEmpty() {
    UpdateActions();
    // The separator is added as an empty line.
    if (ScriptEmpty->isEnabled()) AddLine({});
}

void TScenarioTab::OnClone() {
    UpdateActions();
    if (!ScriptClone->isEnabled()) return;
    // Cloning edits a copy of the selected line and appends the result, leaving the original
    // untouched; its own exclude count overrides combsExclude_.
    std::string text = ws_.Script().GetScriptLine(static_cast<std::size_t>(SelectedRow()));
    if (TFormScript::EditScriptLine(window(), tr(NEW_LINE_CAPTION), combsExclude_.value(), text,
                                    FilterContext()))
        AddLine(text);
}

void TScenarioTab::OnEdit() {
    UpdateActions();
    if (!ScriptEdit->isEnabled()) return;
    // The row is taken before the dialog opens; the text is written back only on OK.
    const std::size_t row = static_cast<std::size_t>(SelectedRow());
    std::string text = ws_.Script().GetScriptLine(row);
    if (TFormScript::EditScriptLine(window(), tr("Редактирование строки"), combsExclude_.value(),
                                    text, FilterContext()))
        ws_.Script().SetScriptLine(row, text);
}

void TScenarioTab::OnDel() {
    UpdateActions();
    if (!ScriptDel->isEnabled()) return;
    // The selection is cleared only when the desk reports that rows were deleted.
    if (ws_.Script().DeleteScriptRows(SelectedRows())) lvScript->clearSelection();
}

void TScenarioTab::OnClr() {
    UpdateActions();
    if (!ScriptClr->isEnabled()) return;
    if (ws_.Script().ClearScript()) lvScript->clearSelection();
}

void TScenarioTab::OnMove(bool up) {
    UpdateActions();
    // Only the action for the chosen direction needs to be enabled.
    if (!(up ? ScriptUp : ScriptDown)->isEnabled()) return;
    const int row = SelectedRow();
    const bool moved = up ? ws_.Script().MoveScriptUp(static_cast<std::size_t>(row))
                          : ws_.Script().MoveScriptDown(static_cast<std::size_t>(row));
    // The selection follows the moved line: moving row 3 up selects row 2.
    if (moved) SelectOnly(up ? row - 1 : row + 1);
}

// ------------------------------------------------------------------ runs and the log

void TScenarioTab::OnRun() {
    UpdateActions();
    if (!ScriptRun->isEnabled()) return;
    // ScriptRun returns when the run has ended, so the refresh below sees its outcome.
    runner_.ScriptRun();
    // The views were held still during the run; they show its outcome now.
    ws_.RefreshViews();
    UpdateActions();
}

void TScenarioTab::OnTest() {
    UpdateActions();
    if (!ScriptTest->isEnabled()) return;
    // At most one draw fewer than there are draws can be tested, e.g. 100 draws allow up to 99;
    // zero or less means cancelled.
    const int count =
        TFormTestCnt::AskTestCount(window(), static_cast<int>(ws_.Draws().size()) - 1);
    if (count <= 0) return;
    runner_.ScriptTest(count);
    ws_.RefreshViews();
    UpdateActions();
    // The report dialog opens only after the views have been refreshed.
    ShowChanceReport();
}

void TScenarioTab::ShowChanceReport() {
    // Without a report nothing is shown; BackTestJudged is emitted before the modal dialog opens.
    if (!runner_.ChanceReport()) return;
    Q_EMIT BackTestJudged();
    TFormChanceReport::Execute(window(), *runner_.ChanceReport());
}

bool TScenarioTab::ShootBackTest(int cycles,
                                 const std::function<void(const QString& moment)>& shoot) {
    UpdateActions();
    // Tests min(cycles, draws - 1) cycles, e.g. 5 cycles with 3 draws tests 2; fewer than 2 draws
    // gives false.
    const int most = static_cast<int>(ws_.Draws().size()) - 1;
    if (!ScriptTest->isEnabled() || most < 1) return false;
    const int count = std::min(cycles, most);
    // The mid-run shot is taken in cycle 2, or in cycle 1 when only one cycle is tested.
    const int shotCycle = std::min(2, count);
    duringRun_ = [this, shoot, shotCycle] {
        // The line panel reads "<caption>: <line>" in whatever language it is shown.
        const std::string line = runner_.PanelText(2);
        // Compares the text after the last space of panel 2 and waits for a value other than 0.
        // With no space, rfind gives npos and npos + 1 wraps to 0, so the whole text is compared.
        if (runner_.ScriptCycle() != shotCycle || line.substr(line.rfind(' ') + 1) == "0")
            return false;
        shoot(QStringLiteral("run"));
        return true;
    };
    const bool ran = runner_.ScriptTest(count);
    // The hook is cleared whether or not it fired, and the after shot is always taken.
    duringRun_ = nullptr;
    ws_.RefreshViews();
    UpdateActions();
    shoot(QStringLiteral("after"));
    return ran;
}

void TScenarioTab::OnStop() {
    // Checks CanStop directly rather than the action, since the stop stays available while the run
    // is busy.
    if (!runner_.CanStop()) return;
    runner_.ScriptStop();
    UpdateActions();
}

void TScenarioTab::OnLogToggle() {
    UpdateActions();
    if (!LogToggle->isEnabled()) return;
    TScriptDesk& desk = ws_.Script();
    // Flips the option, mirrors it in the check state and announces it under its settings key.
    desk.ScriptLogEnabled = !desk.ScriptLogEnabled;
    LogToggle->setChecked(desk.ScriptLogEnabled);
    Q_EMIT OptionToggled(QStringLiteral("ScriptLogEnabled"), desk.ScriptLogEnabled);
}

void TScenarioTab::OnLogsDelete() {
    UpdateActions();
    // Deleting the logs is left to the desk.
    if (LogsDelete->isEnabled()) ws_.Script().DeleteScriptLogs();
}

} // namespace pelko
