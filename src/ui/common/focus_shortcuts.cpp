/*
 * Keeps one key on either a list's action or the window's action, depending on where the focus is.
 * Every focus change in the application re-runs Follow over all registered pairs. Share applies
 * the same rule at once for the widget that has the focus now.
 */
#include "ui/common/focus_shortcuts.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

namespace pelko {

TFocusShortcuts::TFocusShortcuts(QObject* parent) : QObject(parent) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Follow(now); });
}

void TFocusShortcuts::Share(const QKeySequence& key, QWidget* list, QAction* listAction,
                            QAction* windowAction) {
    shared_.push_back({key, list, listAction, windowAction});
    Follow(QApplication::focusWidget());
}

void TFocusShortcuts::Follow(QWidget* now) {
    for (const TShared& s : shared_) {
        // A null focus counts as outside the list, so the window's action gets the key.
        const bool inList = now && (now == s.List || s.List->isAncestorOf(now));
        s.WindowAction->setShortcut(inList ? QKeySequence() : s.Key);
        s.ListAction->setShortcut(inList ? s.Key : QKeySequence());
    }
}

} // namespace pelko
