/*
 * A modal dialog for one stake, with fields for the first draw number, the count of draws, the
 * numbers as text and a comment. A read-only field shows the sum of the typed numbers and is
 * recomputed on every edit. The dialog starts from a TStakeData kept in result_. On accept it
 * copies the validated draw number, comment and parsed numbers onto a copy of that stake, so other
 * fields pass through as they came. Execute runs the dialog through TUiSeams and, only on
 * acceptance, writes back both the stake and the count of draws, which travels beside the stake
 * rather than in it.
 */
#include "ui/stakes/form_stake.h"

#include "core/text_forms.h"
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

namespace {

// The same text goes to the tooltip and to the status tip, so the hint shows on hover and in a
// status bar that shows status tips.
void SetHint(QWidget* widget, const QString& hint) {
    widget->setToolTip(hint);
    widget->setStatusTip(hint);
}

} // namespace

TFormStake::TFormStake(const TStakeData& stake, int drawsCount, QWidget* parent)
    : QDialog(parent), result_(stake) {
    setObjectName(QStringLiteral("TFormStake"));
    setWindowTitle(tr("Добавление ставки"));

    edDrawNumber = new QSpinBox(this);
    edDrawNumber->setObjectName(QStringLiteral("edDrawNumber"));
    edDrawNumber->setRange(1, INT_MAX);
    edDrawNumber->setValue(stake.DrawNumber);
    SetHint(edDrawNumber, tr("Номер первого тиража"));

    edDrawsCount = new QSpinBox(this);
    edDrawsCount->setObjectName(QStringLiteral("edDrawsCount"));
    edDrawsCount->setRange(1, MAX_DRAWS_COUNT);
    edDrawsCount->setValue(drawsCount);
    SetHint(edDrawsCount, tr("Количество тиражей, на которые нужно сделать ставку "
                             "(начиная с указанного)"));

    edStakeData = new QLineEdit(this);
    edStakeData->setObjectName(QStringLiteral("edStakeData"));
    // The numbers are shown joined by ';', one of the separators the hint names.
    edStakeData->setText(QStr(NumberSetToText(stake.Numbers, ";")));
    SetHint(edStakeData, tr("Введите числа, разделенные точкой с запятой или запятой"));

    edStakeSum = new QLineEdit(this);
    edStakeSum->setObjectName(QStringLiteral("edStakeSum"));
    // Its text comes only from UpdateSum.
    edStakeSum->setReadOnly(true);
    SetHint(edStakeSum, tr("Сумма введенных чисел"));

    edComment = new QLineEdit(this);
    edComment->setObjectName(QStringLiteral("edComment"));
    edComment->setMaxLength(STAKE_DIALOG_COMMENT_MAX);
    edComment->setText(QStr(stake.CommentText()));
    SetHint(edComment, tr("Комментарий к ставке"));

    auto* form = new QFormLayout;
    form->addRow(tr("Номер тиража:"), edDrawNumber);
    form->addRow(tr("Кол-во тиражей:"), edDrawsCount);
    form->addRow(tr("Ставка:"), edStakeData);
    form->addRow(tr("Сумма:"), edStakeSum);
    form->addRow(tr("Комментарий к ставке:"), edComment);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormStake::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormStake::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(360);

    // The setText above ran before this connection and fired no handler, so the explicit UpdateSum
    // call that follows fills the sum for the initial numbers.
    connect(edStakeData, &QLineEdit::textChanged, this, &TFormStake::UpdateSum);
    UpdateSum();
    edStakeData->setFocus();
}

int TFormStake::DrawsCount() const {
    return edDrawsCount->value();
}

void TFormStake::UpdateSum() {
    // The sum is recomputed from the whole current text on each change.
    edStakeSum->setText(QString::number(StakeNumbersSum(StdStr(edStakeData->text()))));
}

void TFormStake::accept() {
    const std::string numbersText = StdStr(edStakeData->text());
    const std::string comment = StdStr(edComment->text());
    // Both the numbers text and the comment go to one validator, which returns an optional
    // message.
    if (const auto error = ValidateStakeDialog(numbersText, comment)) {
        ErrorBox(this, QStr(*error));
        // The message may be translated: the focus follows the field at fault, not its text.
        (ParseStakeNumbers(numbersText) ? edComment : edStakeData)->setFocus();
        return;
    }
    // The dialog edits a copy of the stored stake and assigns it back only after all three fields
    // are set.
    TStakeData stake = result_;
    stake.DrawNumber = edDrawNumber->value();
    stake.SetCommentText(comment);
    // Validation has passed, so the code relies on this second parse yielding a value.
    stake.Numbers = *ParseStakeNumbers(numbersText);
    result_ = stake;
    QDialog::accept();
}

// drawsCount is both input and output: its value seeds the spin box and is replaced only on
// acceptance.
bool TFormStake::Execute(QWidget* parent, TStakeData& stake, int& drawsCount) {
    TFormStake dialog(stake, drawsCount, parent);
    if (TUiSeams::Current().ExecDialog(dialog) != QDialog::Accepted) return false;
    stake = dialog.Result();
    // The count is read from the widget, because accept does not store it in the stake.
    drawsCount = dialog.DrawsCount();
    return true;
}

} // namespace pelko
