// The systems' list model and dialogs without the window: the list's texts for the
// placeholder, local and catalogue rows; the system dialog's normalisation on leaving the
// combination box, its guarantee line, the order of its OK checks, its pop-up menu and its
// read-only mode; the generator making, verifying and saving a small system.

// First: moc reads the domain headers after it without tripping over <compare>.
#include "ui/ui_test_support.h"

#include "app/system_catalog_desk.h"
#include "stakes/system_guarantee.h"
#include "stakes/systems.h"
#include "ui/common/ui_text.h"
#include "ui/systems/form_sys_gen.h"
#include "ui/systems/form_system.h"
#include "ui/systems/systems_model.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <fstream>

using namespace pelko;
using namespace pelko::uitest;

namespace {

// Three blocks of three numbers, played two blocks at a time.
const char* const BLOCKS_SYSTEM = "01 02 03 04 05 06\n01 02 03 07 08 09\n04 05 06 07 08 09";

// Builds a list row with a fixed csize of 3, so each test row differs only in id, title, number
// count and download state.
TSystemRow Row(int id, const char* title, int nums, bool downloaded) {
    TSystemRow row;
    row.Info.id = id;
    row.Info.title = title;
    row.Info.nums = static_cast<std::uint8_t>(nums);
    row.Info.csize = 3;
    row.Downloaded = downloaded;
    return row;
}

// Holds data that passes every OK check: a title, N 9, an author, a description, and the three
// lines of BLOCKS_SYSTEM as the combinations.
tSystemData ValidSystem() {
    tSystemData data;
    data.title = "Три блока";
    data.nums = 9;
    data.author = "Автор";
    data.descr = "Описание";
    data.clist = BLOCKS_SYSTEM;
    return data;
}

// Sends a synthetic FocusOut with the given reason straight to the combination box, so tests can
// set the reason, including the pop-up case.
void LeaveCombs(TFormSystem& dialog, Qt::FocusReason reason = Qt::TabFocusReason) {
    QFocusEvent out(QEvent::FocusOut, reason);
    QCoreApplication::sendEvent(dialog.edCombs, &out);
}

// Creates any missing folders, then writes in binary so that "\r\n" reaches the file unchanged.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

} // namespace

// Each test builds its own model, dialog or generator, and its own scripted seams where it needs
// them. Nothing is shared between tests.
class TSystemsDialogsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // After sorting by number count the rows are the placeholder at 0, the local 8-number system
    // at 1, the 9-number one at 2 and the 12-number listed one at 3. "GUARANTEE" stands for the
    // computed guarantee text.
    void listShowsTheRows_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        // Sorted by "Числа": the placeholder (no numbers) first, then 8, 9, 12.
        QTest::newRow("placeholder's title")
            << 0 << int(TSystemsModel::colTitle) << "Список систем не доступен!";
        QTest::newRow("placeholder has no numbers") << 0 << int(TSystemsModel::colNums) << "";
        QTest::newRow("placeholder has no block") << 0 << int(TSystemsModel::colOlap) << "";
        QTest::newRow("two digits") << 1 << int(TSystemsModel::colNums) << "08";
        QTest::newRow("downloaded") << 1 << int(TSystemsModel::colStatus) << "Загружена";
        QTest::newRow("not downloaded") << 3 << int(TSystemsModel::colStatus) << "";
        QTest::newRow("guarantee") << 1 << int(TSystemsModel::colGuarantee) << "GUARANTEE";
        QTest::newRow("no guarantee before download")
            << 3 << int(TSystemsModel::colGuarantee) << "";
        QTest::newRow("created") << 3 << int(TSystemsModel::colCreated) << "2024-03-01 10:05:09";
        QTest::newRow("no date") << 1 << int(TSystemsModel::colCreated) << "";
        QTest::newRow("no last download") << 3 << int(TSystemsModel::colLastDownload) << "";
        QTest::newRow("downloads of a listed row") << 3 << int(TSystemsModel::colDownloads) << "7";
        QTest::newRow("a local file has no downloads")
            << 1 << int(TSystemsModel::colDownloads) << "";
        QTest::newRow("one-line comment") << 3 << int(TSystemsModel::colDescr) << "две строки";
    }
    void listShowsTheRows() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        // The tester checks the model's notifications during SetRows and the later sort.
        TSystemsModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        TSystemRow placeholder;
        placeholder.Info.id = -1;
        placeholder.Info.title = "Список систем не доступен!";
        TSystemRow local = Row(0, "6-08-0_0000", 8, true);
        local.Guarantee = ComputeGuarantee(9, ParseSystemLines(BLOCKS_SYSTEM));
        TSystemRow listed = Row(42, "Чужая", 12, false);
        listed.Info.created = {2024, 3, 1, 10, 5, 9};
        listed.Info.downloads = 7;
        listed.Info.owner = "other@localhost";
        listed.Info.descr = "две\nстроки";
        TSystemRow nine = Row(43, "Моя", 9, true);
        nine.Mine = true;
        model.SetRows({listed, local, placeholder, nine}, {0, -1, 1, 2});
        QCOMPARE(model.columnCount(), 12);
        QCOMPARE(model.headerData(TSystemsModel::colGuarantee, Qt::Horizontal).toString(),
                 QStringLiteral("Гарантия"));
        QCOMPARE(model.Row(0)->Info.id, -1);
        // The expected guarantee text is computed from BLOCKS_SYSTEM here, the same way it was put
        // into the local row.
        if (text == QLatin1String("GUARANTEE")) text = QStr(local.Guarantee->Text());
        QCOMPARE(model.data(model.index(row, column)).toString(), text);
        // Every real row has its icon; the placeholder none.
        QCOMPARE(model.data(model.index(row, TSystemsModel::colTitle), Qt::DecorationRole).isNull(),
                 row == 0);
        // Keys survive a new sort order.
        const QString key = model.Key(row);
        model.sort(TSystemsModel::colTitle, Qt::DescendingOrder);
        QCOMPARE(model.Key(model.RowOfKey(key)), key);
    }

    // Leaving the box: lines of six numbers in two digits, other lines gone, N and the count
    // follow; a pop-up menu taking the focus is not leaving.
    void leavingTheBoxNormalises_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("normal");
        QTest::addColumn<QString>("nums");
        QTest::addColumn<QString>("count");
        QTest::newRow("separators")
            << "1,2,3,4,5,6" << int(Qt::TabFocusReason) << "01 02 03 04 05 06"
            << "6"
            << "1";
        QTest::newRow("short line dropped")
            << "1 2 3\n2 3 4 5 6 9" << int(Qt::MouseFocusReason) << "02 03 04 05 06 09"
            << "8"
            << "1";
        QTest::newRow("two lines") << "1 2 3 4 5 6\r\n3;4;5;6;7;10" << int(Qt::TabFocusReason)
                                   << "01 02 03 04 05 06\n03 04 05 06 07 10"
                                   << "10"
                                   << "2";
        QTest::newRow("pop-up is no leaving")
            << "1,2,3,4,5,6" << int(Qt::PopupFocusReason) << "1,2,3,4,5,6"
            << "9"
            << "3";
    }
    // csize is set to 3 so the pop-up case can show that nothing moved: the count stays 3, N stays
    // 9 and the text stays as typed. In the other cases short or bad lines are dropped and the
    // count is the number of six-number lines kept.
    void leavingTheBoxNormalises() {
        QFETCH(QString, text);
        QFETCH(int, reason);
        QFETCH(QString, normal);
        QFETCH(QString, nums);
        QFETCH(QString, count);
        tSystemData data = ValidSystem();
        data.csize = 3;
        TFormSystem dialog(data, true);
        dialog.edCombs->setPlainText(text);
        LeaveCombs(dialog, static_cast<Qt::FocusReason>(reason));
        QCOMPARE(dialog.edCombs->toPlainText(), normal);
        QCOMPARE(dialog.edNums->text(), nums);
        QCOMPARE(dialog.edCSize->text(), count);
        // The combination length is fixed at 6 and cannot be edited.
        QCOMPARE(dialog.edCLen->text(), QStringLiteral("6"));
        QVERIFY(dialog.edCLen->isReadOnly());
    }

    // QTRY polls because the guarantee line may be filled after the dialog is built.
    // GuaranteePending tells when a new computation has finished.
    void guaranteeFollowsTheBox() {
        TFormSystem dialog(ValidSystem(), true);
        const QString blocks = QStr(ComputeGuarantee(9, ParseSystemLines(BLOCKS_SYSTEM))->Text());
        QVERIFY(!blocks.isEmpty());
        QTRY_COMPARE(dialog.edGuarantee->text(), blocks);
        // One line of six covers nothing of 9 numbers twice over: a weaker guarantee.
        dialog.edCombs->setPlainText(QStringLiteral("1 2 3 4 5 6\n1 2 3 4 5 9"));
        LeaveCombs(dialog);
        QTRY_VERIFY(!dialog.GuaranteePending());
        QVERIFY(dialog.edGuarantee->text() != blocks);
        QVERIFY(!dialog.edGuarantee->text().isEmpty());
        QVERIFY(dialog.edGuarantee->isReadOnly());
    }

    // The checks in their order, each with its message and its field.
    void okChecksInOrder_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("title") << "edTitle"
                               << " "
                               << "Название системы должно быть указано обязательно!";
        QTest::newRow("too few numbers") << "edNums"
                                         << "6"
                                         << "Указано недопустмое количество используемых чисел!";
        QTest::newRow("too many numbers") << "edNums"
                                          << "46"
                                          << "Указано недопустмое количество используемых чисел!";
        QTest::newRow("block") << "edOlap"
                               << "6"
                               << "Указан недопустмый размер блока!";
        QTest::newRow("author") << "edAuthor"
                                << ""
                                << "Имя автора должно быть указано обязательно!";
        QTest::newRow("description") << "edDescr"
                                     << "  "
                                     << "Описание системы должно быть указано обязательно!";
        QTest::newRow("combinations") << "edCombs"
                                      << ""
                                      << "Содержимое системы должно быть указано обязательно!";
    }
    // The field under test gets the bad value and every field after it is emptied, so only the
    // order of the checks decides which message appears. Fields before it keep their valid values.
    void okChecksInOrder() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        TScriptedSeams seams;
        TFormSystem dialog(ValidSystem(), true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Every field after the broken one broken too: the first one is reported.
        bool after = false;
        for (QWidget* w : QList<QWidget*>{dialog.edTitle, dialog.edNums, dialog.edOlap,
                                          dialog.edAuthor, dialog.edDescr, dialog.edCombs}) {
            if (w->objectName() == field) after = true;
            if (!after) continue;
            const QString text = w->objectName() == field ? value : QString();
            if (auto* line = qobject_cast<QLineEdit*>(w)) line->setText(text);
            if (auto* box = qobject_cast<QPlainTextEdit*>(w)) box->setPlainText(text);
        }
        // In the block case N is set to 9, so the first failing check is the block size of 6.
        if (field == QLatin1String("edOlap")) dialog.edNums->setText(QStringLiteral("9"));
        dialog.btnOk->click();
        QVERIFY(dialog.isVisible());
        // A failed check shows exactly one box, leaves the dialog open and moves the focus to the
        // broken field. QTRY waits because the focus may move later.
        QCOMPARE(seams.Boxes.size(), 1);
        QCOMPARE(seams.Boxes[0].Text, message);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), field);
        // Mended, OK closes with what was entered.
        seams.Boxes.clear();
        // Once every field is valid, the dialog closes as accepted. A block size of 0 passes.
        const tSystemData valid = ValidSystem();
        dialog.edTitle->setText(QStr(valid.title));
        dialog.edNums->setText(QStringLiteral("9"));
        dialog.edOlap->setText(QStringLiteral("0"));
        dialog.edAuthor->setText(QStr(valid.author));
        dialog.edDescr->setPlainText(QStr(valid.descr));
        dialog.edCombs->setPlainText(QStr(valid.clist));
        dialog.btnOk->click();
        QVERIFY(seams.Boxes.isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(int(dialog.Data().nums), 9);
    }

    // The false flag makes the dialog show only: every edit is read-only, OK is hidden and Cancel
    // closes the dialog. Leaving the box changes nothing, and paste and load stay off even with
    // text on the clipboard, while save is still allowed.
    void readOnlyModeShowsOnly() {
        tSystemData data = ValidSystem();
        data.clist = "1,2,3,4,5,6";
        TFormSystem dialog(data, false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        for (QLineEdit* edit :
             {dialog.edTitle, dialog.edNums, dialog.edOlap, dialog.edCSize, dialog.edAuthor,
              dialog.edURL, dialog.edCreated, dialog.edDownloads, dialog.edLastDownload})
            QVERIFY2(edit->isReadOnly(), qPrintable(edit->objectName()));
        QVERIFY(dialog.edDescr->isReadOnly());
        QVERIFY(dialog.edCombs->isReadOnly());
        QVERIFY(dialog.btnOk->isHidden());
        QCOMPARE(dialog.btnCancel->text(), QStringLiteral("Закрыть окно"));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.btnCancel));
        LeaveCombs(dialog);
        QCOMPARE(dialog.edCombs->toPlainText(), QStringLiteral("1,2,3,4,5,6"));
        QGuiApplication::clipboard()->setText(QStringLiteral("1 2 3 4 5 6"));
        dialog.UpdateCombsActions();
        QVERIFY(!dialog.CombsPaste->isEnabled());
        QVERIFY(!dialog.CombsLoad->isEnabled());
        QVERIFY(dialog.CombsSave->isEnabled());
    }

    // The pop-up's paste waits for text on the clipboard; loading a file normalises it; the
    // link's button opens the address while there is one.
    void popupAndLink() {
        // The seams hand out file names in queue order: the first goes to the load, the second to
        // the save.
        TScriptedSeams seams;
        QTemporaryDir dir;
        TFormSystem dialog(ValidSystem(), true);
        QGuiApplication::clipboard()->clear();
        dialog.UpdateCombsActions();
        QVERIFY(!dialog.CombsPaste->isEnabled());
        QGuiApplication::clipboard()->setText(QStringLiteral("1 2 3 4 5 6"));
        dialog.UpdateCombsActions();
        QVERIFY(dialog.CombsPaste->isEnabled());

        const std::filesystem::path file = FolderOf(dir) / "system.txt";
        // The line "not a line" is dropped on load, and the six numbers become two-digit text,
        // which gives a count of 1.
        WriteText(file, "7 8 9 10 11 12\r\nnot a line\r\n");
        seams.FileNames << QPathStr(file);
        dialog.CombsLoad->trigger();
        QCOMPARE(dialog.edCombs->toPlainText(), QStringLiteral("07 08 09 10 11 12"));
        QCOMPARE(dialog.edCSize->text(), QStringLiteral("1"));
        const std::filesystem::path saved = FolderOf(dir) / "saved.dat";
        seams.FileNames << QPathStr(saved);
        dialog.CombsSave->trigger();
        std::ifstream in(saved, std::ios::binary);
        // The save writes each line with a "\r\n" ending.
        QCOMPARE(std::string(std::istreambuf_iterator<char>(in), {}),
                 std::string("07 08 09 10 11 12\r\n"));

        // The link button is enabled only while the address box has text. Opening goes through the
        // seams, which record the address.
        QVERIFY(!dialog.btnURL->isEnabled());
        dialog.edURL->setText(QStringLiteral("http://127.0.0.1:9/system"));
        QVERIFY(dialog.btnURL->isEnabled());
        dialog.btnURL->click();
        QCOMPARE(seams.OpenedUrls.size(), 1);
        QCOMPARE(seams.OpenedUrls[0].toString(), QStringLiteral("http://127.0.0.1:9/system"));
    }

    // N 8, "3 при 3", two seconds: a verified system, saved as the system of its N after the
    // question that replacing another one asks.
    void generatorMakesAndSavesASystem() {
        // The folder already holds a system for N 8 and one for N 9. The generator searches for
        // two seconds with m 3 and k 3, so the save must ask before it replaces the N 8 file.
        TScriptedSeams seams;
        QTemporaryDir dir;
        const std::filesystem::path folder = FolderOf(dir) / "Systems";
        WriteText(folder / "6-08-2_0042.dat", "01 02 03 04 05 06\r\n");
        WriteText(folder / "6-09-0_0001.dat", "01 02 03 04 05 06\r\n");
        TFormSysGen dialog(folder);
        dialog.edGenNums->setValue(8);
        dialog.edGenM->setValue(3);
        dialog.edGenK->setValue(3);
        dialog.edGenSeconds->setValue(2);
        QVERIFY(!dialog.btnSave->isEnabled());
        dialog.btnGenerate->click();
        QVERIFY(dialog.Running());
        QVERIFY(dialog.btnStop->isEnabled());
        QVERIFY(!dialog.btnGenerate->isEnabled());
        // The timeout allows well beyond the two-second search.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.Running(), 30000);
        QVERIFY(dialog.HasResult());
        QVERIFY2(dialog.lbGenResult->text().contains(QStringLiteral("Проверенная гарантия: ")),
                 qPrintable(dialog.lbGenResult->text()));
        QVERIFY(dialog.lbGenResult->text().contains(QStringLiteral("Шёнхейма")));
        QVERIFY(dialog.btnSave->isEnabled());

        // No: nothing is written.
        seams.Answers << QMessageBox::No;
        QVERIFY(!dialog.Save());
        QCOMPARE(seams.Boxes.size(), 1);
        QVERIFY(seams.Boxes[0].Text.contains(QStringLiteral("6-08-2_0042.dat")));
        QCOMPARE(seams.Boxes[0].DefaultButton, QMessageBox::No);
        QVERIFY(!std::filesystem::exists(folder / "6-08-0_0000.dat"));
        // Yes: the new system replaces the other one of its N, the other N stays.
        seams.Answers << QMessageBox::Yes;
        QVERIFY(dialog.Save());
        QCOMPARE(dialog.SavedFile(), folder / "6-08-0_0000.dat");
        QVERIFY(!std::filesystem::exists(folder / "6-08-2_0042.dat"));
        QVERIFY(std::filesystem::exists(folder / "6-09-0_0001.dat"));
        const std::optional<TSystemGuarantee> saved = GuaranteeOfFile(dialog.SavedFile());
        QVERIFY(saved);
        // The guarantee read back from the saved file must have a level for 3 with K of at least
        // 3.
        QVERIFY(saved->Level(3) && saved->Level(3)->K >= 3);
        // A lookup by the numbers 1 to 8 must find the file that was just saved.
        const TSystemLookup lookup = FindSystem(folder, {1, 2, 3, 4, 5, 6, 7, 8});
        QVERIFY(lookup.Ok());
        QCOMPARE(lookup.File, dialog.SavedFile());
    }

    // Lowering m to 4 pulls k down to 4, since k's maximum follows m. The 600-second search can
    // only end early through Stop, pressed once progress shows or the run has ended.
    void generatorStops() {
        QTemporaryDir dir;
        TFormSysGen dialog(FolderOf(dir) / "Systems");
        dialog.edGenNums->setValue(20);
        dialog.edGenM->setValue(5);
        dialog.edGenK->setValue(5);
        QCOMPARE(dialog.edGenK->maximum(), 5);
        dialog.edGenM->setValue(4);
        QCOMPARE(dialog.edGenK->value(), 4); // k follows m down
        dialog.edGenSeconds->setValue(600);
        dialog.btnGenerate->click();
        QTRY_VERIFY(dialog.pbGen->value() > 0 || !dialog.Running());
        dialog.btnStop->click();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.Running(), 20000);
        QVERIFY(dialog.lbGenResult->text().contains(QStringLiteral("Поиск остановлен.")));
    }
};

// QTEST_MAIN supplies main() with the application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TSystemsDialogsTest)
#include "systems_dialogs_test.moc"
