// The favourites manager and the method description over a started window: what OK, the
// reset, import and export do to the registry and the names file, the description page of
// the chosen method, and F7 / Ctrl+F7 shared with the statistics table.

#include "core/ini_file.h"
#include "stats/stat_list.h"
#include "ui/favourites/favourites_actions.h"
#include "ui/favourites/form_filter_help.h"
#include "ui/favourites/form_manager.h"
#include "ui/stats/statistics_tab.h"
#include "ui/common/ui_text.h"
#include "ui/ui_test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QTableView>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>


using namespace pelko;

// init gives every test function its own data folder, scripted seams and started window, and
// cleanup closes the window, so no test sees another's favourites.
class TestFavourites : public QObject {
    Q_OBJECT

    std::unique_ptr<uitest::TScriptedSeams> seams_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<TFormMain> window_;

    // Stats is the registry of statistic methods that the favourites change, and MethodList is the
    // statistics tab's method combo showing the favourites.
    TStatList& Stats() { return window_->Ws().Stats(); }
    TFavouritesActions& Actions() { return *window_->Favourites(); }
    QComboBox* MethodList() {
        return window_->findChild<TStatisticsTab*>()->cbDrawsStatType;
    }
    // A new TIniFile is built on each call, so it reads what the window has saved by then.
    TIniFile NamesFile() { return TIniFile(window_->Ws().NamesFile()); }
    QString FilePath(const char* name) { return dir_->filePath(QString::fromLatin1(name)); }
    // The manager runs `edit` on itself and closes with OK or Cancel.
    void Manage(const std::function<void(TFormManager&)>& edit, bool ok) {
        // The handler copies edit and ok; dialogs other than the manager go to nested_ while it is
        // set, so an input box opened from inside the manager can be answered, and otherwise they
        // are rejected.
        seams_->OnDialog = [=, this](QDialog& dialog) {
            auto* manager = qobject_cast<TFormManager*>(&dialog);
            if (!manager) return nested_ ? nested_(dialog) : int(QDialog::Rejected);
            edit(*manager);
            return int(ok ? QDialog::Accepted : QDialog::Rejected);
        };
        // The manager runs modally through the seams here, and edit runs inside it; the handler is
        // cleared afterwards so later dialogs are not taken for the manager.
        Actions().FiltersManager->trigger();
        seams_->OnDialog = nullptr;
    }
    // Renames the current node through the input box.
    // (The manager's own handler stays in place while it runs; it hands the box on.)
    void RenameCurrent(TFormManager& m, const QString& text) {
        // Answers only the input box with the rename label; any other box is rejected, so a rename
        // asked by a different prompt fails the test.
        nested_ = [text](QDialog& d) {
            auto* input = qobject_cast<QInputDialog*>(&d);
            if (!input || input->labelText() != QStringLiteral("Введите наименование фильтра:"))
                return int(QDialog::Rejected);
            input->setTextValue(text);
            return int(QDialog::Accepted);
        };
        m.Rename->trigger();
        // Cleared so that no later dialog inside the same manager is taken for the rename.
        nested_ = nullptr;
    }
    std::function<int(QDialog&)> nested_;
    // group is the index of a top-level node of the filter tree, and method is the index of a
    // child under it.
    static QTreeWidgetItem* Node(TFormManager& m, int group, int method) {
        return m.tvFilters->topLevelItem(group)->child(method);
    }

  private Q_SLOTS:
    void init() {
        seams_ = std::make_unique<uitest::TScriptedSeams>();
        dir_ = std::make_unique<QTemporaryDir>();
        uitest::WriteArchive(uitest::FolderOf(*dir_), uitest::MakeDraws(30));
        window_ = uitest::StartWindow(uitest::FolderOf(*dir_));
        QVERIFY(window_);
    }
    void cleanup() {
        uitest::CloseWindow(window_);
        seams_.reset();
    }

    void okAppliesMarksNamesAndOptionsAndSavesThem() {
        const int all = MethodList()->count();
        Manage([](TFormManager& m) {
            // After everything is unmarked, a click on the centre of each of the first two rows of
            // group 0 marks it, as the count of 2 below shows.
            m.CheckNone->trigger();
            // Two methods of the first group, by a click each.
            for (int method : {0, 1}) {
                QTreeWidgetItem* node = Node(m, 0, method);
                // Scrolling first keeps visualItemRect inside the viewport, so the click lands on
                // the row.
                m.tvFilters->scrollToItem(node);
                QTest::mouseClick(m.tvFilters->viewport(), Qt::LeftButton, {},
                                  m.tvFilters->visualItemRect(node).center());
            }
            m.cbShowGroupName->setChecked(false);
        }, true);
        QCOMPARE(MethodList()->count(), 2);
        QVERIFY(MethodList()->count() < all);
        QVERIFY(!Stats().ShowGroupName);
        // With group names turned off, the first entry is the plain method caption.
        QCOMPARE(MethodList()->itemText(0), QStringLiteral("Числа тиража [ N ]"));
        const TIniFile names = NamesFile();
        // The default passed is true, so reading false proves the option was written to the names
        // file.
        QCOMPARE(names.ReadBool("FILTERS", "ShowGroupName", true), false);
        QVERIFY(!names.ReadString("FILTERS", "Favorites").empty());

        // A rename stays in the list and the file; Cancel changes nothing.
        Manage([this](TFormManager& m) {
            m.tvFilters->setCurrentItem(Node(m, 0, 0));
            RenameCurrent(m, QStringLiteral("Мои числа"));
            QCOMPARE(Node(m, 0, 0)->text(0), QStringLiteral("Мои числа"));
        }, false);
        QCOMPARE(MethodList()->itemText(0), QStringLiteral("Числа тиража [ N ]"));
    }

    void resetAsksAndMakesEveryMethodAFavourite() {
        Manage([](TFormManager& m) {
            // The current node sits in the second group, so GroupAll marks every method of that
            // group after all marks were cleared.
            m.CheckNone->trigger();
            m.tvFilters->setCurrentItem(Node(m, 1, 0));
            m.GroupAll->trigger();
        }, true);
        const int sums = MethodList()->count();
        // The bounds check that one group gave more than one method but far from all of them.
        QVERIFY(sums > 1 && sums < 50);
        // Answering No leaves the favourites as they were, and the question's default button is
        // No.
        seams_->Answers = {QMessageBox::No};
        Actions().FiltersReset->trigger();
        QCOMPARE(MethodList()->count(), sums);
        QCOMPARE(seams_->Boxes.last().DefaultButton, QMessageBox::No);
        seams_->Answers = {QMessageBox::Yes};
        // Yes turns every method into a favourite, so the list grows and the AllFavorites flag is
        // set.
        Actions().FiltersReset->trigger();
        QVERIFY(MethodList()->count() > sums);
        QVERIFY(Stats().AllFavorites);
    }

    void exportAndImportOfNames() {
        const QString exported = FilePath("names.flt");
        // The queued file name answers the save dialog of the export.
        seams_->FileNames = {exported};
        Manage([this](TFormManager& m) {
            m.tvFilters->setCurrentItem(Node(m, 0, 0));
            RenameCurrent(m, QStringLiteral("Числа для экспорта"));
            // The export runs while the rename is still pending in the manager, so the file
            // carries the new caption even though the manager is then cancelled.
            m.NamesExport->trigger();
        }, false);
        // Every method's caption is in the exported file; the registry kept its own.
        const TIniFile file(PathOf(exported));
        // Captions are stored under STRINGS_RUS keyed by method code; a method that was not
        // renamed is written with the caption the registry gives it.
        QCOMPARE(QStr(file.ReadString("STRINGS_RUS", "NUMS")), QStringLiteral("Числа для экспорта"));
        QCOMPARE(QStr(file.ReadString("STRINGS_RUS", "SUMS")), QStr(Stats().MethodCaption(
                                                                   Stats().Items(Stats().IndexOfCode("SUMS")))));
        // Items(0) still has no user caption, which shows that the cancelled manager left the
        // registry untouched.
        QVERIFY(Stats().Items(0).UserCaption.empty());

        // An import takes effect at once, even when the manager is cancelled afterwards.
        seams_->FileNames = {exported};
        Manage([](TFormManager& m) {
            m.NamesImport->trigger();
            QCOMPARE(Node(m, 0, 0)->text(0), QStringLiteral("Числа для экспорта"));
        }, false);
        QCOMPARE(QStr(Stats().Items(0).UserCaption), QStringLiteral("Числа для экспорта"));

        // A file that cannot be read changes nothing.
        const int boxes = seams_->Boxes.size();
        // The directory itself is given as the file to import; it cannot be read as names, so one
        // message box is added and the captions stay as they were.
        seams_->FileNames = {dir_->path()};
        Manage([](TFormManager& m) { m.NamesImport->trigger(); }, false);
        QCOMPARE(seams_->Boxes.size(), boxes + 1);
        QCOMPARE(QStr(Stats().Items(0).UserCaption), QStringLiteral("Числа для экспорта"));
    }

    void descriptionShowsThePageOfTheChosenMethod() {
        const int index = Stats().IndexOfCode("EVEN");
        // The combo's item data holds the method's index in the registry, so findData selects the
        // method with code EVEN.
        MethodList()->setCurrentIndex(MethodList()->findData(index));
        QString source;
        // Records the help form's page file name and its text, joined by '|', so one string checks
        // both.
        seams_->OnDialog = [&](QDialog& d) {
            if (auto* help = qobject_cast<TFormFilterHelp*>(&d))
                source = help->Browser->source().fileName() + QLatin1Char('|') +
                         help->Browser->toPlainText();
            return int(QDialog::Rejected);
        };
        QVERIFY(Actions().FiltersInfo->isEnabled());
        Actions().FiltersInfo->trigger();
        QVERIFY2(source.startsWith(QStringLiteral("Filters_1049_EVEN.htm|")), qPrintable(source));
        QVERIFY(source.contains(QStringLiteral("Что считает")));
    }

    void listKeysActInTheTableAndTheFavouritesElsewhere() {
        auto* tab = window_->findChild<TStatisticsTab*>();
        window_->pcRight->setCurrentWidget(tab);
        // The window must be active for the focus changes below to be delivered.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        tab->lvDrawsStat->setFocus();
        // QTRY waits for the focus change to be processed: while the table has focus, F7 and
        // Ctrl+F7 belong to the include and exclude filters, and the favourites manager has no
        // key.
        QTRY_COMPARE(tab->StatFilter_Include->shortcut(), QKeySequence(Qt::Key_F7));
        QCOMPARE(tab->StatFilter_Exclude->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F7));
        QVERIFY(Actions().FiltersManager->shortcut().isEmpty());
        tab->cbDrawsStatType->setFocus();
        // With the combo focused, the same keys move to the manager and the reset, and the table's
        // actions lose them.
        QTRY_COMPARE(Actions().FiltersManager->shortcut(), QKeySequence(Qt::Key_F7));
        QCOMPARE(Actions().FiltersReset->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F7));
        QVERIFY(tab->StatFilter_Include->shortcut().isEmpty());
    }
};

QTEST_MAIN(TestFavourites)
#include "favourites_test.moc"
