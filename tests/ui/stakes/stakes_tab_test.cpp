// The tab "Ставки" driven as a person would: the stake dialog with its refusals, stakes
// from the combination list, deleting by selection, by condition and all, the logs, the
// grid over stakes the desk makes, and a grid over a million stakes that reads only the
// rows it shows.

#include "ui/ui_test_support.h"

#include "app/stakes_workspace.h"
#include "core/ini_file.h"
#include "core/record_helpers.h"
#include "core/text_forms.h"
#include "stakes/stake_appender.h"
#include "stakes/stake_grid.h"
#include "stakes/stake_making.h"
#include "ui/combs/combs_page.h"
#include "ui/stakes/form_multi.h"
#include "ui/stakes/form_stake.h"
#include "ui/stakes/form_stake_filter.h"
#include "ui/stakes/stakes_model.h"
#include "ui/stakes/stakes_tab.h"
#include "ui/shell/window_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <fstream>

using namespace pelko;
using namespace pelko::uitest;

namespace {

// Rows of the combination list come in ascending order. For example, row 1 is 1;2;3;4;5;7, row 5
// is 1;2;3;4;7;8 and row 27 is 3;4;5;6;7;8.
const std::string SMALL_LIST = "1,2,3,4,5,6,7,8"; // mode 2: C(8, 6) = 28 combinations
// Message box texts expected verbatim in seams_->Boxes.
const QString BAD_STAKE = QStringLiteral("Введена некорректная комбинация!");
const QString NO_COMMENT = QStringLiteral("Необходимо ввести комментарий!");

// The selection is cleared first, so only the listed rows end up selected. The Rows flag widens
// each column-0 index to its whole row.
void SelectRows(QTableView* view, std::initializer_list<int> rows) {
    view->clearSelection();
    for (int row : rows)
        view->selectionModel()->select(view->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Numbers are sorted whatever order they come in, so {8, 9, 10, 1, 2, 3} is stored as 1, 2, 3, 8,
// 9, 10.
TStakeData Stake(std::int32_t draw, std::initializer_list<int> numbers, const char* comment) {
    TStakeData stake = NewStakeDefaults(draw, 28);
    TComb comb{};
    int i = 0;
    for (int n : numbers)
        comb[i++] = static_cast<std::uint8_t>(n);
    std::sort(comb.begin(), comb.end());
    stake.Numbers = CombToNumberSet(comb);
    stake.SetCommentText(comment);
    return stake;
}

// Draw numbers of the file's records in order (-1 for separators).
QList<int> DrawsInFile(TStakesDesk& desk) {
    // Reads every record through the desk, one by one in file order.
    QList<int> draws;
    for (std::int64_t i = 0; i < desk.StakesCount(); ++i)
        draws << desk.StakeAt(i).DrawNumber;
    return draws;
}

} // namespace

class TStakesTabTest : public QObject {
    Q_OBJECT

  private:
    // Created fresh for each test in init. window_ and tester_ are only set by Start or by a test
    // that opens its own window.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<TScriptedSeams> seams_;
    std::unique_ptr<TFormMain> window_;
    // Watches the grid model, which lives inside the window, so it is reset before the window
    // closes.
    std::unique_ptr<QAbstractItemModelTester> tester_;

    std::filesystem::path Folder() const { return FolderOf(*dir_); }
    TStakesTab* Tab() { return window_->StakesTab(); }
    TStakesModel* Grid() { return Tab()->Model(); }
    TStakesDesk& Desk() { return window_->Ws().Stakes(); }
    TCombsPage* Combs() { return window_->CombsPage(); }
    // Display text of one grid cell. An empty string means the cell shows nothing.
    QString Cell(int row, int column) { return Grid()->index(row, column).data().toString(); }
    // Panel 4 shows the stake count and panel 5 the rating.
    QString Panel(int i) { return window_->StatusPanel(i)->text(); }

    // Ten draws (draw i holds base+1..base+6, base = 7i mod 39) and the 28 combinations of
    // the numbers 1..8.
    bool Start() {
        // The archive and the generation parameters are written before the window starts, so it
        // opens with draws and the 28-combination list.
        WriteArchive(Folder(), MakeDraws(10));
        WriteGenerateParams(Folder(), 2, SMALL_LIST);
        window_ = StartWindow(Folder());
        if (!window_) return false;
        // Checks the grid model's signals and invariants for the rest of the test, reporting
        // breaches as QtTest failures.
        tester_ = std::make_unique<QAbstractItemModelTester>(
            Grid(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        return true;
    }
    // Every dialog the code opens goes to this handler. A dialog of any other type fails
    // qobject_cast and is rejected, so stray dialogs add nothing.
    template <class T> void Script(std::function<int(T&)> script) {
        seams_->OnDialog = [script](QDialog& dialog) {
            T* typed = qobject_cast<T*>(&dialog);
            return typed ? script(*typed) : int(QDialog::Rejected);
        };
    }
    // Stakes with known results: 3 and 0 matches on draw 1, 2 on draw 2, unchecked for 11.
    void MakeCheckedStakes() {
        // Draw 1 has base 7, so its numbers are 8 to 13; this stake matches 8, 9 and 10, three in
        // all. Stake 1..6 matches none of them.
        QVERIFY(Desk().AddStakeInBatch(Stake(1, {8, 9, 10, 1, 2, 3}, "три"), 1, false));
        QVERIFY(Desk().AddStakeInBatch(Stake(1, {1, 2, 3, 4, 5, 6}, "ноль"), 1, false));
        // Puts a separator between the draw-1 pair and what follows, making five records with the
        // separator at index 2.
        Desk().StartStakesGroup();
        // Draw 2 has base 14, so its numbers are 15 to 20; 15 and 16 match, two in all.
        QVERIFY(Desk().AddStakeInBatch(Stake(2, {15, 16, 1, 2, 3, 4}, "два"), 1, false));
        // There is no draw 11 among the ten draws, so this stake stays unchecked.
        QVERIFY(Desk().AddStakeInBatch(Stake(11, {1, 2, 3, 4, 5, 6}, "потом"), 1, false));
        // Three stakes have their draws in the archive and get checked; the draw-11 stake does
        // not.
        QCOMPARE(Desk().CheckStakesAndSave(), 3);
        Tab()->StakesChanged(true, false);
    }

  private Q_SLOTS:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        seams_ = std::make_unique<TScriptedSeams>();
    }
    // Teardown runs in reverse order of dependency: the tester first, then the window, then the
    // seams and the folder.
    void cleanup() {
        tester_.reset();
        if (window_) CloseWindow(window_);
        seams_.reset();
        dir_.reset();
    }

    void tabIsShownWithItsMenu() {
        QVERIFY(Start());
        // After "Статистика", "Графики", "Карта", "Схема" and "Неделя".
        QCOMPARE(window_->pcRight->indexOf(Tab()), 5);
        QCOMPARE(window_->pcRight->tabText(5), QStringLiteral("Ставки"));
        QCOMPARE(Grid()->rowCount(), 0);
        QCOMPARE(Panel(4), QStringLiteral("Ставок: 0"));
        for (int c = 0; c < scolCount; ++c)
            QVERIFY(Tab()->sgStakes->columnWidth(c) >= StakeColumnWidth(c));
        QCOMPARE(Grid()->headerData(scolComment, Qt::Horizontal).toString(),
                 QStringLiteral("Комментарий"));
        QVERIFY(Tab()->StakeAdd->isEnabled());
        // Disabled because the combination list has no selection yet.
        QVERIFY(!Tab()->StakeAddSelected->isEnabled()); // nothing selected in the list
        QVERIFY(!Tab()->StakeFilter->isEnabled());      // nothing to delete
        QVERIFY(!Tab()->StakesXlsExport->isEnabled());
        QCOMPARE(Tab()->StakesCheckManual->shortcut(), QKeySequence(QStringLiteral("Ctrl+F5")));
    }

    void manualStakeWithRefusals() {
        QVERIFY(Start());
        // The dialog is expected to prefill this combination, 3;4;5;6;7;8.
        SelectRows(Combs()->lvCombs, {27}); // 3 4 5 6 7 8
        QStringList refusals;
        bool focusRight = true;
        Script<TFormStake>([&](TFormStake& form) {
            // Any prefilled field that differs rejects the dialog, so nothing is added and the
            // later counts fail.
            if (form.windowTitle() != QStringLiteral("Добавление ставки") ||
                form.edStakeData->text() != QStringLiteral("3;4;5;6;7;8") ||
                form.edDrawNumber->value() != 11 || form.edDrawsCount->value() != 1 ||
                form.edComment->text() != QStringLiteral("Ставка \"вручную\"") ||
                form.edStakeSum->text() != QStringLiteral("33"))
                return int(QDialog::Rejected);
            form.edStakeData->setText(QStringLiteral("1;2;x"));
            // The sum follows the text as it is typed: "1;2;x" counts only 1+2 = 3.
            if (form.edStakeSum->text() != QStringLiteral("3")) return int(QDialog::Rejected);
            // The refused inputs are, in order: a repeated 5, only five numbers, 46 above the
            // range, 0 below it, and sixteen numbers, which is too many.
            for (const char* bad : {"5;5;10;20;30;40", "1;2;3;4;5", "1;2;3;4;5;46", "0;1;2;3;4;5",
                                    "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16"}) {
                form.edStakeData->setText(QString::fromLatin1(bad));
                // Focus is moved away first, so focusRight really checks that each refusal puts
                // focus back on the numbers field.
                form.edComment->setFocus();
                form.accept();
                // An input that was wrongly accepted ends the script, so the refusal and box
                // counts come out wrong.
                if (form.result() == QDialog::Accepted) return int(QDialog::Accepted);
                refusals << QString::fromLatin1(bad);
                focusRight = focusRight && form.focusWidget() == form.edStakeData;
            }
            // Commas, semicolons and spaces all work as separators, and the order does not matter.
            // The stake is stored as 1;2;3;7;10;45. The comment is empty, so this refusal is the
            // NO_COMMENT one.
            form.edStakeData->setText(QStringLiteral("3, 1;2 ,45;10;7"));
            form.edComment->clear();
            form.edStakeData->setFocus();
            form.accept();
            if (form.result() == QDialog::Accepted) return int(QDialog::Accepted);
            focusRight = focusRight && form.focusWidget() == form.edComment;
            form.edComment->setText(QStringLiteral("моя"));
            form.edDrawNumber->setValue(9);
            // Three draws from draw 9 means draws 9, 10 and 11, one stake each.
            form.edDrawsCount->setValue(3);
            form.accept();
            return form.result();
        });
        Tab()->StakeAdd->trigger();

        QCOMPARE(refusals.size(), 5);
        QVERIFY(focusRight);
        QCOMPARE(seams_->Boxes.size(), 6);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(seams_->Boxes[i].Text, BAD_STAKE);
        QCOMPARE(seams_->Boxes[5].Text, NO_COMMENT);

        // Draws 9, 10 and 11 from an empty file; 9 and 10 are in the archive and checked.
        QCOMPARE(DrawsInFile(Desk()), (QList<int>{9, -1, 10, -1, 11}));
        const TStakeData first = Desk().StakeAt(0);
        QCOMPARE(QString::fromStdString(NumberSetToText(first.Numbers, ";")),
                 QStringLiteral("1;2;3;7;10;45"));
        QCOMPARE(first.Kind, std::uint8_t(skManual));
        // Draw 9 is in the archive, so the stake was checked when it was added.
        QVERIFY(first.IsChecked());

        QCOMPARE(Grid()->rowCount(), 5);
        QCOMPARE(Cell(0, scolDraw), QStringLiteral("9"));
        QCOMPARE(Cell(0, scolKind), QStringLiteral("Вручную"));
        QCOMPARE(Cell(0, scolNumbers), QStringLiteral("1;2;3;7;10;45"));
        QCOMPARE(Cell(0, scolSample), QStringLiteral("28"));
        // Draw 9 has base 63 mod 39 = 24, so its numbers are 25 to 30. None of them is in the
        // stake, hence zero matches.
        QCOMPARE(Cell(0, scolResult), QStringLiteral("30;25;28;26;29;27"));
        QCOMPARE(Cell(0, scolMatchCount), QStringLiteral("0"));
        QCOMPARE(Cell(0, scolComment), QStringLiteral("моя"));
        QCOMPARE(Grid()->index(0, scolDraw).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(0xEA, 0xFF, 0xEA));
        QCOMPARE(Grid()->index(0, scolProfit).data(Qt::ForegroundRole).value<QColor>(),
                 QColor(0xFF, 0, 0));
        QCOMPARE(Grid()->index(0, scolProfit).data(Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
        // A separator shows nothing in the window colour; an unchecked stake no result.
        for (int c = 0; c < scolCount; ++c)
            QCOMPARE(Cell(1, c), QString());
        QVERIFY(!Grid()->index(1, scolDraw).data(Qt::BackgroundRole).isValid());
        // Row 4 is draw 11. It has no result yet but still shows a profit, with no foreground
        // colour.
        QCOMPARE(Cell(4, scolResult), QString());
        QVERIFY(!Cell(4, scolProfit).isEmpty());
        QVERIFY(!Grid()->index(4, scolProfit).data(Qt::ForegroundRole).isValid());

        QCOMPARE(Tab()->sgStakes->currentIndex().row(), 4); // scrolled to the new stakes
        QCOMPARE(Panel(4), QStringLiteral("Ставок: 5"));
        QCOMPARE(Panel(5), QStringLiteral("Рейтинг: 1"));
    }

    void cancelledStakeDialogAddsNothing() {
        QVERIFY(Start());
        seams_->OnDialog = [](QDialog&) { return int(QDialog::Rejected); };
        Tab()->StakeAdd->trigger();
        // Both the manual and the random stake dialogs are rejected by the handler above.
        Tab()->StakeAddRandom->trigger();
        QCOMPARE(Desk().StakesCount(), 0);
    }

    void randomStakeComesFromTheList() {
        QVERIFY(Start());
        QString numbers;
        Script<TFormStake>([&](TFormStake& form) {
            numbers = form.edStakeData->text();
            form.accept();
            return form.result();
        });
        Tab()->StakeAddRandom->trigger();
        const QStringList words = numbers.split(QLatin1Char(';'));
        QCOMPARE(words.size(), 6);
        // A random stake is drawn from the list, so every number lies between 1 and 8.
        for (const QString& w : words)
            QVERIFY(w.toInt() >= 1 && w.toInt() <= 8);
        QCOMPARE(Desk().StakesCount(), 1);
        QCOMPARE(Cell(0, scolNumbers), numbers);
    }

    void stakesForSelectedAndAllCombinations() {
        QVERIFY(Start());
        // Rows 0 and 5 are 1;2;3;4;5;6 and 1;2;3;4;7;8.
        SelectRows(Combs()->lvCombs, {0, 5});
        QVERIFY(Tab()->StakeAddSelected->isEnabled());
        bool defaults = false;
        Script<TFormMulti>([&](TFormMulti& form) {
            defaults = form.windowTitle() == QStringLiteral("Добавление мультиставки") &&
                       form.edDrawNumber->value() == 11 && form.edDrawsCount->value() == 1 &&
                       form.edComment->text() == QStringLiteral("Ставка \"вручную\"");
            // An empty comment comes first to get the NO_COMMENT refusal, then a valid comment is
            // set.
            form.edComment->clear();
            form.accept();
            if (form.result() == QDialog::Accepted) return int(QDialog::Accepted);
            form.edComment->setText(QStringLiteral("мульти"));
            // Two draws per combination give draw 11, a separator and draw 12 for each, with a
            // separator between the two combinations: seven records.
            form.edDrawsCount->setValue(2);
            form.accept();
            return form.result();
        });
        Tab()->StakeAddSelected->trigger();
        QVERIFY(defaults);
        QCOMPARE(seams_->Boxes.size(), 1);
        QCOMPARE(seams_->Boxes[0].Text, NO_COMMENT);
        QCOMPARE(DrawsInFile(Desk()), (QList<int>{11, -1, 12, -1, 11, -1, 12}));
        QCOMPARE(Cell(0, scolNumbers), QStringLiteral("1;2;3;4;5;6"));
        QCOMPARE(Cell(0, scolComment), QStringLiteral("мульти"));
        QCOMPARE(Cell(4, scolNumbers), QStringLiteral("1;2;3;4;7;8")); // the sixth combination
        // Adding the stakes clears the list's selection, which disables the action again.
        QVERIFY(!Combs()->lvCombs->selectionModel()->hasSelection());
        QVERIFY(!Tab()->StakeAddSelected->isEnabled());

        Script<TFormMulti>([](TFormMulti& form) {
            form.accept();
            return form.result();
        });
        Tab()->StakeAddAll->trigger();
        // One new row per combination, so the last combination, 3;4;5;6;7;8, lands on row 34 and
        // becomes current.
        QCOMPARE(Grid()->rowCount(), 7 + 28);
        QCOMPARE(Cell(34, scolNumbers), QStringLiteral("3;4;5;6;7;8"));
        QCOMPARE(Tab()->sgStakes->currentIndex().row(), 34);
        QCOMPARE(Panel(4), QStringLiteral("Ставок: 35"));
    }

    void gridFollowsStakesMadeThroughTheDesk() {
        QVERIFY(Start());
        MakeCheckedStakes();
        QCOMPARE(Grid()->rowCount(), 5);
        QCOMPARE(Cell(0, scolMatchCount), QStringLiteral("3"));
        QCOMPARE(Cell(0, scolMatches), QStringLiteral("8 9 10"));
        QCOMPARE(Cell(0, scolResult), QStringLiteral("13;8;11;9;12;10"));
        // Row 2 is the separator from StartStakesGroup.
        QCOMPARE(Cell(2, scolDraw), QString());
        QCOMPARE(Cell(3, scolMatchCount), QStringLiteral("2"));
        // Row 4 is the unchecked draw-11 stake.
        QCOMPARE(Cell(4, scolMatchCount), QString());

        // A scenario's kind has its own colour; the draw arrives later and a check settles
        // the stake in place.
        TStakeData scenario = Stake(11, {32, 33, 34, 1, 2, 3}, "сценарий");
        scenario.Kind = skScenario;
        QVERIFY(Desk().AddStakeInBatch(scenario, 1, false));
        QCOMPARE(Grid()->rowCount(), 6);
        QCOMPARE(Grid()->index(5, scolDraw).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(0xEA, 0xFF, 0xFF));
        QCOMPARE(Cell(5, scolResult), QString());
        // Draw 11 arrives after the stakes. The manual check then fills in row 5 (32, 33 and 34
        // match) and row 4 (1..6 against 32..34 and 40..42 gives 0).
        window_->Ws().AddDraw(MakeDraw(11, {32, 33, 34, 40, 41, 42}));
        Tab()->StakesCheckManual->trigger();
        QCOMPARE(Cell(5, scolMatchCount), QStringLiteral("3"));
        QCOMPARE(Cell(5, scolMatches), QStringLiteral("32 33 34"));
        QCOMPARE(Cell(4, scolMatchCount), QStringLiteral("0"));

        // Inside a long operation the grid follows once per pass of the event loop.
        window_->Ws().Busy().Begin();
        for (int i = 0; i < 3; ++i) {
            // Appends straight to the file past the desk, then tells the desk the stakes changed.
            AppendStakes(Desk().File(), Stake(12, {1, 2, 3, 4, 5, 6}, "пакет"), 1);
            Desk().OnStakesChanged(false, true);
        }
        QCOMPARE(Grid()->rowCount(), 6);
        QCOMPARE(Panel(4), QStringLiteral("Ставок: 9"));
        QCoreApplication::processEvents();
        QCOMPARE(Grid()->rowCount(), 9);
        QCOMPARE(Tab()->sgStakes->currentIndex().row(), 8);
        // Closes the busy span opened by Begin above.
        window_->Ws().Busy().End();
    }

    void deleteByCondition_data() {
        QTest::addColumn<int>("condition");
        QTest::addColumn<int>("value");
        QTest::addColumn<QList<int>>("matchesLeft"); // -2 stands for a separator
        // The file: 3 and 0 matches, a separator, 2 matches, unchecked (-1).
        QTest::newRow("= 0") << int(scEqual) << 0 << QList<int>{3, -2, 2, -1};
        QTest::newRow("> 2") << int(scMore) << 2 << QList<int>{0, -2, 2, -1};
        // Removes both stakes with 3 and 2 matches.
        QTest::newRow(">= 2") << int(scNotLess) << 2 << QList<int>{0, -2, -1};
        // An unchecked stake counts as -1, so only it is below 0.
        QTest::newRow("< 0 takes the unchecked") << int(scLess) << 0 << QList<int>{3, 0, -2, 2};
        // No stake has more than 6 matches, so every stake goes and only the separator stays.
        QTest::newRow("<= 6 keeps only separators") << int(scNotMore) << 6 << QList<int>{-2};
    }
    void deleteByCondition() {
        QFETCH(int, condition);
        QFETCH(int, value);
        QFETCH(QList<int>, matchesLeft);
        QVERIFY(Start());
        MakeCheckedStakes();
        bool opensOnEqualZero = false;
        QString okHint;
        Script<TFormStakeFilter>([&](TFormStakeFilter& form) {
            // Each opening must start on "Равно [ = ]" with value 0 and a maximum of 6, the
            // largest possible match count.
            opensOnEqualZero = form.windowTitle() == QStringLiteral("Удаление по условию") &&
                               form.cbCondition->currentIndex() == 0 &&
                               form.cbCondition->currentText() == QStringLiteral("Равно [ = ]") &&
                               form.edValue->value() == 0 && form.edValue->maximum() == 6;
            form.cbCondition->setCurrentIndex(condition);
            form.edValue->setValue(value);
            return int(QDialog::Accepted);
        });
        Tab()->StakeFilter->trigger();
        QVERIFY(opensOnEqualZero);
        QList<int> left;
        for (std::int64_t i = 0; i < Desk().StakesCount(); ++i) {
            const TStakeData stake = Desk().StakeAt(i);
            left << (stake.IsSeparator() ? -2 : stake.MatchCount());
        }
        QCOMPARE(left, matchesLeft);
        QCOMPARE(Grid()->rowCount(), matchesLeft.size());
        QCOMPARE(Panel(4), QStringLiteral("Ставок: %1").arg(matchesLeft.size()));
        // The rating still counts the three checked stakes after they are deleted.
        QCOMPARE(Panel(5), QStringLiteral("Рейтинг: 3")); // the ratings keep deleted stakes

        // The next time it opens on "Равно [ = ]" and 0 again; cancelling deletes nothing.
        opensOnEqualZero = false;
        Script<TFormStakeFilter>([&](TFormStakeFilter& form) {
            opensOnEqualZero = form.cbCondition->currentIndex() == 0 && form.edValue->value() == 0;
            return int(QDialog::Rejected);
        });
        // The action is guarded because it may be disabled when no stake is left to delete.
        if (Tab()->StakeFilter->isEnabled()) Tab()->StakeFilter->trigger();
        QCOMPARE(Desk().StakesCount(), matchesLeft.size());
    }

    void deleteSelectedRowsAsksFirst() {
        QVERIFY(Start());
        MakeCheckedStakes();
        // The newest stake starts out selected.
        QVERIFY(Tab()->sgStakes->selectionModel()->isRowSelected(4)); // the newest stake
        Tab()->sgStakes->clearSelection();
        QVERIFY(!Tab()->StakeDel->isEnabled());
        SelectRows(Tab()->sgStakes, {1, 2, 3}); // 0 matches, the separator, 2 matches
        QVERIFY(Tab()->StakeDel->isEnabled());
        // Answers are consumed one per message box. No here means nothing is deleted.
        seams_->Answers << QMessageBox::No;
        Tab()->StakeDel->trigger();
        QCOMPARE(seams_->Boxes.size(), 1);
        QCOMPARE(seams_->Boxes[0].Caption, QStringLiteral("Предупреждение"));
        QCOMPARE(
            seams_->Boxes[0].Text,
            QStringLiteral("Удалить все выделенные записи (всего будет удалено 3 записи(ей))?"));
        QCOMPARE(seams_->Boxes[0].DefaultButton, QMessageBox::No);
        QCOMPARE(Desk().StakesCount(), 5);

        seams_->Answers << QMessageBox::Yes;
        Tab()->StakeDel->trigger();
        // The separator is deleted with the two stakes, leaving the draw-1 stake with 3 matches
        // and the draw-11 stake.
        QCOMPARE(DrawsInFile(Desk()), (QList<int>{1, 11}));
        QCOMPARE(Grid()->rowCount(), 2);
        QCOMPARE(Cell(1, scolComment), QStringLiteral("потом"));
        QVERIFY(!Tab()->StakeDel->isEnabled());

        SelectRows(Tab()->sgStakes, {1});
        seams_->Answers << QMessageBox::Yes;
        Tab()->StakeDel->trigger();
        // A single row gets its own wording of the question.
        QCOMPARE(seams_->Boxes.last().Text, QStringLiteral("Удалить выделенную запись?"));
        QCOMPARE(DrawsInFile(Desk()), (QList<int>{1}));
    }

    void deleteAllThenOfferTheRatingsRebuild() {
        QVERIFY(Start());
        MakeCheckedStakes();
        // The first Yes confirms deleting all five records. The second answers the rating rebuild
        // offer, after which the rating reads 0.
        seams_->Answers << QMessageBox::Yes << QMessageBox::Yes;
        Tab()->StakeClear->trigger();
        QCOMPARE(seams_->Boxes.size(), 2);
        QCOMPARE(
            seams_->Boxes[0].Text,
            QStringLiteral("Удалить все выделенные записи (всего будет удалено 5 записи(ей))?"));
        QCOMPARE(seams_->Boxes[1].Caption, QStringLiteral("Подтверждение"));
        QCOMPARE(Desk().StakesCount(), 0);
        QCOMPARE(Grid()->rowCount(), 0);
        QCOMPARE(Panel(4), QStringLiteral("Ставок: 0"));
        QCOMPARE(Panel(5), QStringLiteral("Рейтинг: 0"));
        QVERIFY(!Tab()->StakeClear->isEnabled());
    }

    void stakeLogsAndTheirOptions() {
        QVERIFY(Start());
        QVERIFY(!Tab()->LogStakes->isChecked());
        QVERIFY(Tab()->StakesScroll->isChecked());
        Tab()->LogStakes->trigger();
        // Both options are written to the window settings file as soon as they change.
        Tab()->StakesCheckLine->trigger();
        {
            const TIniFile frm(WindowSettingsPath(Folder()));
            QVERIFY(frm.ReadBool("TFormMain", "StakesLogEnabled", false));
            QVERIFY(!frm.ReadBool("TFormMain", "StakesCheckOnLine", true));
        }
        QVERIFY(Desk().Options.LogEnabled);
        MakeCheckedStakes();
        // There is one log per match count that occurred: 0, 2 and 3. No stake matched exactly
        // once, so there is no log for 1.
        for (int m : {0, 2, 3})
            QVERIFY(QFile::exists(dir_->filePath(QStringLiteral("Pelko_6x45-%1.log").arg(m))));
        QVERIFY(!QFile::exists(dir_->filePath(QStringLiteral("Pelko_6x45-1.log"))));

        Tab()->LogStakesDelete->trigger();
        QCOMPARE(seams_->Boxes.last().Caption, QStringLiteral("Информация"));
        // Deletes the three logs and reports how many it processed.
        QVERIFY(seams_->Boxes.last().Text.contains(QStringLiteral("Всего - 3, обработано - 3")));
        QVERIFY(!QFile::exists(dir_->filePath(QStringLiteral("Pelko_6x45-0.log"))));
        Tab()->LogStakesDelete->trigger();
        // A second run finds no logs left.
        QCOMPARE(seams_->Boxes.last().Text, QStringLiteral("Файлы журналов не найдены!"));

        // The options and the grid's columns come back with the window.
        Tab()->sgStakes->setColumnWidth(scolComment, 333);
        CloseWindow(window_);
        // The old tester is dropped; the reopened window's model gets none.
        tester_.reset();
        window_ = StartWindow(Folder());
        QVERIFY(window_);
        QVERIFY(Tab()->LogStakes->isChecked());
        QVERIFY(!Tab()->StakesCheckLine->isChecked());
        QVERIFY(!Desk().Options.CheckOnLine);
        QCOMPARE(Tab()->sgStakes->columnWidth(scolComment), 333);
    }

    void combinationListOffersTheStakeActions() {
        QVERIFY(Start());
        QCOMPARE(Tab()->StakeAdd->shortcut(), QKeySequence(Qt::Key_F4));
        QCOMPARE(Tab()->StakeAddRandom->shortcut(), QKeySequence(QStringLiteral("Ctrl+F4")));
        QCOMPARE(Tab()->StakeAddAll->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+F4")));

        // A double click on a combination opens the stake dialog with it.
        QString numbers;
        Script<TFormStake>([&](TFormStake& form) {
            numbers = form.edStakeData->text();
            return int(QDialog::Rejected);
        });
        QTableView* list = Combs()->lvCombs;
        window_->pcLeft->setCurrentWidget(Combs());
        // Row 1, column 1, lies inside the second combination, 1;2;3;4;5;7.
        const QModelIndex second = list->model()->index(1, 1);
        const QPoint at = list->visualRect(second).center();
        // A click selects the row first; the double click then opens the dialog.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(numbers, QStringLiteral("1;2;3;4;5;7"));

        // Alt+F4 ends the program wherever the focus is (the desktop takes the key anyway);
        // the stakes of the selected combinations have a key of their own.
        list->setFocus();
        QCOMPARE(window_->ExitProgram->shortcut(), QKeySequence(QStringLiteral("Alt+F4")));
        QCOMPARE(Tab()->StakeAddSelected->shortcut(), QKeySequence(QStringLiteral("Shift+F4")));
    }

    void spreadsheetExportOfTheGrid() {
        QVERIFY(Start());
        MakeCheckedStakes();
        // With no file name queued the save dialog is cancelled, but the path it proposed is
        // recorded in InitialPaths.
        Tab()->StakesXlsExport->trigger(); // cancelled: the grid's title was proposed
        QVERIFY(seams_->OpenedUrls.isEmpty());
        const QString file = seams_->InitialPaths.last();
        QVERIFY(QFileInfo(file).fileName().startsWith(QStringLiteral("Ставки")));
        // The same path is queued, so the second export writes that file and opens it.
        seams_->FileNames << file;
        Tab()->StakesXlsExport->trigger();
        QCOMPARE(seams_->OpenedUrls.size(), 1);
        QCOMPARE(seams_->OpenedUrls[0].toLocalFile(), file);
        QVERIFY(QFileInfo(file).size() > 0);
        QFile::remove(file);
    }

    // A million stakes: the grid opens and scrolls to the end reading only rows in view.
    void millionStakesAreReadOnDemand() {
        // The records are written directly to the file. Every tenth one (i % 10 == 9) is a
        // separator, and the others are stake 1..6 on draw 11 + i / 10.
        constexpr std::int64_t COUNT = 1000000;
        {
            std::ofstream out(Folder() / STAKES_FILE_NAME, std::ios::binary);
            std::string block;
            block.reserve(4096 * STAKE_RECORD_SIZE);
            for (std::int64_t i = 0; i < COUNT; ++i) {
                const TStakeData stake =
                    i % 10 == 9 ? MakeSeparator()
                                : Stake(11 + static_cast<int>(i / 10), {1, 2, 3, 4, 5, 6}, "м");
                block += EncodeStakeRecord(stake);
                // Writes in blocks of 4096 records, plus the final partial block.
                if (block.size() >= 4096 * STAKE_RECORD_SIZE || i + 1 == COUNT) {
                    out.write(block.data(), static_cast<std::streamsize>(block.size()));
                    block.clear();
                }
            }
        }
        WriteArchive(Folder(), MakeDraws(10));
        WriteGenerateParams(Folder(), 2, SMALL_LIST);
        QElapsedTimer timer;
        timer.start();
        window_ = StartWindow(Folder());
        QVERIFY(window_);
        // The tab is shown and events are processed, so the grid lays out and reads its visible
        // rows.
        window_->pcRight->setCurrentWidget(Tab());
        QCoreApplication::processEvents();
        const qint64 opened = timer.elapsed();
        // The row count comes from the file, without every record being read.
        QCOMPARE(Grid()->rowCount(), int(COUNT));
        QCOMPARE(Panel(4), QStringLiteral("Ставок: 1000000"));
        Tab()->sgStakes->scrollToBottom();
        Tab()->sgStakes->viewport()->repaint();
        QCoreApplication::processEvents();
        const qint64 scrolled = timer.elapsed();
        // Row 999998 is on draw 11 + 99999 = 100010. Row 999999 has i % 10 == 9, so it is a
        // separator and empty.
        QCOMPARE(Cell(int(COUNT) - 2, scolDraw), QString::number(11 + (COUNT - 2) / 10));
        QCOMPARE(Cell(int(COUNT) - 1, scolDraw), QString());
        // Rows in view, a few times over at most: never the file.
        QVERIFY2(Grid()->RecordsRead() < 2000, qPrintable(QString::number(Grid()->RecordsRead())));
        // The timings are only logged; no limit is set on them.
        qInfo("stakes grid over %lld stakes: window up and tab shown in %lld ms, scrolled to the "
              "end in %lld ms more; %lld records read",
              static_cast<long long>(COUNT), static_cast<long long>(opened),
              static_cast<long long>(scrolled - opened),
              static_cast<long long>(Grid()->RecordsRead()));
    }
};

QTEST_MAIN(TStakesTabTest)
#include "stakes_tab_test.moc"
