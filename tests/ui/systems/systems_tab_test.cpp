// The tab "Системы" in the window: shown and hidden by "Системная игра" with the key
// "SystemsEnabled" and the system play actions following it; the enable rules of its actions
// over local files and over a catalogue with own and others' systems (canned service
// replies); downloading and deleting; system play through the multi-stake dialog; the help
// topics of the new windows.

// First: moc reads the domain headers after it without tripping over <compare>.
#include "ui/ui_test_support.h"

#include "app/catalog_desk.h"
#include "app/stakes_workspace.h"
#include "app/system_catalog_desk.h"
#include "app/workspace.h"
#include "core/ini_file.h"
#include "online/online_settings.h"
#include "online/service_wire.h"
#include "platform/data_folder.h"
#include "stakes/stake_grid.h"
#include "ui/combs/combs_page.h"
#include "ui/common/ui_text.h"
#include "ui/help/help_topics.h"
#include "ui/shell/window_settings.h"
#include "ui/stakes/form_multi.h"
#include "ui/stakes/stakes_model.h"
#include "ui/stakes/stakes_tab.h"
#include "ui/systems/systems_model.h"
#include "ui/systems/systems_tab.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QUrlQuery>
#include <QtTest>

#include <fstream>

using namespace pelko;
using namespace pelko::uitest;

namespace {

constexpr const char* MY_MAIL = "tester@localhost";
// Positions over 7 numbers.
const std::string SEVEN_SYSTEM = "01 02 03 04 05 06\r\n01 02 03 04 05 07\r\n02 03 04 05 06 07\r\n";

// Creates the parent folders first, so a file can go into Systems before that folder exists.
// Binary mode writes the "\r\n" line ends exactly as given.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Builds one catalogue row for the canned service with "id" as its first field, which
// TCannedService's delete step depends on. Title and description are Base64-encoded and the other
// fields are plain text. "nums" is the system's count of numbers: the download test expects ids 11
// and 12 with nums 7 and 8 to land as 6-07-0_0011.dat and 6-08-0_0012.dat.
TWireFields Entry(int id, const char* title, const char* mail, int nums) {
    return {{"id", std::to_string(id)},
            {"nums", std::to_string(nums)},
            {"olap", "0"},
            {"csize", "3"},
            {"title", EncodeBase64(title)},
            {"descr", EncodeBase64("Описание")},
            {"author", "Автор"},
            {"cl_mail", mail},
            {"url", ""},
            {"created", "2024-03-01 10:00:00"},
            {"last_download", ""},
            {"downloads", "2"}};
}

// What the systems scripts answer; every request is recorded.
struct TCannedService {
    // The catalogue the service lists. Row 11 carries MY_MAIL, so it is the user's own and
    // deletable; row 12 carries another mail. A delete request removes the row here, so later list
    // replies shrink.
    std::vector<TWireFields> Rows{Entry(11, "Моя", MY_MAIL, 7),
                                  Entry(12, "Чужая", "other@localhost", 8)};
    // Pairs of (script name, raw request body) in arrival order, read back through Count.
    std::vector<std::pair<std::string, std::string>> Requests;

    // Routes a request by its script name. The body is parsed as a URL query to get sys_id, which
    // is empty when absent. The list script returns Rows. The data script returns SEVEN_SYSTEM for
    // id 11 and otherwise a three-line system with a position 08. The put script with del_mode=1
    // erases the matching row and answers id_systems 0. Any other request gets an error reply
    // naming the script.
    std::string Reply(const std::string& url, const std::string& body) {
        // With no '/' in the url, rfind gives npos, and npos + 1 wraps to 0, so the whole url is
        // taken as the script name.
        const std::string script = url.substr(url.rfind('/') + 1);
        Requests.emplace_back(script, body);
        const QUrlQuery query(QString::fromStdString(body));
        const std::string id = StdStr(query.queryItemValue(QStringLiteral("sys_id")));
        if (script == "sys_getlist.php") return WireReplyText(Rows);
        if (script == "sys_getdata.php")
            return WireReplyText({{{"clist", EncodeBase64(id == "11" ? SEVEN_SYSTEM
                                                                     : "01 02 03 04 05 06\r\n"
                                                                       "01 02 03 04 05 07\r\n"
                                                                       "02 03 04 05 06 08\r\n")}}});
        if (script == "sys_putdata.php" &&
            query.queryItemValue(QStringLiteral("del_mode")) == QLatin1String("1")) {
            // Matches on the first field, which is "id" only because Entry puts it first.
            std::erase_if(Rows, [&](const TWireFields& r) { return r[0].second == id; });
            return WireReplyText({{{"id_systems", "0"}}});
        }
        return WireErrorText("unexpected " + script);
    }
    // Counts exact script-name matches; two downloads give Count("sys_getdata.php") == 2.
    int Count(const char* script) const {
        return static_cast<int>(std::count_if(Requests.begin(), Requests.end(),
                                              [&](const auto& r) { return r.first == script; }));
    }
};

} // namespace

// Drives the systems tab inside a real main window started on a fresh temporary data folder for
// each test. TScriptedSeams stands in for message boxes and dialogs, and TCannedService answers
// the catalogue scripts in place of HTTP. init and cleanup bracket every test, and Start must come
// before Configure or any tab access.
class TSystemsTabTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // Installs itself as the UI seam in its constructor, so every message box and dialog the
    // window raises is recorded or scripted here.
    std::unique_ptr<TScriptedSeams> seams_;
    std::unique_ptr<TFormMain> window_;
    // Exists only after Configure. Tests that skip Configure run with no catalogue service.
    std::unique_ptr<TCannedService> service_;
    // Non-owning pointer into window_, cleared before the window closes.
    TSystemsTab* tab_ = nullptr;

    Workspace& Ws() { return window_->Ws(); }
    std::filesystem::path Folder() { return FolderOf(*dir_); }
    // Folder holding local system files, where downloads also land.
    std::filesystem::path Systems() { return Folder() / "Systems"; }
    TSystemsModel* Model() { return tab_->Model(); }

    // Writes a 30-draw archive and the user's mail into the data ini, then optionally seeds the
    // window settings section. Each "key=value" line is split at its first '=', so "A=b=c" gives
    // key A and value "b=c". It then starts the window and waits for startup. It returns false if
    // startup times out or the window has no systems tab.
    bool Start(const QStringList& frm = {}) {
        WriteArchive(Folder(), MakeDraws(30));
        TIniFile ini(Folder() / DATA_INI_NAME);
        ini.WriteString(ONLINE_SECTION, USER_MAIL_KEY, MY_MAIL);
        ini.Save();
        if (!frm.isEmpty()) {
            TIniFile settings(WindowSettingsPath(Folder()));
            for (const QString& line : frm)
                settings.WriteString(TFormMain::SECTION,
                                     StdStr(line.section(QLatin1Char('='), 0, 0)),
                                     StdStr(line.section(QLatin1Char('='), 1)));
            settings.Save();
        }
        window_ = StartWindow(Folder());
        if (!window_) return false;
        tab_ = window_->SystemsTab();
        return tab_ != nullptr;
    }
    // Must follow Start. It replaces the catalogue desk's Post so requests reach the canned
    // service, and it saves a CatalogService address so the tab treats a service as configured.
    // Reload then fetches the two-row list.
    void Configure() {
        service_ = std::make_unique<TCannedService>();
        // Captures a raw pointer. It stays valid because cleanup closes the window before
        // resetting service_.
        Ws().SystemCatalog().Post =
            [service = service_.get()](const std::string& url, const std::string& body,
                                       const THttpOptions&) { return service->Reply(url, body); };
        TOnlineSettings online = Ws().Online();
        online.CatalogService = "http://127.0.0.1:9";
        QVERIFY(Ws().SaveOnlineSettings(online));
        QVERIFY(tab_->Reload());
    }
    int RowOf(const QString& key) { return Model()->RowOfKey(key); }
    // Clears the selection, then adds each key in order. The test data treats the last key as the
    // focused row, for example #12 then #11 leaves #11 focused.
    void Select(std::initializer_list<QString> keys) {
        tab_->lvSystems->clearSelection();
        for (const QString& key : keys)
            tab_->SelectKey(key);
        tab_->UpdateActions();
    }
    // Refreshes the action states first, then keys each of the six list actions by its object
    // name, so results compare directly against a QMap literal.
    QMap<QString, bool> Enabled() {
        tab_->UpdateActions();
        QMap<QString, bool> enabled;
        for (QAction* a : {tab_->SystemsRefresh, tab_->SystemsDownload, tab_->SystemsAdd,
                           tab_->SystemsProp, tab_->SystemsDel, tab_->SystemsGenerate})
            enabled[a->objectName()] = a->isEnabled();
        return enabled;
    }
    // Requires both stake actions to be visible and enabled. A hidden but enabled action, or a
    // visible but disabled one, counts as not playable.
    bool Playable() {
        tab_->UpdateActions();
        return tab_->SystemStakeAll->isVisible() && tab_->SystemStakeAll->isEnabled() &&
               tab_->SystemStakeFilter->isVisible() && tab_->SystemStakeFilter->isEnabled();
    }

  private Q_SLOTS:
    // Gives each test its own empty data folder and fresh seams.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        seams_ = std::make_unique<TScriptedSeams>();
    }
    // Tears down in an order that keeps the seams and the Post target alive until the window is
    // gone. The tab pointer goes first, then the window, service, seams and folder.
    void cleanup() {
        tab_ = nullptr;
        if (window_) CloseWindow(window_);
        service_.reset();
        seams_.reset();
        dir_.reset();
    }

    // The captions of system play begin with a Latin "C".
    void captionsAndShortcuts_data() {
        // One row per action. An empty shortcut compares equal to an empty QKeySequence, meaning
        // the action has no shortcut.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::newRow("on") << "SystemsOn"
                            << "Системная игра"
                            << "Ctrl+J";
        QTest::newRow("all") << "SystemStakeAll"
                             << "Cистемная игра по списку системы"
                             << "Ctrl+Alt+J";
        QTest::newRow("filter") << "SystemStakeFilter"
                                << "Cистемная игра по списку комбинаций"
                                << "Alt+J";
        QTest::newRow("generate") << "SystemsGenerate"
                                  << "Создать систему..."
                                  << "";
    }
    void captionsAndShortcuts() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        QVERIFY(Start());
        auto* action = tab_->findChild<QAction*>(name);
        QVERIFY(action);
        QCOMPARE(action->text(), caption);
        QCOMPARE(action->shortcut(), QKeySequence(shortcut));
        // Compares the first character with a Latin 'C', so a Cyrillic "С", which looks the same,
        // would fail.
        if (name.startsWith(QLatin1String("SystemStake")))
            QCOMPARE(caption.at(0), QLatin1Char('C'));
        // In the menu "Системы", or in the menu "Ставки" and so in the stakes grid's pop-up.
        const QString menu =
            QLatin1String(name.startsWith(QLatin1String("SystemStake")) ? "mnStakes" : "mnSystems");
        // The stake actions belong to mnStakes and all others to mnSystems, both looked up by
        // object name under the menu bar.
        QVERIFY(window_->menuBar()->findChild<QMenu*>(menu)->actions().contains(action));
    }

    // "Системная игра" shows and hides the tab, the play actions and the list, and writes
    // "SystemsEnabled"; the start-up follows the key.
    void systemsOnTogglesTheTab() {
        // One local system file, so the list has exactly one row before the toggling starts.
        WriteText(Systems() / "6-07-0_0001.dat", SEVEN_SYSTEM);
        QVERIFY(Start());
        QTabWidget* pages = window_->pcRight;
        QVERIFY(tab_->Shown());
        QVERIFY(tab_->SystemsOn->isChecked());
        QCOMPARE(Model()->rowCount(), 1);
        // Play needs a combination list.
        QVERIFY(Ws().Combs().PasteText("1 2 3 4 5 6\r\n1 2 3 4 5 7\r\n"));
        QVERIFY(Playable());
        // Emptying the combination list disables play, but the actions stay visible because they
        // follow the toggle, not the list.
        Ws().Combs().DeleteSelectedCombs(TCombSelection::All(Ws().Combs().List.Count()));
        QVERIFY(!Playable());
        QVERIFY(tab_->SystemStakeAll->isVisible());
        QVERIFY(Ws().Combs().PasteText("1 2 3 4 5 6\r\n1 2 3 4 5 7\r\n"));

        // Moves away from the tab so that switching it back on can be seen to make it the current
        // page.
        pages->setCurrentIndex(0);
        tab_->SystemsOn->trigger();
        QVERIFY(!tab_->Shown());
        QVERIFY(!pages->isTabVisible(pages->indexOf(tab_)));
        QVERIFY(!tab_->SystemsOn->isChecked());
        QCOMPARE(Model()->rowCount(), 0);
        QVERIFY(!tab_->SystemStakeAll->isVisible());
        QVERIFY(!tab_->SystemStakeFilter->isVisible());
        QVERIFY(tab_->SystemsOn->isEnabled());
        for (const bool enabled : Enabled())
            QVERIFY(!enabled);
        // The default of true means only an actually written false passes.
        QCOMPARE(TIniFile(WindowSettingsPath(Folder()))
                     .ReadBool(TFormMain::SECTION, "SystemsEnabled", true),
                 false);

        tab_->SystemsOn->trigger();
        QVERIFY(tab_->Shown());
        QCOMPARE(pages->currentWidget(), static_cast<QWidget*>(tab_));
        QCOMPARE(Model()->rowCount(), 1);
        QVERIFY(Playable());
        // The default of false means only an actually written true passes.
        QVERIFY(TIniFile(WindowSettingsPath(Folder()))
                    .ReadBool(TFormMain::SECTION, "SystemsEnabled", false));
        CloseWindow(window_);

        // A restart on the same folder with SystemsEnabled=0 seeded; start-up must come up with
        // everything hidden.
        QVERIFY(Start({QStringLiteral("SystemsEnabled=0")}));
        QVERIFY(!tab_->Shown());
        QVERIFY(!tab_->SystemsOn->isChecked());
        QVERIFY(!tab_->SystemStakeAll->isVisible());
    }

    // No service: the tab says so and lists the folder's files with their guarantees; only
    // the actions that need no service are on.
    void withoutServiceTheFolderIsListed() {
        // No Configure here, so no catalogue service is set and the info label names the missing
        // CatalogService key.
        WriteText(Systems() / "6-07-0_0001.dat", SEVEN_SYSTEM);
        QVERIFY(Start());
        QVERIFY(tab_->lbSystemsInfo->isVisibleTo(tab_));
        QVERIFY(tab_->lbSystemsInfo->text().contains(QStringLiteral("CatalogService")));
        QCOMPARE(Model()->rowCount(), 1);
        const QModelIndex title = Model()->index(0, TSystemsModel::colTitle);
        // A local row is titled with its file name minus ".dat", and its number count is shown as
        // two digits.
        QCOMPARE(title.data().toString(), QStringLiteral("6-07-0_0001"));
        QCOMPARE(Model()->index(0, TSystemsModel::colNums).data().toString(), QStringLiteral("07"));
        QCOMPARE(Model()->index(0, TSystemsModel::colStatus).data().toString(),
                 QStringLiteral("Загружена"));
        QVERIFY(!Model()->index(0, TSystemsModel::colGuarantee).data().toString().isEmpty());
        QVERIFY(seams_->Boxes.isEmpty());

        // With nothing selected, only Refresh and Generate work without a service; selecting the
        // local row adds only Prop.
        QMap<QString, bool> none{
            {QStringLiteral("SystemsRefresh"), true}, {QStringLiteral("SystemsDownload"), false},
            {QStringLiteral("SystemsAdd"), false},    {QStringLiteral("SystemsProp"), false},
            {QStringLiteral("SystemsDel"), false},    {QStringLiteral("SystemsGenerate"), true}};
        QCOMPARE(Enabled(), none);
        Select({Model()->Key(0)});
        none[QStringLiteral("SystemsProp")] = true;
        QCOMPARE(Enabled(), none);
        // Its properties: read-only, with the file's lines.
        QString shown;
        bool readOnly = false;
        // Reads the property dialog's fields, then rejects it so nothing is changed.
        seams_->OnDialog = [&](QDialog& d) {
            shown = d.findChild<QPlainTextEdit*>(QStringLiteral("edCombs"))->toPlainText();
            readOnly = d.findChild<QLineEdit*>(QStringLiteral("edTitle"))->isReadOnly();
            return int(QDialog::Rejected);
        };
        tab_->SystemsProp->trigger();
        QVERIFY(readOnly);
        QVERIFY(shown.startsWith(QStringLiteral("01 02 03 04 05 06")));
    }

    // Own and others' catalogue rows: deleting only own ones, downloading any listed one.
    void catalogueRows_data() {
        // Keys take the form "#" plus the catalogue id. Each row gives the expected Download, Prop
        // and Del states for that selection.
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<bool>("download");
        QTest::addColumn<bool>("prop");
        QTest::addColumn<bool>("del");
        QTest::newRow("none") << QStringList{} << false << false << false;
        QTest::newRow("own") << QStringList{QStringLiteral("#11")} << true << true << true;
        QTest::newRow("another's") << QStringList{QStringLiteral("#12")} << true << true << false;
        QTest::newRow("both, own focused")
            << QStringList{QStringLiteral("#12"), QStringLiteral("#11")} << true << true << true;
    }
    void catalogueRows() {
        QFETCH(QStringList, selected);
        QFETCH(bool, download);
        QFETCH(bool, prop);
        QFETCH(bool, del);
        QVERIFY(Start());
        Configure();
        // With a service configured, the info label is hidden.
        QVERIFY(!tab_->lbSystemsInfo->isVisibleTo(tab_));
        QCOMPARE(Model()->rowCount(), 2);
        tab_->lvSystems->clearSelection();
        for (const QString& key : selected)
            tab_->SelectKey(key);
        const QMap<QString, bool> enabled = Enabled();
        QCOMPARE(enabled[QStringLiteral("SystemsDownload")], download);
        QCOMPARE(enabled[QStringLiteral("SystemsProp")], prop);
        QCOMPARE(enabled[QStringLiteral("SystemsDel")], del);
        // Add is on whenever a service is configured, whatever the selection.
        QVERIFY(enabled[QStringLiteral("SystemsAdd")]);
    }

    // Both downloaded; the focused row stays selected, the other leaves the selection.
    void downloadKeepsOnlyTheFocusedRowSelected() {
        QVERIFY(Start());
        Configure();
        Select({QStringLiteral("#12"), QStringLiteral("#11")});
        tab_->SystemsDownload->trigger();
        // One data request per selected row.
        QCOMPARE(service_->Count("sys_getdata.php"), 2);
        QVERIFY(std::filesystem::exists(Systems() / "6-07-0_0011.dat"));
        QVERIFY(std::filesystem::exists(Systems() / "6-08-0_0012.dat"));
        for (const char* key : {"#11", "#12"})
            QCOMPARE(Model()
                         ->index(RowOf(QLatin1String(key)), TSystemsModel::colStatus)
                         .data()
                         .toString(),
                     QStringLiteral("Загружена"));
        // After the download, only #11, the row selected last, remains selected.
        QCOMPARE(tab_->SelectedRows(), QList<int>{RowOf(QStringLiteral("#11"))});
        QVERIFY(seams_->Boxes.isEmpty());
    }

    void deleteAsksFirst() {
        QVERIFY(Start());
        Configure();
        Select({QStringLiteral("#11")});
        // The first answer, No, must stop the delete before any request goes out; the box's
        // default button is also No.
        seams_->Answers << QMessageBox::No;
        tab_->SystemsDel->trigger();
        QCOMPARE(seams_->Boxes.size(), 1);
        QCOMPARE(seams_->Boxes[0].Text,
                 QStringLiteral("Вы действительно хотите удалить систему \"Моя\"?"));
        QCOMPARE(seams_->Boxes[0].Caption, QStringLiteral("Предупреждение"));
        QCOMPARE(seams_->Boxes[0].DefaultButton, QMessageBox::No);
        QCOMPARE(service_->Count("sys_putdata.php"), 0);
        // The second answer, Yes, sends one put request. The service erases row 11 and the list
        // drops to one row.
        seams_->Answers << QMessageBox::Yes;
        tab_->SystemsDel->trigger();
        QCOMPARE(service_->Count("sys_putdata.php"), 1);
        QCOMPARE(RowOf(QStringLiteral("#11")), -1);
        QCOMPARE(Model()->rowCount(), 1);
    }

    // The list's numbers in order of first appearance (1 2 3 4 5 9 7: position 6 is 9); the
    // system's three lines staked (all) or the two the list holds (filter), through the
    // multi-stake dialog with the desk's comment; the grid ends on the last row.
    void playMakesTheSystemsStakes_data() {
        // Positions map to the list's numbers in order of first appearance. "1 2 3 4 5 9" and "1 2
        // 3 4 5 7" give 1 2 3 4 5 9 7, so 06→9 and 07→7. The line "02 03 04 05 06 07" becomes 2 3
        // 4 5 9 7, shown sorted as 2;3;4;5;7;9. The filter keeps only the first two lines, which
        // the list holds.
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("whole system")
            << true
            << QStringList{QStringLiteral("1;2;3;4;5;9"), QStringLiteral("1;2;3;4;5;7"),
                           QStringLiteral("2;3;4;5;7;9")};
        QTest::newRow("combinations")
            << false << QStringList{QStringLiteral("1;2;3;4;5;9"), QStringLiteral("1;2;3;4;5;7")};
    }
    void playMakesTheSystemsStakes() {
        QFETCH(bool, whole);
        QFETCH(QStringList, numbers);
        WriteText(Systems() / "6-07-0_0001.dat", SEVEN_SYSTEM);
        QVERIFY(Start());
        QVERIFY(Ws().Combs().PasteText("1 2 3 4 5 9\r\n1 2 3 4 5 7\r\n"));
        QVERIFY(Playable());
        TStakesDesk& stakes = Ws().Stakes();
        // Only stakes added after this count are inspected.
        const std::int64_t before = stakes.StakesCount();
        QString comment;
        int draw = 0;
        // Rejects any dialog other than the multi-stake form. For that form it records the comment
        // and draw number, then accepts.
        seams_->OnDialog = [&](QDialog& d) {
            auto* multi = qobject_cast<TFormMulti*>(&d);
            if (!multi) return int(QDialog::Rejected);
            comment = multi->edComment->text();
            draw = multi->edDrawNumber->value();
            return int(QDialog::Accepted);
        };
        (whole ? tab_->SystemStakeAll : tab_->SystemStakeFilter)->trigger();
        // On failure, the message carries the first recorded box's text.
        QVERIFY2(seams_->Boxes.isEmpty(),
                 seams_->Boxes.isEmpty() ? "" : qPrintable(seams_->Boxes[0].Text));
        // The archive holds draws 1 to 30, and the dialog offers draw 31.
        QCOMPARE(draw, 31);
        QCOMPARE(comment,
                 whole ? QStringLiteral("Системная игра для 7 чисел [вся система]: 6-07-0_0001")
                       : QStringLiteral("Системная игра для 7 чисел [комбинации]: 6-07-0_0001"));
        QStringList made;
        for (std::int64_t i = before; i < stakes.StakesCount(); ++i) {
            const TStakeData stake = stakes.StakeAt(i);
            // Separator rows in the stakes carry no numbers and are skipped.
            if (stake.IsSeparator()) continue;
            QCOMPARE(stake.DrawNumber, 31);
            QCOMPARE(QStr(stake.CommentText()), comment);
            made << QStr(StakeCellText(stake, scolNumbers));
        }
        QCOMPARE(made, numbers);
        QTableView* grid = window_->StakesTab()->sgStakes;
        // Retries until the current row reaches the last row, in case the grid moves after the
        // trigger returns.
        QTRY_COMPARE(grid->currentIndex().row(), grid->model()->rowCount() - 1);

        // Cancelled: no stakes. No system for the list's N: the box, no dialog.
        const std::int64_t after = stakes.StakesCount();
        // A rejected dialog must add no stakes.
        seams_->OnDialog = [](QDialog&) { return int(QDialog::Rejected); };
        tab_->SystemStakeAll->trigger();
        QCOMPARE(stakes.StakesCount(), after);
        // Together these lines hold 8 distinct numbers (1–5, 6, 8, 9). Only a 7-number system
        // exists, so play stops at a box and no dialog opens.
        QVERIFY(Ws().Combs().PasteText("1 2 3 4 5 6\r\n1 2 3 4 5 8\r\n1 2 3 4 5 9\r\n"));
        tab_->SystemStakeAll->trigger();
        // Exactly one box, since the earlier steps raised none.
        QCOMPARE(seams_->Boxes.size(), 1);
        QVERIFY(seams_->Boxes[0].Text.contains(QStringLiteral("Система для 8 чисел не найдена")));
    }

    void newWindowsHaveHelpTopics() {
        // Each class is named with its namespace, and its help topic must point into systems.html.
        for (const char* cls : {"pelko::TSystemsTab", "pelko::TFormSystem", "pelko::TFormSysGen"}) {
            QVERIFY2(HelpTopicClasses().contains(QLatin1String(cls)), cls);
            QVERIFY2(HelpTopicOfClass(cls).startsWith(QStringLiteral("systems.html")), cls);
        }
    }
};

QTEST_MAIN(TSystemsTabTest)
#include "systems_tab_test.moc"
