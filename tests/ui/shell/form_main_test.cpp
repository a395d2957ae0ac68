// The main window driven as a person would: start-up on a data folder, the draw dialog,
// generation, exclusion and undo, the enable rules, the settings across a restart.

#include "ui/ui_test_support.h"

#include "core/config.h"
#include "core/draw_archive.h"
#include "core/ini_file.h"
#include "platform/data_folder.h"
#include "ui/combs/combs_model.h"
#include "ui/combs/combs_page.h"
#include "ui/draws/draws_model.h"
#include "ui/draws/draws_page.h"
#include "ui/combs/filters_model.h"
#include "ui/draws/form_draw.h"
#include "ui/combs/form_gen_combs.h"
#include "ui/stats/statistics_tab.h"
#include "ui/shell/window_settings.h"
#include "ui/help/help_file.h"
#include "ui/common/ui_text.h"
#include "app/stakes_workspace.h"
#include "core/record_helpers.h"
#include "stakes/stake_making.h"

#include <QDir>
#include <QFileInfo>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <fstream>

using namespace pelko;
using namespace pelko::uitest;

namespace {

// Written as the saved generation parameters in every Start; generateWithAMode expects this text
// to remain on disk when the dialog's choice is not saved as the default.
const std::string SMALL_LIST = "1,2,3,4,5,6,7,8"; // mode 2: C(8, 6) = 28 combinations

// Reads one status-bar panel by index. As the tests use them: 0 is the archive size, 1 the next
// draw, 2 the hidden draw text, 3 the combination count, 4 the stakes, 5 the rating and 6 the
// status text.
QString PanelText(TFormMain& w, int panel) {
    return w.StatusPanel(panel)->text();
}

// The selection is cleared first, so only the listed rows end up selected. Each row is selected
// whole through its column-0 index, and the order of the rows does not matter.
void SelectRows(QTableView* view, std::initializer_list<int> rows) {
    view->clearSelection();
    for (int row : rows)
        view->selectionModel()->select(view->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Reads the archive file straight from the data folder, so tests check what the window saved
// rather than what the workspace holds in memory. The result of ReadDrawsFile is not checked; the
// tests judge only by the draws returned.
TDrawsArray ReadArchive(const std::filesystem::path& folder) {
    TDrawsArray draws;
    ReadDrawsFile(folder / DRAWS_FILE_NAME, draws);
    return draws;
}

} // namespace

// Drives one main window per test over a temporary data folder. init and cleanup run around every
// private slot, so each test starts with an empty folder, fresh scripted seams and no window.
// Start writes the archive and generation parameters before the window opens, and the scripted
// seams answer the window's message boxes, file dialogs and forms.
class TFormMainTest : public QObject {
    Q_OBJECT

  private:
    // Fresh for each test, so no test sees another's files.
    std::unique_ptr<QTemporaryDir> dir_;
    // Scripted answers for dialogs, message boxes and file choosers. It also records the boxes
    // shown, the paths proposed and the URLs opened.
    std::unique_ptr<TScriptedSeams> seams_;
    std::unique_ptr<TFormMain> window_;
    // One tester per watched model. They must not outlive the window that owns those models.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers_;

    std::filesystem::path Folder() const { return FolderOf(*dir_); }

    // A window over ten draws and the 28 combinations of my numbers 1..8, with every model
    // under a model tester.
    bool Start(const TDrawsArray& draws = MakeDraws(10)) {
        // The archive and parameters must exist before StartWindow, which reads them at start-up.
        WriteArchive(Folder(), draws);
        // Mode 2 over eight numbers, so the window starts with the 28 combinations that
        // startupShowsArchiveListAndStatus counts.
        WriteGenerateParams(Folder(), 2, SMALL_LIST);
        window_ = StartWindow(Folder());
        // A window that failed to start returns false, so QVERIFY(Start()) fails the test before
        // any member is used through a null window.
        if (!window_) return false;
        WatchModels();
        return true;
    }
    void WatchModels() {
        // Drops testers left over from an earlier window before watching the current one's draws,
        // combinations and filter-history models. Each tester reports through QtTest, so a
        // malformed model signal fails the running test.
        testers_.clear();
        for (QAbstractItemModel* model : std::initializer_list<QAbstractItemModel*>{
                 window_->DrawsPage()->Model(), window_->CombsPage()->Model(),
                 window_->CombsPage()->FiltersModel()})
            testers_.push_back(std::make_unique<QAbstractItemModelTester>(
                model, QAbstractItemModelTester::FailureReportingMode::QtTest));
    }
    // Shortcuts to the window's two pages and its workspace, valid only while window_ is set.
    TDrawsPage* Draws() { return window_->DrawsPage(); }
    TCombsPage* Combs() { return window_->CombsPage(); }
    Workspace& Ws() { return window_->Ws(); }

  private Q_SLOTS:
    void init() {
        // Runs before every test slot.
        dir_ = std::make_unique<QTemporaryDir>();
        seams_ = std::make_unique<TScriptedSeams>();
    }
    void cleanup() {
        // The testers go before the window that owns their models is closed. The seams and then
        // the folder are released only after the window has closed.
        testers_.clear();
        if (window_) CloseWindow(window_);
        seams_.reset();
        dir_.reset();
    }

    void startupShowsArchiveListAndStatus() {
        // Uses the default Start: ten draws numbered 1..10 and 28 combinations.
        QVERIFY(Start());
        QVERIFY(window_->windowTitle().contains(QStringLiteral(" версия ")));
        QCOMPARE(PanelText(*window_, 0), QStringLiteral("Архив тиражей: 10"));
        QCOMPARE(PanelText(*window_, 1), QStringLiteral("Следующий тираж: 11"));
        QCOMPARE(PanelText(*window_, 3), QStringLiteral("Комбинаций: 28"));
        QCOMPARE(PanelText(*window_, 6), QString()); // start-up cleared its status text
        // A normal start-up shows no message box at all.
        QVERIFY(seams_->Boxes.isEmpty());

        // Newest on top, the analysis point painted, the "S" column summed.
        TDrawsModel* model = Draws()->Model();
        // Rows run newest first, so row 0 is draw 10 and row 9 is draw 1.
        QCOMPARE(model->rowCount(), 10);
        QCOMPARE(model->index(0, TDrawsModel::colNumber).data().toInt(), 10);
        QCOMPARE(model->index(9, TDrawsModel::colNumber).data().toInt(), 1);
        // At offset 0 the analysis point is the newest draw, which sits in row 0.
        QCOMPARE(model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(0xFF, 0xAA, 0xAA));
        QVERIFY(model->index(1, TDrawsModel::colSum).data(Qt::BackgroundRole).value<QColor>() ==
                Qt::white);
        // The expected "S" value is summed here from the workspace's newest draw, independently of
        // the model.
        const TDrawData& newest = Ws().Draws().back();
        int sum = 0;
        for (auto n : newest.Nums)
            sum += n;
        QCOMPARE(model->index(0, TDrawsModel::colSum).data().toInt(), sum);
        QCOMPARE(model->index(0, TDrawsModel::colN1).data().toInt(), int(newest.Nums[0]));

        // The offset moves the painted row and the status panels.
        window_->edDrawsOffset->setValue(2);
        // The spin box writes straight through to the workspace offset.
        QCOMPARE(Ws().DrawsOffset(), 2);
        QCOMPARE(model->index(2, 0).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(0xFF, 0xAA, 0xAA));
        // With ten draws and offset 2, the next draw is 10 - 2 + 1 = 9.
        QCOMPARE(PanelText(*window_, 1), QStringLiteral("Следующий тираж: 9"));
        QCOMPARE(PanelText(*window_, 2), QString::fromStdString(HiddenDrawText(Ws().Draws(), 2)));
        // The offset can reach one less than the number of draws, here 10 - 1 = 9.
        QCOMPARE(window_->edDrawsOffset->maximum(), 9);

        QCOMPARE(Combs()->Model()->rowCount(), 28);
        // The last of C(8, 6) in list order is 3-4-5-6-7-8, at position 28.
        QCOMPARE(Combs()->Model()->index(27, TCombsModel::colN1).data().toInt(), 3);
        QCOMPARE(Combs()->Model()->index(27, TCombsModel::colPosition).data().toInt(), 28);
    }

    void stakesPanelsFollowTheDesk() {
        // Two stakes made earlier for draw 10, which the archive holds.
        {
            // Written in its own scope, so the stakes file is closed before the window opens it.
            TStakesFile file;
            file.Open(Folder() / STAKES_FILE_NAME);
            // Both stakes are for draw 10, which the archive holds. The second one differs only by
            // its comment.
            TStakeData stake = NewStakeDefaults(10, 28);
            stake.Numbers = CombToNumberSet({1, 2, 3, 4, 5, 6});
            file.Write(TSeekOrigin::Begin, 0, stake);
            stake.SetCommentText("другая");
            file.Write(TSeekOrigin::Begin, 1, stake);
        }
        QVERIFY(Start());
        QCOMPARE(PanelText(*window_, 4), QStringLiteral("Ставок: 2"));
        QCOMPARE(PanelText(*window_, 5), QStringLiteral("Рейтинг: 0"));
        // The new stake is added as a series of 2 draws. The panel goes from 2 to 6: the 2 earlier
        // stakes, plus 2 new stakes, plus one separator before each of the 2 draws.
        TStakeData stake = Ws().Stakes().NewStake(28);
        stake.Numbers = CombToNumberSet({7, 8, 9, 10, 11, 12});
        QVERIFY(Ws().Stakes().AddStakeInBatch(stake, 2, false));
        // A separator before each draw of the series.
        QCOMPARE(PanelText(*window_, 4), QStringLiteral("Ставок: 6"));
        // Checking returns 2 here, and the rating panel follows that value.
        QCOMPARE(Ws().Stakes().CheckStakesAndSave(), 2);
        QCOMPARE(PanelText(*window_, 5), QStringLiteral("Рейтинг: 2"));

        // F1 is there exactly when the help pages are (the build tree has them).
        QCOMPARE(window_->GetHelp->isEnabled(), !HelpFile().empty());
    }

    void secondWindowOnTheFolderIsRefused() {
        QVERIFY(Start());
        // The second window is still constructed, but it reports exit code 1 after showing the
        // error box.
        auto second = StartWindow(Folder());
        QVERIFY(second);
        QCOMPARE(second->ExitCode(), 1);
        QVERIFY(!seams_->Boxes.isEmpty());
        QCOMPARE(seams_->Boxes.last().Caption, QStringLiteral("Ошибка"));
        // The folder's lock names who holds it, then the exclusive-access text follows.
        QVERIFY(seams_->Boxes.last().Text.startsWith(
            QStringLiteral("Папка данных занята другой копией программы (PID ")));
        QVERIFY(seams_->Boxes.last().Text.contains(
            QStringLiteral("Невозможно получить монопольный доступ к файлам данных!")));
        // QTRY, because the refused window hides only once the event loop has run.
        QTRY_VERIFY(!second->isVisible());
        second.reset();
        // The first window keeps its file.
        QVERIFY(Ws().Stakes().IsOpen());
        // Adding a stake proves the first window can still write its stakes file.
        QVERIFY(Ws().Stakes().AddStakeInBatch(Ws().Stakes().NewStake(1), 1, false));
    }

    void newDataFolderGetsTheSampleArchiveAndTheFullList() {
        // No Start here, so the folder is empty and the window must create the archive and the
        // full list itself.
        window_ = StartWindow(Folder());
        QVERIFY(window_);
        QVERIFY(std::filesystem::exists(Folder() / DRAWS_FILE_NAME));
        QVERIFY(Ws().Draws().size() > 1000);
        QCOMPARE(Ws().Combs().List.Count(), std::size_t(COMBS_TOTAL));
        QCOMPARE(Combs()->Model()->rowCount(), COMBS_TOTAL);

        // Scrolling to the end and selecting everything hold one range, not a row each.
        window_->pcLeft->setCurrentWidget(Combs());
        // Scrolling to the bottom first means select-all runs on a view that has fetched rows at
        // the end. It must still hold a single range.
        Combs()->lvCombs->scrollToBottom();
        Combs()->CombsSelectAll->trigger();
        const TCombSelection selection = Combs()->Selection();
        QCOMPARE(selection.Ranges().size(), std::size_t(1));
        QCOMPARE(selection.CountBelow(COMBS_TOTAL), std::size_t(COMBS_TOTAL));

        // Deleting every combination and then undoing restores all COMBS_TOTAL of them.
        Combs()->CombsDelSelected->trigger();
        QCOMPARE(Ws().Combs().List.Count(), std::size_t(0));
        QCOMPARE(PanelText(*window_, 3), QStringLiteral("Комбинаций: 0"));
        Combs()->CombsUndo->trigger();
        QCOMPARE(Ws().Combs().List.Count(), std::size_t(COMBS_TOTAL));
    }

    void drawDialogRefusesBadNumbersThenAdds() {
        QVERIFY(Start());
        QStringList refusedTexts;
        QString title;
        bool focusOnNumbers = true;
        // The lambda answers each dialog the window opens. dynamic_cast throws if a different
        // dialog appears.
        seams_->OnDialog = [&](QDialog& dialog) {
            auto& form = dynamic_cast<TFormDraw&>(dialog);
            title = form.windowTitle();
            // Only the add dialog, proposing the next number 11, is scripted; anything else is
            // rejected.
            if (form.edDrawNumber->value() != 11) return int(QDialog::Rejected);
            // Refused inputs in order: a repeated number, a zero, too few numbers, a number above
            // the range, letters, and too many numbers.
            for (const char* bad : {"1;2;3;4;5;5", "0;1;2;3;4;5", "1;2;3;4;5", "1;2;3;4;5;46",
                                    "a;b;c;d;e;f", "1;2;3;4;5;6;7"}) {
                form.edDrawData->setText(QString::fromLatin1(bad));
                // Focus is moved away before each accept. focusOnNumbers then proves that every
                // refusal puts focus back on the numbers field.
                form.edDrawNumber->setFocus();
                form.accept();
                // If any bad text were accepted, the dialog would close early and refusedTexts
                // would hold fewer than 6 entries.
                if (form.result() == QDialog::Accepted) return int(QDialog::Accepted);
                refusedTexts << QString::fromLatin1(bad);
                focusOnNumbers = focusOnNumbers && form.focusWidget() == form.edDrawData;
            }
            // Commas and unsorted numbers are accepted.
            form.edDrawData->setText(QStringLiteral("45,1,2,3,4,5"));
            form.accept();
            return form.result();
        };
        Draws()->DrawsAdd->trigger();

        QCOMPARE(title, QStringLiteral("Введите данные следующего тиража"));
        QCOMPARE(refusedTexts.size(), 6);
        QVERIFY(focusOnNumbers);
        // One error box for each refused text.
        QCOMPARE(seams_->Boxes.size(), 6);
        for (const TShownBox& box : seams_->Boxes) {
            QCOMPARE(box.Caption, QStringLiteral("Ошибка"));
            QCOMPARE(box.Text, QStringLiteral("Введена некорректная комбинация!"));
        }
        const TDrawsArray stored = ReadArchive(Folder());
        QCOMPARE(stored.size(), std::size_t(11));
        QCOMPARE(stored.back().Number, 11);
        const std::uint8_t typed[6] = {45, 1, 2, 3, 4, 5};
        // The numbers are stored in the order typed, with 45 first rather than sorted.
        QVERIFY(std::equal(typed, typed + 6, stored.back().Nums));
        QCOMPARE(Draws()->Model()->index(0, TDrawsModel::colN1).data().toInt(), 45);
        QCOMPARE(PanelText(*window_, 0), QStringLiteral("Архив тиражей: 11"));
    }

    void cancelledDrawDialogChangesNothing() {
        QVERIFY(Start());
        seams_->OnDialog = [](QDialog&) { return int(QDialog::Rejected); };
        Draws()->DrawsAdd->trigger();
        // The archive on disk still holds the ten draws Start wrote.
        QCOMPARE(ReadArchive(Folder()).size(), std::size_t(10));
    }

    void editDrawWritesItBackInPlace() {
        QVERIFY(Start());
        // Rows run newest first, so row 1 is draw 9.
        SelectRows(Draws()->lvDraws, {1}); // draw 9, the second newest
        QVERIFY(Draws()->DrawsEdit->isEnabled());
        seams_->OnDialog = [](QDialog& dialog) {
            auto& form = dynamic_cast<TFormDraw&>(dialog);
            // Only the edit dialog for draw 9 is answered; the number is changed to 99 along with
            // the numbers.
            if (form.edDrawNumber->value() != 9) return int(QDialog::Rejected);
            form.edDrawNumber->setValue(99);
            form.edDrawData->setText(QStringLiteral("7;8;9;10;11;12"));
            form.accept();
            return form.result();
        };
        Draws()->DrawsEdit->trigger();
        const TDrawsArray stored = ReadArchive(Folder());
        QCOMPARE(stored.size(), std::size_t(10));
        // On disk the draws are in ascending order, so draw 9 sits at index 8. It stays at that
        // index although its number is now 99.
        QCOMPARE(stored[8].Number, 99);
        QCOMPARE(int(stored[8].Nums[0]), 7);
        QCOMPARE(int(stored[8].Nums[5]), 12);
        // The view keeps it in row 1 too, rather than moving it to the top.
        QCOMPARE(Draws()->Model()->index(1, TDrawsModel::colNumber).data().toInt(), 99);
    }

    void deleteDrawsAsksFirst_data() {
        QTest::addColumn<bool>("answerYes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void deleteDrawsAsksFirst() {
        QFETCH(bool, answerYes);
        QVERIFY(Start());
        SelectRows(Draws()->lvDraws, {0, 2}); // draws 10 and 8
        // The answer is queued before the action, because the confirmation box is shown
        // synchronously inside trigger.
        seams_->Answers << (answerYes ? QMessageBox::Yes : QMessageBox::No);
        Draws()->DrawsDel->trigger();
        QCOMPARE(seams_->Boxes.size(), 1);
        QCOMPARE(seams_->Boxes[0].Caption, QStringLiteral("Предупреждение"));
        QCOMPARE(
            seams_->Boxes[0].Text,
            QStringLiteral("Удалить все выделенные записи (всего будет удалено 2 записи(ей))?"));
        // The confirmation defaults to "No", so an accidental Enter keeps the draws.
        QCOMPARE(seams_->Boxes[0].DefaultButton, QMessageBox::No);
        const TDrawsArray stored = ReadArchive(Folder());
        if (!answerYes) {
            QCOMPARE(stored.size(), std::size_t(10));
            return;
        }
        QCOMPARE(stored.size(), std::size_t(8));
        QCOMPARE(FindDraw(stored, 10), -1);
        QCOMPARE(FindDraw(stored, 8), -1);
        // With draws 8 and 10 removed from 1..10, draw 9 is the last of eight, at index 7.
        QCOMPARE(FindDraw(stored, 9), 7);
        // After a deletion the selection is cleared.
        QVERIFY(!Draws()->lvDraws->selectionModel()->hasSelection());
    }

    void generateWithAMode_data() {
        QTest::addColumn<bool>("saveDefaults");
        QTest::newRow("saved as defaults") << true;
        QTest::newRow("this time only") << false;
    }
    void generateWithAMode() {
        QFETCH(bool, saveDefaults);
        QVERIFY(Start());
        bool saveStartsUnchecked = false;
        seams_->OnDialog = [&](QDialog& dialog) {
            auto& form = dynamic_cast<TFormGenCombs&>(dialog);
            // The checkbox is read before the script sets it, to show that it starts unchecked on
            // every opening.
            saveStartsUnchecked = !form.cbSaveParameters->isChecked();
            // Mode 2 over seven numbers gives C(7, 6) = 7 combinations. The last is 2-3-4-5-6-7,
            // hence 2 in row 6.
            form.cbCombsGenerateMode->setCurrentIndex(2);
            form.edCombsGenerateParam->setText(QStringLiteral("1,2,3,4,5,6,7"));
            form.cbSaveParameters->setChecked(saveDefaults);
            return int(QDialog::Accepted);
        };
        Combs()->CombsGen->trigger();
        QVERIFY(saveStartsUnchecked);
        QCOMPARE(Ws().Combs().List.Count(), std::size_t(7));
        QCOMPARE(PanelText(*window_, 3), QStringLiteral("Комбинаций: 7"));
        QCOMPARE(Combs()->Model()->index(6, TCombsModel::colN1).data().toInt(), 2);
        // Generation replaces the list, so Undo stays disabled.
        QVERIFY(!Combs()->CombsUndo->isEnabled()); // a new list cannot be undone
        // The data ini holds the new text only when it was saved as the default; otherwise
        // SMALL_LIST from Start remains.
        const TGenerateParams saved = LoadGenerateParams(Folder() / DATA_INI_NAME);
        QCOMPARE(saved.Parameters, saveDefaults ? std::string("1,2,3,4,5,6,7") : SMALL_LIST);
    }

    void generationDialogEnablesItsFieldsByMode() {
        TGenerateParams params;
        // The dialog is built on its own, without a main window.
        TFormGenCombs form(params);
        // Mode 0 takes no parameter, and only mode 4 offers the file button.
        for (int mode = 0; mode <= 4; ++mode) {
            form.cbCombsGenerateMode->setCurrentIndex(mode);
            QCOMPARE(form.edCombsGenerateParam->isEnabled(), mode != 0);
            QCOMPARE(form.btnSelectFile->isEnabled(), mode == 4);
        }
        // The scripted file chooser returns this path, which must land in the parameter field.
        seams_->FileNames << QStringLiteral("/tmp/chosen.lcv");
        form.btnSelectFile->click();
        QCOMPARE(form.edCombsGenerateParam->text(), QStringLiteral("/tmp/chosen.lcv"));
    }

    void excludeRecentDrawsWithEnterThenUndo() {
        TDrawsArray draws = MakeDraws(9);
        // Draw 10 holds 1..6 unsorted and still matches the list's first combination.
        draws.push_back(MakeDraw(10, {6, 5, 4, 3, 2, 1})); // in the list as 1-2-3-4-5-6
        QVERIFY(Start(draws));
        // With N at 0, excluding recent draws is disabled.
        QVERIFY(!Combs()->CombsDelExists->isEnabled()); // N = 0
        window_->pcLeft->setCurrentWidget(Combs());
        Combs()->edCombsExclude->setValue(1);
        QVERIFY(Combs()->CombsDelExists->isEnabled());
        // Return in the spin box runs the exclusion without pressing the button.
        QTest::keyClick(Combs()->edCombsExclude, Qt::Key_Return);

        // Excluding the single newest draw removes its one combination: 28 - 1 = 27.
        QCOMPARE(Ws().Combs().List.Count(), std::size_t(27));
        TFiltersModel* history = Combs()->FiltersModel();
        // The exclusion leaves one history row, holding its name, the N used (1) and the count
        // left (27), with an icon.
        QCOMPARE(history->rowCount(), 1);
        QCOMPARE(history->index(0, 0).data().toString(), QStringLiteral("Последние тиражи"));
        QCOMPARE(history->index(0, 1).data().toString(), QStringLiteral("1"));
        QCOMPARE(history->index(0, 2).data().toInt(), 27);
        QVERIFY(!history->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(Combs()->CombsUndo->isEnabled());

        // Undo restores all 28 combinations and removes the history row.
        Combs()->CombsUndo->trigger();
        QCOMPARE(Ws().Combs().List.Count(), std::size_t(28));
        QCOMPARE(history->rowCount(), 0);
        QVERIFY(!Combs()->CombsUndo->isEnabled());

        // With the analysis point one draw back, the newest draw is not excluded.
        window_->edDrawsOffset->setValue(1);
        // The keypad Enter works too. With offset 1, the last draw before the analysis point is
        // draw 9, whose numbers are not in the list. Nothing is removed, yet a history row is
        // still recorded.
        QTest::keyClick(Combs()->edCombsExclude, Qt::Key_Enter);
        QCOMPARE(Ws().Combs().List.Count(), std::size_t(28));
        QCOMPARE(history->rowCount(), 1);
    }

    void copyAndPasteThroughTheClipboard() {
        QVERIFY(Start());
        window_->pcLeft->setCurrentWidget(Combs());
        // Rows are selected in the order 27 then 0. The copied text follows list order, with
        // two-digit numbers and CRLF line ends.
        SelectRows(Combs()->lvCombs, {27, 0});
        Combs()->CombsCopy->trigger();
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("01 02 03 04 05 06\r\n03 04 05 06 07 08\r\n"));

        // Pasting replaces the list with the two lines, keeping their order, so row 0 starts with
        // 40.
        QApplication::clipboard()->setText(QStringLiteral("40 41 42 43 44 45\r\n1 2 3 4 5 6\r\n"));
        // QTRY, because Paste is enabled only after the clipboard change reaches the page.
        QTRY_VERIFY(Combs()->CombsPaste->isEnabled());
        Combs()->CombsPaste->trigger();
        QCOMPARE(Ws().Combs().List.Count(), std::size_t(2));
        QCOMPARE(Combs()->Model()->index(0, TCombsModel::colN1).data().toInt(), 40);
        // A pasted list replaces the old one outright, so it cannot be undone.
        QVERIFY(!Combs()->CombsUndo->isEnabled());

        // A bad line refuses the whole paste with its message; the list stays.
        QApplication::clipboard()->setText(QStringLiteral("1 2 3 4 5 6\r\n1 2 3\r\n"));
        // The second line has three numbers, so the whole paste is refused and the two-line list
        // remains.
        Combs()->CombsPaste->trigger();
        QCOMPARE(Ws().Combs().List.Count(), std::size_t(2));
        QCOMPARE(seams_->Boxes.last().Caption, QStringLiteral("Ошибка"));
        QVERIFY(seams_->Boxes.last().Text.contains(QStringLiteral("Некорректная комбинация")));
    }

    void findInDrawsAndUniqueNumbers() {
        TDrawsArray draws = MakeDraws(9);
        draws.push_back(MakeDraw(10, {6, 5, 4, 3, 2, 1}));
        QVERIFY(Start(draws));
        // Row 0 is 1-2-3-4-5-6, which draw 10 holds unsorted.
        SelectRows(Combs()->lvCombs, {0});
        Combs()->CombsFindInDraws->trigger();
        QCOMPARE(seams_->Boxes.size(), 1);
        QCOMPARE(seams_->Boxes[0].Caption, QStringLiteral("Информация"));
        QVERIFY(seams_->Boxes[0].Text.startsWith(
            QStringLiteral("Выделенная комбинация найдена в следующих тиражах:")));
        QVERIFY(seams_->Boxes[0].Text.contains(QStringLiteral("Тираж № 10")));
        // The list is every combination of 1..8, so it holds 8 distinct numbers.
        Combs()->CombsCheckNums->trigger();
        QCOMPARE(seams_->Boxes.last().Text,
                 QStringLiteral("В текущем списке комбинаций содержится 8 уникальных номеров"));
    }

    void csvExportThenImportRestoresTheArchive() {
        QVERIFY(Start());
        const QString csv = dir_->filePath(QStringLiteral("out.csv"));
        // The export writes the CSV to the path queued in the scripted file chooser.
        seams_->FileNames << csv;
        Draws()->DrawsExport->trigger();
        QVERIFY(QFile::exists(csv));

        // Deleting the three newest draws leaves 7.
        SelectRows(Draws()->lvDraws, {0, 1, 2});
        seams_->Answers << QMessageBox::Yes;
        Draws()->DrawsDel->trigger();
        QCOMPARE(Ws().Draws().size(), std::size_t(7));

        seams_->FileNames << csv;
        // Importing the exported file brings the archive on disk and the view back to all ten
        // draws.
        Draws()->DrawsImport->trigger();
        QCOMPARE(ReadArchive(Folder()).size(), std::size_t(10));
        QCOMPARE(Draws()->Model()->rowCount(), 10);

        // A file that cannot be read shows the error and loses nothing.
        seams_->FileNames << dir_->filePath(QStringLiteral("missing.csv"));
        Draws()->DrawsImport->trigger();
        QCOMPARE(seams_->Boxes.last().Caption, QStringLiteral("Ошибка"));
        QCOMPARE(ReadArchive(Folder()).size(), std::size_t(10));
    }

    void combinationFilesSaveAndOpen() {
        QVERIFY(Start());
        const QString lcv = dir_->filePath(QStringLiteral("list.lcv"));
        seams_->FileNames << lcv;
        // The full list of 28 is saved, then emptied by deletion, then read back from the file.
        Combs()->CombsSave->trigger();
        QVERIFY(QFile::exists(lcv));
        Combs()->CombsSelectAll->trigger();
        Combs()->CombsDelSelected->trigger();
        QCOMPARE(Ws().Combs().List.Count(), std::size_t(0));
        seams_->FileNames << lcv;
        Combs()->CombsOpen->trigger();
        QCOMPARE(Ws().Combs().List.Count(), std::size_t(28));
        // Opening a file replaces the list, so Undo stays disabled.
        QVERIFY(!Combs()->CombsUndo->isEnabled());
    }

    void spreadsheetExportAsksWhereThenOpensTheWorkbook() {
        QVERIFY(Start());
        // Cancelled: the data folder and the list's title were proposed, nothing is written.
        Draws()->DrawsXlsExport->trigger();
        // No file name is queued, so the save dialog counts as cancelled and nothing is opened.
        QVERIFY(seams_->OpenedUrls.isEmpty());
        // The proposed path is recorded even though the dialog was cancelled.
        const QString proposed = seams_->InitialPaths.last();
        QCOMPARE(QFileInfo(proposed).absoluteDir(), QDir(QPathStr(Folder())));
        QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("Архив тиражей.xlsx"));
        QVERIFY(!QFileInfo::exists(proposed));
        // Chosen: written whole and opened by the desktop.
        seams_->FileNames << proposed;
        Draws()->DrawsXlsExport->trigger();
        // Exactly one URL is opened: the file just written.
        QCOMPARE(seams_->OpenedUrls.size(), 1);
        QCOMPARE(seams_->OpenedUrls[0].toLocalFile(), proposed);
        QVERIFY(QFileInfo(proposed).size() > 0);
        // No leftover ".part" file stays in the folder once the workbook is written.
        QCOMPARE(QDir(QPathStr(Folder())).entryList({QStringLiteral("*.part")}), QStringList());
        // No program for workbooks on this desktop: a box says where the file is.
        seams_->DesktopOpensFiles = false;
        // The desktop has just been told it cannot open files, so after writing this workbook the
        // window must show a box naming the path.
        const QString other = QDir(QPathStr(Folder())).filePath(QStringLiteral("combs.xlsx"));
        seams_->FileNames << other;
        Combs()->CombsXlsExport->trigger();
        QVERIFY(QFileInfo(other).size() > 0);
        QVERIFY(!seams_->Boxes.isEmpty());
        QVERIFY(seams_->Boxes.last().Text.contains(other));
    }

    void actionsFollowTheBusyState() {
        QVERIFY(Start());
        // Busy().Begin sets the wait cursor and disables every named action and the offset box.
        Ws().Busy().Begin();
        QVERIFY(QApplication::overrideCursor() &&
                QApplication::overrideCursor()->shape() == Qt::WaitCursor);
        QStringList enabledWhileBusy;
        // Unnamed actions are skipped. The failure message lists any named action still enabled.
        for (QAction* action : window_->findChildren<QAction*>())
            if (!action->objectName().isEmpty() && action->isEnabled())
                enabledWhileBusy << action->objectName();
        QVERIFY2(enabledWhileBusy.isEmpty(), qPrintable(enabledWhileBusy.join(QLatin1Char(' '))));
        QVERIFY(!window_->edDrawsOffset->isEnabled());

        // A close request waits for the operation to end.
        window_->close();
        // The close request is held back while the workspace is busy.
        QVERIFY(window_->isVisible());
        // End restores the cursor. The held close then goes ahead, which QTRY waits for through
        // the event loop.
        Ws().Busy().End();
        QVERIFY(!QApplication::overrideCursor());
        QTRY_VERIFY(!window_->isVisible());
    }

    void enableRulesWhileIdle() {
        QVERIFY(Start());
        QVERIFY(Draws()->DrawsAdd->isEnabled());
        QVERIFY(Draws()->DrawsExport->isEnabled());
        // With nothing selected, Edit and Delete start disabled; selecting any draw enables them
        // and Info.
        QVERIFY(!Draws()->DrawsEdit->isEnabled());
        QVERIFY(!Draws()->DrawsDel->isEnabled());
        SelectRows(Draws()->lvDraws, {3});
        QVERIFY(Draws()->DrawsEdit->isEnabled());
        QVERIFY(Draws()->DrawsDel->isEnabled());
        QVERIFY(Draws()->DrawsInfo->isEnabled());

        // At start-up the list has no history and no selection, so Undo, Delete and Find are off,
        // while Save is on.
        QVERIFY(!Combs()->CombsUndo->isEnabled());
        QVERIFY(!Combs()->CombsDelSelected->isEnabled());
        QVERIFY(!Combs()->CombsFindInDraws->isEnabled());
        QVERIFY(Combs()->CombsSave->isEnabled());
        SelectRows(Combs()->lvCombs, {5});
        QVERIFY(Combs()->CombsDelSelected->isEnabled());

        // An empty list leaves nothing to save, copy or export.
        Combs()->CombsSelectAll->trigger();
        Combs()->CombsDelSelected->trigger();
        QVERIFY(!Combs()->CombsSave->isEnabled());
        QVERIFY(!Combs()->CombsCopy->isEnabled());
        QVERIFY(!Combs()->CombsXlsExport->isEnabled());
        // The deletion itself is undoable, so Undo turns on as the list empties.
        QVERIFY(Combs()->CombsUndo->isEnabled());
    }

    void settingsSurviveARestart() {
        QVERIFY(Start());
        {
            // A foreign section is written first, to check that the window's own saving keeps it.
            TIniFile other(WindowSettingsPath(Folder()));
            other.WriteString("TFormOther", "Keep", "me");
            other.Save();
        }
        // Set only to show that the offset is not restored after the restart.
        window_->edDrawsOffset->setValue(3);
        // Both view options flip from their defaults. The ini is read right after to show they are
        // written at once.
        Draws()->DrawsSorted->trigger();
        Combs()->ViewColorCombs->trigger();
        // View options are written the moment they are toggled.
        {
            const TIniFile frm(WindowSettingsPath(Folder()));
            QVERIFY(frm.ReadBool("TFormMain", "SortedDraws", false));
            QVERIFY(!frm.ReadBool("TFormMain", "ColorCombs", true));
        }
        Draws()->lvDraws->setColumnWidth(TDrawsModel::colNumber, 123);
        Combs()->lvCombs->setColumnWidth(TCombsModel::colPosition, 77);
        Combs()->edCombsExclude->setValue(4);
        window_->resize(1180, 720);
        // Closing writes the widths, the exclusion count and the size that restart must restore.
        CloseWindow(window_);

        window_ = StartWindow(Folder());
        QVERIFY(window_);
        QCOMPARE(Ws().DrawsOffset(), 0); // never stored
        QVERIFY(Ws().SortedDraws());
        QVERIFY(Draws()->DrawsSorted->isChecked());
        const TDrawData& newest = Ws().Draws().back();
        // Sorted draws show each row's numbers in ascending order, so the newest row's first
        // column holds its smallest number.
        QCOMPARE(Draws()->Model()->index(0, TDrawsModel::colN1).data().toInt(),
                 int(*std::min_element(newest.Nums, newest.Nums + 6)));
        QVERIFY(!window_->ViewOptions().ColorCombs);
        QVERIFY(!Combs()->ViewColorCombs->isChecked());
        // ColorDraws was never toggled and keeps its default.
        QVERIFY(window_->ViewOptions().ColorDraws);
        QCOMPARE(Draws()->lvDraws->columnWidth(TDrawsModel::colNumber), 123);
        QCOMPARE(Combs()->lvCombs->columnWidth(TCombsModel::colPosition), 77);
        QCOMPARE(Combs()->edCombsExclude->value(), 4);
        QCOMPARE(window_->size(), QSize(1180, 720));
        const TIniFile frm(WindowSettingsPath(Folder()));
        QCOMPARE(frm.ReadString("TFormOther", "Keep"), std::string("me"));
        // The window also leaves this key true in its section.
        QVERIFY(frm.ReadBool("TFormMain", "PrefetchsInit", false));
    }
};

// Runs every private slot of TFormMainTest under one QApplication, with init and cleanup around
// each.
QTEST_MAIN(TFormMainTest)
#include "form_main_test.moc"
