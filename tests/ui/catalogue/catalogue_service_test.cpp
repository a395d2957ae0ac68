// The catalogue panel against the maker's service built with the program: a scenario is
// published from the window, listed, rated with a comment, its ratings shown, downloaded
// into the working scenario and deleted, every request going off the window's thread.

#include "app/script_desk.h"
#include "app/workspace.h"
#include "core/ini_file.h"
#include "online/online_settings.h"
#include "platform/data_folder.h"
#include "ui/catalogue/catalogue_model.h"
#include "ui/catalogue/catalogue_panel.h"
#include "ui/catalogue/form_scr_public.h"
#include "ui/catalogue/form_scr_rates.h"
#include "ui/scenario/scenario_tab.h"
#include "ui/ui_test_support.h"

#include <QAction>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace pelko;
using namespace pelko::uitest;

namespace {
// The line published from the working scenario and expected back from the download; OTHER_LINE
// differs only in its last field, so a download that appended instead of replacing would leave two
// lines.
constexpr const char* LINE = "CURR:0#FIRST| | | | | | | |из каталога";
constexpr const char* OTHER_LINE = "CURR:0#FIRST| | | | | | | |другая";
} // namespace

// One service process serves the whole test case: it is started in initTestCase and killed in
// cleanupTestCase, and port_ carries its port into the single test.
class TCatalogueServiceTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QProcess service_;
    // Stays 0 until the service's output names the port it listens on, so StartService can tell
    // success from a process that ended early.
    int port_ = 0;

    // The service on a free port of 127.0.0.1 with a database of its own.
    bool StartService() {
        // PELKO_SERVICE_PATH comes from the build; port 0 hands the choice of port to the service,
        // and the database file lives in the temporary directory so each run starts with an empty
        // catalogue.
        service_.setProgram(QStringLiteral(PELKO_SERVICE_PATH));
        service_.setArguments({QStringLiteral("--port"), QStringLiteral("0"),
                               QStringLiteral("--database"),
                               dir_.filePath(QStringLiteral("catalog.db"))});
        // Merged channels let the listening line be found whether the service prints it to
        // standard output or to standard error.
        service_.setProcessChannelMode(QProcess::MergedChannels);
        service_.start();
        if (!service_.waitForStarted(10000)) return false;
        const QRegularExpression listening(
            QStringLiteral("listening on (?:https?://)?127\\.0\\.0\\.1:(\\d+)"));
        QByteArray output;
        // Output is accumulated across polls because readAll returns only the bytes that are new
        // and the listening line may arrive in pieces; polling stops on a port or on the process
        // leaving the Running state.
        const bool ended = QTest::qWaitFor(
            [&] {
                output += service_.readAll();
                const QRegularExpressionMatch match = listening.match(QString::fromUtf8(output));
                if (match.hasMatch()) port_ = match.captured(1).toInt();
                return port_ > 0 || service_.state() != QProcess::Running;
            },
            10000);
        // A timeout makes ended false, and a service that exits without printing the line leaves
        // port_ at 0, so both cases fail the start.
        return ended && port_ > 0;
    }
    // Reads the given column of the first selected row through the panel's model; it returns an
    // empty string when nothing is selected, so the comparisons also check that the panel selected
    // the row it just changed.
    QString Cell(TCataloguePanel* panel, int column) {
        const QModelIndexList rows = panel->lvOnlineScripts->selectionModel()->selectedRows();
        return rows.isEmpty() ? QString()
                              : panel->Model()
                                    ->data(panel->Model()->index(rows.first().row(), column))
                                    .toString();
    }

  private Q_SLOTS:
    void initTestCase() {
        // QSKIP skips the whole test case when the service was not built, instead of failing it.
        if (QStringLiteral(PELKO_SERVICE_PATH).isEmpty() ||
            !QFileInfo::exists(QStringLiteral(PELKO_SERVICE_PATH)))
            QSKIP("the service is not built");
        QVERIFY(StartService());
    }
    void cleanupTestCase() {
        // The service is killed and then waited on for up to five seconds so the process is reaped
        // before the test binary exits.
        if (service_.state() == QProcess::Running) {
            service_.kill();
            service_.waitForFinished(5000);
        }
    }

    void publishRateDownloadAndDelete() {
        TScriptedSeams seams;
        const std::filesystem::path folder = FolderOf(dir_);
        // The window needs a draws archive in the data folder to start; thirty generated draws are
        // written before anything else.
        WriteArchive(folder, MakeDraws(30));
        {
            // The block scope makes Save run and the file object go away before StartWindow reads
            // the same ini, so the catalogue address and the user's mail and name are in effect at
            // start-up.
            TIniFile ini(folder / DATA_INI_NAME);
            ini.WriteString(ONLINE_SECTION, "CatalogService",
                            "http://127.0.0.1:" + std::to_string(port_));
            ini.WriteString(ONLINE_SECTION, "UserMail", "tester@localhost");
            ini.WriteString(ONLINE_SECTION, "UserName", "Тестер");
            ini.Save();
        }
        std::unique_ptr<TFormMain> window = StartWindow(folder);
        QVERIFY(window);
        auto* tab = window->findChild<TScenarioTab*>();
        // The scenario tab is made current so its catalogue panel can be visible, which the checks
        // below need.
        window->pcRight->setCurrentWidget(tab);
        TCataloguePanel* panel = tab->Catalogue();
        Workspace& ws = window->Ws();
        // The start-up loaded the (empty) list.
        QVERIFY(!panel->isHidden());
        QVERIFY(panel->lvOnlineScripts->isVisibleTo(panel));
        // The database is fresh, so the list loaded at start-up has no rows.
        QCOMPARE(panel->Model()->rowCount(), 0);

        ws.Script().AddScriptLine(LINE);
        // The tab's actions are refreshed after the scenario gained its line, before the upload is
        // clicked.
        tab->UpdateActions();
        // Only the publish form is filled in and confirmed through its own OK button; returning
        // the form's result hands the panel what that button set, and any other dialog is
        // rejected.
        seams.OnDialog = [](QDialog& dialog) {
            auto* form = qobject_cast<TFormScrPublic*>(&dialog);
            if (!form) return int(QDialog::Rejected);
            form->edTitle->setText(QStringLiteral("Сценарий из окна"));
            form->edDescr->setPlainText(QStringLiteral("Одна строка"));
            form->btnOk->click();
            return form->result();
        };
        // The comparisons right after the click rely on the upload and the list refresh having
        // finished by the time click returns.
        panel->btnUpload->click();
        QCOMPARE(panel->Model()->rowCount(), 1);
        QCOMPARE(Cell(panel, TCatalogueModel::colTitle), QStringLiteral("Сценарий из окна"));
        // "Мой" marks the row as the tester's own, and the author shown is the UserName written to
        // the ini.
        QCOMPARE(Cell(panel, TCatalogueModel::colType), QStringLiteral("Мой"));
        QCOMPARE(Cell(panel, TCatalogueModel::colAuthor), QStringLiteral("Тестер"));

        // The rating asks for a comment through an input box; the handler supplies the text and
        // accepts.
        seams.OnDialog = [](QDialog& dialog) {
            auto* input = qobject_cast<QInputDialog*>(&dialog);
            if (!input) return int(QDialog::Rejected);
            input->setTextValue(QStringLiteral("Неплохо"));
            return int(QDialog::Accepted);
        };
        // Index 3 is the fourth rate action and gives the rate 4; with it as the only rating, the
        // count is 1 and the average is 4 / 1 = 4.000.
        panel->ScriptLibraryRate[3]->trigger();
        QCOMPARE(Cell(panel, TCatalogueModel::colMyRate), QStringLiteral("4"));
        QCOMPARE(Cell(panel, TCatalogueModel::colRates), QStringLiteral("1"));
        QCOMPARE(Cell(panel, TCatalogueModel::colRating), QStringLiteral("4.000"));
        QVERIFY(panel->ScriptLibraryRate[3]->isChecked());

        QStringList rate;
        // Captures the rate and the notes only when the ratings table has exactly one row, so rate
        // stays empty and the comparison fails if more or fewer ratings come back.
        seams.OnDialog = [&](QDialog& dialog) {
            if (auto* rates = qobject_cast<TFormScrRates*>(&dialog);
                rates && rates->lvRates->rowCount() == 1)
                rate << rates->lvRates->item(0, TFormScrRates::colRate)->text()
                     << rates->lvRates->item(0, TFormScrRates::colNotes)->text();
            return int(QDialog::Rejected);
        };
        panel->ScriptLibraryRates->trigger();
        QCOMPARE(rate, (QStringList{QStringLiteral("4"), QStringLiteral("Неплохо")}));

        // The working scenario changed since; the download brings back the published one.
        ws.Script().AddScriptLine(OTHER_LINE);
        // The download replaces the working scenario: the count is 1, not 2, and the only line is
        // the published one.
        panel->btnDownload->click();
        QCOMPARE(ws.Script().Count(), std::size_t(1));
        QCOMPARE(ws.Script().GetScriptLine(0), std::string(LINE));

        // The one queued answer confirms the delete question.
        seams.Answers = {QMessageBox::Yes};
        panel->ScriptLibraryDelete->trigger();
        QCOMPARE(panel->Model()->rowCount(), 0);
        // The refresh fetches the list again from the service, so the empty result shows that the
        // deletion reached the service and not only the local model.
        panel->ScriptLibraryRefresh->trigger();
        QCOMPARE(panel->Model()->rowCount(), 0);

        // Only the delete question was asked: no request failed.
        QCOMPARE(seams.Boxes.size(), 1);
        CloseWindow(window);
    }
};

QTEST_MAIN(TCatalogueServiceTest)
#include "catalogue_service_test.moc"
