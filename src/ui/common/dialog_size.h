#pragma once
// Small dialogs are as wide as their content asks, which can be narrower than their title:
// the window manager then cuts the title short.

class QWidget;

namespace pelko {

// Sets the dialog's minimum width so that its title shows whole beside the title bar's
// buttons (call after setWindowTitle).
void FitWidthToTitle(QWidget& dialog);

} // namespace pelko
