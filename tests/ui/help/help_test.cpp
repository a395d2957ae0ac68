// The help: every statistic method has its page, every link and anchor of every page
// resolves, every tab's and dialog's F1 topic exists in both languages, F1 opens the topic
// of the tab on show and of a modal dialog, and the search in the page.

#include "core/translation.h"
#include "stats/stat_list.h"
#include "ui/help/form_help.h"
#include "ui/help/help_file.h"
#include "ui/help/help_topics.h"
#include "ui/shell/form_config.h"
#include "ui/common/ui_text.h"
#include "ui/ui_test_support.h"

#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTextBrowser>
#include <QtTest>

using namespace pelko;

namespace {

QString HelpDir() {
    return QPathStr(HelpFile().parent_path());
}

// Returns an empty string when the file cannot be opened, so anchor and section checks on a
// missing page fail instead of erroring.
QString ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A plain text search for name="anchor" or id="anchor"; for example, the anchor parameters matches
// an element carrying name="parameters".
bool HasAnchor(const QString& page, const QString& anchor) {
    const QString html = ReadFile(page);
    return html.contains(QStringLiteral("name=\"%1\"").arg(anchor)) ||
           html.contains(QStringLiteral("id=\"%1\"").arg(anchor));
}

// "" when the topic's page and anchor are there, else what is missing.
QString MissingTarget(const QUrl& url) {
    // A missing page is reported by its path and a missing anchor as path#fragment, which makes
    // the failure message name the exact target.
    const QString file = url.toLocalFile();
    if (!QFile::exists(file)) return file;
    if (url.hasFragment() && !HasAnchor(file, url.fragment())) return file + QLatin1Char('#') + url.fragment();
    return {};
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // An empty help file path means the pages were not built, and this fails the whole test case.
    void initTestCase() { QVERIFY2(!HelpFile().empty(), "the help pages are not built"); }

    void everyMethodHasItsPage() {
        TDrawsArray draws;
        // The method list is built over an empty draws array with default settings; only methods
        // whose class reports itself available are checked.
        TStatList list(draws, TConfigData{});
        list.Build();
        // With the help file set, HelpTopicOf returns full page paths, which ReadFile can open; it
        // is reset at the end.
        SetStatHelpFile(HelpFile().string());
        for (const TStatMethod& m : list.Methods()) {
            if (!m.StatClass->IsAvailable()) continue;
            const QString code = QStr(list.MethodCode(m));
            const QString page = QStr(m.StatClass->HelpTopicOf(m.StatType));
            // Each available method's page is named Filters_1049_<code>.htm and must contain all
            // four h2 sections.
            QVERIFY2(page.endsWith(QStringLiteral("Filters_1049_") + code + QStringLiteral(".htm")),
                     qPrintable(code));
            const QString html = ReadFile(page);
            for (const char* section : {"Что считает", "Значения", "Пример", "Параметры"})
                QVERIFY2(html.contains(QStringLiteral("<h2>") + QString::fromUtf8(section)),
                         qPrintable(code + QLatin1Char(' ') + QString::fromUtf8(section)));
        }
        // A type beyond the default parameters shares its class's first page.
        const TStatMethod& channel = list.Items(list.IndexOfCode("CHN1"));
        // Type 40 lies beyond the default parameters and still resolves to the class's first page,
        // _CHN1.
        QVERIFY(QStr(channel.StatClass->HelpTopicOf(40)).endsWith(QStringLiteral("_CHN1.htm")));
        SetStatHelpFile({});
    }

    void everyLinkOfEveryPageResolves() {
        // Captures every href value; links with a scheme are skipped.
        static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
        int pages = 0;
        for (QDirIterator it(HelpDir(), {QStringLiteral("*.html"), QStringLiteral("*.htm")},
                             QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString page = it.next();
            ++pages;
            const QUrl base = QUrl::fromLocalFile(page);
            for (auto m = href.globalMatch(ReadFile(page)); m.hasNext();) {
                const QUrl target(m.next().captured(1));
                if (!target.scheme().isEmpty()) continue; // the web: not ours to check
                const QUrl resolved = base.resolved(target);
                // A link with no path and only a fragment, such as "#top", is checked against the
                // page itself; any other link, such as "b.html#x", is resolved relative to the
                // page's own folder and checked by MissingTarget.
                const QString missing = resolved.path() == base.path() && target.path().isEmpty()
                                            ? (HasAnchor(page, target.fragment()) ? QString() : page)
                                            : MissingTarget(resolved);
                QVERIFY2(missing.isEmpty(), qPrintable(page + QStringLiteral(" -> ") + missing));
            }
        }
        // The page count guards against a wrong folder, where the loop would find nothing and pass
        // with nothing checked.
        QVERIFY(pages > 200);
    }

    void everyTopicExistsInBothLanguages() {
        for (const QString& cls : HelpTopicClasses())
            for (const QString& language : {QStringLiteral("ru"), QStringLiteral("en")}) {
                // Every class that has a help topic must resolve, both page and anchor, in both ru
                // and en.
                const QUrl url = HelpTopicUrl(HelpTopicOfClass(cls.toLatin1().constData()), language);
                QVERIFY2(MissingTarget(url).isEmpty(), qPrintable(cls + QLatin1Char(' ') + language));
            }
    }

    void f1OpensTheTopicOfTheTabOnShowAndOfAModalDialog() {
        uitest::TScriptedSeams seams;
        QTemporaryDir dir;
        uitest::WriteArchive(uitest::FolderOf(dir), uitest::MakeDraws(30));
        std::unique_ptr<TFormMain> window = uitest::StartWindow(uitest::FolderOf(dir));
        QVERIFY(window);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Looks for a help form that is a direct child of the given owner and returns the page it
        // shows, or an empty URL when there is none.
        auto shownPage = [&](QWidget* owner) {
            auto* help = owner->findChild<TFormHelp*>(QString(), Qt::FindDirectChildrenOnly);
            return help ? help->Browser->source() : QUrl();
        };
        // Both tab widgets are walked, and hidden tabs are skipped.
        for (QTabWidget* pages : {window->pcLeft, window->pcRight})
            for (int i = 0; i < pages->count(); ++i) {
                if (!pages->isTabVisible(i)) continue;
                pages->setCurrentIndex(i);
                // Back from the help window that the previous F1 opened.
                window->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(window.get()));
                // The tab bar gets focus and QTRY confirms it before the help action runs; the
                // shown page must match the topic of the current page widget's class.
                pages->tabBar()->setFocus();
                QTRY_VERIFY(pages->tabBar()->hasFocus());
                // A tab that computes on show holds the window busy a moment.
                QTRY_VERIFY(window->GetHelp->isEnabled());
                window->GetHelp->trigger();
                const QString topic = HelpTopicOfClass(pages->widget(i)->metaObject()->className());
                // A visible tab whose class has no topic fails here, with the class name in the
                // message.
                QVERIFY2(!topic.isEmpty(), pages->widget(i)->metaObject()->className());
                QCOMPARE(shownPage(window.get()), HelpTopicUrl(topic));
            }
        // In a modal dialog the key opens the help over the dialog.
        QUrl inDialog;
        seams.OnDialog = [&](QDialog& d) {
            d.setModal(true); // as exec() shows it
            d.show();
            d.activateWindow();
            // F1 is sent to the dialog, and the help form must appear as the dialog's own child.
            QTest::keyClick(&d, Qt::Key_F1);
            inDialog = shownPage(&d);
            return int(QDialog::Rejected);
        };
        window->EditConfig->trigger();
        // The settings dialog opens its topic at the parameters anchor.
        QCOMPARE(inDialog, HelpTopicUrl(QStringLiteral("settings.html#parameters")));
        uitest::CloseWindow(window);
    }

    void searchInThePageWrapsAround() {
        TFormHelp help;
        help.OpenTopic(QStringLiteral("stakes.html"));
        QVERIFY(help.Browser->toPlainText().contains(QStringLiteral("ставк")));
        // The first hit's cursor position is recorded; further searches continue until the
        // position returns to it or a search fails.
        QVERIFY(help.FindInPage(QStringLiteral("ставк")));
        const int first = help.Browser->textCursor().position();
        while (help.FindInPage(QStringLiteral("ставк")) && help.Browser->textCursor().position() > first) {
        }
        // Only a search that wrapped back to the first hit ends at the same position; a failed
        // search would leave the cursor further on.
        QCOMPARE(help.Browser->textCursor().position(), first);
        QVERIFY(!help.FindInPage(QStringLiteral("нет такого текста на странице")));
        // The contents tree must list at least twelve top-level entries.
        QVERIFY(help.tvContents->topLevelItemCount() >= 12);
    }
};

QTEST_MAIN(TestHelp)
#include "help_test.moc"
