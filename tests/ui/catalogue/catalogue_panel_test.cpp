// The online catalogue panel of the tab "Сценарий" over canned service replies: the list's
// texts and sorting, the enable rules of its actions, the properties dialog's checks and view
// mode, the comment box of a rating, the question before deleting, the filter's "fltid", the
// panel's window settings and what it says while no service is set.

#include "app/busy_state.h"
#include "app/catalog_desk.h"
#include "app/script_desk.h"
#include "app/workspace.h"
#include "core/ini_file.h"
#include "online/service_wire.h"
#include "platform/data_folder.h"
#include "ui/catalogue/catalogue_model.h"
#include "ui/catalogue/catalogue_panel.h"
#include "ui/catalogue/form_scr_public.h"
#include "ui/common/ui_text.h"
#include "ui/scenario/scenario_tab.h"
#include "ui/shell/window_settings.h"
#include "ui/ui_test_support.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QUrlQuery>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace pelko;
using namespace pelko::uitest;

namespace {

// The mail written as the folder's user in Start; entry 11 carries the same mail, so the list
// shows it as "Мой" and lets it be replaced and deleted.
constexpr const char* MY_MAIL = "tester@localhost";
// One scenario line, added where a test needs a non-empty scenario; until it is added, Replace
// stays disabled even for the user's own entry.
constexpr const char* LINE = "CURR:0#FIRST| | | | | | | |тест";

// A catalogue entry as scr_getlist.php lists it: the fields that differ from entry to entry.
TWireFields Entry(int id, const char* title, const char* mail, const char* guid, int universal,
                  const char* rating, int count, int mine, const char* created) {
    // The order of these fields is fixed: RATING_YOU indexes it, and Reply matches rows by field
    // 0. Only entry 13 gets 1033, which the list shows as "ENU". Title and description go
    // Base64-encoded, as the list reply carries them.
    return {{"id", std::to_string(id)},
            {"key_cl_name", "Автор"},
            {"key_cl_mail", mail},
            {"key_cl_lcid", id == 13 ? "1033" : "1049"},
            {"app_name", guid},
            {"app_guid", guid},
            {"uniapps", std::to_string(universal)},
            {"publics", "1"},
            {"created", created},
            {"rating_avg", rating},
            {"rating_cnt", std::to_string(count)},
            {"rating_you", std::to_string(mine)},
            {"title", EncodeBase64(title)},
            {"descr", EncodeBase64("Описание\nв две строки")}};
}
// Counting from id at 0, rating_you is the twelfth field, index 11. Inserting a field before it in
// Entry would make scr_setrate.php overwrite the wrong value.
constexpr std::size_t RATING_YOU = 11; // its place in Entry's fields

// What the catalogue's scripts answer, from rows kept in memory; every request is recorded.
struct TCannedService {
    // Four entries, one per case. 11 is own; 12 belongs to another user and is rated 4 by this
    // user. 13 is for another program and is not universal. 14 is universal, hidden by this user
    // (-1) and has no date. Their ratings 4.25, 3.5, 2 and 1 give the default order 12, 11, 13,
    // 14.
    std::vector<TWireFields> Rows{
        Entry(11, "Мой сценарий", MY_MAIL, "Pelko_6x45", 0, "3.5", 2, 0, "2024-03-01 10:00:00"),
        Entry(12, "Чужой", "other@localhost", "Pelko_6x45", 0, "4.25", 10, 4,
              "2024-03-02 10:00:00"),
        Entry(13, "Другая программа", "other@localhost", "Other_app", 0, "2", 9, 0,
              "2024-03-03 10:00:00"),
        Entry(14, "Скрытый мной", "other@localhost", "Other_app", 1, "1", 1, -1, ""),
    };
    // Kept across the whole test, so Count and Field can compare requests made before and after an
    // action.
    std::vector<std::pair<std::string, std::string>> Requests; // script, body

    // Every request is recorded before it is answered, including unexpected ones. The list reply
    // ignores the filter and always returns all remaining rows. A rating is stored in the row, so
    // the next list reply carries it. A delete only happens with del_mode 1 and a known scr_id.
    // Anything else gets an error reply naming the script.
    std::string Reply(const std::string& url, const std::string& body) {
        const std::string script = url.substr(url.rfind('/') + 1);
        Requests.emplace_back(script, body);
        const QUrlQuery query(QString::fromStdString(body));
        auto field = [&](const char* key) {
            return StdStr(query.queryItemValue(QLatin1String(key)));
        };
        auto row = std::find_if(Rows.begin(), Rows.end(), [&](const TWireFields& r) {
            // Field 0 is "id", compared as text with the request's scr_id; a request without
            // scr_id matches no row.
            return r[0].second == field("scr_id");
        });
        if (script == "scr_getlist.php") return WireReplyText(Rows);
        if (script == "scr_setrate.php" && row != Rows.end()) {
            (*row)[RATING_YOU].second = field("rate_value");
            return WireReplyText({{{"res_code", "0"}}});
        }
        if (script == "scr_putscript.php" && field("del_mode") == "1" && row != Rows.end()) {
            Rows.erase(row);
            return WireReplyText({{{"id_scripts", "0"}}});
        }
        return WireErrorText("unexpected " + script);
    }
    // A field of the last request to the script.
    QString Field(const char* script, const char* key) const {
        // Walks backwards so the most recent request to the script wins. The `i-- > 0` form also
        // ends at once when nothing was recorded.
        for (std::size_t i = Requests.size(); i-- > 0;)
            if (Requests[i].first == script)
                // A form's "+" is a space; a "+" of the text came as "%2B".
                return QUrlQuery(QString::fromStdString(Requests[i].second)
                                     .replace(QLatin1Char('+'), QStringLiteral("%20")))
                    .queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
        // An empty text when the script was never requested, which tests read as "nothing sent".
        return {};
    }
    // Tests compare counts before and after an action, so list reloads made during Configure are
    // not counted against the action.
    int Count(const char* script) const {
        return static_cast<int>(std::count_if(Requests.begin(), Requests.end(),
                                              [&](const auto& r) { return r.first == script; }));
    }
};

} // namespace

// Each test function and each data row gets a new temporary folder and a new main window. Tests
// then reach the scenario tab's catalogue panel through its public widgets and actions.
class TCataloguePanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // Used here through Boxes (message boxes shown), Answers (replies to queued questions) and
    // OnDialog (a hook for modal dialogs).
    std::unique_ptr<TScriptedSeams> seams_;
    std::unique_ptr<TFormMain> window_;
    std::unique_ptr<TCannedService> service_;
    // Owned by the window; cleanup clears it before the window is closed.
    TCataloguePanel* panel_ = nullptr;

    Workspace& Ws() { return window_->Ws(); }
    TCatalogueModel* Model() { return panel_->Model(); }

    // The window on a folder whose user is MY_MAIL; `frm` lines go to the window settings.
    bool Start(const QStringList& frm = {}) {
        // The folder holds a data archive and an ini whose online section names MY_MAIL as the
        // user. That mail is what makes entry 11 the user's own.
        const std::filesystem::path folder = FolderOf(*dir_);
        WriteArchive(folder, MakeDraws(30));
        TIniFile ini(folder / DATA_INI_NAME);
        ini.WriteString(ONLINE_SECTION, USER_MAIL_KEY, MY_MAIL);
        ini.WriteString(ONLINE_SECTION, USER_NAME_KEY, "Тестер");
        ini.Save();
        // Settings lines are split at the first '=': "ScriptLibraryFilter=3" becomes key
        // "ScriptLibraryFilter" and value "3". They are written before the window starts, so the
        // window reads them on opening.
        if (!frm.isEmpty()) {
            TIniFile settings(WindowSettingsPath(folder));
            for (const QString& line : frm)
                settings.WriteString(TFormMain::SECTION,
                                     StdStr(line.section(QLatin1Char('='), 0, 0)),
                                     StdStr(line.section(QLatin1Char('='), 1)));
            settings.Save();
        }
        window_ = StartWindow(folder);
        if (!window_) return false;
        // The scenario tab is made current so the panel sits on the shown page; the visibility
        // checks depend on that.
        auto* tab = window_->findChild<TScenarioTab*>();
        window_->pcRight->setCurrentWidget(tab);
        panel_ = tab->Catalogue();
        // False when the window fails to start or the tab has no catalogue panel; callers wrap
        // this in QVERIFY.
        return panel_ != nullptr;
    }
    // A service address that is never dialled: the requests go to the canned replies.
    void Configure() {
        // A new service per call, so no test sees another's requests. The Post hook keeps a raw
        // pointer to it, and cleanup resets service_ only after the window is closed.
        service_ = std::make_unique<TCannedService>();
        Ws().Catalog().Post =
            [service = service_.get()](const std::string& url, const std::string& body,
                                       const THttpOptions&) { return service->Reply(url, body); };
        // Only the service address changes; the other online settings are kept as loaded.
        TOnlineSettings online = Ws().Online();
        online.CatalogService = "http://127.0.0.1:9";
        QVERIFY(Ws().SaveOnlineSettings(online));
        // The first load goes through Post to Reply. All four rows arrive because the canned list
        // ignores the filter.
        QVERIFY(panel_->Refresh());
        QCOMPARE(Model()->rowCount(), 4);
    }
    // Entry id to catalogue index to model row; the row is the shown position after any sorting.
    int RowOfId(int id) { return Model()->RowOf(Ws().Catalog().IndexOf(id)); }
    QString Cell(int id, int column) {
        return Model()->data(Model()->index(RowOfId(id), column)).toString();
    }
    // UpdateActions follows the selection, so the action states checked afterwards match the entry
    // just selected.
    void Select(int id) {
        panel_->SelectEntryId(id);
        panel_->UpdateActions();
    }
    // Null once the id is gone from the catalogue, as after a confirmed delete.
    const TScriptInfo* Entry(int id) {
        const int index = Ws().Catalog().IndexOf(id);
        return index < 0 ? nullptr : &Ws().Catalog().Entries()[static_cast<std::size_t>(index)];
    }
    // A local date of the service's universal one, as the list shows it.
    static QString LocalText(const char* utc) {
        // Converts the service's universal time to local time and formats it with the model's own
        // date text. The expected cell then holds in any time zone, and an unparsable date gives
        // an empty text.
        TDateTime value;
        if (!ParseWireDate(utc, value)) return {};
        return TCatalogueModel::DateText(UniversalToLocal(value));
    }

  private Q_SLOTS:
    // Runs before every test function and every data row, so each starts with an empty folder and
    // no recorded boxes.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        seams_ = std::make_unique<TScriptedSeams>();
    }
    // The order matters: the panel pointer is dropped and the window closed before the service its
    // Post hook uses is freed, and the seams before the folder.
    void cleanup() {
        panel_ = nullptr;
        if (window_) CloseWindow(window_);
        service_.reset();
        seams_.reset();
        dir_.reset();
    }

    // With no service address saved, the panel shows the not-configured text instead of the list.
    // It shows no message box, and of its actions only its own switch stays enabled.
    void withoutServiceThePanelSaysSo() {
        QVERIFY(Start());
        QVERIFY(!panel_->isHidden());
        QVERIFY(panel_->lbOnlineScriptsInfo->isVisibleTo(panel_));
        QCOMPARE(panel_->lbOnlineScriptsInfo->text(), QStr(TCatalogDesk::NotConfiguredText()));
        QVERIFY(!panel_->lvOnlineScripts->isVisibleTo(panel_));
        // A non-empty scenario, so Upload is disabled for want of a service rather than for an
        // empty scenario.
        Ws().Script().AddScriptLine(LINE);
        panel_->UpdateActions();
        QVERIFY(panel_->ScriptLibrary->isEnabled());
        for (QAction* action : {panel_->ScriptLibraryRefresh, panel_->ScriptLibraryUpload})
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
        QVERIFY(!panel_->cbOnlineScriptsFilter->isEnabled());
        QVERIFY(seams_->Boxes.isEmpty());
    }

    void listShowsTheEntries_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        // Type is "Мой" when the entry's mail equals the user's mail; entry 12 with another mail
        // is "Общий".
        QTest::newRow("own") << 11 << int(TCatalogueModel::colType) << "Мой";
        QTest::newRow("others'") << 12 << int(TCatalogueModel::colType) << "Общий";
        QTest::newRow("universal") << 14 << int(TCatalogueModel::colProgram) << "Универсальный";
        QTest::newRow("language") << 13 << int(TCatalogueModel::colLanguage) << "ENU";
        // The average "4.25" is shown with three decimals as "4.250".
        QTest::newRow("rating") << 12 << int(TCatalogueModel::colRating) << "4.250";
        QTest::newRow("my rating") << 12 << int(TCatalogueModel::colMyRate) << "4";
        // A rating of -1 is shown as "Скрытый", not as a number.
        QTest::newRow("hidden") << 14 << int(TCatalogueModel::colMyRate) << "Скрытый";
        QTest::newRow("created") << 11 << int(TCatalogueModel::colCreated)
                                 << LocalText("2024-03-01 10:00:00");
        QTest::newRow("no date") << 14 << int(TCatalogueModel::colCreated) << "";
        // The description's line break is shown as a space in the one-line cell.
        QTest::newRow("description")
            << 11 << int(TCatalogueModel::colDescr) << "Описание в две строки";
    }
    void listShowsTheEntries() {
        QFETCH(int, id);
        QFETCH(int, column);
        QFETCH(QString, text);
        QVERIFY(Start());
        // Attached before Configure, so it also checks the signals the model sends while the first
        // list is loaded.
        QAbstractItemModelTester tester(Model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        Configure();
        QCOMPARE(Model()->columnCount(), 13);
        QCOMPARE(Model()->headerData(TCatalogueModel::colMyRate, Qt::Horizontal).toString(),
                 QStringLiteral("Ваша оценка"));
        QCOMPARE(Cell(id, column), text);
    }

    // Numbers by value, other texts as texts; at first by "Рейтинг", highest first.
    void listSorts_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QList<int>>("ids");
        // Column -1 means no sortByColumn call, so the panel's initial sort by rating, highest
        // first, is what shows.
        QTest::newRow("at first") << -1 << 0 << QList<int>{12, 11, 13, 14};
        // Counts 1, 2, 9 and 10 give 14, 11, 13, 12. Sorting them as text ("1", "10", "2", "9")
        // would give 14, 12, 11, 13 instead.
        QTest::newRow("count, by value") << int(TCatalogueModel::colRates)
                                         << int(Qt::AscendingOrder) << QList<int>{14, 11, 13, 12};
        // Д < М < С < Ч orders the titles 13, 11, 14, 12.
        QTest::newRow("title, by text") << int(TCatalogueModel::colTitle) << int(Qt::AscendingOrder)
                                        << QList<int>{13, 11, 14, 12};
    }
    void listSorts() {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QList<int>, ids);
        QVERIFY(Start());
        Configure();
        // Selected before sorting, so the final check shows the selection moved with entry 12
        // rather than staying on its old row.
        Select(12);
        if (column >= 0)
            panel_->lvOnlineScripts->sortByColumn(column, static_cast<Qt::SortOrder>(order));
        QList<int> shown;
        // EntryIndex maps a shown row back to the catalogue's index, the inverse of RowOf.
        for (int row = 0; row < Model()->rowCount(); ++row)
            shown
                << Ws().Catalog().Entries()[static_cast<std::size_t>(Model()->EntryIndex(row))].Id;
        QCOMPARE(shown, ids);
        // The selection follows its entry.
        QCOMPARE(Ws().Catalog().Entries()[static_cast<std::size_t>(panel_->SelectedEntry())].Id,
                 12);
    }

    void actionsFollowTheSelectedEntry_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("download");
        QTest::addColumn<bool>("edit"); // Replace and Delete
        QTest::addColumn<bool>("unrate");
        QTest::addColumn<int>("checked"); // the rating action that is checked: -1 Hide, 0 none
        QTest::newRow("own") << 11 << true << true << false << 0;
        QTest::newRow("others', rated") << 12 << true << false << true << 4;
        // Entry 13 is for another program and is not universal, so it can't be downloaded; entry
        // 14 is for another program too but is universal, so it can.
        QTest::newRow("incompatible") << 13 << false << false << false << 0;
        QTest::newRow("hidden, universal") << 14 << true << false << true << -1;
    }
    void actionsFollowTheSelectedEntry() {
        QFETCH(int, id);
        QFETCH(bool, download);
        QFETCH(bool, edit);
        QFETCH(bool, unrate);
        QFETCH(int, checked);
        QVERIFY(Start());
        Configure();
        // Without a selection only the list itself can be reloaded; an empty scenario is
        // neither published nor put in place of an entry.
        for (QAction* action : panel_->MenuActions())
            if (action && action != panel_->ScriptLibrary && action != panel_->ScriptLibraryRefresh)
                QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
        // With the scenario still empty, Replace stays off even for the own entry.
        Select(id);
        QVERIFY(!panel_->ScriptLibraryReplace->isEnabled());
        // UpdateActions is not called again here: the checks below expect the actions to follow
        // the change to the scenario by themselves.
        Ws().Script().AddScriptLine(LINE);
        QCOMPARE(panel_->ScriptLibraryDownload->isEnabled(), download);
        // Each panel button must agree with its menu action.
        QCOMPARE(panel_->btnDownload->isEnabled(), download);
        QCOMPARE(panel_->ScriptLibraryReplace->isEnabled(), edit);
        QCOMPARE(panel_->btnReplace->isEnabled(), edit);
        QCOMPARE(panel_->ScriptLibraryDelete->isEnabled(), edit);
        QCOMPARE(panel_->ScriptLibraryRate0->isEnabled(), unrate);
        QCOMPARE(panel_->ScriptLibraryHide->isChecked(), checked == -1);
        for (int value = 1; value <= 5; ++value) {
            QAction* rate = panel_->ScriptLibraryRate[static_cast<std::size_t>(value - 1)];
            // All five ratings are enabled for every entry, the user's own included.
            QVERIFY(rate->isEnabled());
            QCOMPARE(rate->isChecked(), checked == value);
        }
        for (QAction* action : {panel_->ScriptLibraryView, panel_->ScriptLibraryRates,
                                panel_->ScriptLibraryUpload, panel_->ScriptLibraryRefresh})
            QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));

        // Nothing starts while the workspace is busy.
        {
            // The workspace is busy only inside this scope, and UpdateActions is called within it
            // so the busy state is what the checks see.
            TBusyScope busy(Ws().Busy(), Ws().GetHost());
            panel_->UpdateActions();
            for (QAction* action : panel_->MenuActions())
                if (action) QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
        }
        // A hidden panel leaves only its own switch.
        panel_->ScriptLibrary->trigger();
        QVERIFY(panel_->isHidden());
        for (QAction* action : panel_->MenuActions())
            if (action && action != panel_->ScriptLibrary)
                QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
        QVERIFY(panel_->ScriptLibrary->isEnabled());
        QVERIFY(!panel_->ScriptLibrary->isChecked());
    }

    void publishDialogChecks_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("author");
        // A -1 makes the hook return no answer, as when the title can't be checked.
        QTest::addColumn<int>("free"); // the title check: 1 free, 0 taken, -1 failed
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("focus");
        QTest::newRow("empty title")
            << "   "
            << "Автор" << 1 << false << "Название сценария должно быть указано обязательно!"
            << "edTitle";
        QTest::newRow("taken title") << "Занято"
                                     << "Автор" << 0 << false
                                     << "Сценарий с таким названием уже существует!\nВыберите "
                                        "другое название."
                                     << "edTitle";
        QTest::newRow("check failed") << "Новое"
                                      << "Автор" << -1 << false << ""
                                      << "edTitle";
        QTest::newRow("empty author")
            << "Новое"
            << "  " << 1 << false << "Имя автора должно быть указано обязательно!"
            << "edClName";
        QTest::newRow("accepted") << " Новое "
                                  << " Автор " << 1 << true << ""
                                  << "";
    }
    void publishDialogChecks() {
        QFETCH(QString, title);
        QFETCH(QString, author);
        QFETCH(int, free);
        QFETCH(bool, accepted);
        QFETCH(QString, box);
        QFETCH(QString, focus);
        TScriptData data;
        data.Id = 7;
        // The second argument false opens the dialog for editing; propertiesOnlyShownInViewMode
        // passes true.
        TFormScrPublic dialog(data, false);
        QList<std::pair<int, std::string>> checks;
        // Takes the place of the service's title check and records each call with its id and text.
        dialog.TitleIsFree = [&](int id, const std::string& text) -> std::optional<bool> {
            checks.append({id, text});
            if (free < 0) return std::nullopt;
            return free == 1;
        };
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.edTitle->setText(title);
        dialog.edClName->setText(author);
        // OK runs the checks in order: an empty title stops before the service is asked; then the
        // title check; then the author. The "empty author" row still records one title check,
        // because the title is checked before the author. When the title check fails, the dialog
        // stays open with no message box.
        dialog.btnOk->click();
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        QCOMPARE(dialog.isVisible(), !accepted);
        QCOMPARE(seams_->Boxes.size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty()) QCOMPARE(seams_->Boxes.first().Text, box);
        if (!focus.isEmpty()) QCOMPARE(dialog.focusWidget()->objectName(), focus);
        // The title is checked, trimmed, for the entry itself once it is given.
        if (title.trimmed().isEmpty()) {
            QVERIFY(checks.isEmpty());
        } else {
            QCOMPARE(checks.size(), 1);
            QCOMPARE(checks.first().first, 7);
            QCOMPARE(QStr(checks.first().second), title.trimmed());
        }
        if (accepted) {
            // The accepted data holds the trimmed texts: " Новое " becomes "Новое".
            QCOMPARE(QStr(dialog.Data().Title), QStringLiteral("Новое"));
            QCOMPARE(QStr(dialog.Data().AuthorName), QStringLiteral("Автор"));
        }
    }

    void propertiesOnlyShownInViewMode() {
        TScriptData data;
        data.Id = 5;
        data.Title = "Заголовок";
        data.Public = false;
        data.Universal = true;
        // 1058 is still shown by its short name, "UKR", and the dialog's data keeps 1058
        // unchanged.
        data.Lcid = 1058; // a language the program has no interface for
        TFormScrPublic dialog(data, true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // With OK hidden and every field locked, focus goes to Cancel, the only button left.
        QVERIFY(dialog.btnOk->isHidden());
        QVERIFY(dialog.edTitle->isReadOnly());
        QVERIFY(dialog.edClName->isReadOnly());
        QVERIFY(dialog.edDescr->isReadOnly());
        QVERIFY(!dialog.cbClLcid->isEnabled());
        QVERIFY(!dialog.rgViewMode->isEnabled());
        QVERIFY(!dialog.rgAppMode->isEnabled());
        // Public false selects the private choice; Universal true selects "any program".
        QVERIFY(dialog.rbViewPrivate->isChecked());
        QVERIFY(dialog.rbAppAny->isChecked());
        QCOMPARE(dialog.cbClLcid->currentText(), QStringLiteral("UKR"));
        QCOMPARE(dialog.focusWidget(), dialog.btnCancel);
        QCOMPARE(dialog.Data().Lcid, 1058);
    }

    // 1..5 ask for a comment first (Cancel sends nothing); hiding asks nothing. A success
    // reloads the list and keeps the entry selected.
    void ratingSendsTheValue_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("sent"); // "" nothing
        // Entry 12 starts rated 4 by this user, so a cancelled comment must leave 4 and send
        // nothing.
        QTest::newRow("cancelled") << 5 << false << "";
        QTest::newRow("with comment") << 5 << true << "5";
        QTest::newRow("hide") << -1 << false << "-1";
    }
    void ratingSendsTheValue() {
        QFETCH(int, value);
        QFETCH(bool, answer);
        QFETCH(QString, sent);
        QVERIFY(Start());
        Configure();
        Select(12);
        QStringList asked;
        const QString comment = QStringLiteral("Полезный \"сценарий\"?");
        // Every modal dialog passes through here. Input dialogs have their title, label and
        // starting text recorded, then get the comment and the scripted answer; any other dialog
        // is rejected.
        seams_->OnDialog = [&](QDialog& dialog) {
            auto* input = qobject_cast<QInputDialog*>(&dialog);
            if (!input) return int(QDialog::Rejected);
            asked << input->windowTitle() << input->labelText() << input->textValue();
            input->setTextValue(comment);
            return int(answer ? QDialog::Accepted : QDialog::Rejected);
        };
        // The count before the action; a successful rating adds exactly one list reload.
        const int lists = service_->Count("scr_getlist.php");
        (value < 0 ? panel_->ScriptLibraryHide
                   : panel_->ScriptLibraryRate[static_cast<std::size_t>(value - 1)])
            ->trigger();
        if (value > 0)
            QCOMPARE(asked, (QStringList{QStringLiteral("Комментарий"),
                                         QStringLiteral("Вы можете оставить свой комментарий:"),
                                         QString()}));
        else
            QVERIFY(asked.isEmpty());
        QCOMPARE(service_->Count("scr_setrate.php"), sent.isEmpty() ? 0 : 1);
        QCOMPARE(service_->Count("scr_getlist.php"), lists + (sent.isEmpty() ? 0 : 1));
        // The expected rating after the reload: the sent value, since the canned service stored
        // it, or the starting 4 when nothing was sent.
        const int now = sent.isEmpty() ? 4 : sent.toInt();
        QCOMPARE(Entry(12)->MyRating, now);
        QCOMPARE(panel_->ScriptLibraryHide->isChecked(), now == -1);
        // The reload rebuilds the list, and entry 12 must still be the selected one.
        QCOMPARE(Ws().Catalog().Entries()[static_cast<std::size_t>(panel_->SelectedEntry())].Id,
                 12);
        if (!sent.isEmpty()) {
            QCOMPARE(service_->Field("scr_setrate.php", "rate_value"), sent);
            QCOMPARE(service_->Field("scr_setrate.php", "scr_id"), QStringLiteral("12"));
            // Escaped as the wire wants it.
            QCOMPARE(service_->Field("scr_setrate.php", "rate_notes"),
                     value > 0 ? QStr(EscapeWireText(StdStr(comment))) : QString());
        }
        // Neither a cancelled rating nor a successful one shows a message box.
        QVERIFY(seams_->Boxes.isEmpty());
    }

    void deleteAsksFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void deleteAsksFirst() {
        QFETCH(bool, yes);
        QVERIFY(Start());
        Configure();
        Select(11);
        // One queued answer, consumed by the question shown before deleting.
        seams_->Answers = {yes ? QMessageBox::Yes : QMessageBox::No};
        panel_->ScriptLibraryDelete->trigger();
        QCOMPARE(seams_->Boxes.size(), 1);
        QCOMPARE(seams_->Boxes.first().Caption, QStringLiteral("Предупреждение"));
        QCOMPARE(seams_->Boxes.first().Text,
                 QStringLiteral("Вы действительно хотите удалить сценарий \"Мой сценарий\"?"));
        // No is the default button, so pressing Enter keeps the entry.
        QCOMPARE(seams_->Boxes.first().DefaultButton, QMessageBox::No);
        QCOMPARE(service_->Count("scr_putscript.php"), yes ? 1 : 0);
        if (yes) QCOMPARE(service_->Field("scr_putscript.php", "del_mode"), QStringLiteral("1"));
        // On Yes the canned service erases row 11 and the list reloads, leaving three rows; on No
        // nothing is sent.
        QCOMPARE(Entry(11) == nullptr, yes);
        QCOMPARE(Model()->rowCount(), yes ? 3 : 4);
    }

    void filterSendsItsId_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("fltid");
        // The sent fltid is the combo item minus one: item 0 sends -1, item 3 sends 2, item 7
        // sends 6; the default item 2 sends 1.
        QTest::newRow("hidden") << 0 << "-1";
        QTest::newRow("mine") << 3 << "2";
        QTest::newRow("new") << 7 << "6";
    }
    void filterSendsItsId() {
        QFETCH(int, item);
        QFETCH(QString, fltid);
        QVERIFY(Start());
        Configure();
        QCOMPARE(panel_->cbOnlineScriptsFilter->count(), 8);
        QCOMPARE(panel_->cbOnlineScriptsFilter->currentIndex(), 2);
        QCOMPARE(service_->Field("scr_getlist.php", "fltid"), QStringLiteral("1"));
        // Changing the filter reloads the list at once, so the last recorded request is the list
        // with the new fltid.
        panel_->cbOnlineScriptsFilter->setCurrentIndex(item);
        QCOMPARE(service_->Requests.back().first, std::string("scr_getlist.php"));
        QCOMPARE(service_->Field("scr_getlist.php", "fltid"), fltid);
    }

    // Off and "Только мои" come back; the switch writes at once, the filter when the window
    // closes.
    void panelKeysComeBack() {
        QVERIFY(
            Start({QStringLiteral("ScriptLibraryOn=0"), QStringLiteral("ScriptLibraryFilter=3")}));
        QVERIFY(panel_->isHidden());
        QVERIFY(!panel_->ScriptLibrary->isChecked());
        QCOMPARE(panel_->cbOnlineScriptsFilter->currentIndex(), 3);
        QCOMPARE(panel_->ScriptLibrary->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
        panel_->ScriptLibrary->trigger();
        QVERIFY(!panel_->isHidden());
        // Read while the window is still open, so the switch must already have been saved when it
        // was triggered.
        QVERIFY(TIniFile(WindowSettingsPath(FolderOf(*dir_)))
                    .ReadBool(TFormMain::SECTION, "ScriptLibraryOn", false));
        // Item 5 is saved only when the window closes, together with a positive panel height.
        panel_->cbOnlineScriptsFilter->setCurrentIndex(5);
        CloseWindow(window_);
        const TIniFile frm(WindowSettingsPath(FolderOf(*dir_)));
        QCOMPARE(frm.ReadInteger(TFormMain::SECTION, "ScriptLibraryFilter", -1), 5);
        QVERIFY(frm.ReadInteger(TFormMain::SECTION, "ScriptLibraryHeight", 0) > 0);
    }
};

// Creates the application and runs each private slot in turn, with init before and cleanup after
// each slot and each data row.
QTEST_MAIN(TCataloguePanelTest)
#include "catalogue_panel_test.moc"
