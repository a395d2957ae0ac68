// The statistics tab over a workspace on a temporary folder with a small archive: the table
// model, header sorting through the table, keeping and dropping the combinations of the
// selected rows, the cache rule of Enter, the enable rules and the window settings.

#include "app/workspace.h"
#include "core/comb_generation.h"
#include "core/draw_archive.h"
#include "core/format.h"
#include "core/ini_file.h"
#include "stats/prefetch_files.h"
#include "stats/stat_table.h"
#include "ui/common/gui_host.h"
#include "ui/common/operation_progress.h"
#include "ui/stats/stat_chart_view.h"
#include "ui/stats/stat_table_model.h"
#include "ui/stats/statistics_tab.h"
#include "ui/ui_test_support.h"
#include "ui/shell/window_settings.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineSeries>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

using namespace pelko;

namespace {

// Number of draws written to each test's archive. With NUMS every draw adds LOTTO_COUNT numbers,
// so the chart's actual counts must add up to DRAWS * LOTTO_COUNT, e.g. 20 draws of 6 numbers give
// 120.
constexpr int DRAWS = 20;

} // namespace

// Each test slot gets a fresh temporary folder, archive, host, workspace and tab from init and
// loses them in cleanup. No state passes from one test to the next, except the scripted seams,
// which init clears by hand.
class TestStatisticsTab : public QObject {
    Q_OBJECT

    uitest::TScriptedSeams seams_;
    // Held through a pointer so init can replace the folder for every test. It must outlive the
    // workspace opened on it, which is why cleanup resets it last.
    std::unique_ptr<QTemporaryDir> dir_;
    // The Workspace constructor takes the host by reference, so the host is built before ws_ and
    // reset after it.
    std::unique_ptr<TGuiHost> host_;
    // Opened on the temporary folder in init; every check reads the statistic table, combinations
    // and flags through this object.
    std::unique_ptr<Workspace> ws_;
    // Built on *ws_, so cleanup resets it before the workspace.
    std::unique_ptr<TStatisticsTab> tab_;

    // A computation starts from fresh rows; the cache keeps the rows and their selection.
    bool KeptRows() const {
        // Works as a cache probe. Row 0 is still selected only if the table was not rebuilt since
        // MarkRows, because a recomputation yields rows with no selection. It gives false on an
        // empty table.
        return ws_->StatTable().RowCount() > 0 && ws_->StatTable().IsSelected(0);
    }
    // Marks the table itself rather than the view, so the mark is lost only if the table's rows
    // are replaced.
    void MarkRows() { ws_->StatTable().SelectRow(0); }
    // Chooses a method through the combo box, as a user would. The combo's item data is the
    // method's index in ws_->Stats(), so findData turns that index into a combo position. Either
    // branch leaves the table computed for the method.
    void SelectMethod(const char* code) {
        const int index = ws_->Stats().IndexOfCode(code);
        QVERIFY(index >= 0);
        const int position = tab_->cbDrawsStatType->findData(index);
        QVERIFY(position >= 0);
        // Setting the index that is already current emits no change, so the calculation action is
        // triggered instead.
        if (tab_->cbDrawsStatType->currentIndex() == position)
            tab_->DrawsStatCalc->trigger(); // already chosen: no change to react to
        else
            tab_->cbDrawsStatType->setCurrentIndex(position);
    }
    // Rows are searched by caption because header sorting moves them. The helper returns -1 when
    // no row has the caption.
    int RowOfCaption(const std::string& caption) const {
        const TStatTable& table = ws_->StatTable();
        for (std::size_t i = 0; i < table.RowCount(); ++i)
            if (table.Row(i).Caption == caption) return static_cast<int>(i);
        return -1;
    }
    // Clicks the middle of the section at its current viewport position, so sorting goes through
    // the view's mouse handling rather than a direct sort call.
    void ClickHeader(int column) {
        QHeaderView* header = tab_->lvDrawsStat->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    // Replaces the combination list with combinations made only of the given numbers. Combinations
    // have six numbers, so seven numbers give C(7,6)=7 of them and eight give 28.
    void GenerateMyNumbers(const char* numbers) {
        TGenerateParams params;
        params.Mode = GEN_ONLY_MINE;
        params.Parameters = numbers;
        ws_->Combs().GenerateCombs(true, params);
    }

  private Q_SLOTS:
    // The order matters. Seams left by the previous test are cleared, the archive is written
    // before the workspace opens the folder, and the tab is built on the opened workspace.
    // RefillMethods(false) then fills the method combo. The 900x600 size leaves room for the
    // header sections that ClickHeader hits.
    void init() {
        seams_.Boxes.clear();
        seams_.OnDialog = nullptr;
        dir_ = std::make_unique<QTemporaryDir>();
        uitest::WriteArchive(uitest::FolderOf(*dir_), uitest::MakeDraws(DRAWS));
        host_ = std::make_unique<TGuiHost>();
        ws_ = std::make_unique<Workspace>(*host_, uitest::FolderOf(*dir_));
        ws_->Open(false);
        tab_ = std::make_unique<TStatisticsTab>(*ws_);
        tab_->resize(900, 600);
        tab_->RefillMethods(false);
    }
    // Destroys objects in reverse order of construction: the tab refers to the workspace, and the
    // workspace refers to the host and the folder.
    void cleanup() {
        tab_.reset();
        ws_.reset();
        host_.reset();
        dir_.reset();
    }

    // QAbstractItemModelTester checks every notification the model emits while the table is
    // computed, sorted and cleared, and any inconsistency fails the test.
    void modelPassesTheTesterThroughComputeSortAndClear() {
        QAbstractItemModelTester tester(tab_->Model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        SelectMethod("NUMS");
        QCOMPARE(tab_->Model()->rowCount(), LOTTO_MAX);
        QCOMPARE(tab_->Model()->columnCount(), int(STAT_COLUMNS));
        tab_->Model()->sort(scCount, Qt::DescendingOrder);
        ws_->RebuildMethods(); // clears the table behind the model's back
        // The model has not been told of the rebuild yet, so it still reports its old rows.
        // Reading one of them must give an invalid QVariant.
        QCOMPARE(tab_->Model()->data(tab_->Model()->index(0, 0)), QVariant());
        tab_->RefreshView();
        QCOMPARE(tab_->Model()->rowCount(), LOTTO_MAX);
    }

    // NUMS gives one row per possible number, LOTTO_MAX rows. The display role returns the table's
    // prepared text, and SortRole returns the raw count as an int.
    void rowsShowTheTableTextsAndTheChartItsCounts() {
        SelectMethod("NUMS");
        const TStatTable& table = ws_->StatTable();
        QCOMPARE(int(table.RowCount()), LOTTO_MAX);
        const QModelIndex count = tab_->Model()->index(3, scCount);
        QCOMPARE(count.data().toString(), QString::fromStdString(table.Row(3).Texts[scCount]));
        QCOMPARE(count.data(TStatTableModel::SortRole).toInt(), table.Row(3).Item.Count);
        QCOMPARE(tab_->Model()->headerData(scNorm, Qt::Horizontal).toString(),
                 QStringLiteral("Норма"));

        // Without the comparison: one series, one point per value in key order.
        QLineSeries* actual = tab_->crtDrawsStat->ActualSeries();
        QVERIFY(actual);
        QCOMPARE(actual->name(), QStringLiteral("Фактические данные"));
        QCOMPARE(actual->count(), LOTTO_MAX);
        QVERIFY(!tab_->crtDrawsStat->TotalSeries());
        // Each number of each draw is counted once, so the points' y values add up to the archive
        // size times the numbers per draw.
        double total = 0;
        for (const QPointF& p : actual->points())
            total += p.y();
        QCOMPARE(total, double(DRAWS * LOTTO_COUNT));

        // The comparison columns are hidden while it is off.
        for (int column : {int(scNorm), int(scDeviation), int(scDeviationPercent)})
            QVERIFY(tab_->lvDrawsStat->isColumnHidden(column));
        // Depth is a control column: only the comparison columns are hidden.
        QVERIFY(!tab_->lvDrawsStat->isColumnHidden(scDepth));
    }

    // The tab must be shown and exposed before header clicks can reach it. Value 5 is selected
    // before sorting so the test can check that the selection follows its row through two sorts.
    void headerClicksSortThroughTheTableAndKeepTheSelection() {
        tab_->show();
        QVERIFY(QTest::qWaitForWindowExposed(tab_.get()));
        SelectMethod("NUMS");
        const int five = RowOfCaption("5");
        tab_->lvDrawsStat->selectRow(five);

        // The first click on a column sorts it ascending, so the counts must not decrease from row
        // to row.
        ClickHeader(scCount);
        const TStatTable& table = ws_->StatTable();
        QCOMPARE(table.SortColumn(), int(scCount));
        QVERIFY(!table.SortDescending());
        for (std::size_t i = 1; i < table.RowCount(); ++i)
            QVERIFY(table.Row(i - 1).Item.Count <= table.Row(i).Item.Count);
        QCOMPARE(tab_->lvDrawsStat->horizontalHeader()->sortIndicatorSection(), int(scCount));

        // A second click on the same column turns the order to descending, in both the table and
        // the header indicator.
        ClickHeader(scCount);
        QVERIFY(table.SortDescending());
        QCOMPARE(tab_->lvDrawsStat->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        // Compares only the first and last rows, which is enough to see that the order was
        // reversed.
        QVERIFY(table.Row(0).Item.Count >= table.Row(table.RowCount() - 1).Item.Count);

        // The selected value moved with its row, in the table and in the view.
        const QModelIndexList selected = tab_->lvDrawsStat->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().data().toString(), QStringLiteral("5"));
        // The table keeps its own selection in step with the view. One selected row gives just its
        // caption.
        QCOMPARE(table.SelectedCaptions(), std::string("5"));

        ClickHeader(scValue); // another column sorts ascending again
        QCOMPARE(table.SortColumn(), int(scValue));
        QVERIFY(!table.SortDescending());
    }

    // Seven numbers make seven six-number combinations, and each leaves out exactly one number.
    // Only the combination without 5 lacks it, so keeping 5 leaves 6 combinations and dropping 5
    // leaves 1.
    void keepAndDropSelectedRows_data() {
        QTest::addColumn<bool>("exclude");
        QTest::addColumn<int>("left");
        // Seven numbers give 7 combinations; 6 of them hold the number 5.
        QTest::newRow("keep") << false << 6;
        QTest::newRow("drop") << true << 1;
    }
    // Whichever action runs, the whole previous list of 7 goes to Undo, one history entry records
    // the selected value, and CombsChanged fires exactly once.
    void keepAndDropSelectedRows() {
        QFETCH(bool, exclude);
        QFETCH(int, left);
        GenerateMyNumbers("1, 2, 3, 4, 5, 6, 7");
        QCOMPARE(int(ws_->Combs().List.Count()), 7);
        SelectMethod("NUMS");
        QAction* action = exclude ? tab_->StatFilter_Exclude : tab_->StatFilter_Include;
        // Both filter actions need at least one selected row.
        QVERIFY(!action->isEnabled()); // nothing selected yet

        tab_->lvDrawsStat->selectRow(RowOfCaption("5"));
        QVERIFY(action->isEnabled());
        QSignalSpy changed(tab_.get(), &TStatisticsTab::CombsChanged);
        action->trigger();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(int(ws_->Combs().List.Count()), left);
        QCOMPARE(int(ws_->Combs().Undo.Count()), 7);
        QCOMPARE(int(ws_->Combs().History().size()), 1);
        QCOMPARE(ws_->Combs().History().back().Values, std::string("5"));
        // The filter must end with the workspace idle again, not left busy.
        QVERIFY(ws_->IsIdle());
    }

    // Eight numbers give C(8,6)=28 combinations. Selecting two rows makes the drop filter remove
    // every combination holding either value.
    void keepWithSeveralRowsHoldsAnyOfTheirValues() {
        GenerateMyNumbers("1, 2, 3, 4, 5, 6, 7, 8");
        SelectMethod("NUMS");
        // Each selection range covers every column of its row. ClearAndSelect replaces the earlier
        // selection, and the table then reports both rows as selected.
        QItemSelection rows;
        for (const char* caption : {"1", "2"}) {
            const int row = RowOfCaption(caption);
            rows.select(tab_->Model()->index(row, 0), tab_->Model()->index(row, STAT_COLUMNS - 1));
        }
        tab_->lvDrawsStat->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
        QCOMPARE(int(ws_->StatTable().SelectedRows().size()), 2);
        tab_->StatFilter_Exclude->trigger();
        // Of the 28 combinations only 3-4-5-6-7-8 holds neither 1 nor 2.
        QCOMPARE(int(ws_->Combs().List.Count()), 1);
    }

    // Enter with an unchanged value keeps the cached rows. Enter after changing N to 10 recomputes
    // and stores 10 in both the workspace and the table's window size.
    void enterRecomputesOnlyWhenSomethingChanged() {
        SelectMethod("NUMS");
        MarkRows();
        QTest::keyClick(tab_->edDrawsStatLen, Qt::Key_Return);
        QVERIFY(KeptRows());

        tab_->edDrawsStatLen->setValue(10);
        QTest::keyClick(tab_->edDrawsStatLen, Qt::Key_Return);
        QVERIFY(!KeptRows());
        QCOMPARE(ws_->DrawsStatLen, 10);
        QCOMPARE(ws_->StatTable().WindowSize(), 10);

        // The row is marked again, because the recomputation above dropped the previous mark.
        MarkRows();
        tab_->RefreshView(); // nothing changed: the cache holds
        QVERIFY(KeptRows());
        tab_->DrawsStatCalc->trigger(); // "Обновить" always recomputes
        QVERIFY(!KeptRows());
    }

    // The workspace fields are written directly, without the widgets. RefreshView must then move
    // the spin box and the table window to N=5.
    void refreshFollowsTheWorkspace() {
        SelectMethod("NUMS");
        // A scenario step sets N and the method in the workspace; the view follows them.
        ws_->DrawsStatLen = 5;
        ws_->StatMethod = ws_->Stats().IndexOfCode("NUMS");
        tab_->RefreshView();
        QCOMPARE(tab_->edDrawsStatLen->value(), 5);
        QCOMPARE(ws_->StatTable().WindowSize(), 5);
    }

    // With combinations, a computed table and a selected row, every guarded action is enabled.
    // UpdateActions is called after each state change, and the checks read its result.
    void actionsFollowTheBusyState() {
        GenerateMyNumbers("1, 2, 3, 4, 5, 6, 7");
        SelectMethod("NUMS");
        tab_->lvDrawsStat->selectRow(0);
        tab_->UpdateActions();
        const QList<QAction*> guarded = {tab_->DrawsStatCalc, tab_->StatFilter_Include,
                                         tab_->StatFilter_Exclude, tab_->DrawsStatePrefetchsEnabled,
                                         tab_->DrawsStatExportToExcel};
        for (QAction* action : guarded)
            QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
        QVERIFY(!tab_->DrawsStatShowTotalLine->isEnabled()); // only with the comparison on

        // While the workspace is busy, the guarded actions and the N spin box are disabled. End
        // must follow Begin so that the later checks see the idle state.
        ws_->Busy().Begin();
        tab_->UpdateActions();
        for (QAction* action : guarded)
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
        QVERIFY(!tab_->edDrawsStatLen->isEnabled());
        ws_->Busy().End();
        tab_->UpdateActions();
        QVERIFY(tab_->DrawsStatCalc->isEnabled());
    }

    // The keep and drop actions use F7 and Ctrl+F7. The total-line toggle is also in the tab's
    // menu.
    void menuHasTheShortcutsAndCaptions() {
        QCOMPARE(tab_->StatFilter_Include->shortcut(), QKeySequence(Qt::Key_F7));
        QCOMPARE(tab_->StatFilter_Exclude->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F7));
        QCOMPARE(tab_->DrawsStatePrefetchsEnabled->text(),
                 QStringLiteral("Использовать сравнение с полным набором комбинаций"));
        QVERIFY(tab_->MenuActions().contains(tab_->DrawsStatShowTotalLine));
    }

    // Only the two favourites are listed, with NUMS at position 0 although the favourites text
    // names POS3 first. Filling the list also makes the first item the workspace's method.
    void methodListFollowsFavouritesAndOrder() {
        TStatList& stats = ws_->Stats();
        stats.SetFavoritesText("POS3,NUMS");
        tab_->RefillMethods(false);
        QCOMPARE(tab_->cbDrawsStatType->count(), 2);
        QCOMPARE(tab_->cbDrawsStatType->itemText(0),
                 QString::fromStdString(stats.DisplayName(stats.IndexOfCode("NUMS"), true)));
        QCOMPARE(ws_->StatMethod, stats.IndexOfCode("NUMS"));

        // Position 1 is chosen first. SelectAll then changes the method list without the tab
        // knowing.
        tab_->cbDrawsStatType->setCurrentIndex(1);
        stats.SelectAll();
        tab_->RefreshView(); // the list changed behind the tab: it refills, keeping the position
        QCOMPARE(tab_->cbDrawsStatType->count(), int(stats.ListedMethods(false).size()));
        QCOMPARE(tab_->cbDrawsStatType->currentIndex(), 1);
        QCOMPARE(ws_->StatMethod, tab_->cbDrawsStatType->itemData(1).toInt());
    }

    // Writes the keys the tab reads into the TFormMain section, loads them and checks the widgets,
    // then saves them to a second file and reads them back. The sort value "1,1" means column 1,
    // descending.
    void settingsRoundTrip() {
        const auto file = uitest::FolderOf(*dir_) / "settings.frm";
        {
            // The file is written in its own scope and saved before LoadSettings reads it.
            TIniFile ini(file);
            ini.WriteInteger("TFormMain", "DrawsStatLen", 30);
            ini.WriteBool("TFormMain", "ShowTotalLine", false);
            ini.WriteBool("TFormMain", "PrefetchsEnabled", true);
            ini.WriteInteger("TFormMain", "lvDrawsStat.Column0", 111);
            ini.WriteString("TFormMain", "lvDrawsStat.SortType", "1,1");
            ini.Save();
        }
        tab_->LoadSettings(TIniFile(file));
        QCOMPARE(tab_->edDrawsStatLen->value(), 30);
        QCOMPARE(ws_->DrawsStatLen, 30);
        QVERIFY(!ws_->ShowTotalLine);
        QVERIFY(ws_->PrefetchsEnabled);
        // Turning the comparison on in the settings enables the total-line action and shows the
        // three comparison columns at NORM_COLUMN_WIDTH.
        QVERIFY(tab_->DrawsStatShowTotalLine->isEnabled());
        QCOMPARE(tab_->lvDrawsStat->columnWidth(0), 111);
        for (int column : {int(scNorm), int(scDeviation), int(scDeviationPercent)}) {
            QVERIFY(!tab_->lvDrawsStat->isColumnHidden(column));
            QCOMPARE(tab_->lvDrawsStat->columnWidth(column),
                     int(TStatisticsTab::NORM_COLUMN_WIDTH));
        }
        QCOMPARE(ws_->StatTable().SortColumn(), 1);
        QVERIFY(ws_->StatTable().SortDescending());

        TIniFile saved(uitest::FolderOf(*dir_) / "saved.frm");
        tab_->SaveSettings(saved);
        QCOMPARE(saved.ReadInteger("TFormMain", "DrawsStatLen", 0), 30);
        QVERIFY(saved.ReadBool("TFormMain", "PrefetchsEnabled", false));
        // PrefetchsInit was not in the loaded file, yet it is written as true.
        QVERIFY(saved.ReadBool("TFormMain", "PrefetchsInit", false));
        QVERIFY(!saved.ReadBool("TFormMain", "ShowTotalLine", true));
        QCOMPARE(saved.ReadString("TFormMain", "lvDrawsStat.SortType"), std::string("1,1"));
        // The chart's height is saved as well; only a positive value is required.
        QVERIFY(saved.ReadInteger("TFormMain", "DrawsStatHeight", 0) > 0);
    }

    // Switching the comparison on writes the NUMS prefetch file. The test expects no message box,
    // an idle workspace at the end, and the flag already stored in the window settings file.
    void comparisonShowsNormsAndTheIdealLine() {
        // Every other prefetch file exists (a distribution without values), so switching the
        // comparison on makes only the file of NUMS.
        const std::string trailerOnly = PrefetchToBytes(TPrefetchData{});
        for (const TStatMethod& method : ws_->Stats().Methods()) {
            if (!method.StatClass->SupportsCombinations() ||
                ws_->Stats().MethodCode(method) == "NUMS")
                continue;
            const auto file = ws_->Prefetch().PrefetchFileName(method);
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << trailerOnly;
        }
        SelectMethod("NUMS");
        const int nums = ws_->Stats().IndexOfCode("NUMS");
        tab_->DrawsStatePrefetchsEnabled->trigger();
        QVERIFY(ws_->PrefetchsEnabled);
        QVERIFY(
            std::filesystem::exists(ws_->Prefetch().PrefetchFileName(ws_->Stats().Items(nums))));
        QVERIFY(seams_.Boxes.isEmpty());
        QVERIFY(ws_->IsIdle());
        const TIniFile settings(WindowSettingsPath(uitest::FolderOf(*dir_)));
        QVERIFY(settings.ReadBool("TFormMain", "PrefetchsEnabled", false));

        for (int column : {int(scNorm), int(scDeviation), int(scDeviationPercent)}) {
            QVERIFY(!tab_->lvDrawsStat->isColumnHidden(column));
            QCOMPARE(tab_->lvDrawsStat->columnWidth(column),
                     int(TStatisticsTab::NORM_COLUMN_WIDTH));
        }
        // Every number is in as many combinations as any other: each norm is the mean of the
        // table's largest and smallest counts.
        const TStatTable& table = ws_->StatTable();
        QVERIFY(table.HasPrefetchData());
        // Rounded with llrint as the check expects, e.g. maximum 14 and minimum 10 give 12.
        const long long norm =
            std::llrint((table.Totals().MaxCount + table.Totals().MinCount) / 2.0L);
        for (std::size_t i = 0; i < table.RowCount(); ++i)
            QCOMPARE(static_cast<long long>(table.Row(i).Item.Norm), norm);
        QLineSeries* total = tab_->crtDrawsStat->TotalSeries();
        QVERIFY(total);
        QCOMPARE(total->name(), QStringLiteral("Все возможные комбинации"));
        QCOMPARE(total->count(), LOTTO_MAX);

        QVERIFY(tab_->DrawsStatShowTotalLine->isEnabled());
        // Switching the total line off removes the ideal series but keeps the actual one, and the
        // settings file is updated at once.
        tab_->DrawsStatShowTotalLine->trigger();
        QVERIFY(!ws_->ShowTotalLine);
        QVERIFY(!tab_->crtDrawsStat->TotalSeries());
        QVERIFY(tab_->crtDrawsStat->ActualSeries());
        QVERIFY(!TIniFile(WindowSettingsPath(uitest::FolderOf(*dir_)))
                     .ReadBool("TFormMain", "ShowTotalLine", true));

        // Switching the comparison off hides the norm columns again, replaces their texts with "-"
        // and disables the total-line action.
        tab_->DrawsStatePrefetchsEnabled->trigger();
        QVERIFY(!ws_->PrefetchsEnabled);
        QVERIFY(tab_->lvDrawsStat->isColumnHidden(scNorm));
        QCOMPARE(table.Row(0).Texts[scNorm], std::string("-"));
        QVERIFY(!tab_->DrawsStatShowTotalLine->isEnabled());
    }

    // Runs the whole main window on its own folder. The generation parameters give eight of my
    // numbers, so start-up fills the list with 28 combinations.
    void keepDropAndUndoInTheWindow() {
        QTemporaryDir folder;
        uitest::WriteArchive(uitest::FolderOf(folder), uitest::MakeDraws(DRAWS));
        uitest::WriteGenerateParams(uitest::FolderOf(folder), GEN_ONLY_MINE,
                                    "1, 2, 3, 4, 5, 6, 7, 8");
        std::unique_ptr<TFormMain> window = uitest::StartWindow(uitest::FolderOf(folder));
        QVERIFY(window);
        auto* tab = window->findChild<TStatisticsTab*>();
        QVERIFY(tab);
        Workspace& ws = window->Ws();
        QCOMPARE(int(ws.Combs().List.Count()), 28);
        QVERIFY(ws.StatMethod >= 0); // the first method is chosen and computed at start-up
        QVERIFY(ws.StatTable().RowCount() > 0);

        // Does what SelectMethod does, but on the window's tab instead of the fixture's.
        const int position = tab->cbDrawsStatType->findData(ws.Stats().IndexOfCode("NUMS"));
        if (tab->cbDrawsStatType->currentIndex() == position)
            tab->DrawsStatCalc->trigger();
        else
            tab->cbDrawsStatType->setCurrentIndex(position);
        int five = -1;
        for (std::size_t i = 0; i < ws.StatTable().RowCount(); ++i)
            if (ws.StatTable().Row(i).Caption == "5") five = static_cast<int>(i);
        QVERIFY(five >= 0);
        tab->lvDrawsStat->selectRow(five);
        // The window must be active before key events can reach it, and the table needs the focus
        // so that F7 goes to the table's action.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The keys act on the table while it has the focus (elsewhere F7 is the favourites').
        tab->lvDrawsStat->setFocus();
        QTRY_VERIFY(tab->lvDrawsStat->hasFocus());

        // F7 keeps the 21 combinations holding 5; undo brings the 28 back; Ctrl+F7 drops them.
        QTest::keyClick(tab->lvDrawsStat, Qt::Key_F7);
        // C(7,5)=21 of the 28 combinations hold 5. The 7 that lack it are the C(7,6) combinations
        // of the other seven numbers.
        QTRY_COMPARE(int(ws.Combs().List.Count()), 21);
        auto* undo = window->findChild<QAction*>(QStringLiteral("CombsUndo"));
        QVERIFY(undo);
        QTRY_VERIFY(undo->isEnabled());
        // Undo restores the list from before the keep, so the drop below starts again from 28.
        undo->trigger();
        QTRY_COMPARE(int(ws.Combs().List.Count()), 28);
        QTest::keyClick(tab->lvDrawsStat, Qt::Key_F7, Qt::ControlModifier);
        QTRY_COMPARE(int(ws.Combs().List.Count()), 7);
        uitest::CloseWindow(window);
    }

    // PercentText(prefix, 42, 100) should read back as 42, and 3 of 3 as 100. Text with no percent
    // gives -1.
    void progressWindowReadsThePercentOfTheStatus_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("percent");
        const std::string prefix = "Создание файлов для полного набора комбинаций...";
        QTest::newRow("core text") << QString::fromStdString(PercentText(prefix, 42, 100)) << 42;
        QTest::newRow("done") << QString::fromStdString(PercentText(prefix, 3, 3)) << 100;
        QTest::newRow("no percent") << QString::fromStdString(prefix) << -1;
    }
    void progressWindowReadsThePercentOfTheStatus() {
        QFETCH(QString, status);
        QFETCH(int, percent);
        QCOMPARE(TOperationProgress::PercentOf(status), percent);
    }
};

// QTEST_MAIN supplies main() with the application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestStatisticsTab)
#include "statistics_tab_test.moc"
