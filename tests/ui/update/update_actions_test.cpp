// The self-update from the window: who updates an installed copy, the missing address, the
// consent window and what it shows, an installation from a local folder that ends in the
// restart, and the option "Автоматическое обновление" at start-up.

#include "ui/ui_test_support.h"

#include "core/checksums.h"
#include "core/ini_file.h"
#include "core/program_version.h"
#include "ui/shell/window_settings.h"
#include "ui/update/form_update_informer.h"
#include "ui/update/update_actions.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <fstream>
#include <sys/stat.h>

using namespace pelko;
using namespace pelko::uitest;

namespace {

// A newer build than the running one.
std::string NextVersion() { return "9.9.9." + std::to_string(ProgramBuildNumber() + 1); }

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class TUpdateActionsTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<TScriptedSeams> seams_;
    std::unique_ptr<TFormMain> window_;
    int restarts_ = 0;

    std::filesystem::path Folder() const { return FolderOf(*dir_); }
    std::filesystem::path Program() const { return Folder() / "program"; }
    std::filesystem::path Source() const { return Folder() / "source"; }

    // The window on the data folder, its update actions pointed at the program folder.
    TUpdateActions& Start() {
        window_ = StartWindow(Folder());
        TUpdateActions& updates = *window_->Updates();
        updates.ProgramFolder = Program();
        updates.ExecutableName = "Pelko_6x45";
        updates.RestartRequested = [this] { ++restarts_; };
        return updates;
    }
    void NameSource(const std::string& source) {
        TIniFile ini(Folder() / "Pelko_6x45.ini");
        ini.WriteString("ONLINE", "UpdateSource", source);
        ini.Save();
    }
    // A portable program folder and, on disk, a description of the next build whose package
    // writes "new.txt" into the folder it runs in.
    void PublishLocally() {
        WriteText(Program() / "Pelko_6x45.ini", "");
        const std::filesystem::path package = Source() / "update.run";
        WriteText(package, "#!/bin/sh\necho next > new.txt\n");
        const std::string sum = FileCrc32(package);
        WriteText(Source() / "Vemar_AU.cfg",
                  "[Pelko_6x45]\nVerId=" + NextVersion() + "\nDescription=Pelko next\nDownloadUrl=" +
                      package.string() + "\nOriginalFileName=update.run\nChecksumCRC32=" + sum +
                      "\n");
        WriteText(Source() / "UpdDescr" / ("UpdDescr_" + NextVersion() + ".txt"), "Что нового\n");
        NameSource((Source() / "Vemar_AU.cfg").string());
    }

  private Q_SLOTS:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        seams_ = std::make_unique<TScriptedSeams>();
        restarts_ = 0;
        std::filesystem::create_directories(Program());
    }
    void cleanup() {
        if (window_) CloseWindow(window_);
        seams_.reset();
        dir_.reset();
    }

    // An installed copy and a copy with no address say why they do not look for updates.
    void refusals_data() {
        QTest::addColumn<bool>("portable");
        QTest::addColumn<QString>("box");
        QTest::newRow("installed") << false << QStringLiteral("менеджер пакетов");
        QTest::newRow("no address") << true << QStringLiteral("UpdateSource");
    }
    void refusals() {
        QFETCH(bool, portable);
        QFETCH(QString, box);
        if (portable) WriteText(Program() / "Pelko_6x45.ini", "");
        TUpdateActions& updates = Start();
        QCOMPARE(updates.SelfUpdating(), portable);
        seams_->Boxes.clear();
        QCOMPARE(updates.Check(), TUpdateResult::NOTHING);
        QCOMPARE(seams_->Boxes.size(), 1);
        QVERIFY2(seams_->Boxes[0].Text.contains(box), qPrintable(seams_->Boxes[0].Text));
        QVERIFY(!updates.CheckAtStartup());
        QCOMPARE(restarts_, 0);
    }

    // The consent window shows both versions and the text; declining installs nothing,
    // installing puts the package's files in and asks for the restart.
    void consentAndInstall_data() {
        QTest::addColumn<bool>("install");
        QTest::newRow("declined") << false;
        QTest::newRow("installed") << true;
    }
    void consentAndInstall() {
        QFETCH(bool, install);
        PublishLocally();
        TUpdateActions& updates = Start();
        QStringList shown;
        seams_->OnDialog = [&](QDialog& dialog) {
            auto* informer = qobject_cast<TfrmUpdateInformer*>(&dialog);
            if (!informer) return int(QDialog::Rejected);
            shown << informer->lbCurrentVersion->text() << informer->lbNewVersion->text()
                  << informer->mmDescription->toPlainText().trimmed();
            return install ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        QCOMPARE(updates.Check(), install ? TUpdateResult::INSTALLED : TUpdateResult::NOTHING);
        QCOMPARE(shown, (QStringList{QString::fromLatin1(ProgramVersion()),
                                     QStringLiteral("Pelko next"), QStringLiteral("Что нового")}));
        QCOMPARE(std::filesystem::exists(Program() / "new.txt"), install);
        QCOMPARE(restarts_, install ? 1 : 0);
        QVERIFY(!std::filesystem::exists(Program() / "SelfUpdate"));
    }

    // "Автоматическое обновление" is kept in the window settings; while it is off the
    // start-up does not look.
    void automaticOption() {
        PublishLocally();
        TUpdateActions& updates = Start();
        QVERIFY(updates.AutoSelfUpdate->isChecked());
        updates.AutoSelfUpdate->trigger();
        QVERIFY(!updates.AutoUpdates());
        QVERIFY(!TIniFile(WindowSettingsPath(Folder())).ReadBool("TFormMain", "AutoUpdates", true));
        seams_->OnDialog = [](QDialog&) { return int(QDialog::Accepted); };
        QVERIFY(!updates.CheckAtStartup());
        QVERIFY(!std::filesystem::exists(Program() / "new.txt"));
    }

    // With no one at the screen the consent window takes its default button.
    void unattendedConsent() {
        TUnattendedSeams unattended;
        TfrmUpdateInformer informer(QStringLiteral("1"), QStringLiteral("2"), QString());
        QCOMPARE(unattended.ExecDialog(informer), int(QDialog::Accepted));
        QDialog other;
        QCOMPARE(unattended.ExecDialog(other), int(QDialog::Rejected));
    }
};

} // namespace

QTEST_MAIN(TUpdateActionsTest)
#include "update_actions_test.moc"
