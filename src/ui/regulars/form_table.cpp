/*
 * Runs a modal dialog that collects a regular stake's comment, its start mode (a typed constant
 * combination or the previous draw) and its step. The input is validated against the existing
 * tables and handed back as a TTableDialogInput. The start field is editable only in the constant
 * mode with exactly one selected combination; otherwise it shows a fixed text and keeps what was
 * typed. Execute runs the dialog through the UI seams and copies the result out only on
 * acceptance.
 */
#include "ui/regulars/form_table.h"

#include "core/translation.h"
#include "stakes/stake_making.h"
#include "ui/common/message_boxes.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pelko {

namespace {

void SetHint(QWidget* widget, const QString& hint) {
    widget->setToolTip(hint);
    widget->setStatusTip(hint);
}

// The start combination is typed and is not six different numbers of the lottery.
bool BadStart(const TTableDialogInput& input) {
    // Only a typed start in the constant mode is checked; text that does not parse, or a number
    // count other than LOTTO_COUNT, counts as bad.
    if (input.Mode != tmConstant || !input.StartEditable) return false;
    const auto set = ParseStakeNumbers(input.StartText);
    return !set || set->Count != LOTTO_COUNT;
}

} // namespace

TFormTable::TFormTable(const TTablesArray& existing, std::size_t selectedCount,
                       const std::string& startText, QWidget* parent)
    : QDialog(parent), existing_(existing), selectedCount_(selectedCount),
      typedStart_(QStr(startText)) {
    setObjectName(QStringLiteral("TFormTable"));
    setWindowTitle(tr("Добавление регулярной ставки"));

    edComment = new QLineEdit(QStr(DEFAULT_TABLE_COMMENT), this);
    edComment->setObjectName(QStringLiteral("edComment"));
    edComment->setMaxLength(STAKE_DIALOG_COMMENT_MAX);
    SetHint(edComment, tr("Комментарий к ставке"));

    rbUseMyComb = new QRadioButton(tr("Использовать постоянную стартовую комбинацию:"), this);
    rbUseMyComb->setObjectName(QStringLiteral("rbUseMyComb"));
    rbUseMyComb->setChecked(true);

    edCombStart = new QLineEdit(this);
    edCombStart->setObjectName(QStringLiteral("edCombStart"));
    SetHint(edCombStart, tr("Введите числа, разделенные точкой с запятой или запятой"));

    rbUseLastDraw = new QRadioButton(tr("Использовать данные предыдущего тиража"), this);
    rbUseLastDraw->setObjectName(QStringLiteral("rbUseLastDraw"));

    edStep = new QSpinBox(this);
    edStep->setObjectName(QStringLiteral("edStep"));
    // The step may be negative and is bounded on both sides by LOTTO_MAX; it defaults to 1.
    edStep->setRange(-LOTTO_MAX, LOTTO_MAX);
    edStep->setValue(1);
    SetHint(edStep, tr("Шаг изменения элементов комбинации"));

    auto* form = new QFormLayout;
    form->addRow(tr("Комментарий к ставке:"), edComment);
    form->addRow(rbUseMyComb);
    form->addRow(edCombStart);
    form->addRow(rbUseLastDraw);
    form->addRow(tr("Шаг:"), edStep);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormTable::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormTable::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(380);

    connect(rbUseMyComb, &QRadioButton::toggled, this, &TFormTable::UpdateStart);
    // Called once so the field starts in the state that matches the checked radio button and the
    // selection count.
    UpdateStart();
    edComment->setFocus();
    edComment->selectAll();
}

void TFormTable::UpdateStart() {
    // With zero or several selected combinations the field is never editable and shows the fixed
    // text.
    const bool editable = rbUseMyComb->isChecked() && selectedCount_ == 1;
    // What was typed survives a look at the other mode.
    if (edCombStart->isEnabled() && !editable) typedStart_ = edCombStart->text();
    edCombStart->setText(editable ? typedStart_ : QStr(Tr("RegularStakes", TABLE_SELECTED_COMBS_TEXT)));
    edCombStart->setEnabled(editable);
}

void TFormTable::accept() {
    TTableDialogInput input;
    input.Comment = StdStr(edComment->text());
    input.Mode = rbUseLastDraw->isChecked() ? tmLastDraw : tmConstant;
    // The enabled state, not the radio button alone, decides whether typed text is sent.
    input.StartEditable = edCombStart->isEnabled();
    if (input.StartEditable) input.StartText = StdStr(edCombStart->text());
    input.Step = edStep->value();
    if (const auto error = ValidateTableDialog(input, existing_)) {
        ErrorBox(this, QStr(*error));
        // The message may be translated: the focus follows the field at fault, not its text.
        (BadStart(input) ? edCombStart : edComment)->setFocus();
        return;
    }
    // The dialog closes only after validation passes.
    result_ = input;
    QDialog::accept();
}

bool TFormTable::Execute(QWidget* parent, const TTablesArray& existing, std::size_t selectedCount,
                         const std::string& startText, TTableDialogInput& input) {
    TFormTable dialog(existing, selectedCount, startText, parent);
    // input is written only on Accepted and is left untouched on cancel.
    if (TUiSeams::Current().ExecDialog(dialog) != QDialog::Accepted) return false;
    input = dialog.Result();
    return true;
}

} // namespace pelko
