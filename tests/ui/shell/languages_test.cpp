// The interface languages: the English window shows no Russian in its menus, tabs, column
// headers, buttons and status bar; the Russian window gets Qt's own texts and dates in Russian.

#include "ui/ui_test_support.h"

#include "ui/shell/interface_language.h"

#include <QAbstractButton>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace pelko;

namespace {

constexpr int ENGLISH_LANGUAGE_ID = 1033;

// Matches any code point in the range U+0400 to U+04FF, so Latin letters, digits and punctuation
// never trip it. The expression is static, so it is built once and reused for every text checked.
bool HasCyrillic(const QString& text) {
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return text.contains(cyrillic);
}

// Every text of the menus, their submenus and their hints.
void CollectMenuTexts(const QMenu& menu, QStringList& texts) {
    // The title goes in too, so the names of submenus are checked as well as their items.
    texts << menu.title();
    for (const QAction* action : menu.actions()) {
        // Each language is offered under its own name.
        if (action->objectName().startsWith(QStringLiteral("Language_"))) continue;
        // Each action adds three strings. Empty ones are harmless, since they contain no Cyrillic.
        texts << action->text() << action->statusTip() << action->toolTip();
        // Recurses as deep as the menu tree goes.
        if (action->menu()) CollectMenuTexts(*action->menu(), texts);
    }
}

// Gathers the window title, the menu bar, the tabs of every tab widget, the status bar labels,
// every button and the column headers of every table. Cell contents are not collected.
QStringList WindowTexts(const TFormMain& window) {
    QStringList texts{window.windowTitle()};
    // Top-level menu bar entries give only their text; their submenus are walked in full.
    for (const QAction* action : window.menuBar()->actions()) {
        texts << action->text();
        if (action->menu()) CollectMenuTexts(*action->menu(), texts);
    }
    for (const QTabWidget* tabs : window.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i) << tabs->tabToolTip(i);
    // Only labels that are children of the status bar count, not other labels in the window.
    for (const QLabel* label : window.statusBar()->findChildren<QLabel*>()) texts << label->text();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        texts << button->text() << button->toolTip();
    for (const QTableView* view : window.findChildren<QTableView*>()) {
        const QAbstractItemModel* model = view->model();
        // A view with no model has no headers to read.
        if (!model) continue;
        for (int c = 0; c < model->columnCount(); ++c)
            texts << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    return texts;
}

} // namespace

class TLanguagesTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Runs after every test function, even a failed one, so the next test starts from Russian.
    void cleanup() { LoadInterfaceLanguage(RUSSIAN_LANGUAGE_ID); }

    void englishIsInstalledAndOffered() {
        const QList<TInterfaceLanguage> languages = InstalledLanguages();
        QVERIFY(std::any_of(languages.begin(), languages.end(),
                            [](const TInterfaceLanguage& l) { return l.Code == QStringLiteral("en"); }));
        // Loading by id must come back with the same code that the installed list offers.
        QCOMPARE(LoadInterfaceLanguage(ENGLISH_LANGUAGE_ID).Code, QStringLiteral("en"));
    }

    void englishWindowShowsNoRussian() {
        // Stops here if English cannot be loaded, before a window is built under the wrong
        // language.
        QVERIFY(LoadInterfaceLanguage(ENGLISH_LANGUAGE_ID).Code == QStringLiteral("en"));
        uitest::TScriptedSeams seams;
        QTemporaryDir folder;
        uitest::WriteArchive(uitest::FolderOf(folder), uitest::MakeDraws(40));
        std::unique_ptr<TFormMain> window = uitest::StartWindow(uitest::FolderOf(folder));
        QVERIFY(window);
        QStringList russian;
        for (const QString& text : WindowTexts(*window))
            if (HasCyrillic(text)) russian << text;
        // Keeps the failure message short when one text shows up in several places.
        russian.removeDuplicates();
        QVERIFY2(russian.isEmpty(), qPrintable(russian.join(QStringLiteral(" | "))));
        uitest::CloseWindow(window);
    }

    void qtsOwnTextsAndDatesFollowTheLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("month");
        QTest::newRow("ru") << RUSSIAN_LANGUAGE_ID << QStringLiteral("&Да") << QStringLiteral("декабря");
        QTest::newRow("en") << ENGLISH_LANGUAGE_ID << QStringLiteral("&Yes") << QStringLiteral("December");
    }
    void qtsOwnTextsAndDatesFollowTheLanguage() {
        QFETCH(int, language);
        QFETCH(QString, yes);
        QFETCH(QString, month);
        LoadInterfaceLanguage(language);
        // The "QPlatformTheme" context looks up Qt's own button text. It only changes when Qt's
        // translation for that language has been loaded.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), yes);
        // QLocale() is the default locale, so the long date form must spell the month in the
        // chosen language.
        QVERIFY(QLocale().toString(QDate(2026, 12, 10), QLocale::LongFormat).contains(month));
    }
};

QTEST_MAIN(TLanguagesTest)
#include "languages_test.moc"
