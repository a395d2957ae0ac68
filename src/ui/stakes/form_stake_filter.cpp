/*
 * A modal dialog that picks a comparison mode and a number of matches, from 0 to 6, for deleting
 * stakes by a condition. The combo box gets one caption per condition code, added in code order
 * from scEqual to scNotMore. Execute hands back the combo box row index as the condition, together
 * with the spin box value, and does so only when the dialog is accepted.
 */
#include "ui/stakes/form_stake_filter.h"

#include "ui/common/dialog_size.h"
#include "stakes/stake_making.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pelko {

TFormStakeFilter::TFormStakeFilter(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormStakeFilter"));
    setWindowTitle(tr("Удаление по условию"));
    FitWidthToTitle(*this);

    cbCondition = new QComboBox(this);
    cbCondition->setObjectName(QStringLiteral("cbCondition"));
    // Row i holds the caption for code scEqual + i. The loop relies on the codes being consecutive
    // integers.
    for (int condition = scEqual; condition <= scNotMore; ++condition)
        cbCondition->addItem(QStr(StakeConditionCaption(condition)));
    // The selected row is the scEqual row only when scEqual is 0, the same condition under which
    // Execute's row index equals the code.
    cbCondition->setCurrentIndex(scEqual);
    cbCondition->setToolTip(tr("Режим сравнения с количеством совпадений"));

    edValue = new QSpinBox(this);
    edValue->setObjectName(QStringLiteral("edValue"));
    // At most six matches can be counted, and zero is allowed.
    edValue->setRange(0, 6);
    edValue->setValue(0);
    edValue->setToolTip(tr("Количество совпадений"));

    auto* label = new QLabel(tr("Выберите условие:"), this);
    label->setBuddy(cbCondition);
    auto* row = new QHBoxLayout;
    row->addWidget(cbCondition, 1);
    row->addWidget(edValue);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setToolTip(tr("Удалить ставки"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormStakeFilter::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormStakeFilter::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

bool TFormStakeFilter::Execute(QWidget* parent, int& condition, int& value) {
    TFormStakeFilter dialog(parent);
    // On cancel, condition and value keep the caller's values.
    if (TUiSeams::Current().ExecDialog(dialog) != QDialog::Accepted) return false;
    // The row index is returned as the condition code directly.
    condition = dialog.cbCondition->currentIndex();
    value = dialog.edValue->value();
    return true;
}

} // namespace pelko
