/*
 * Builds the help's text browser with its own link handling: relative and local links resolve
 * against the current page, and other addresses go to TUiSeams' OpenUrl.
 */
#include "ui/help/help_browser.h"

#include "ui/common/ui_seams.h"

#include <QTextBrowser>

namespace pelko {

QTextBrowser* MakeHelpBrowser(QWidget* parent) {
    auto* browser = new QTextBrowser(parent);
    browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Off, so anchorClicked alone decides where a link goes.
    browser->setOpenLinks(false);
    QObject::connect(browser, &QTextBrowser::anchorClicked, browser, [browser](const QUrl& url) {
        if (url.isRelative() || url.isLocalFile())
            browser->setSource(browser->source().resolved(url));
        else
            TUiSeams::Current().OpenUrl(url);
    });
    return browser;
}

} // namespace pelko
