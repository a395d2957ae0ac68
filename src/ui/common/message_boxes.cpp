/*
 * Message-box helpers that all go through TUiSeams::Current().MessageBox. Captions are kept as
 * source-language strings and translated in the "pelko::TMessageBoxes" context when shown. Error
 * and warning boxes also print their caption and text to stderr. Callers may pass a caption in the
 * source language: ShownCaption translates the known captions and leaves any other text as given.
 * ConfirmBox and ConfirmDelete return true only when Yes is chosen.
 */
#include "ui/common/message_boxes.h"

#include "ui/common/ui_seams.h"

#include <QCoreApplication>

#include <cstdio>

namespace pelko {

namespace {

// The captions of the boxes. The domain names its captions in the source language; a box
// shows them in the interface language.
constexpr const char* ERROR_CAPTION = QT_TRANSLATE_NOOP("pelko::TMessageBoxes", "Ошибка");
constexpr const char* INFO_CAPTION = QT_TRANSLATE_NOOP("pelko::TMessageBoxes", "Информация");
constexpr const char* WARNING_CAPTION = QT_TRANSLATE_NOOP("pelko::TMessageBoxes", "Предупреждение");
constexpr const char* CONFIRM_CAPTION = QT_TRANSLATE_NOOP("pelko::TMessageBoxes", "Подтверждение");
constexpr const char* ATTENTION_CAPTION = QT_TRANSLATE_NOOP("pelko::TMessageBoxes", "Внимание!");
// ShownCaption compares a caller's caption against this list.
constexpr const char* CAPTIONS[] = {ERROR_CAPTION, INFO_CAPTION, WARNING_CAPTION, CONFIRM_CAPTION,
                                    ATTENTION_CAPTION};

QString Translated(const char* text) {
    return QCoreApplication::translate("pelko::TMessageBoxes", text);
}

// `caption` in the interface language, or `fallback`'s when it is empty.
QString ShownCaption(const QString& caption, const char* fallback) {
    if (caption.isEmpty()) return Translated(fallback);
    for (const char* known : CAPTIONS)
        if (caption == QString::fromUtf8(known)) return Translated(known);
    return caption;
}

void Trace(const QString& caption, const QString& text) {
    // Written as UTF-8 and flushed at once.
    std::fprintf(stderr, "%s: %s\n", caption.toUtf8().constData(), text.toUtf8().constData());
    std::fflush(stderr);
}

} // namespace

void ErrorBox(QWidget* parent, const QString& text) {
    const QString caption = Translated(ERROR_CAPTION);
    Trace(caption, text);
    TUiSeams::Current().MessageBox(parent, QMessageBox::Critical, caption, text, QMessageBox::Ok,
                                   QMessageBox::Ok);
}

void InfoBox(QWidget* parent, const QString& text) {
    TUiSeams::Current().MessageBox(parent, QMessageBox::Information, Translated(INFO_CAPTION), text,
                                   QMessageBox::Ok, QMessageBox::Ok);
}

void WarningBox(QWidget* parent, const QString& text, const QString& caption) {
    const QString shown = ShownCaption(caption, WARNING_CAPTION);
    Trace(shown, text);
    TUiSeams::Current().MessageBox(parent, QMessageBox::Warning, shown, text, QMessageBox::Ok,
                                   QMessageBox::Ok);
}

bool ConfirmBox(QWidget* parent, const QString& text, bool defaultYes, const QString& caption) {
    const QString shown = ShownCaption(caption, CONFIRM_CAPTION);
    // A question under the warning caption (in either language) carries the warning icon.
    const bool warning = shown == Translated(WARNING_CAPTION);
    return TUiSeams::Current().MessageBox(
               parent, warning ? QMessageBox::Warning : QMessageBox::Question, shown, text,
               QMessageBox::Yes | QMessageBox::No,
               defaultYes ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
}

bool ConfirmDelete(QWidget* parent, int count) {
    const QString text =
        count == 1
            ? QCoreApplication::translate("pelko::TMessageBoxes", "Удалить выделенную запись?")
            : QCoreApplication::translate(
                  "pelko::TMessageBoxes",
                  "Удалить все выделенные записи (всего будет удалено %1 записи(ей))?")
                  .arg(count);
    // No is the default, so pressing Enter does not delete. The warning caption makes ConfirmBox
    // use the warning icon.
    return ConfirmBox(parent, text, false, Translated(WARNING_CAPTION));
}

} // namespace pelko
