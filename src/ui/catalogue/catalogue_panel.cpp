/*
 * Builds the online catalogue group box: actions for refreshing, downloading, viewing, rating,
 * hiding, publishing, replacing and deleting catalogue scripts, a filter combo box, three buttons
 * bound to actions, and a table over TCatalogueModel. Each handler first calls Ready, which
 * re-runs UpdateActions and checks that the action is still enabled. It then asks the workspace's
 * catalogue desk to do the work and calls Reloaded with the id selected before, so the rebuilt
 * model re-selects the same script by id rather than by row. UpdateActions is where every enabled
 * and checked state is derived. Settings decide the start-up visibility and the desk's filter.
 */
#include "ui/catalogue/catalogue_panel.h"

#include "app/busy_state.h"
#include "app/catalog_desk.h"
#include "app/script_desk.h"
#include "app/workspace.h"
#include "core/ini_file.h"
#include "ui/catalogue/catalogue_model.h"
#include "ui/catalogue/form_scr_public.h"
#include "ui/catalogue/form_scr_rates.h"
#include "ui/common/list_views.h"
#include "ui/common/message_boxes.h"
#include "ui/common/ui_actions.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"
#include "ui/online/threaded_transport.h"
#include "ui/shell/window_settings.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace pelko {

namespace {

// The filter's items in the order of "fltid" -1 … 6.
const char* const FILTER_ITEMS[] = {
    QT_TRANSLATE_NOOP("pelko::TCataloguePanel", "Скрытые"),
    QT_TRANSLATE_NOOP("pelko::TCataloguePanel", "Все, включая скрытые"),
    QT_TRANSLATE_NOOP("pelko::TCataloguePanel", "Все, кроме скрытых (по умолчанию)"),
    QT_TRANSLATE_NOOP("pelko::TCataloguePanel", "Только мои"),
    QT_TRANSLATE_NOOP("pelko::TCataloguePanel", "Только публичные"),
    QT_TRANSLATE_NOOP("pelko::TCataloguePanel", "С моими оценками"),
    QT_TRANSLATE_NOOP("pelko::TCataloguePanel", "Без моих оценок"),
    QT_TRANSLATE_NOOP("pelko::TCataloguePanel", "Новые (24 часа с момента публикации)"),
};
// Eight items, so valid combo indexes are 0 to 7. The desk's filter is always the index minus one,
// e.g. index 2 gives filter 1.
constexpr int FILTER_ITEM_COUNT = static_cast<int>(std::size(FILTER_ITEMS));

// Indexed by rating minus one. The same holds for RATE_NAMES and ScriptLibraryRate.
const char* const RATE_CAPTIONS[] = {
    QT_TRANSLATE_NOOP("pelko::TCataloguePanel", "[ 1 ] - Бесполезно"),
    QT_TRANSLATE_NOOP("pelko::TCataloguePanel", "[ 2 ] - Плохо"),
    QT_TRANSLATE_NOOP("pelko::TCataloguePanel", "[ 3 ] - Удовлетворительно"),
    QT_TRANSLATE_NOOP("pelko::TCataloguePanel", "[ 4 ] - Хорошо"),
    QT_TRANSLATE_NOOP("pelko::TCataloguePanel", "[ 5 ] - Отлично"),
};
const char* const RATE_NAMES[] = {"ScriptLibraryRate1", "ScriptLibraryRate2", "ScriptLibraryRate3",
                                  "ScriptLibraryRate4", "ScriptLibraryRate5"};

// Sized by colCount: an extra initializer fails to compile, and a missing one leaves that column's
// width at 0.
constexpr int COLUMN_WIDTHS[TCatalogueModel::colCount] = {90, 180, 90, 110, 55,  45, 135,
                                                          70, 55,  85, 65,  135, 300};

} // namespace

TCataloguePanel::TCataloguePanel(Workspace& ws, QWidget* parent) : QGroupBox(parent), ws_(ws) {
    setObjectName(QStringLiteral("pnlOnlineScripts"));
    setTitle(tr("Online каталог сценариев"));
    // The requests wait in an event loop while a worker thread talks to the service.
    Desk().Post = ThreadedPost();
    // Actions must exist first, because CreateWidgets copies their tips and enabled state onto the
    // buttons.
    CreateActions();
    CreateWidgets();
    // Shown by the start-up, as "ScriptLibraryOn" says.
    hide();
}

TCatalogDesk& TCataloguePanel::Desk() const {
    return ws_.Catalog();
}

// ------------------------------------------------------------------ actions and widgets

void TCataloguePanel::CreateActions() {
    ScriptLibrary = MakeOption(this, "ScriptLibrary", tr("Online каталог сценариев"), false,
                               tr("Online каталог сценариев"));
    ScriptLibrary->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    ScriptLibraryRefresh = MakeAction(this, "ScriptLibraryRefresh", tr("Обновить"),
                                      tr("Перезагрузить каталог с сервера"));
    ScriptLibraryDownload = MakeAction(this, "ScriptLibraryDownload", tr("Скачать из каталога"),
                                       tr("Скачать выбранный сценарий из online-каталога"));
    ScriptLibraryView = MakeAction(this, "ScriptLibraryView", tr("Свойства сценария"),
                                   tr("Просмотр сведений о выделенном сценарии"));
    ScriptLibraryRates = MakeAction(this, "ScriptLibraryRates", tr("Просмотр оценок"),
                                    tr("Просмотр оценок сценария пользователями"));
    // Each lambda captures its own value, so the five actions call OnRate with 1 to 5.
    for (int value = 1; value <= 5; ++value) {
        QAction* rate = MakeOption(this, RATE_NAMES[value - 1], tr(RATE_CAPTIONS[value - 1]), false,
                                   tr("Установить оценку \"%1\"").arg(value));
        ScriptLibraryRate[static_cast<std::size_t>(value - 1)] = rate;
        connect(rate, &QAction::triggered, this, [this, value] { OnRate(value); });
    }
    ScriptLibraryHide = MakeOption(this, "ScriptLibraryHide", tr("Скрыть сценарий"), false,
                                   tr("Исключить сценарий из Вашего списка"));
    ScriptLibraryRate0 =
        MakeAction(this, "ScriptLibraryRate0", tr("Удалить оценку"), tr("Удалить Вашу оценку"));
    ScriptLibraryUpload = MakeAction(this, "ScriptLibraryUpload", tr("Опубликовать"),
                                     tr("Опубликовать текущий сценарий в online-каталоге"));
    ScriptLibraryReplace = MakeAction(this, "ScriptLibraryReplace", tr("Изменить"),
                                      tr("Заменить выделенный сценарий в online-каталоге текущим"));
    ScriptLibraryDelete = MakeAction(this, "ScriptLibraryDelete", tr("Удалить"),
                                     tr("Удалить выделенный сценарий из online-каталога"));

    connect(ScriptLibrary, &QAction::triggered, this, &TCataloguePanel::OnToggle);
    connect(ScriptLibraryRefresh, &QAction::triggered, this, [this] {
        // Refresh itself checks only idleness and configuration. Ready adds the visibility rule
        // that UpdateActions applies to this action.
        if (Ready(ScriptLibraryRefresh)) Refresh();
    });
    connect(ScriptLibraryDownload, &QAction::triggered, this, &TCataloguePanel::OnDownload);
    connect(ScriptLibraryView, &QAction::triggered, this, &TCataloguePanel::OnView);
    connect(ScriptLibraryRates, &QAction::triggered, this, &TCataloguePanel::OnRates);
    // Hide and remove-rating share OnRate, using -1 and 0, the same encoding as MyRating.
    connect(ScriptLibraryHide, &QAction::triggered, this, [this] { OnRate(-1); });
    connect(ScriptLibraryRate0, &QAction::triggered, this, [this] { OnRate(0); });
    connect(ScriptLibraryUpload, &QAction::triggered, this, [this] { OnUpload(false); });
    connect(ScriptLibraryReplace, &QAction::triggered, this, [this] { OnUpload(true); });
    connect(ScriptLibraryDelete, &QAction::triggered, this, &TCataloguePanel::OnDelete);
}

QList<QAction*> TCataloguePanel::MenuActions() const {
    // The nullptr entries sit between the groups of actions.
    QList<QAction*> actions{ScriptLibrary,     ScriptLibraryRefresh, nullptr, ScriptLibraryDownload,
                            ScriptLibraryView, ScriptLibraryRates,   nullptr};
    for (QAction* rate : ScriptLibraryRate)
        actions << rate;
    actions << ScriptLibraryHide << ScriptLibraryRate0 << nullptr << ScriptLibraryUpload
            << ScriptLibraryReplace << ScriptLibraryDelete;
    return actions;
}

void TCataloguePanel::CreateWidgets() {
    cbOnlineScriptsFilter = new QComboBox(this);
    cbOnlineScriptsFilter->setObjectName(QStringLiteral("cbOnlineScriptsFilter"));
    for (const char* item : FILTER_ITEMS)
        cbOnlineScriptsFilter->addItem(tr(item));
    // Set before the signal is connected, so construction does not run OnFilterChanged.
    cbOnlineScriptsFilter->setCurrentIndex(filterItem_);
    connect(cbOnlineScriptsFilter, &QComboBox::currentIndexChanged, this,
            &TCataloguePanel::OnFilterChanged);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cbOnlineScriptsFilter);
    const struct {
        QPushButton** Button;
        const char* Name;
        QString Caption;
        QAction* Action;
    } bound[] = {
        {&btnDownload, "btnOnlineScriptsDownload", tr("Скачать"), ScriptLibraryDownload},
        {&btnUpload, "btnOnlineScriptsUpload", tr("Опубликовать"), ScriptLibraryUpload},
        {&btnReplace, "btnOnlineScriptsReplace", tr("Изменить"), ScriptLibraryReplace},
    };
    for (const auto& b : bound) {
        auto* button = new QPushButton(b.Caption, this);
        button->setObjectName(QLatin1String(b.Name));
        button->setToolTip(b.Action->toolTip());
        button->setStatusTip(b.Action->statusTip());
        button->setAutoDefault(false);
        button->setEnabled(b.Action->isEnabled());
        // A click goes through the action, so the handler's Ready check also applies to buttons.
        connect(button, &QPushButton::clicked, b.Action, &QAction::trigger);
        // After the initial copy above, this keeps each button's enabled state in step with its
        // action.
        connect(b.Action, &QAction::enabledChanged, button, &QPushButton::setEnabled);
        buttons->addWidget(button);
        *b.Button = button;
    }
    buttons->addStretch(1);

    lbOnlineScriptsInfo = new QLabel(this);
    lbOnlineScriptsInfo->setObjectName(QStringLiteral("lbOnlineScriptsInfo"));
    lbOnlineScriptsInfo->setWordWrap(true);
    lbOnlineScriptsInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbOnlineScriptsInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);

    model_ = new TCatalogueModel(Desk(), this);
    lvOnlineScripts = MakeListView(this, QStringLiteral("lvOnlineScripts"), model_);
    lvOnlineScripts->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 0; c < TCatalogueModel::colCount; ++c)
        lvOnlineScripts->setColumnWidth(c, COLUMN_WIDTHS[c]);
    // Enabling sorting makes the view sort by the indicator. Setting it first to rating,
    // descending, matches the model's own defaults, so the first sort changes nothing.
    lvOnlineScripts->horizontalHeader()->setSortIndicator(TCatalogueModel::colRating,
                                                          Qt::DescendingOrder);
    lvOnlineScripts->setSortingEnabled(true);
    lvOnlineScripts->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvOnlineScripts, &QTableView::customContextMenuRequested, this,
            [this](const QPoint& at) {
                // States are refreshed first, so the menu reflects the current selection and busy
                // state.
                UpdateActions();
                QMenu menu(this);
                AddMenuActions(menu, MenuActions());
                menu.exec(lvOnlineScripts->viewport()->mapToGlobal(at));
            });
    connect(lvOnlineScripts, &QTableView::doubleClicked, this, &TCataloguePanel::OnView);
    // The selection model exists only after MakeListView has set the model on the view.
    connect(lvOnlineScripts->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TCataloguePanel::UpdateActions);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addWidget(lbOnlineScriptsInfo);
    layout->addWidget(lvOnlineScripts, 1);
}

// ------------------------------------------------------------------ state

const TScriptInfo* TCataloguePanel::Selected() const {
    const int index = SelectedEntry();
    const std::vector<TScriptInfo>& entries = Desk().Entries();
    // The desk's list may have changed under a request that has not been shown yet.
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return nullptr;
    return &entries[static_cast<std::size_t>(index)];
}

int TCataloguePanel::SelectedEntry() const {
    const QModelIndexList rows = lvOnlineScripts->selectionModel()->selectedRows();
    // Selection is single, so the first selected row is the only one.
    return rows.isEmpty() ? -1 : model_->EntryIndex(rows.first().row());
}

int TCataloguePanel::SelectedId() const {
    const TScriptInfo* entry = Selected();
    // 0 stands for no selection and is passed on to SelectEntryId as such.
    return entry ? entry->Id : 0;
}

void TCataloguePanel::SelectEntryId(int id) {
    // If the id is no longer in the list, RowOf(-1) returns -1 and nothing stays selected.
    lvOnlineScripts->clearSelection();
    const int row = model_->RowOf(Desk().IndexOf(id));
    if (row < 0) return;
    const QModelIndex index = model_->index(row, 0);
    // Selects the whole row and moves the current index, so keyboard navigation starts from it.
    lvOnlineScripts->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                                  QItemSelectionModel::Rows);
    lvOnlineScripts->scrollTo(index);
}

void TCataloguePanel::Reloaded(int selectId) {
    // Reload resets the model and loses the selection, so the entry is re-selected by id
    // afterwards.
    model_->Reload();
    SelectEntryId(selectId);
    UpdateActions();
}

void TCataloguePanel::UpdateActions() {
    const bool idle = ws_.IsIdle();
    const bool shown = !isHidden();
    const bool configured = Desk().Configured();
    // Any action that talks to the service needs the workspace idle, the panel visible and a
    // service configured.
    const bool online = idle && shown && configured;
    const TScriptInfo* entry = Selected();
    const bool lines = ws_.Script().Count() > 0;
    // -1 means hidden, 0 means no rating, and 1 to 5 are the user's rating.
    const int mine = entry ? entry->MyRating : 0;

    ScriptLibrary->setEnabled(idle);
    ScriptLibrary->setChecked(shown);
    ScriptLibraryRefresh->setEnabled(online);
    ScriptLibraryDownload->setEnabled(online && entry && entry->Compatible);
    // Viewing uses only the loaded entry, so it does not need the service to be configured.
    ScriptLibraryView->setEnabled(idle && shown && entry);
    ScriptLibraryRates->setEnabled(online && entry);
    for (int value = 1; value <= 5; ++value) {
        QAction* rate = ScriptLibraryRate[static_cast<std::size_t>(value - 1)];
        rate->setEnabled(online && entry);
        rate->setChecked(entry && mine == value);
    }
    ScriptLibraryHide->setEnabled(online && entry);
    ScriptLibraryHide->setChecked(entry && mine == -1);
    // Also enabled for a hidden entry (-1), so hiding can be undone by removing the rating.
    ScriptLibraryRate0->setEnabled(online && entry && mine != 0);
    ScriptLibraryUpload->setEnabled(online && lines);
    // Replace and Delete need an entry the desk marks Editable. Replace and Upload also need lines
    // in the script desk.
    ScriptLibraryReplace->setEnabled(online && entry && entry->Editable && lines);
    ScriptLibraryDelete->setEnabled(online && entry && entry->Editable);

    cbOnlineScriptsFilter->setEnabled(idle && configured);
    // Without a service the panel says so instead of showing an empty list.
    if (!configured && lbOnlineScriptsInfo->text().isEmpty())
        lbOnlineScriptsInfo->setText(QStr(TCatalogDesk::NotConfiguredText()));
    lbOnlineScriptsInfo->setVisible(!configured);
    lvOnlineScripts->setVisible(configured);
}

// The action's rule holds right now (a key or a button may fire it from an old state).
bool TCataloguePanel::Ready(QAction* action) {
    UpdateActions();
    return action->isEnabled();
}

// ------------------------------------------------------------------ showing and loading

void TCataloguePanel::SetShown(bool shown) {
    // Nothing happens when the state is unchanged, so a repeated call does not fetch again.
    if (shown == !isHidden()) return;
    setVisible(shown);
    UpdateActions();
    // Each time the panel is shown, the list is fetched again, if the desk can be used.
    if (shown && Desk().Configured() && ws_.IsIdle()) Refresh();
}

void TCataloguePanel::StartUp() {
    // Uses the wanted_ that LoadSettings read, so settings must be loaded before StartUp.
    SetShown(wanted_);
}

void TCataloguePanel::OnToggle() {
    if (!ws_.IsIdle()) {
        // When busy, this restores the checkmark to the real visibility, undoing the toggle the
        // user just clicked.
        UpdateActions();
        return;
    }
    // Flips the wish: a hidden panel is now wanted.
    wanted_ = isHidden();
    Q_EMIT OptionToggled(QString::fromLatin1(ON_KEY), wanted_);
    SetShown(wanted_);
}

bool TCataloguePanel::Refresh() {
    if (!ws_.IsIdle() || !Desk().Configured()) return false;
    // The id is taken before the request, because Reloaded rebuilds the rows and loses the
    // selection.
    const int id = SelectedId();
    const bool ok = Desk().Refresh();
    // The rows are rebuilt even when the request failed, so they match whatever list the desk now
    // holds.
    Reloaded(id);
    return ok;
}

void TCataloguePanel::OnFilterChanged(int item) {
    if (!ws_.IsIdle()) {
        // No new request while one is under way.
        const QSignalBlocker blocker(cbOnlineScriptsFilter);
        // The blocker stops this revert from calling OnFilterChanged again.
        cbOnlineScriptsFilter->setCurrentIndex(filterItem_);
        return;
    }
    filterItem_ = item;
    Desk().Filter = filterItem_ - 1;
    // While hidden, the filter is only stored. SetShown fetches with it when the panel is next
    // shown.
    if (!isHidden()) Refresh();
}

// ------------------------------------------------------------------ operations

void TCataloguePanel::OnDownload() {
    if (!Ready(ScriptLibraryDownload)) return;
    const int id = SelectedId();
    // Downloads by the desk index of the selected row, then rebuilds the rows and re-selects by
    // id.
    Desk().Download(SelectedEntry());
    Reloaded(id);
}

void TCataloguePanel::OnView() {
    if (!Ready(ScriptLibraryView)) return;
    // Ready has confirmed an entry is selected, so Selected is not null here.
    TFormScrPublic::View(window(), ScriptDataOf(*Selected()));
}

void TCataloguePanel::OnRates() {
    if (!Ready(ScriptLibraryRates)) return;
    // No value means there is nothing to show. The states are updated because the request may have
    // changed the busy state.
    const std::optional<std::vector<TScriptRate>> rates = Desk().Rates(SelectedEntry());
    UpdateActions();
    if (rates) TFormScrRates::Execute(window(), *rates);
}

void TCataloguePanel::OnRate(int value) {
    // Maps the value back to its action, so Ready checks the rule that applies to that value.
    QAction* action = value < 0    ? ScriptLibraryHide
                      : value == 0 ? ScriptLibraryRate0
                                   : ScriptLibraryRate[static_cast<std::size_t>(value - 1)];
    if (!Ready(action)) return;
    const int id = SelectedId();
    std::string notes;
    // Only real ratings ask for a comment. Hiding and removing send empty notes.
    if (value > 0) {
        QInputDialog input(window());
        input.setObjectName(QStringLiteral("CommentBox"));
        input.setWindowTitle(tr("Комментарий"));
        input.setLabelText(tr("Вы можете оставить свой комментарий:"));
        input.setTextValue(QString());
        const int answer = TUiSeams::Current().ExecDialog(input);
        // The entry may be gone while the box was open.
        if (answer != QDialog::Accepted || Desk().IndexOf(id) < 0) {
            UpdateActions();
            return;
        }
        notes = StdStr(input.textValue());
    }
    // A success reloads the desk's list.
    Desk().Rate(Desk().IndexOf(id), value, notes);
    Reloaded(id);
}

void TCataloguePanel::OnUpload(bool replace) {
    if (!Ready(replace ? ScriptLibraryReplace : ScriptLibraryUpload)) return;
    // -1 asks the desk to publish a new entry rather than replace one.
    const int replaceIndex = replace ? SelectedEntry() : -1;
    TScriptData data = replace ? ScriptDataOf(*Selected()) : Desk().NewScriptData();
    TCatalogDesk& desk = Desk();
    // The form checks titles through the desk while it is open. The lambda captures desk by
    // reference for the length of the call.
    if (!TFormScrPublic::Edit(window(), data, [&desk](int id, const std::string& title) {
            return desk.TitleIsFree(id, title);
        })) {
        UpdateActions();
        return;
    }
    const int index = desk.Publish(data, replaceIndex);
    const std::vector<TScriptInfo>& entries = desk.Entries();
    // Selects the published entry by its id. When the returned index is outside the list, the id
    // from the form data is used instead.
    Reloaded(index >= 0 && static_cast<std::size_t>(index) < entries.size()
                 ? entries[static_cast<std::size_t>(index)].Id
                 : data.Id);
}

void TCataloguePanel::OnDelete() {
    if (!Ready(ScriptLibraryDelete)) return;
    const int id = SelectedId();
    const QString text =
        tr("Вы действительно хотите удалить сценарий \"%1\"?").arg(QStr(Selected()->Title));
    if (!ConfirmBox(window(), text, false, tr("Предупреждение"))) return;
    // The entry is looked up again after the confirmation box, since it may be gone by then.
    const int index = Desk().IndexOf(id);
    if (index >= 0) Desk().Delete(index);
    Reloaded(id);
}

// ------------------------------------------------------------------ settings

void TCataloguePanel::LoadSettings(const TIniFile& frm, const char* section) {
    // The panel is wanted when the key is absent.
    wanted_ = frm.ReadBool(section, ON_KEY, true);
    const int item = frm.ReadInteger(section, FILTER_KEY, DEFAULT_FILTER_ITEM);
    // An out-of-range stored value, such as 9, falls back to the default item.
    filterItem_ = item >= 0 && item < FILTER_ITEM_COUNT ? item : DEFAULT_FILTER_ITEM;
    Desk().Filter = filterItem_ - 1;
    {
        // Blocked so that loading settings does not start a refresh through OnFilterChanged.
        const QSignalBlocker blocker(cbOnlineScriptsFilter);
        cbOnlineScriptsFilter->setCurrentIndex(filterItem_);
    }
    LoadColumns(frm, section, *lvOnlineScripts, true);
    UpdateActions();
}

void TCataloguePanel::SaveSettings(TIniFile& frm, const char* section) const {
    // Saves the user's wish, not the current visibility, which may still be hidden before StartUp.
    frm.WriteBool(section, ON_KEY, wanted_);
    frm.WriteInteger(section, FILTER_KEY, filterItem_);
    SaveColumns(frm, section, *lvOnlineScripts, true);
}

} // namespace pelko
