/*
 * Runs the modal dialog that enters or edits one draw: its number, its six numbers as text, and
 * its date and time. The constructor fills the editors from a copy of the draw. accept validates
 * and assembles the edited record, keeping the dialog open on bad numbers. EditDrawDialog creates
 * the form, runs it through the UI seam, and copies the result back only on acceptance.
 */
#include "ui/draws/form_draw.h"

#include "core/translation.h"
#include "core/date_time.h"
#include "core/draw_archive.h"
#include "core/text_forms.h"
#include "ui/common/message_boxes.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"

#include <QDateEdit>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>

#include <climits>
#include <memory>
#include <stdexcept>

namespace pelko {

namespace {

// Throws the date's own error for an invalid stored text.
QDateTime DialogDateTime(const TDrawData& draw) {
    const TDateTime parsed = ParseDrawDate(draw.DateText());
    // A draw with no usable stored date gets the current date and time, so a new draw starts at
    // "now".
    if (parsed.IsNull()) return QDateTime::currentDateTime();
    return QDateTime(QDate(parsed.Year, parsed.Month, parsed.Day),
                     QTime(parsed.Hour, parsed.Minute, parsed.Second));
}

} // namespace

TFormDraw::TFormDraw(const QString& title, const TDrawData& draw, QWidget* parent)
    : QDialog(parent), result_(draw) {
    setObjectName(QStringLiteral("TFormDraw"));
    setWindowTitle(title);

    edDrawNumber = new QSpinBox(this);
    edDrawNumber->setObjectName(QStringLiteral("edDrawNumber"));
    // The spin box starts at 1, so a draw number of zero or below shown here is raised to 1.
    edDrawNumber->setRange(1, INT_MAX);
    edDrawNumber->setValue(draw.Number);

    edDrawData = new QLineEdit(this);
    edDrawData->setObjectName(QStringLiteral("edDrawData"));
    edDrawData->setText(QStr(CombToText(draw.Nums)));

    const QDateTime when = DialogDateTime(draw);
    edDrawDate = new QDateEdit(when.date(), this);
    edDrawDate->setObjectName(QStringLiteral("edDrawDate"));
    edDrawDate->setCalendarPopup(true);
    // The date appears in the locale's long format, while the time shows hours and minutes only.
    edDrawDate->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    edDrawTime = new QTimeEdit(when.time(), this);
    edDrawTime->setObjectName(QStringLiteral("edDrawTime"));
    edDrawTime->setDisplayFormat(QStringLiteral("HH:mm"));

    auto* when_ = new QHBoxLayout;
    when_->addWidget(edDrawDate, 1);
    when_->addWidget(edDrawTime);

    auto* form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->addRow(tr("Номер тиража:"), edDrawNumber);
    form->addRow(tr("Выпавшие числа, разделенные точкой с запятой или запятой:"), edDrawData);
    form->addRow(tr("Дата и время тиража:"), when_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormDraw::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormDraw::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    edDrawData->setFocus();
}

void TFormDraw::accept() {
    // The numbers' text is checked first; on failure an error box appears and focus returns to the
    // field, with the dialog left open.
    const std::optional<TComb> numbers = AcceptDrawNumbersText(StdStr(edDrawData->text()));
    if (!numbers) {
        ErrorBox(this, QStr(Tr("DrawArchive", BAD_COMBINATION_MESSAGE)));
        edDrawData->setFocus();
        return;
    }
    // The record starts from the stored draw, so any field this form does not edit keeps its
    // value.
    TDrawData record = result_;
    record.Number = edDrawNumber->value();
    for (int i = 0; i < LOTTO_COUNT; ++i)
        record.Nums[i] = (*numbers)[i];
    const QDate date = edDrawDate->date();
    const QTime time = edDrawTime->time();
    // Seconds are always set to 0, because the time editor shows only hours and minutes.
    TDateTime stamp{date.year(), date.month(), date.day(), time.hour(), time.minute(), 0};
    record.SetDateText(FormatDrawDate(stamp)); // cut to 16 characters
    result_ = record;
    QDialog::accept();
}

bool TFormDraw::EditDrawDialog(QWidget* parent, const QString& title, TDrawData& draw) {
    std::unique_ptr<TFormDraw> dialog;
    // Construction can throw from DialogDateTime when the stored date is invalid; the error text
    // is shown instead of a dialog.
    try {
        dialog = std::make_unique<TFormDraw>(title, draw, parent);
    } catch (const std::exception& e) {
        ErrorBox(parent, QStr(e.what()));
        return false;
    }
    // The dialog runs through the seam, so an unattended run or one that is terminating counts as
    // cancelled and leaves the draw untouched.
    if (TUiSeams::Current().ExecDialog(*dialog) != QDialog::Accepted) return false;
    draw = dialog->Result();
    return true;
}

} // namespace pelko
