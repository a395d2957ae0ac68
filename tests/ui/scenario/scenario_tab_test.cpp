// The tab "Сценарий" driven as a person would: a line made in the line dialog with a
// filter from the filter dialog (after each of its refusals), moving and deleting lines
// with the working scenario following, a forecast, a back-test whose stakes are checked,
// the stop and the close during a back-test, the result mode that stops a run, and the
// run log option.

#include "app/script_desk.h"
#include "app/stakes_workspace.h"
#include "app/workspace.h"
#include "core/ini_file.h"
#include "filters/filter_text.h"
#include "scenarios/script_file.h"
#include "scenarios/script_line.h"
#include "stakes/stake_record.h"
#include "stats/stat_class.h"
#include "stats/stat_list.h"
#include "ui/combs/combs_model.h"
#include "ui/combs/combs_page.h"
#include "ui/draws/draws_page.h"
#include "ui/filters/form_filter.h"
#include "ui/scenario/form_chance_report.h"
#include "ui/scenario/form_script.h"
#include "ui/ratings/ratings_model.h"
#include "ui/ratings/ratings_tab.h"
#include "ui/common/form_test_cnt.h"
#include "ui/scenario/scenario_tab.h"
#include "ui/scenario/script_model.h"
#include "ui/stats/statistics_tab.h"
#include "ui/ui_test_support.h"
#include "ui/common/ui_text.h"
#include "ui/shell/window_settings.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTextBrowser>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace pelko;
using namespace pelko::uitest;

namespace {

// Drives the tab "Сценарий" of the main window through Qt Test, with one fresh window per test
// slot over a temporary folder that holds a 30-draw archive and generation parameters. The tests
// act only through the tab's actions, the window and the dialogs that open. They answer each modal
// dialog through the scripted seams: OnDialog fills a dialog's fields and returns its result,
// Answers queues message-box replies, and Boxes and OpenedUrls record what was shown. Results are
// read back from the working scenario file on disk, the stakes desk, the list model and the status
// panels. The tests expect a run to be over when its trigger returns, so steps inside a run are
// hooked onto the runner's OnStatusChanged through ProbeDuringRun.
constexpr int DRAWS = 30;
// 210 combinations: every start list is quick to make.
constexpr const char* MY_NUMBERS = "1;2;3;4;5;6;7;8;9;10";
// The error text the filter dialog shows for an unusable number range; it is expected twice among
// the refusals, once for a draw length of "0" and once for an empty value list.
const QString BAD_RANGE = QStringLiteral("Введен некорректный диапазон значений!");

// Keeps, in desk order, only the rows of kind skScenario that are not separators, so the counts
// below see just the stakes a scenario run made.
std::vector<TStakeData> ScenarioStakes(TStakesDesk& desk) {
    std::vector<TStakeData> stakes;
    for (std::int64_t i = 0; i < desk.StakesCount(); ++i)
        if (const TStakeData stake = desk.StakeAt(i);
            !stake.IsSeparator() && stake.Kind == skScenario)
            stakes.push_back(stake);
    return stakes;
}

} // namespace

// Each slot runs between init and cleanup, so every test starts with a new folder, new seams and a
// new window, and none sees the lines or stakes of another.
class TScenarioTabTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // Holds the tests' answers to modal dialogs and message boxes and the record of boxes shown
    // and URLs opened; it is replaced in each init, so answers never leak between tests.
    std::unique_ptr<TScriptedSeams> seams_;
    // Owns the main window; cleanup and the restart test close it through CloseWindow.
    std::unique_ptr<TFormMain> window_;
    // Watches the tab's list model for every test and reports any model rule it breaks as a Qt
    // Test failure; it is reset before the window closes, because the model it watches belongs to
    // the tab.
    std::unique_ptr<QAbstractItemModelTester> tester_;
    // Points into window_ and owns nothing; it is cleared in cleanup and set again by each Start.
    TScenarioTab* tab_ = nullptr;

    std::filesystem::path Folder() const { return FolderOf(*dir_); }
    Workspace& Ws() { return window_->Ws(); }
    TStatisticsTab* Stats() const { return window_->findChild<TStatisticsTab*>(); }

    // Returns false as soon as the window or the tab cannot be found, so init's QVERIFY fails the
    // test. The restart test calls it a second time on the same folder, which rewrites the archive
    // and parameters but keeps the working scenario and window settings already there.
    bool Start() {
        WriteArchive(Folder(), MakeDraws(DRAWS));
        WriteGenerateParams(Folder(), 2, MY_NUMBERS);
        window_ = StartWindow(Folder());
        if (!window_) return false;
        tab_ = window_->findChild<TScenarioTab*>();
        if (!tab_) return false;
        // The tab is made current as a person would open it before using it.
        window_->pcRight->setCurrentWidget(tab_);
        tester_ = std::make_unique<QAbstractItemModelTester>(
            tab_->Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        return true;
    }
    // Each modal dialog of type T is answered by `script`.
    template <class T> void OnDialog(std::function<int(T&)> script) {
        // Replaces any earlier handler. Dialogs of any other type are rejected, which also closes
        // dialogs a test does not expect, such as the chance report after a back-test.
        seams_->OnDialog = [script](QDialog& dialog) {
            T* typed = qobject_cast<T*>(&dialog);
            return typed ? script(*typed) : int(QDialog::Rejected);
        };
    }
    // A filter of the method NUMS over `draws` draws as the filter dialog writes it.
    std::string NumsFilter(const char* draws) {
        // Builds an active filter item by hand and turns it into the exact text the line format
        // stores. The method is looked up by its code "NUMS", the draw count goes in as text and
        // the sort order is 1.
        TFilterItem item;
        item.Active = true;
        item.Method = &Ws().Stats().Items(Ws().Stats().IndexOfCode("NUMS"));
        item.DrawsLen = draws;
        item.SortOrder = 1;
        return FilterToText(item);
    }
    // Adds lines through the workspace, not the line dialog, so the tests also check that the list
    // and the panels follow changes made outside the tab.
    void AddLines(std::initializer_list<std::string> lines) {
        for (const std::string& line : lines)
            Ws().Script().AddScriptLine(line);
    }
    // Reads the working scenario back from disk, so every check on it proves the change was
    // written out, not just shown.
    std::vector<std::string> WorkingFile() { return ReadScriptFile(Ws().Script().WorkingFile()); }
    // Clears first and then selects whole rows through each row's first cell, so the selection is
    // exactly the given rows.
    void Select(std::initializer_list<int> rows) {
        tab_->lvScript->clearSelection();
        for (int row : rows)
            tab_->lvScript->selectionModel()->select(tab_->Model()->index(row, 0),
                                                     QItemSelectionModel::Select |
                                                         QItemSelectionModel::Rows);
    }
    // Steps taken inside a run: each probe runs once, in turn, the first time the run's
    // panels change while its condition holds (as a person reacting to what they see).
    struct TProbe {
        // Checked on each status change until it holds.
        std::function<bool()> When;
        // The step taken once When holds; it may trigger further status changes, such as a stop
        // question.
        std::function<void()> Do;
    };
    // One line over an unchanged list, and the test-count dialog answering 3 cycles.
    void PrepareThreeCycleTest() {
        // A line has nine '|'-separated fields: the options, seven empty filters and the comment
        // "тест". With no filter it back-tests the combination list as it stands.
        AddLines({"CURR:0#FIRST| | | | | | | |тест"});
        // Any other dialog, including the chance report at the end of the test, is rejected by
        // OnDialog.
        OnDialog<TFormTestCnt>([](TFormTestCnt& dialog) {
            dialog.edTestCount->setValue(3);
            return int(QDialog::Accepted);
        });
    }
    // True while the run is inside a line of the given cycle.
    std::function<bool()> InLineOfCycle(int cycle) {
        // Reads the runner by reference in the returned check; the runner belongs to the tab and
        // outlives the run the check is used in.
        TScenarioRunner& runner = tab_->Runner();
        // The line panel reads "Строка: 0" when no line is running, as the forecast test shows
        // after its run. So this holds only while a line of the given cycle is being run, not
        // between cycles.
        return [&runner, cycle] { return runner.ScriptCycle() == cycle && runner.PanelText(2) != "Строка: 0"; };
    }
    // Probes run strictly in order: a probe's condition is only checked once every earlier probe
    // has run, and at most one probe runs per status change.
    void ProbeDuringRun(std::vector<TProbe> probes) {
        TScenarioRunner& runner = tab_->Runner();
        // The tab's own handler is kept and called first, so each probe sees the panels already
        // updated for this change.
        auto previous = runner.OnStatusChanged;
        // The list and its cursor live in a shared object because the handler is copied into a
        // std::function and is called long after this method has returned.
        auto state =
            std::make_shared<std::pair<std::vector<TProbe>, std::size_t>>(std::move(probes), 0);
        runner.OnStatusChanged = [previous, state] {
            previous();
            auto& [list, next] = *state;
            if (next < list.size() && list[next].When()) {
                // The cursor moves on before Do runs. A Do that brings on another status change,
                // such as the stop question, therefore cannot run the same probe again from within
                // itself.
                const std::size_t step = next++;
                list[step].Do();
            }
        };
    }
    QString PanelText(int i) const { return tab_->Panel(i)->text(); }

  private Q_SLOTS:
    // The folder and the seams exist before Start, since the archive is written into the folder
    // and every dialog the window opens is answered through the seams.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        seams_ = std::make_unique<TScriptedSeams>();
        QVERIFY(Start());
    }
    // The tester goes first, before its model is destroyed with the window. The seams outlive the
    // window, and the folder is removed last, after the window that writes into it has closed.
    void cleanup() {
        tester_.reset();
        tab_ = nullptr;
        // window_ is empty when Start failed before creating it.
        if (window_) CloseWindow(window_);
        seams_.reset();
        dir_.reset();
    }

    // Checks the layout of an empty scenario. The tab comes last among the right-hand tabs, and
    // the list has nine columns: the comment, the options and filters 1 to 7.
    void tabListsAndPanels() {
        QCOMPARE(window_->pcRight->tabText(window_->pcRight->count() - 1),
                 QStringLiteral("Сценарий"));
        QTableView* list = tab_->lvScript;
        QCOMPARE(list->model()->columnCount(), 9);
        QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Комментарии"));
        QCOMPARE(list->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Опции"));
        QCOMPARE(list->model()->headerData(8, Qt::Horizontal).toString(),
                 QStringLiteral("Фильтр 7"));
        // Column 4 holds the third filter, the one the next test fills through edFilter[2].
        QCOMPARE(list->columnWidth(4), 200);
        QCOMPARE(PanelText(0), QStringLiteral("Строк: 0"));
        // Nothing to run or edit in an empty scenario.
        for (QAction* action :
             {tab_->ScriptSave, tab_->ScriptEmpty, tab_->ScriptClr, tab_->ScriptRun,
              tab_->ScriptTest, tab_->ScriptStop, tab_->ScriptEdit, tab_->ScriptDel})
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
        QVERIFY(tab_->ScriptAdd->isEnabled());
        QCOMPARE(tab_->ScriptEdit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Return));
        QCOMPARE(tab_->ScriptTest->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F10));
    }

    // One handler answers both dialogs, because the filter dialog opens from the line dialog and
    // reaches the same seam while the line dialog is still open. Each check block is wrapped in a
    // lambda that is called at once: QCOMPARE returns from its enclosing function on failure, and
    // that function must return void, while the handler must still return a dialog result.
    void lineFromTheLineAndFilterDialogs() {
        const TStatList& stats = Ws().Stats();
        const int nums = stats.IndexOfCode("NUMS");
        QVERIFY(nums >= 0);
        // With 250 on the statistics tab, the filter dialog is expected to open with a draw length
        // of "250" when its field is empty.
        Stats()->edDrawsStatLen->setValue(250);
        QStringList refusals;
        QString filterText;
        int maskMethod = -1;

        seams_->OnDialog = [&](QDialog& dialog) -> int {
            if (auto* line = qobject_cast<TFormScript*>(&dialog)) {
                [&] {
                    QCOMPARE(line->windowTitle(), QStringLiteral("Создание новой строки"));
                    // A new line's excluded-draw count starts from the combination page's own
                    // value.
                    QCOMPARE(line->edDrawsExclude->value(),
                             window_->CombsPage()->edCombsExclude->value());
                    QVERIFY(line->edComments->text().isEmpty());
                    line->edComments->setText(QStringLiteral("проба"));
                    // Start type 1 with 5 excluded draws, result mode 1 and "new only" are
                    // expected to be stored as the options "EXCL:5#RAND#NEX" and shown as their
                    // text in column 1.
                    line->cbStartCombsType->setCurrentIndex(1);
                    line->edDrawsExclude->setValue(5);
                    line->cbResultCombsMode->setCurrentIndex(1);
                    line->cbNewOnly->setChecked(true);
                    // The click opens the filter dialog, which this same handler answers before
                    // the click returns, so the field already holds the accepted filter text.
                    line->btnFilter[2]->click();
                    filterText = line->edFilter[2]->text();
                }();
                return QDialog::Accepted;
            }
            auto* filter = qobject_cast<TFormFilter*>(&dialog);
            // Any other dialog is refused.
            if (!filter) return QDialog::Rejected;
            [&] {
                // An empty field opens on the statistics tab's method and N.
                QCOMPARE(filter->cbDrawsStatType->count(), Stats()->cbDrawsStatType->count());
                QCOMPARE(filter->cbDrawsStatType->currentIndex(),
                         Stats()->cbDrawsStatType->currentIndex());
                QCOMPARE(filter->edDrawsLen->text(), QStringLiteral("250"));
                QCOMPARE(filter->cbDrawsSortOrder->currentText(), QStringLiteral("Количество"));
                QCOMPARE(filter->cbDrawsSortOrder->count(), 20);
                QCOMPARE(filter->cbLevelMode->count(), 32);
                QCOMPARE(filter->cbStopMode->count(), 7);
                QCOMPARE(filter->edCoefCount->value(), 0.0);
                QVERIFY(!filter->cbCDLOverride->isEnabled());

                // Only digits and ",", "-", ";" get into the number-list fields.
                filter->edDrawsLen->clear();
                // The typed letters are dropped and only the digits remain, giving "10".
                QTest::keyClicks(filter->edDrawsLen, QStringLiteral("1a0x"));
                QCOMPARE(filter->edDrawsLen->text(), QStringLiteral("10"));

                // Each refusal must leave the dialog open with its result still Rejected and show
                // exactly one error box captioned "Ошибка". It must also move focus to the field
                // at fault. The texts are collected so their order can be compared once the whole
                // chain is done.
                auto refuse = [&](QWidget* focus) {
                    const qsizetype before = seams_->Boxes.size();
                    filter->accept();
                    QCOMPARE(filter->result(), int(QDialog::Rejected));
                    QCOMPARE(seams_->Boxes.size(), before + 1);
                    QCOMPARE(seams_->Boxes.last().Caption, QStringLiteral("Ошибка"));
                    refusals << seams_->Boxes.last().Text;
                    QCOMPARE(filter->focusWidget(), focus);
                };
                // "0" is refused as a range; "0, 100" is then kept and is expected back in the
                // stored filter.
                filter->edDrawsLen->setText(QStringLiteral("0"));
                refuse(filter->edDrawsLen);
                filter->edDrawsLen->setText(QStringLiteral("0, 100"));

                // The list mode "LVA" needs plain values.
                for (int i = 0; i < filter->cbDrawsStatType->count() && maskMethod < 0; ++i) {
                    const int index = filter->cbDrawsStatType->itemData(i).toInt();
                    if (!stats.Items(index).StatClass->HasScalarValues()) maskMethod = i;
                }
                QVERIFY(maskMethod >= 0);
                filter->cbDrawsStatType->setCurrentIndex(maskMethod);
                filter->cbLevelMode->setCurrentIndex(lmValueList);
                // Second refusal: a value list is not allowed for that method.
                refuse(filter->cbLevelMode);
                // Back on NUMS, the value list mode with an empty value field gives the third
                // refusal, BAD_RANGE with focus on edLevelValue.
                filter->cbDrawsStatType->setCurrentIndex(filter->cbDrawsStatType->findData(nums));
                refuse(filter->edLevelValue);
                filter->edLevelValue->setText(QStringLiteral("1-3;1"));

                // Multi-select cannot stop by a number of combinations or numbers.
                filter->cbMultiSelect->setChecked(true);
                filter->cbStopMode->setCurrentIndex(smCombsCount);
                refuse(filter->cbStopMode);
                filter->cbStopMode->setCurrentIndex(smExtendedStake);
                refuse(filter->cbStopMode);
                filter->cbStopMode->setCurrentIndex(smSteps);
                filter->edStopValue->setValue(3);

                // Weight coefficients: only the "Вес" modes may override them, and leaving
                // such a mode keeps the override (disabled).
                filter->cbLevelMode->setCurrentIndex(lmWeightMin);
                QVERIFY(filter->cbCDLOverride->isEnabled());
                QVERIFY(!filter->edCoefLevel->isEnabled());
                filter->cbCDLOverride->setChecked(true);
                QVERIFY(filter->edCoefLevel->isEnabled());
                filter->edCoefLevel->setValue(2.5);
                filter->cbLevelMode->setCurrentIndex(lmValueList);
                QVERIFY(!filter->cbCDLOverride->isEnabled());
                QVERIFY(filter->cbCDLOverride->isChecked());
                QVERIFY(!filter->edCoefLevel->isEnabled());

                // Once every field is valid, accept closes the dialog as Accepted.
                filter->accept();
                QCOMPARE(filter->result(), int(QDialog::Accepted));
            }();
            // The filter dialog's own result goes back to the line dialog, so the filter field
            // only changes when the dialog was accepted.
            return filter->result();
        };

        // The whole chain runs inside this call: the line dialog, the nested filter dialog with
        // its five refusals, and then saving the line.
        tab_->ScriptAdd->trigger();
        QCOMPARE(refusals,
                 (QStringList{BAD_RANGE,
                              QStringLiteral("Для данного вида статистики не доступен режим "
                                             "выделения по списку значений!"),
                              BAD_RANGE,
                              QStringLiteral("В режиме мультивыделения остановка сценария по "
                                             "количеству комбинаций или чисел не может быть "
                                             "выполнена!\rВыберите другой способ останова."),
                              QStringLiteral("В режиме мультивыделения остановка сценария по "
                                             "количеству комбинаций или чисел не может быть "
                                             "выполнена!\rВыберите другой способ останова.")}));

        // The filter reads back as the dialog left it, coefficients included.
        const TFilterItem item = TextToFilter(stats, StdStr(filterText));
        QCOMPARE(item.Method, &stats.Items(nums));
        QCOMPARE(item.DrawsLen, std::string("0, 100"));
        QVERIFY(item.MultiSelect);
        QCOMPARE(int(item.LevelMode), int(lmValueList));
        QCOMPARE(item.LevelValue, std::string("1-3;1"));
        QCOMPARE(int(item.StopMode), int(smSteps));
        QCOMPARE(item.StopValue, 3);
        QVERIFY(item.CDLOverride);
        // The coefficient override was left checked under the value list mode, so its level of 2.5
        // is still stored.
        QCOMPARE(double(item.CDL.Level), 2.5);

        // The new line is in the list, selected, and in the working scenario.
        const std::string expected =
            ScriptLineText("EXCL:5#RAND#NEX",
                           TScriptFilterTexts{"", "", StdStr(filterText), "", "", "", ""}, "проба");
        // The working file holds exactly one line, with the filter text in the third filter slot
        // and the comment last.
        QCOMPARE(WorkingFile(), std::vector<std::string>{expected});
        QCOMPARE(tab_->SelectedRows(), std::vector<std::size_t>{0});
        QCOMPARE(PanelText(0), QStringLiteral("Строк: 1"));
        QAbstractItemModel* model = tab_->lvScript->model();
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("проба"));
        QCOMPARE(model->index(0, 1).data().toString(),
                 QStringLiteral("Исключить 5 тиражей; Случайно; Только новые ставки"));
        // The first filter column stays empty, since only the third filter was set.
        QVERIFY(model->index(0, 2).data().toString().isEmpty());
        QCOMPARE(model->index(0, 4).data().toString(), filterText);

        // Editing opens on the line; a cancelled filter dialog keeps the filter text.
        int filterDialogs = 0;
        // This time the line dialog is accepted and the filter dialog is rejected.
        seams_->OnDialog = [&](QDialog& dialog) -> int {
            if (auto* line = qobject_cast<TFormScript*>(&dialog)) {
                [&] {
                    QCOMPARE(line->windowTitle(), QStringLiteral("Редактирование строки"));
                    QCOMPARE(line->edComments->text(), QStringLiteral("проба"));
                    QCOMPARE(line->edDrawsExclude->value(), 5);
                    QCOMPARE(line->edFilter[2]->text(), filterText);
                    line->btnFilter[2]->click();
                    // A rejected filter dialog must leave the field exactly as it was.
                    QCOMPARE(line->edFilter[2]->text(), filterText);
                    line->edComments->setText(QStringLiteral("другая"));
                }();
                return QDialog::Accepted;
            }
            if (auto* filter = qobject_cast<TFormFilter*>(&dialog)) {
                ++filterDialogs;
                // The dialog opens on the filter it edits.
                [&] { QCOMPARE(filter->edLevelValue->text(), QStringLiteral("1-3;1")); }();
            }
            return QDialog::Rejected;
        };
        tab_->ScriptEdit->trigger();
        // Exactly one filter dialog opened, and only the comment of the saved line changed.
        QCOMPARE(filterDialogs, 1);
        QCOMPARE(ScriptLineField(WorkingFile().at(0), SCRIPT_COMMENT_FIELD), std::string("другая"));
    }

    void movingAndDeletingLinesKeepTheWorkingScenario() {
        const std::string a = "FULL:0#EXT| | | | | | | |a";
        const std::string b = "FULL:0#EXT| | | | | | | |b";
        const std::string c = "FULL:0#EXT| | | | | | | |c";
        AddLines({a, b, c});
        QCOMPARE(PanelText(0), QStringLiteral("Строк: 3"));

        Select({0});
        // The first row cannot move up, so only Down is enabled.
        QVERIFY(!tab_->ScriptUp->isEnabled());
        QVERIFY(tab_->ScriptDown->isEnabled());
        tab_->ScriptDown->trigger();
        QCOMPARE(WorkingFile(), (std::vector<std::string>{b, a, c}));
        // The selection follows the moved line to row 1.
        QCOMPARE(tab_->SelectedRows(), std::vector<std::size_t>{1});
        tab_->ScriptDown->trigger();
        QCOMPARE(WorkingFile(), (std::vector<std::string>{b, c, a}));
        // On the last row Down is disabled.
        QVERIFY(!tab_->ScriptDown->isEnabled());
        tab_->ScriptUp->trigger();
        QCOMPARE(WorkingFile(), (std::vector<std::string>{b, a, c}));

        // A separator: it cannot be edited, and it is deleted with the others.
        tab_->ScriptEmpty->trigger();
        // The separator is appended as row 3 and selected; with it selected, edit and clone are
        // off.
        QCOMPARE(tab_->SelectedRows(), std::vector<std::size_t>{3});
        QVERIFY(!tab_->ScriptEdit->isEnabled());
        QVERIFY(!tab_->ScriptClone->isEnabled());

        // Rows 0 and 3 are b and the separator. Answering No keeps all four lines, and the
        // question counts the two selected rows with No as its default button.
        Select({0, 3});
        seams_->Answers = {QMessageBox::No};
        tab_->ScriptDel->trigger();
        QCOMPARE(WorkingFile().size(), std::size_t(4));
        QCOMPARE(
            seams_->Boxes.last().Text,
            QStringLiteral("Удалить все выделенные записи (всего будет удалено 2 записи(ей))?"));
        QCOMPARE(seams_->Boxes.last().DefaultButton, QMessageBox::No);
        seams_->Answers = {QMessageBox::Yes};
        tab_->ScriptDel->trigger();
        // With Yes, b and the separator are gone, leaving a and c, and no row stays selected.
        QCOMPARE(WorkingFile(), (std::vector<std::string>{a, c}));
        QVERIFY(tab_->SelectedRows().empty());
        QCOMPARE(PanelText(0), QStringLiteral("Строк: 2"));

        seams_->Answers = {QMessageBox::Yes};
        // Clear asks as well; after Yes the file is empty and Clear is disabled.
        tab_->ScriptClr->trigger();
        QVERIFY(WorkingFile().empty());
        QVERIFY(!tab_->ScriptClr->isEnabled());
    }

    // A forecast of one line with a NUMS filter over 10 draws must show no box. It makes one stake
    // for draw 31, just past the 30-draw archive, and that stake is not checked.
    void forecastMakesStakesForTheNextDraw() {
        AddLines({"FULL:0#FIRST|" + NumsFilter("10") + "| | | | | | |прогноз"});
        QVERIFY(tab_->ScriptRun->isEnabled());
        tab_->ScriptRun->trigger();
        QVERIFY(seams_->Boxes.isEmpty());
        const std::vector<TStakeData> stakes = ScenarioStakes(Ws().Stakes());
        QCOMPARE(stakes.size(), std::size_t(1));
        QCOMPARE(stakes[0].DrawNumber, DRAWS + 1);
        QVERIFY(!stakes[0].IsChecked());
        QVERIFY(QString::fromStdString(stakes[0].CommentText())
                    .startsWith(QStringLiteral("01.001: прогноз @ FULL#FIRST + ")));
        // After the run: no cycle and no line, the stakes it made and its end.
        QCOMPARE(PanelText(1), QStringLiteral("Цикл: 0"));
        QCOMPARE(PanelText(2), QStringLiteral("Строка: 0"));
        QCOMPARE(PanelText(3), QStringLiteral("Ставок: 1"));
        QCOMPARE(PanelText(4), QStringLiteral("Сценарий завершен!"));
        QVERIFY(!tab_->Running());
        QVERIFY(tab_->lvScript->isEnabled());
        QVERIFY(tab_->ScriptRun->isEnabled());
    }

    // After a back-test its report against random play is shown, and the rows it fed get
    // their chance columns in the rating.
    void backTestIsJudgedAgainstChance() {
        AddLines({"CURR:0#FIRST| | | | | | | |тест"});
        QString verdict, figures;
        // The count dialog asks for 3 cycles; the chance report is read and then rejected to close
        // it.
        seams_->OnDialog = [&](QDialog& dialog) {
            if (auto* count = qobject_cast<TFormTestCnt*>(&dialog)) {
                count->edTestCount->setValue(3);
                return int(QDialog::Accepted);
            }
            if (auto* report = qobject_cast<TFormChanceReport*>(&dialog)) {
                verdict = report->lbVerdict->text();
                figures = report->tbFigures->toPlainText();
            }
            return int(QDialog::Rejected);
        };
        tab_->ScriptTest->trigger();
        QVERIFY2(verdict.contains(QStringLiteral("случайной игры")), qPrintable(verdict));
        QVERIFY(figures.contains(QStringLiteral("Весь тест")));
        QVERIFY(tab_->Runner().ChanceReport());
        // Three stakes are expected in the report's total, one for each cycle.
        QCOMPARE(tab_->Runner().ChanceReport()->Total.Stakes, std::int64_t(3));
        TRatingsModel* model = window_->RatingsTab()->Model();
        QVERIFY(model->HasChance());
        // The column after ChanceColumn in row 0 must hold, under its sort role, a value above 0
        // and at most 1.
        const QModelIndex p = model->index(0, model->ChanceColumn() + 1);
        const double value = p.data(TRatingsModel::SortRole).toDouble();
        QVERIFY2(value > 0 && value <= 1, qPrintable(p.data().toString()));
    }

    void backTestChecksItsStakesAndHoldsTheWindowStill() {
        AddLines({"CURR:0#FIRST| | | | | | | |тест"});
        OnDialog<TFormTestCnt>([](TFormTestCnt& dialog) {
            [&] {
                QCOMPARE(dialog.windowTitle(), QStringLiteral("Количество тестов"));
                // The count dialog offers 10 by default and at most DRAWS - 1, which is 29.
                QCOMPARE(dialog.edTestCount->value(), 10);
                QCOMPARE(dialog.edTestCount->maximum(), DRAWS - 1);
            }();
            dialog.edTestCount->setValue(3);
            return int(QDialog::Accepted);
        });
        // stop and scenarioTab start false and most others start true, the opposite of what is
        // expected during the run, so a probe that never ran fails those checks.
        struct TSeen {
            bool stop = false, run = false, add = false, list = true, draws = true, combs = true,
                 stats = true, scenarioTab = false, exit = true;
        } seen;
        // Takes a snapshot of what is enabled at the first status change after the runner reports
        // it is running.
        ProbeDuringRun({{[this] { return tab_->Runner().ScriptRunning(); },
                         [&] {
                             seen.stop = tab_->ScriptStop->isEnabled();
                             seen.run = tab_->ScriptRun->isEnabled();
                             seen.add = tab_->ScriptAdd->isEnabled();
                             seen.list = tab_->lvScript->isEnabled();
                             seen.draws = window_->DrawsPage()->isEnabled();
                             seen.combs = window_->CombsPage()->isEnabled();
                             seen.stats = Stats()->isEnabled();
                             seen.scenarioTab = tab_->isEnabled();
                             seen.exit = window_->ExitProgram->isEnabled();
                         }}});
        tab_->ScriptTest->trigger();
        QVERIFY(seen.stop);
        QVERIFY(!seen.run);
        QVERIFY(!seen.add);
        QVERIFY(!seen.list);
        QVERIFY(!seen.draws);
        QVERIFY(!seen.combs);
        QVERIFY(!seen.stats);
        // The tab itself stays enabled during the run while its list and edit actions are off, so
        // Stop can still be used.
        QVERIFY(seen.scenarioTab);
        QVERIFY(!seen.exit);

        // Cycles at offsets 3, 2, 1 stake on draws 28, 29, 30, all in the archive.
        const std::vector<TStakeData> stakes = ScenarioStakes(Ws().Stakes());
        QCOMPARE(stakes.size(), std::size_t(3));
        for (int i = 0; i < 3; ++i) {
            // DRAWS - 2 + i gives draws 28, 29 and 30, which are all in the archive, so every
            // stake is checked.
            QCOMPARE(stakes[std::size_t(i)].DrawNumber, DRAWS - 2 + i);
            QVERIFY(stakes[std::size_t(i)].IsChecked());
        }
        // A finished back-test returns the workspace to offset 0.
        QCOMPARE(Ws().DrawsOffset(), 0);
        // The combination list held still during the run and shows its outcome now.
        QCOMPARE(std::size_t(window_->CombsPage()->Model()->rowCount()), Ws().Combs().List.Count());
        QVERIFY(!tab_->ScriptStop->isEnabled());
        QVERIFY(tab_->lvScript->isEnabled());
        QVERIFY(window_->DrawsPage()->isEnabled());
        QVERIFY(Stats()->isEnabled());
        QVERIFY(tab_->ScriptTest->isEnabled());
        QCOMPARE(PanelText(4), QStringLiteral("Сценарий завершен!"));
    }

    void stopDuringABackTestKeepsItsOffset() {
        PrepareThreeCycleTest();
        // Cycle 1: the question is declined and the run goes on; cycle 2: confirmed.
        bool stopOffered = false;
        // The first stop is asked for with a click on the toolbar button found by its object name,
        // and the second through the action, so both ways are exercised.
        ProbeDuringRun({{InLineOfCycle(1),
                         [&] {
                             seams_->Answers = {QMessageBox::No};
                             QTest::mouseClick(
                                 tab_->findChild<QToolButton*>(QStringLiteral("btnScriptStop")),
                                 Qt::LeftButton);
                         }},
                        {InLineOfCycle(2), [&] {
                             stopOffered = tab_->ScriptStop->isEnabled();
                             seams_->Answers = {QMessageBox::Yes};
                             tab_->ScriptStop->trigger();
                         }}});
        tab_->ScriptTest->trigger();
        // Counts only the stop questions that default to No; exactly two are expected, one for
        // each probe.
        const auto questions =
            std::count_if(seams_->Boxes.begin(), seams_->Boxes.end(), [](const TShownBox& box) {
                return box.Text == QStringLiteral("Остановить выполнение сценария?") &&
                       box.DefaultButton == QMessageBox::No;
            });
        QVERIFY(stopOffered);
        QCOMPARE(static_cast<int>(questions), 2);
        // Cycle 1 ran at offset 3 and made the one stake. The confirmed stop inside cycle 2 ended
        // the run at that cycle's offset, 2, before it made a stake.
        QCOMPARE(Ws().DrawsOffset(), 2);
        QCOMPARE(ScenarioStakes(Ws().Stakes()).size(), std::size_t(1));
        QVERIFY(!tab_->Running());
        QVERIFY(tab_->ScriptTest->isEnabled());
        QVERIFY(tab_->lvScript->isEnabled());
    }

    void closingDuringARunAsksAndClosesAfterIt() {
        PrepareThreeCycleTest();
        TScenarioRunner& runner = tab_->Runner();
        bool openAfterNo = false;
        ProbeDuringRun({{InLineOfCycle(1),
                         [&] {
                             seams_->Answers = {QMessageBox::No};
                             // After No the window is still visible, the run goes on and no stop
                             // is pending.
                             window_->close();
                             openAfterNo = window_->isVisible() && runner.ScriptRunning() &&
                                           !runner.ScriptStopRequested();
                         }},
                        {InLineOfCycle(2), [&] {
                             seams_->Answers = {QMessageBox::Yes};
                             // After Yes the window does not close at once; it closes once the run
                             // has ended.
                             window_->close();
                         }}});
        tab_->ScriptTest->trigger();
        QVERIFY(openAfterNo);
        // Offset 2 shows that the confirmed close ended the run within cycle 2.
        QCOMPARE(Ws().DrawsOffset(), 2);
        // The close waited for the run's end.
        QTRY_VERIFY(!window_->isVisible());
    }

    void picturesOfABackTestDuringAndAfterIt() {
        AddLines({"CURR:0#FIRST| | | | | | | |"});
        QStringList moments;
        bool inSecondCycle = false;
        // ShootBackTest runs a 3-cycle back-test and calls back with the moment names. "run" is
        // expected once inside cycle 2 and "after" once the run has ended.
        QVERIFY(tab_->ShootBackTest(3, [&](const QString& moment) {
            moments << moment;
            if (moment == QStringLiteral("run"))
                inSecondCycle = tab_->Running() && tab_->Runner().ScriptCycle() == 2;
        }));
        QCOMPARE(moments, (QStringList{QStringLiteral("run"), QStringLiteral("after")}));
        QVERIFY(inSecondCycle);
        // The full run still made one stake for each of its three cycles.
        QCOMPARE(ScenarioStakes(Ws().Stakes()).size(), std::size_t(3));
        QVERIFY(!tab_->Running());
    }

    void resultModeStopShowsItsWarning() {
        // The first line's STOP result mode ends the run while 210 combinations, all those made
        // from MY_NUMBERS, are left. The second line therefore never runs.
        AddLines({"FULL:0#STOP| | | | | | | |стоп", "FULL:0#FIRST| | | | | | | |"});
        tab_->ScriptRun->trigger();
        // Exactly one warning box is shown, captioned "Внимание!", and its text starts with the
        // count left.
        QCOMPARE(seams_->Boxes.size(), qsizetype(1));
        QCOMPARE(seams_->Boxes[0].Caption, QStringLiteral("Внимание!"));
        QVERIFY(seams_->Boxes[0].Text.startsWith(
            QStringLiteral("Выполнение сценария прервано, т.к. после применения всех фильтров в "
                           "списке комбинаций их "
                           "осталось более одной: 210!")));
        // The run ended there: no stake from either line.
        QVERIFY(ScenarioStakes(Ws().Stakes()).empty());
        QVERIFY(tab_->ScriptRun->isEnabled());
    }

    // The log option is written at once to the window settings file under
    // TFormMain/ScriptLogEnabled. A run then opens exactly one log file, named with the prefix
    // "ScriptLog_", that exists on disk.
    void runLogOptionIsStoredAndTheLogOpened() {
        QVERIFY(!tab_->LogToggle->isChecked());
        tab_->LogToggle->trigger();
        QVERIFY(tab_->LogToggle->isChecked());
        const TIniFile frm(WindowSettingsPath(Folder()));
        QVERIFY(frm.ReadBool("TFormMain", "ScriptLogEnabled", false));

        AddLines({"CURR:0#FIRST| | | | | | | |"});
        tab_->ScriptRun->trigger();
        QCOMPARE(seams_->OpenedUrls.size(), qsizetype(1));
        const QString log = seams_->OpenedUrls[0].toLocalFile();
        QVERIFY(QFileInfo(log).fileName().startsWith(QStringLiteral("ScriptLog_")));
        QVERIFY(QFileInfo::exists(log));

        // The option survives a restart.
        tester_.reset();
        // A second window on the same folder must read the option back and keep the one working
        // line.
        CloseWindow(window_);
        QVERIFY(Start());
        QVERIFY(tab_->LogToggle->isChecked());
        QVERIFY(Ws().Script().ScriptLogEnabled);
        QCOMPARE(Ws().Script().Count(), std::size_t(1));
    }
};

QTEST_MAIN(TScenarioTabTest)
#include "scenario_tab_test.moc"
