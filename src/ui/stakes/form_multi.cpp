/*
 * A modal dialog that collects a first draw number, a count of draws and a comment for stakes made
 * from combinations, starting from the values in a TMultiStakeInput. Execute builds the dialog on
 * the stack and runs it through TUiSeams::Current().ExecDialog. Only when the dialog is accepted
 * does Execute copy the edited values back into the caller's input. accept keeps the dialog open
 * while ValidateMultiStakeDialog reports a problem with the comment.
 */
#include "ui/stakes/form_multi.h"

#include "stakes/stake_making.h"
#include "ui/common/message_boxes.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

namespace pelko {

TFormMulti::TFormMulti(const TMultiStakeInput& input, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormMulti"));
    setWindowTitle(tr("Добавление мультиставки"));

    edDrawNumber = new QSpinBox(this);
    edDrawNumber->setObjectName(QStringLiteral("edDrawNumber"));
    // Draw numbers start at 1. A smaller input value is clamped up to 1 by the spin box, so Result
    // never returns 0 here.
    edDrawNumber->setRange(1, INT_MAX);
    edDrawNumber->setValue(input.DrawNumber);
    edDrawNumber->setToolTip(tr("Номер тиража"));

    edDrawsCount = new QSpinBox(this);
    edDrawsCount->setObjectName(QStringLiteral("edDrawsCount"));
    // The count is clamped into 1..MAX_DRAWS_COUNT, so an input count of 0 shows, and comes back,
    // as 1.
    edDrawsCount->setRange(1, MAX_DRAWS_COUNT);
    edDrawsCount->setValue(input.DrawsCount);
    edDrawsCount->setToolTip(
        tr("Количество тиражей, на которые нужно сделать ставку (начиная с указанного)"));

    edComment = new QLineEdit(this);
    edComment->setObjectName(QStringLiteral("edComment"));
    // The cap also applies to the text set next: a longer input comment is cut to the maximum
    // length by QLineEdit.
    edComment->setMaxLength(STAKE_DIALOG_COMMENT_MAX);
    edComment->setText(QStr(input.Comment));

    auto* form = new QFormLayout;
    form->addRow(tr("Номер тиража:"), edDrawNumber);
    form->addRow(tr("Кол-во тиражей:"), edDrawsCount);
    form->addRow(tr("Комментарий к ставке:"), edComment);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    // This connects to the overriding accept, so the Ok button always goes through validation.
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormMulti::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormMulti::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(320);
    // Focus starts on the comment, the only field that validation checks.
    edComment->setFocus();
}

TMultiStakeInput TFormMulti::Result() const {
    // Reads the widgets directly. Execute calls it only after acceptance.
    return {edDrawNumber->value(), edDrawsCount->value(), StdStr(edComment->text())};
}

void TFormMulti::accept() {
    // Only the comment needs checking, because the spin box ranges already bound both numbers. On
    // error the dialog stays open with focus back on the comment.
    if (const auto error = ValidateMultiStakeDialog(StdStr(edComment->text()))) {
        ErrorBox(this, QStr(*error));
        edComment->setFocus();
        return;
    }
    QDialog::accept();
}

bool TFormMulti::Execute(QWidget* parent, TMultiStakeInput& input) {
    // The dialog is destroyed when Execute returns, so its result is read before that.
    TFormMulti dialog(input, parent);
    // Any outcome other than Accepted leaves input untouched.
    if (TUiSeams::Current().ExecDialog(dialog) != QDialog::Accepted) return false;
    input = dialog.Result();
    return true;
}

} // namespace pelko
