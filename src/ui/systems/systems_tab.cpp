/*
 * Lists the systems the person can play, in lvSystems through TSystemsModel: the catalogue desk's
 * rows first, then the system files of the local Systems folder that no catalogue row names. The
 * actions are made once; UpdateActions derives their enabled state from the workspace being idle,
 * the tab being shown, the service being configured and the selection, and every handler first
 * calls Ready, so a shortcut fired from an old state is refused. Each change (reload, download,
 * add, edit, delete, generate) ends in Rebuild, which remakes the model's rows and restores the
 * selection through row keys, because view row numbers do not survive a rebuild. Hiding the tab
 * empties both the desk and the model.
 */
#include "ui/systems/systems_tab.h"

#include "app/busy_state.h"
#include "app/stakes_workspace.h"
#include "app/system_catalog_desk.h"
#include "app/systems_desk.h"
#include "app/workspace.h"
#include "core/atomic_file.h"
#include "core/codec.h"
#include "core/ini_file.h"
#include "ui/common/list_views.h"
#include "ui/common/message_boxes.h"
#include "ui/common/ui_actions.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"
#include "ui/online/threaded_transport.h"
#include "ui/shell/window_settings.h"
#include "ui/systems/form_sys_gen.h"
#include "ui/systems/form_system.h"
#include "ui/systems/systems_model.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace pelko {

namespace {

// Default widths, one per TColumn in the same order; CreateWidgets widens any column whose header
// caption needs more room.
constexpr int COLUMN_WIDTHS[TSystemsModel::colCount] = {170, 110, 50, 45,  80,  230,
                                                        135, 80,  65, 135, 300, 160};

// A file's modification time as a TDateTime, shown as a local row's creation time; an invalid time
// gives a default TDateTime.
TDateTime FileTime(const std::filesystem::path& file) {
    const QDateTime time = QFileInfo(QPathStr(file)).lastModified();
    if (!time.isValid()) return {};
    const QDate d = time.date();
    const QTime t = time.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

// The system files of the folder that no row of the catalogue stands for, with their
// guarantees (computed once per file and cached beside it).
std::vector<TSystemRow> LocalRows(const std::filesystem::path& folder,
                                  const std::set<std::filesystem::path>& listed) {
    std::vector<TSystemRow> rows;
    for (const TLocalSystem& local : ListLocalSystems(folder)) {
        // `listed` holds file names only, so a file is skipped when any catalogue row's file has
        // the same name.
        if (listed.count(local.File.filename())) continue;
        TSystemRow row;
        row.Info = local.Info;
        // The title is the file name without its extension, so a file named X.ext is listed as X.
        row.Info.title = local.File.stem().string();
        row.File = local.File;
        // A local row is on disk by definition.
        row.Downloaded = true;
        rows.push_back(std::move(row));
    }
    // The guarantees of large systems take a while the first time: off this thread.
    RunOffThread([&rows] {
        for (TSystemRow& row : rows)
            row.Guarantee = GuaranteeOfFile(row.File);
        return std::string();
    });
    for (TSystemRow& row : rows)
        row.Info.created = FileTime(row.File);
    return rows;
}

} // namespace

// Desk().Post is set here, before any request the tab can make, so every catalogue request goes
// through the threaded transport.
TSystemsTab::TSystemsTab(Workspace& ws, QWidget* parent) : QWidget(parent), ws_(ws) {
    setObjectName(QStringLiteral("tsSystems"));
    // The requests wait in an event loop while a worker thread talks to the service.
    Desk().Post = ThreadedPost();
    CreateActions();
    CreateWidgets();
}

TSystemCatalogDesk& TSystemsTab::Desk() const {
    return ws_.SystemCatalog();
}

// ------------------------------------------------------------------ actions and widgets

void TSystemsTab::CreateActions() {
    // SystemsOn is a checkable option whose check mark is set by UpdateActions from Shown(), not
    // left to the click; OnToggle relies on this to undo a click while busy.
    SystemsOn = MakeOption(this, "SystemsOn", tr("Системная игра"), false,
                           tr("Включить или выключить список систем"));
    SystemsOn->setShortcut(QKeySequence(QStringLiteral("Ctrl+J")));
    SystemsRefresh =
        MakeAction(this, "SystemsRefresh", tr("Обновить"), tr("Перезагрузить список с сервера"));
    SystemsDownload =
        MakeAction(this, "SystemsDownload", tr("Загрузить"), tr("Загрузить выделенные системы"));
    SystemsAdd =
        MakeAction(this, "SystemsAdd", tr("Добавить"), tr("Добавить свою систему в список"));
    SystemsProp = MakeAction(this, "SystemsProp", tr("Свойства"),
                             tr("Просмотр / редактирование свойств системы"));
    SystemsDel =
        MakeAction(this, "SystemsDel", tr("Удалить"), tr("Удалить свои системы из списка"));
    SystemsGenerate = MakeAction(this, "SystemsGenerate", tr("Создать систему..."),
                                 tr("Составить систему с заданной гарантией"));
    // The captions begin with a Latin "C", as they always have.
    SystemStakeAll = MakeAction(
        this, "SystemStakeAll", tr("Cистемная игра по списку системы"),
        tr("Системная игра по всем комбинациям выбранной системы (даже если их нет в списке "
           "комбинаций)"),
        QKeySequence(QStringLiteral("Ctrl+Alt+J")));
    SystemStakeFilter = MakeAction(
        this, "SystemStakeFilter", tr("Cистемная игра по списку комбинаций"),
        tr("Системная игра только по комбинациям, которые есть и в системе и в списке комбинаций"),
        QKeySequence(QStringLiteral("Alt+J")));
    // The play actions live in the stakes' menus; they start hidden and UpdateActions shows them
    // only while this tab is shown.
    for (QAction* play : PlayActions())
        play->setVisible(false);

    connect(SystemsOn, &QAction::triggered, this, &TSystemsTab::OnToggle);
    connect(SystemsRefresh, &QAction::triggered, this, [this] {
        if (Ready(SystemsRefresh)) Reload();
    });
    connect(SystemsDownload, &QAction::triggered, this, &TSystemsTab::OnDownload);
    connect(SystemsAdd, &QAction::triggered, this, &TSystemsTab::OnAdd);
    connect(SystemsProp, &QAction::triggered, this, &TSystemsTab::OnProp);
    connect(SystemsDel, &QAction::triggered, this, &TSystemsTab::OnDelete);
    connect(SystemsGenerate, &QAction::triggered, this, &TSystemsTab::OnGenerate);
    connect(SystemStakeAll, &QAction::triggered, this, [this] { OnPlay(true); });
    connect(SystemStakeFilter, &QAction::triggered, this, [this] { OnPlay(false); });
}

// Each nullptr is a separator; the two play actions are not part of this menu.
QList<QAction*> TSystemsTab::MenuActions() const {
    return {SystemsOn,   SystemsRefresh, nullptr, SystemsDownload, SystemsAdd,
            SystemsProp, SystemsDel,     nullptr, SystemsGenerate};
}

void TSystemsTab::CreateWidgets() {
    lbSystemsInfo = new QLabel(this);
    lbSystemsInfo->setObjectName(QStringLiteral("lbSystemsInfo"));
    lbSystemsInfo->setWordWrap(true);
    lbSystemsInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbSystemsInfo->setText(
        tr("Не задан адрес online-каталога систем: укажите его ключом CatalogService в разделе "
           "[ONLINE] файла Pelko_6x45.ini. Ниже показаны системы из папки Systems."));
    lbSystemsInfo->hide();

    model_ = new TSystemsModel(this);
    lvSystems = MakeListView(this, QStringLiteral("lvSystems"), model_);
    lvSystems->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Wider where this platform's font needs more room for the header and its sort mark.
    const QFontMetrics header(lvSystems->horizontalHeader()->font());
    // Each column gets the larger of its default width and its header text plus 28 pixels; for
    // example a default of 50 with a header measuring 40 pixels gives max(50, 68) = 68.
    for (int c = 0; c < TSystemsModel::colCount; ++c)
        lvSystems->setColumnWidth(
            c, std::max(COLUMN_WIDTHS[c],
                        header.horizontalAdvance(model_->headerData(c, Qt::Horizontal).toString()) +
                            28));
    // The indicator matches the model's own default sort (colNums ascending); enabling sorting
    // then has the view sort the model by that column.
    lvSystems->horizontalHeader()->setSortIndicator(TSystemsModel::colNums, Qt::AscendingOrder);
    lvSystems->setSortingEnabled(true);
    lvSystems->setContextMenuPolicy(Qt::CustomContextMenu);
    // The actions are brought up to date before the pop-up opens, so its items reflect the
    // selection under the click.
    connect(lvSystems, &QTableView::customContextMenuRequested, this, [this](const QPoint& at) {
        UpdateActions();
        QMenu menu(this);
        AddMenuActions(menu, MenuActions());
        menu.exec(lvSystems->viewport()->mapToGlobal(at));
    });
    connect(lvSystems, &QTableView::doubleClicked, this, &TSystemsTab::OnProp);
    // Connected after MakeListView has given the view its model, because setting a model gives the
    // view a new selection model.
    connect(lvSystems->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TSystemsTab::UpdateActions);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(lbSystemsInfo);
    layout->addWidget(lvSystems, 1);
}

// ------------------------------------------------------------------ state

QList<int> TSystemsTab::SelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : lvSystems->selectionModel()->selectedRows())
        rows << index.row();
    // selectedRows() follows the order of selection, not of the view; sorting gives top-to-bottom
    // order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// For example, with rows 2 and 5 selected, a current row of 5 gives 5, while a current row of 7
// (not selected) gives 2.
int TSystemsTab::FocusRow() const {
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty()) return -1;
    const int current = lvSystems->currentIndex().row();
    return rows.contains(current) ? current : rows.first();
}

// Adds to the selection rather than replacing it, so repeated calls build a multi-row selection
// and the last call's row becomes current; an unknown key changes nothing.
void TSystemsTab::SelectKey(const QString& key) {
    const int row = model_->RowOfKey(key);
    if (row < 0) return;
    const QModelIndex index = model_->index(row, 0);
    lvSystems->selectionModel()->setCurrentIndex(index, QItemSelectionModel::Select |
                                                            QItemSelectionModel::Rows);
    lvSystems->scrollTo(index);
}

bool TSystemsTab::Shown() const {
    // False before Place has given the tab its page control.
    return pages_ && pages_->isTabVisible(pages_->indexOf(this));
}

void TSystemsTab::UpdateActions() {
    const bool idle = ws_.IsIdle();
    const bool shown = Shown();
    const bool configured = Desk().Configured();
    const bool online = idle && shown && configured;
    bool listedSelected = false;
    for (const int row : SelectedRows())
        if (model_->DeskIndex(row) >= 0 && model_->Row(row)->Info.id > 0) listedSelected = true;
    const int focus = FocusRow();
    const TSystemRow* row = model_->Row(focus);
    const bool listed = row && model_->DeskIndex(focus) >= 0 && row->Info.id > 0;

    SystemsOn->setEnabled(idle);
    SystemsOn->setChecked(shown);
    SystemsRefresh->setEnabled(idle && shown);
    SystemsDownload->setEnabled(online && listedSelected);
    SystemsAdd->setEnabled(online);
    SystemsProp->setEnabled(idle && shown && row && row->Info.id >= 0);
    // `listed` is true only with a non-null row, so row->Mine is read only when a focus row
    // exists; deletion needs the service, a catalogue row and an own system.
    SystemsDel->setEnabled(online && listed && row->Mine);
    SystemsGenerate->setEnabled(idle && shown);
    // Play needs a non-empty combination list and open stakes as well as the shown tab.
    const bool play = idle && shown && ws_.Combs().List.Count() > 0 && ws_.Stakes().IsOpen();
    for (QAction* action : PlayActions()) {
        action->setVisible(shown);
        action->setEnabled(play);
    }
    // The hint about the missing service shows exactly while the desk is not configured.
    lbSystemsInfo->setVisible(!configured);
}

// The action's rule holds right now (a key may fire it from an old state).
bool TSystemsTab::Ready(QAction* action) {
    // Recomputes every action's state before reading this one's.
    UpdateActions();
    return action->isEnabled();
}

// ------------------------------------------------------------------ showing and loading

void TSystemsTab::Place(QTabWidget& pages, const QString& caption) {
    pages_ = &pages;
    pages.addTab(this, caption);
    // The tab stays hidden until StartUp or the person shows it.
    pages.setTabVisible(pages.indexOf(this), false);
    UpdateActions();
}

void TSystemsTab::ShowTab(bool shown) {
    if (!pages_) return;
    pages_->setTabVisible(pages_->indexOf(this), shown);
    if (!shown) {
        // A hidden tab holds no list.
        Desk().Clear();
        // Empty rows and desk indexes keep the model's two vectors the same length.
        model_->SetRows({}, {});
    }
    UpdateActions();
}

void TSystemsTab::SetShown(bool shown) {
    // ShowTab runs only on a real change, so showing an already shown tab does not empty its list
    // first.
    if (shown != Shown()) ShowTab(shown);
    if (!shown) return;
    pages_->setCurrentWidget(this);
    // While the workspace is busy the tab is activated without loading.
    if (ws_.IsIdle()) Reload();
}

void TSystemsTab::StartUp() {
    // wanted_ comes from LoadSettings ("SystemsEnabled", on by default).
    if (wanted_) {
        ShowTab(true);
        Reload();
    } else {
        ShowTab(false);
    }
}

void TSystemsTab::OnToggle() {
    if (!ws_.IsIdle()) {
        // The click has already flipped the check mark; UpdateActions puts it back to match
        // Shown().
        UpdateActions();
        return;
    }
    // Read before ShowTab changes the visibility, so this is the opposite of the current state.
    wanted_ = !Shown();
    {
        TBusyScope busy(ws_.Busy(), ws_.GetHost(), StdStr(tr("Подождите пожалуйста...")));
        // The choice is written at once, inside the busy scope, before the tab is shown or hidden.
        Q_EMIT OptionToggled(QString::fromLatin1(ON_KEY), wanted_);
        ShowTab(wanted_);
    }
    // Reload refuses unless the workspace is idle, so the load is started only after the busy
    // scope has closed.
    if (wanted_) SetShown(true);
}

bool TSystemsTab::Reload() {
    if (!Shown() || !ws_.IsIdle()) return false;
    // The keys are taken before the load because Rebuild remakes the rows and the view row numbers
    // change.
    QStringList keys;
    for (const int row : SelectedRows())
        keys << model_->Key(row);
    const QString current = model_->Key(lvSystems->currentIndex().row());
    // An unconfigured desk counts as success; after a failed load Rebuild still runs, so the local
    // files are listed.
    const bool ok = !Desk().Configured() || Desk().Load();
    Rebuild(keys, current);
    return ok;
}

void TSystemsTab::Rebuild(const QStringList& selectKeys, const QString& currentKey) {
    std::vector<TSystemRow> rows;
    std::vector<int> deskIndex;
    std::set<std::filesystem::path> listed;
    if (Desk().Configured()) {
        const std::vector<TSystemRow>& deskRows = Desk().Rows();
        for (std::size_t i = 0; i < deskRows.size(); ++i) {
            rows.push_back(deskRows[i]);
            deskIndex.push_back(static_cast<int>(i));
            // Only file names are gathered, matching LocalRows' test on filename().
            if (!deskRows[i].File.empty()) listed.insert(deskRows[i].File.filename());
        }
    }
    {
        TBusyScope busy(ws_.Busy(), ws_.GetHost(), StdStr(tr("Загрузка списка систем...")));
        // Local rows follow the catalogue rows and carry -1 as desk index, the mark DeskIndex and
        // UpdateActions test for.
        for (TSystemRow& row : LocalRows(ws_.Stakes().Systems().SystemsFolder(), listed)) {
            rows.push_back(std::move(row));
            deskIndex.push_back(-1);
        }
    }
    model_->SetRows(std::move(rows), std::move(deskIndex));
    lvSystems->clearSelection();
    // The current key is selected last so it ends up as the current index; for example keys {"#3",
    // "#7"} with current "#7" select #3, then #7. A current key that was not selected is not
    // restored.
    for (const QString& key : selectKeys)
        if (key != currentKey) SelectKey(key);
    if (selectKeys.contains(currentKey)) SelectKey(currentKey);
    UpdateActions();
}

// ------------------------------------------------------------------ operations

void TSystemsTab::OnDownload() {
    if (!Ready(SystemsDownload)) return;
    const QString current = model_->Key(lvSystems->currentIndex().row());
    std::vector<int> ids;
    QStringList keys;
    for (const int row : SelectedRows()) {
        keys << model_->Key(row);
        // Only catalogue rows with a positive id are downloaded; the keys of all selected rows are
        // kept for the reselection.
        if (model_->DeskIndex(row) >= 0 && model_->Row(row)->Info.id > 0)
            ids.push_back(model_->Row(row)->Info.id);
    }
    for (const int id : ids) {
        // Looked up by id in the desk rather than taken from the model; an id the desk no longer
        // holds gives -1 and is skipped.
        const int index = Desk().IndexOf(id);
        // A downloaded row leaves the selection, unless it is the focused one.
        if (index >= 0 && Desk().Download(index)) {
            const QString key = QStringLiteral("#%1").arg(id);
            // For example, with #3 and #5 selected and #5 current, downloading both leaves only #5
            // selected after the rebuild.
            if (key != current) keys.removeAll(key);
        }
    }
    Rebuild(keys, current);
}

void TSystemsTab::OnAdd() {
    if (!Ready(SystemsAdd)) return;
    // The desk's defaults, overwritten below only when the focus row is a local file.
    tSystemData data = Desk().NewSystem();
    // A local file (made by the generator, say) is what the person most likely publishes.
    const int focus = FocusRow();
    if (const TSystemRow* row = model_->Row(focus); row && model_->DeskIndex(focus) < 0) {
        try {
            // The file is read as CP1251 and kept as UTF-8; the other fields are taken only if the
            // read succeeds.
            data.clist = Cp1251ToUtf8(ReadWholeFile(row->File));
            data.nums = row->Info.nums;
            data.olap = row->Info.olap;
            data.csize = row->Info.csize;
        } catch (const std::exception&) {
            // An unreadable file: a new system from scratch.
        }
    }
    // On cancel nothing is saved and the list stays as it is.
    if (!TFormSystem::Execute(window(), data, true)) {
        UpdateActions();
        return;
    }
    const int index = Desk().Save(data);
    const std::vector<TSystemRow>& rows = Desk().Rows();
    // A negative or out-of-range index from Save gives an empty key, so the rebuild selects
    // nothing.
    const QString key =
        index >= 0 && static_cast<std::size_t>(index) < rows.size()
            ? QStringLiteral("#%1").arg(rows[static_cast<std::size_t>(index)].Info.id)
            : QString();
    Rebuild({key}, key);
}

void TSystemsTab::OnProp() {
    if (!Ready(SystemsProp)) return;
    const int focus = FocusRow();
    // Ready has made sure a focus row exists with id >= 0, so Row() is not null here; the row is
    // copied.
    const TSystemRow row = *model_->Row(focus);
    const int index = model_->DeskIndex(focus);
    if (index < 0) {
        // A local file: what it holds, to look at.
        tSystemData data;
        static_cast<tSystemInfo&>(data) = row.Info;
        try {
            data.clist = Cp1251ToUtf8(ReadWholeFile(row.File));
        } catch (const std::exception& e) {
            ErrorBox(window(), QStr(e.what()));
            return;
        }
        // The form opens with false as its last argument here, as for someone else's catalogue
        // system below, while own systems pass true.
        TFormSystem::Execute(window(), data, false);
        return;
    }
    // An empty result leaves the list unchanged.
    std::optional<tSystemData> data = Desk().Fetch(index);
    if (!data) {
        UpdateActions();
        return;
    }
    const QString key = model_->Key(focus);
    if (!TFormSystem::Execute(window(), *data, row.Mine)) {
        UpdateActions();
        return;
    }
    // Save's result is not used; the edited entry is reselected by the key it had before.
    Desk().Save(*data);
    Rebuild({key}, key);
}

void TSystemsTab::OnDelete() {
    if (!Ready(SystemsDel)) return;
    const int focus = FocusRow();
    const TSystemRow row = *model_->Row(focus);
    const QString text =
        tr("Вы действительно хотите удалить систему \"%1\"?").arg(QStr(row.Info.title));
    if (!ConfirmBox(window(), text, false, tr("Предупреждение"))) return;
    // The desk index is looked up again by id; an id the desk no longer holds deletes nothing but
    // still rebuilds.
    const int index = Desk().IndexOf(row.Info.id);
    if (index >= 0) Desk().Delete(index);
    // Empty keys: nothing is selected after a deletion.
    Rebuild({}, {});
}

void TSystemsTab::OnGenerate() {
    if (!Ready(SystemsGenerate)) return;
    // The generator saves into the same folder LocalRows reads, so the new file appears as a local
    // row after the rebuild.
    TFormSysGen dialog(ws_.Stakes().Systems().SystemsFolder(), window());
    TUiSeams::Current().ExecDialog(dialog);
    if (!dialog.Saved()) return;
    const QString key = QPathStr(dialog.SavedFile());
    // The saved file's path is used as the key, selecting the new row and making it current.
    Rebuild({key}, key);
}

void TSystemsTab::OnPlay(bool wholeSystem) {
    // Checks whichever of the two play actions fired.
    if (!Ready(wholeSystem ? SystemStakeAll : SystemStakeFilter)) return;
    TStakesDesk& stakes = ws_.Stakes();
    const TCombList& list = ws_.Combs().List;
    const std::optional<TSystemPlay> play = stakes.Systems().FindSystemForList(list, wholeSystem);
    // No system found for the list: nothing to play.
    if (!play) return;
    std::int32_t drawNumber = stakes.NextDrawNumber();
    int drawsCount = 1;
    std::string comment = play->DefaultComment;
    // The dialog edits the next draw number, one draw and the system's default comment in place; a
    // missing dialog or a cancel makes no stakes.
    if (!AskMultiStake || !AskMultiStake(drawNumber, drawsCount, comment)) return;
    stakes.Systems().PlaySystem(*play, list, drawNumber, comment, drawsCount);
}

// ------------------------------------------------------------------ settings

void TSystemsTab::LoadSettings(const TIniFile& frm, const char* section) {
    // A missing key shows the tab at start-up.
    wanted_ = frm.ReadBool(section, ON_KEY, true);
    LoadColumns(frm, section, *lvSystems, true);
}

void TSystemsTab::SaveSettings(TIniFile& frm, const char* section) const {
    // wanted_ is saved rather than Shown(), so the person's choice is kept even while the tab was
    // hidden for another reason.
    frm.WriteBool(section, ON_KEY, wanted_);
    SaveColumns(frm, section, *lvSystems, true);
}

} // namespace pelko
