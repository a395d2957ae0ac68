#include "ui/common/dialog_size.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace pelko {

namespace {
// The icon and the three buttons of a usual title bar, with their margins.
constexpr int TITLE_BAR_EXTRA = 160;
} // namespace

void FitWidthToTitle(QWidget& dialog) {
    // Title bars use the desktop's font, which is close to the application's.
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    const int needed = metrics.horizontalAdvance(dialog.windowTitle()) + TITLE_BAR_EXTRA;
    dialog.setMinimumWidth(std::max(dialog.minimumWidth(), needed));
}

} // namespace pelko
