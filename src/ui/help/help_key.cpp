/*
 * An application-wide event filter turns a bare F1 during a modal dialog into the help at the
 * topic of the focused widget, or of the dialog when the focus lies outside it.
 */
#include "ui/help/help_key.h"

#include "ui/help/form_help.h"
#include "ui/help/help_file.h"
#include "ui/help/help_topics.h"

#include <QApplication>
#include <QKeyEvent>

namespace pelko {

THelpKey::THelpKey(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

THelpKey::~THelpKey() {
    qApp->removeEventFilter(this);
}

bool THelpKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
        static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier)
        return QObject::eventFilter(watched, event);
    QWidget* modal = QApplication::activeModalWidget();
    // With no modal dialog, or no help installed, F1 passes on unchanged.
    if (!modal || HelpFile().empty()) return QObject::eventFilter(watched, event);
    QWidget* focus = QApplication::focusWidget();
    TFormHelp::ShowTopic(modal, HelpTopicOf(focus && modal->isAncestorOf(focus) ? focus : modal));
    // True swallows the key, so the dialog does not handle it as well.
    return true;
}

} // namespace pelko
