/*
 * Builds the combinations page: a row of tool buttons with the spin box for the number of draws to
 * exclude, and a vertical splitter holding the combination list over TCombsModel above the filter
 * history over TFiltersModel. Each handler returns at once unless the workspace is idle and hands
 * the work to ws_.Combs(); the lists change only when ListChanged or HistoryChanged is called.
 * UpdateActions recomputes every action's enabled state from the idle state, list size, selection,
 * spin value, clipboard and undo history, and runs on selection, spin and clipboard changes.
 * AddPopupActions lets other code extend the context menu and replace the double-click action.
 */
#include "ui/combs/combs_page.h"

#include "app/workspace.h"
#include "ui/common/list_views.h"
#include "ui/combs/combs_model.h"
#include "ui/common/file_filters.h"
#include "ui/combs/filters_model.h"
#include "ui/combs/form_gen_combs.h"
#include "ui/common/spreadsheet_view_export.h"
#include "ui/common/ui_actions.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"

#include "ui/common/form_info.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>

namespace pelko {

namespace {

// Every list of the page gets its last column stretched to the view's width.
QTableView* MakeList(QWidget* parent, const char* name) {
    QTableView* list = MakeListView(parent, QString::fromLatin1(name));
    list->horizontalHeader()->setStretchLastSection(true);
    return list;
}

} // namespace

TCombsPage::TCombsPage(Workspace& ws, TViewOptions& options, QWidget* parent)
    : QWidget(parent), ws_(ws), options_(options) {
    setObjectName(QStringLiteral("tsCombs"));
    // The actions must exist before the widgets, because the tool buttons and the double-click
    // handler below use these pointers.
    CreateActions();

    model_ = new TCombsModel(ws_, options_, this);
    lvCombs = MakeList(this, "lvCombs");
    // Extended selection allows several disjoint ranges, which Selection() turns into a
    // TCombSelection.
    lvCombs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvCombs->setModel(model_);
    // The column header asks whether each column is wholly selected, which walks every row
    // of the list; it gets a selection of its own that stays empty (the list highlights no
    // header sections anyway).
    lvCombs->horizontalHeader()->setSelectionModel(new QItemSelectionModel(model_, lvCombs));
    lvCombs->setColumnWidth(TCombsModel::colPosition, 70);
    // Covers the six number columns and the sum in one loop, which assumes colSum follows colN6 in
    // TCombsModel's column order.
    for (int c = TCombsModel::colN1; c <= TCombsModel::colSum; ++c)
        lvCombs->setColumnWidth(c, 32);
    lvCombs->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvCombs, &QTableView::customContextMenuRequested, this, [this](const QPoint& at) {
        // While the workspace is busy a right-click shows no menu at all.
        if (!ws_.IsIdle()) return;
        QMenu menu(this);
        AddMenuActions(menu, MenuActions());
        // Actions added through AddPopupActions follow the page's own, after a separator.
        if (!popupActions_.isEmpty()) {
            menu.addSeparator();
            menu.addActions(popupActions_);
        }
        menu.exec(lvCombs->viewport()->mapToGlobal(at));
    });
    // Actions that need a selection are re-enabled or disabled each time the selection changes.
    connect(lvCombs->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TCombsPage::UpdateActions);
    // CombsInfo is the default double-click action; AddPopupActions may replace it.
    doubleClickAction_ = CombsInfo;
    connect(lvCombs, &QTableView::doubleClicked, this, [this] {
        // A disabled action, for instance while the workspace is busy, makes the double-click do
        // nothing.
        if (doubleClickAction_ && doubleClickAction_->isEnabled()) doubleClickAction_->trigger();
    });

    filters_ = new TFiltersModel(ws_.Combs(), this);
    lvFilters = MakeList(this, "lvFilters");
    lvFilters->setSelectionMode(QAbstractItemView::SingleSelection);
    lvFilters->setModel(filters_);
    lvFilters->setColumnWidth(TFiltersModel::colOperation, 200);
    lvFilters->setColumnWidth(TFiltersModel::colValues, 150);

    edCombsExclude = new QSpinBox(this);
    edCombsExclude->setObjectName(QStringLiteral("edCombsExclude"));
    // Zero is allowed but keeps CombsDelExists disabled, since that action also needs a value
    // above zero.
    edCombsExclude->setRange(0, INT_MAX);
    const QString excludeHint =
        tr("Исключить указанное количество последних тиражей из списка комбинаций");
    edCombsExclude->setToolTip(excludeHint);
    edCombsExclude->setStatusTip(excludeHint);
    // Filtered so that Enter in the spin box runs the exclusion; see eventFilter.
    edCombsExclude->installEventFilter(this);
    connect(edCombsExclude, &QSpinBox::valueChanged, this, &TCombsPage::UpdateActions);

    auto* buttons = new QHBoxLayout;
    // Each button shows its action's text and follows the action's enabled state.
    auto addButton = [&](QAction* action) {
        auto* button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        buttons->addWidget(button);
    };
    addButton(CombsGen);
    addButton(CombsUndo);
    buttons->addSpacing(8);
    addButton(CombsDelExists);
    buttons->addWidget(edCombsExclude);
    buttons->addStretch(1);

    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setObjectName(QStringLiteral("splFilters"));
    Splitter->addWidget(lvCombs);
    Splitter->addWidget(lvFilters);
    // The combination list takes all extra height; the filter list keeps its size unless
    // SetFiltersHeight changes it.
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 0);
    Splitter->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(buttons);
    layout->addWidget(Splitter, 1);

    // The clipboard actions work where the list is, not in every edit field of the window.
    for (QAction* action :
         {CombsCopy, CombsPaste, CombsSelectAll, CombsDelSelected, CombsFindInDraws}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }

    QClipboard* clipboard = QGuiApplication::clipboard();
    // Caches whether the clipboard holds text, so UpdateActions need not query the clipboard each
    // time; the direct call below sets the initial value.
    auto clipboardChanged = [this, clipboard] {
        const QMimeData* data = clipboard->mimeData();
        clipboardHasText_ = data && data->hasText();
        UpdateActions();
    };
    connect(clipboard, &QClipboard::dataChanged, this, clipboardChanged);
    clipboardChanged();
}

void TCombsPage::CreateActions() {
    CombsInfo = MakeAction(this, "CombsInfo", tr("Сведения о комбинации"));
    CombsCheckNums = MakeAction(this, "CombsCheckNums", tr("Количество уникальных номеров"));
    CombsFindInDraws = MakeAction(this, "CombsFindInDraws", tr("Проверить по архиву тиражей"), {},
                                  QKeySequence(QStringLiteral("Ctrl+F")));
    CombsGen = MakeAction(this, "CombsGen", tr("Генерировать"),
                          tr("Перегенерировать список комбинаций"), QKeySequence(Qt::Key_F2));
    CombsDelExists = MakeAction(this, "CombsDelExists", tr("Исключить тиражи"),
                                tr("Удалить N последних тиражей из списка комбинаций"),
                                QKeySequence(QStringLiteral("Ctrl+E")));
    CombsDelExists->setIconText(tr("[-] Тиражи")); // the button's caption
    CombsDelSelected = MakeAction(this, "CombsDelSelected", tr("Удалить выделенные"), {},
                                  QKeySequence(QStringLiteral("Ctrl+Del")));
    CombsCopy = MakeAction(this, "CombsCopy", tr("Копировать в буфер"), {},
                           QKeySequence(QStringLiteral("Ctrl+C")));
    CombsPaste = MakeAction(this, "CombsPaste", tr("Вставить из буфера"), {},
                            QKeySequence(QStringLiteral("Ctrl+V")));
    CombsSelectAll = MakeAction(this, "CombsSelectAll", tr("Выделить все"), {},
                                QKeySequence(QStringLiteral("Ctrl+A")));
    CombsOpen =
        MakeAction(this, "CombsOpen", tr("Открыть"), {}, QKeySequence(QStringLiteral("Ctrl+O")));
    CombsSave =
        MakeAction(this, "CombsSave", tr("Сохранить"), {}, QKeySequence(QStringLiteral("Ctrl+S")));
    CombsUndo = MakeAction(this, "CombsUndo", tr("Отменить"), tr("Отменить последнее действие"),
                           QKeySequence(QStringLiteral("Ctrl+Z")));
    CombsXlsExport = MakeAction(this, "CombsXlsExport", tr("Экспорт в Microsoft Excel"));
    ViewColorCombs = MakeOption(this, "ViewColorCombs", tr("Выделять каналы в списке комбинаций"),
                                options_.ColorCombs);

    connect(CombsInfo, &QAction::triggered, this, &TCombsPage::OnInfo);
    connect(CombsCheckNums, &QAction::triggered, this, &TCombsPage::OnCheckNums);
    connect(CombsFindInDraws, &QAction::triggered, this, &TCombsPage::OnFindInDraws);
    connect(CombsGen, &QAction::triggered, this, &TCombsPage::OnGen);
    connect(CombsDelExists, &QAction::triggered, this, &TCombsPage::OnDelExists);
    connect(CombsDelSelected, &QAction::triggered, this, &TCombsPage::OnDelSelected);
    connect(CombsCopy, &QAction::triggered, this, &TCombsPage::OnCopy);
    connect(CombsPaste, &QAction::triggered, this, &TCombsPage::OnPaste);
    connect(CombsSelectAll, &QAction::triggered, this, &TCombsPage::OnSelectAll);
    connect(CombsOpen, &QAction::triggered, this, &TCombsPage::OnOpen);
    connect(CombsSave, &QAction::triggered, this, &TCombsPage::OnSave);
    connect(CombsUndo, &QAction::triggered, this, &TCombsPage::OnUndo);
    connect(CombsXlsExport, &QAction::triggered, this, &TCombsPage::OnXlsExport);
    connect(ViewColorCombs, &QAction::triggered, this, &TCombsPage::OnColorCombs);
}

// A nullptr entry marks a separator between groups of actions.
QList<QAction*> TCombsPage::MenuActions() const {
    return {CombsInfo,      CombsCheckNums,   CombsFindInDraws, nullptr,   CombsGen,
            CombsDelExists, CombsDelSelected, nullptr,          CombsCopy, CombsPaste,
            CombsSelectAll, nullptr,          CombsOpen,        CombsSave, nullptr,
            CombsUndo,      nullptr,          CombsXlsExport};
}

void TCombsPage::AddPopupActions(const QList<QAction*>& actions, QAction* onDoubleClick) {
    // Actions accumulate over calls; a null `onDoubleClick` keeps the current double-click action.
    popupActions_ += actions;
    if (onDoubleClick) doubleClickAction_ = onDoubleClick;
}

void TCombsPage::UpdateActions() {
    const bool idle = ws_.IsIdle();
    const bool has = ws_.Combs().List.Count() > 0;
    // A selection counts only while the list is non-empty, so actions on selected rows stay
    // disabled when the list is empty.
    const bool selected = has && lvCombs->selectionModel()->hasSelection();
    CombsInfo->setEnabled(idle && selected);
    CombsCheckNums->setEnabled(idle);
    CombsFindInDraws->setEnabled(idle && selected);
    CombsGen->setEnabled(idle);
    // Example: with the workspace idle, combinations present, a draw archive loaded and the spin
    // box at 3 the action is enabled; with the spin box at 0 or no draws it is not.
    CombsDelExists->setEnabled(idle && has && !ws_.Draws().empty() && edCombsExclude->value() > 0);
    CombsDelSelected->setEnabled(idle && selected);
    CombsCopy->setEnabled(idle && has);
    CombsPaste->setEnabled(idle && clipboardHasText_);
    CombsSelectAll->setEnabled(idle && has);
    CombsOpen->setEnabled(idle);
    CombsSave->setEnabled(idle && has);
    CombsUndo->setEnabled(idle && ws_.Combs().CanUndo());
    CombsXlsExport->setEnabled(idle && has);
    ViewColorCombs->setEnabled(idle);
    // Keeps the check mark in step with options_.ColorCombs, whichever way the option was changed.
    ViewColorCombs->setChecked(options_.ColorCombs);
}

TCombSelection TCombsPage::Selection() const {
    TCombSelection selection;
    // Only row extents are used, so a selection of a single cell counts as its whole row; each
    // inclusive range becomes a half-open one, e.g. rows 3 to 5 give AddRange(3, 6).
    for (const QItemSelectionRange& range : lvCombs->selectionModel()->selection())
        if (range.isValid())
            selection.AddRange(static_cast<std::size_t>(range.top()),
                               static_cast<std::size_t>(range.bottom()) + 1);
    return selection;
}

int TCombsPage::FiltersHeight() const {
    return lvFilters->height();
}

void TCombsPage::SetFiltersHeight(int height) {
    // The total is raised to at least the filter height plus 100, so the combination list keeps at
    // least 100 pixels; e.g. a 300-pixel splitter asked for 250 gives sizes {100, 250}.
    const int total = std::max(Splitter->height(), height + 100);
    Splitter->setSizes({total - height, height});
}

void TCombsPage::ListChanged() {
    // The model reset makes the view pick up the new row count of the rebuilt list.
    model_->Refresh();
}

void TCombsPage::HistoryChanged() {
    filters_->Refresh();
    // The latest filter step is at the bottom of the history, so it is scrolled into view.
    lvFilters->scrollToBottom();
}

bool TCombsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edCombsExclude && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Commits the typed digits to value() first; without it the check and the exclusion
            // would use the value from before the edit.
            edCombsExclude->interpretText();
            UpdateActions();
            if (CombsDelExists->isEnabled()) CombsDelExists->trigger();
            // The key press is consumed whether or not the action ran, so Enter goes no further,
            // e.g. to a default button.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TCombsPage::OnGen() {
    if (!ws_.IsIdle()) return;
    // The dialog starts from the workspace's stored parameters; when asked, the new ones are saved
    // before generation starts.
    TFormGenCombs dialog(ws_.GenerateParams(), window());
    if (TUiSeams::Current().ExecDialog(dialog) != QDialog::Accepted) return;
    const TGenerateParams params = dialog.Params();
    if (dialog.SaveAsDefault()) ws_.SaveGenerateParams(params);
    ws_.Combs().CombsGen(params);
}

void TCombsPage::OnOpen() {
    if (!ws_.IsIdle()) return;
    const QString file =
        TUiSeams::Current().OpenFileName(window(), CombsOpen->text(), CombsFileFilter());
    // An empty name means the file dialog was cancelled.
    if (!file.isEmpty()) ws_.Combs().OpenCombsFile(PathOf(file));
}

void TCombsPage::OnSave() {
    if (!ws_.IsIdle() || ws_.Combs().List.Count() == 0) return;
    // "lcv" is the default suffix for a name typed without one.
    const QString file = TUiSeams::Current().SaveFileName(window(), CombsSave->text(),
                                                          CombsFileFilter(), QStringLiteral("lcv"));
    if (!file.isEmpty()) ws_.Combs().SaveCombsFile(PathOf(file));
}

void TCombsPage::OnUndo() {
    if (ws_.IsIdle()) ws_.Combs().CombsUndo();
}

void TCombsPage::OnDelExists() {
    const int n = edCombsExclude->value();
    // Repeats the enabling conditions of CombsDelExists, so a call while they do not hold does
    // nothing.
    if (!ws_.IsIdle() || n <= 0 || ws_.Combs().List.Count() == 0 || ws_.Draws().empty()) return;
    ws_.Combs().CombsDelExists(n, ws_.Draws(), ws_.DrawsOffset());
}

void TCombsPage::OnDelSelected() {
    if (!ws_.IsIdle()) return;
    const TCombSelection selection = Selection();
    if (!selection.Empty()) ws_.Combs().CombsDelSelected(selection);
}

void TCombsPage::OnSelectAll() {
    if (!ws_.IsIdle() || ws_.Combs().List.Count() == 0) return;
    // The busy scope lasts until the function returns, so the busy state covers the whole
    // selectAll on a long list.
    TBusyScope busy(ws_.Busy(), ws_.GetHost(), StdStr(tr("Подождите пожалуйста...")));
    lvCombs->selectAll();
}

void TCombsPage::OnCopy() {
    if (!ws_.IsIdle()) return;
    const TCombSelection selection = Selection();
    if (selection.Empty()) return;
    const std::string text = ws_.Combs().CopyText(selection);
    // An empty text leaves the clipboard as it was.
    if (text.empty()) return;
    // Plain bytes: the digits and blanks need no conversion to UTF-16 (155 MB of text for
    // the full list would take longer to convert than to make).
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/plain"), QByteArray(text.data(), qsizetype(text.size())));
    // The clipboard takes ownership of the QMimeData, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

void TCombsPage::OnPaste() {
    if (!ws_.IsIdle()) return;
    const QString text = QGuiApplication::clipboard()->text();
    ws_.Combs().PasteText(StdStr(text));
}

void TCombsPage::OnFindInDraws() {
    if (!ws_.IsIdle()) return;
    // Uses the first selected combination only; nothing happens when FirstSelected finds none.
    if (const auto comb = ws_.Combs().FirstSelected(Selection()))
        ws_.Combs().FindInDraws(*comb, ws_.Draws());
}

void TCombsPage::OnCheckNums() {
    if (ws_.IsIdle()) ws_.Combs().CountUniqueNumbers();
}

void TCombsPage::OnInfo() {
    if (!ws_.IsIdle()) return;
    if (const auto comb = ws_.Combs().FirstSelected(Selection())) {
        // A negative analysis index is passed as 0.
        const int index = ws_.AnalysisIndex();
        TFormInfo::ShowDetails(window(), ws_, -1, std::string(), *comb, ws_.SortedDraws(),
                               index < 0 ? 0 : index);
    }
}

void TCombsPage::OnXlsExport() {
    const TCombList& list = ws_.Combs().List;
    if (!ws_.IsIdle() || list.Count() == 0) return;
    // Every row straight from the list: the view's generic path would go through a
    // QVariant per cell for millions of rows.
    std::vector<int> columns;
    // `columns` receives the model column behind each sheet column, which FillRow maps back to the
    // combination's values.
    TSheetTable table = SheetColumnsFromView(*lvCombs, tr("Комбинации"), columns);
    table.RowCount = list.Count();
    // The list is captured by reference and `columns` by value; the list must stay alive until
    // ExportToSpreadsheet returns, which it does within this function.
    table.FillRow = [&list, columns](std::size_t row, std::vector<TSheetCell>& cells) {
        const TComb& comb = list[row];
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const int column = columns[c];
            double value = 0;
            // Cell values follow the model: 1-based position, the number by its offset from colN1,
            // the sum of all numbers; any other column is written as 0.
            if (column == TCombsModel::colPosition)
                value = double(row + 1);
            else if (column >= TCombsModel::colN1 && column <= TCombsModel::colN6)
                value = comb[column - TCombsModel::colN1];
            else if (column == TCombsModel::colSum)
                for (std::uint8_t n : comb)
                    value += n;
            cells[c] = TSheetCell::Of(value);
        }
    };
    ExportToSpreadsheet(window(), ws_, table);
}

void TCombsPage::OnColorCombs() {
    if (!ws_.IsIdle()) return;
    // The option is flipped from its stored value, reported through OptionToggled under
    // "ColorCombs", and Repaint makes every cell take its new background.
    options_.ColorCombs = !options_.ColorCombs;
    Q_EMIT OptionToggled(QStringLiteral("ColorCombs"), options_.ColorCombs);
    model_->Repaint();
}

} // namespace pelko
