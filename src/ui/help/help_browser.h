#pragma once
// The text browser of the help pages: relative links move between the pages, addresses of
// the web open with the desktop's browser.

class QTextBrowser;
class QWidget;

namespace pelko {

QTextBrowser* MakeHelpBrowser(QWidget* parent);

} // namespace pelko
