/*
 * The help window: a contents tree on the left, a page browser on the right, and a toolbar with
 * back, forward, contents and a search in the page. The constructor builds the widgets first, then
 * fills the tree from the links on the start page, which a regular expression picks out of its
 * HTML; the methods page adds a second level of groups. Each tree item keeps its page address
 * under TOPIC_ROLE, and clicking the item sets that address as the browser's source. ShowTopic
 * reuses a help window that is a direct child of the owner window, so an owner has at most one.
 */
#include "ui/help/form_help.h"

#include "ui/help/help_browser.h"
#include "ui/help/help_file.h"
#include "ui/help/help_topics.h"
#include "ui/shell/interface_language.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelko {

namespace {

// The item data role that holds a topic's absolute address; group items keep it empty, so clicking
// them opens nothing.
constexpr int TOPIC_ROLE = Qt::UserRole;

QString ReadPage(const QUrl& url) {
    QFile file(url.toLocalFile());
    // A missing or unreadable page gives an empty string, so PageLinks finds no links and the
    // contents stay empty.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QString PlainText(QString html) {
    // Tags go first, then the four entities; &amp; is decoded last, so "&amp;lt;" becomes "&lt;"
    // and not "<". Example: "<b>A &amp; B</b>\n" gives "A & B".
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return html.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"))
        .simplified();
}

// The links of a page in their order, with the heading (h2) they stand under.
struct TPageLink {
    QString Heading;
    QString Target;
    QString Text;
};

QList<TPageLink> PageLinks(const QString& html) {
    // One pattern matches either an h2 (group 1) or a link (group 2 is the path before any '#',
    // group 3 the fragment, group 4 the text). An href that starts with '#' does not match,
    // because group 2 needs at least one character.
    static const QRegularExpression token(
        QStringLiteral("<h2[^>]*>(.*?)</h2>|<a\\s+href=\"([^\"#]+)(#[^\"]*)?\"[^>]*>(.*?)</a>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QList<TPageLink> links;
    QString heading;
    // Matches come in document order, so each link takes the last heading before it; links above
    // the first h2 get an empty heading.
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength(1) > 0)
            heading = PlainText(m.captured(1));
        else
            links.push_back({heading, m.captured(2) + m.captured(3), PlainText(m.captured(4))});
    }
    return links;
}

// The item has no parent here; the tree or a parent item takes it when it is added.
QTreeWidgetItem* ContentsItem(const QString& text, const QString& topic) {
    auto* item = new QTreeWidgetItem({text});
    item->setData(0, TOPIC_ROLE, topic);
    return item;
}

} // namespace

// Qt::Window makes the form a window of its own even with a parent. WA_DeleteOnClose destroys it
// on close, so the next ShowTopic builds a new one. CreateWidgets must come before FillContents,
// which fills tvContents.
TFormHelp::TFormHelp(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TFormHelp"));
    setWindowTitle(tr("Справка"));
    setAttribute(Qt::WA_DeleteOnClose);
    CreateWidgets();
    FillContents();
    resize(1000, 680);
}

TFormHelp* TFormHelp::ShowTopic(QWidget* from, const QString& topic) {
    // The active modal dialog comes first: a help window owned by another window could not be used
    // while the dialog runs.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner && from) owner = from->window();
    // Only a direct child counts, so every owner window keeps its own help window. With no owner,
    // each call makes a new window without a parent.
    TFormHelp* help = owner ? owner->findChild<TFormHelp*>(QString(), Qt::FindDirectChildrenOnly)
                            : nullptr;
    if (!help) help = new TFormHelp(owner);
    help->OpenTopic(topic);
    help->show();
    help->raise();
    help->activateWindow();
    return help;
}

void TFormHelp::CreateWidgets() {
    Browser = MakeHelpBrowser(this);
    tvContents = new QTreeWidget;
    tvContents->setObjectName(QStringLiteral("tvContents"));
    tvContents->setHeaderHidden(true);
    // Both signals are connected, so Enter on the keyboard and a single click both open the topic.
    connect(tvContents, &QTreeWidget::itemActivated, this, &TFormHelp::OnContentsItem);
    connect(tvContents, &QTreeWidget::itemClicked, this, &TFormHelp::OnContentsItem);

    auto* bar = new QToolBar;
    Back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("Назад"));
    Back->setObjectName(QStringLiteral("HelpBack"));
    Back->setShortcut(QKeySequence::Back);
    Forward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("Вперед"));
    Forward->setObjectName(QStringLiteral("HelpForward"));
    Forward->setShortcut(QKeySequence::Forward);
    Home = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), tr("Содержание"));
    Home->setObjectName(QStringLiteral("HelpHome"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Both actions stay off until the browser reports history through backwardAvailable and
    // forwardAvailable.
    Back->setEnabled(false);
    Forward->setEnabled(false);
    connect(Back, &QAction::triggered, Browser, &QTextBrowser::backward);
    connect(Forward, &QAction::triggered, Browser, &QTextBrowser::forward);
    // Home goes through OpenTopic, so it opens the start page in the interface language.
    connect(Home, &QAction::triggered, this, [this] { OpenTopic(QStringLiteral("index.html")); });
    connect(Browser, &QTextBrowser::backwardAvailable, Back, &QAction::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, Forward, &QAction::setEnabled);
    connect(Browser, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(tr("Справка") + QStringLiteral(" — ") + Browser->documentTitle()); });

    edFind = new QLineEdit;
    edFind->setObjectName(QStringLiteral("edFind"));
    edFind->setPlaceholderText(tr("Поиск на странице"));
    edFind->setClearButtonEnabled(true);
    edFind->setMaximumWidth(260);
    connect(edFind, &QLineEdit::returnPressed, this, [this] { FindInPage(edFind->text()); });
    // These actions are added to the window itself (the addActions call below), so their shortcuts
    // work anywhere in it, not only in edFind.
    auto* findNext = new QAction(tr("Найти далее"), this);
    findNext->setShortcut(QKeySequence::FindNext);
    connect(findNext, &QAction::triggered, this, [this] { FindInPage(edFind->text()); });
    auto* findPrevious = new QAction(tr("Найти назад"), this);
    findPrevious->setShortcut(QKeySequence::FindPrevious);
    connect(findPrevious, &QAction::triggered, this, [this] { FindInPage(edFind->text(), true); });
    auto* find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, edFind, [this] {
        edFind->setFocus();
        edFind->selectAll();
    });
    addActions({findNext, findPrevious, find});
    bar->addSeparator();
    bar->addWidget(new QLabel(tr("Найти:") + QLatin1Char(' ')));
    bar->addWidget(edFind);

    auto* splitter = new QSplitter;
    splitter->addWidget(tvContents);
    splitter->addWidget(Browser);
    // Only the browser grows when the window is resized; the 280 and 720 split adds up to the
    // window's width of 1000.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({280, 720});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(splitter, 1);
}

void TFormHelp::FillContents() {
    const QString language = InterfaceLanguage();
    const QUrl index = HelpTopicUrl(QStringLiteral("index.html"), language);
    // With no help installed the tree stays empty.
    if (index.isEmpty()) return;
    QTreeWidgetItem* methods = nullptr;
    // The start page's list of contents: the links under the heading of the one to the
    // methods page, each page once; a link to the other language's help is no topic.
    const QList<TPageLink> links = PageLinks(ReadPage(index));
    // The heading of the first link to methods.html. When no link goes there it stays empty, and
    // the check below then keeps every link.
    QString contentsHeading;
    for (const TPageLink& link : links)
        if (link.Target.endsWith(QLatin1String("methods.html"))) {
            contentsHeading = link.Heading;
            break;
        }
    QStringList seen;
    for (const TPageLink& link : links) {
        if (!contentsHeading.isEmpty() && link.Heading != contentsHeading) continue;
        // A target that starts with two lowercase letters and a slash, such as "en/index.html",
        // leads into a language folder.
        static const QRegularExpression otherLanguage(QStringLiteral("^[a-z]{2}/"));
        // Each target is added once; "seen" compares the whole target, fragment included.
        if (link.Target.contains(otherLanguage) || seen.contains(link.Target)) continue;
        seen << link.Target;
        // Relative targets are resolved against the start page. Example: index
        // ".../help/en/index.html" with "stakes.html#edit" gives ".../help/en/stakes.html#edit".
        QTreeWidgetItem* item = ContentsItem(link.Text, index.resolved(QUrl(link.Target)).toString());
        tvContents->addTopLevelItem(item);
        // When several kept targets end in methods.html, the last one gets the groups.
        if (link.Target.endsWith(QLatin1String("methods.html"))) methods = item;
    }
    if (!methods) return;
    // The methods by group, from the page that lists them.
    const QUrl methodsPage(methods->data(0, TOPIC_ROLE).toString());
    QTreeWidgetItem* group = nullptr;
    for (const TPageLink& link : PageLinks(ReadPage(methodsPage))) {
        // Links to whole pages and links above the first heading are skipped; only links with a
        // fragment become methods.
        if (link.Heading.isEmpty() || link.Target.endsWith(QLatin1String(".html"))) continue;
        // A new group starts whenever the heading differs from the previous kept link, so a
        // heading that comes back later makes a second group.
        if (!group || group->text(0) != link.Heading) {
            group = ContentsItem(link.Heading, {});
            methods->addChild(group);
        }
        group->addChild(ContentsItem(link.Text, methodsPage.resolved(QUrl(link.Target)).toString()));
    }
}

void TFormHelp::OnContentsItem(QTreeWidgetItem* item) {
    // A null item gives an empty target and nothing opens.
    const QString target = item ? item->data(0, TOPIC_ROLE).toString() : QString();
    if (!target.isEmpty()) Browser->setSource(QUrl(target));
}

void TFormHelp::OpenTopic(const QString& topic) {
    const QUrl url = HelpTopicUrl(topic, InterfaceLanguage());
    // When no help is installed the URL is empty and the page stays as it is.
    if (!url.isEmpty()) Browser->setSource(url);
}

bool TFormHelp::FindInPage(const QString& text, bool backwards) {
    // Empty text finds nothing and leaves the cursor where it was.
    if (text.isEmpty()) return false;
    const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward
                                                     : QTextDocument::FindFlags();
    // find searches from the current cursor and selects the match.
    if (Browser->find(text, flags)) return true;
    // Once around from the other end of the page.
    QTextCursor cursor = Browser->textCursor();
    // Example: a forward search with the cursor past the last match fails, the cursor moves to
    // Start, and the second find takes the first match. If there is still none, the cursor stays
    // at that end.
    cursor.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
    Browser->setTextCursor(cursor);
    return Browser->find(text, flags);
}

} // namespace pelko
