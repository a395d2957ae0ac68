/*
 * A small dialog that asks how many of the latest draws a test should run on. AskTestCount builds
 * it, runs it through the UI seams, and returns the spin box value. It returns 0 when the dialog
 * is not accepted. Because the spin box never goes below 1, callers can read 0 as a cancel.
 */
#include "ui/common/form_test_cnt.h"

#include "ui/common/dialog_size.h"
#include "ui/common/ui_seams.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace pelko {

TFormTestCnt::TFormTestCnt(int maximum, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormTestCnt"));
    setWindowTitle(tr("Количество тестов"));
    // Called right after setWindowTitle, as FitWidthToTitle requires, so that the whole title
    // fits.
    FitWidthToTitle(*this);

    edTestCount = new QSpinBox(this);
    edTestCount->setObjectName(QStringLiteral("edTestCount"));
    // A maximum below 1 still gives the range 1..1, so the box is never empty.
    edTestCount->setRange(1, std::max(1, maximum));
    // QSpinBox clamps a DEFAULT_COUNT above the maximum down to the maximum.
    edTestCount->setValue(DEFAULT_COUNT);
    const QString hint =
        tr("Укажите количество последних тиражей, на которых будет производится тестирование");
    edTestCount->setToolTip(hint);
    edTestCount->setStatusTip(hint);
    auto* label = new QLabel(tr("Укажите количество тестов:"), this);
    label->setBuddy(edTestCount);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(edTestCount);
    layout->addWidget(buttons);
    // The focus and the selected text let the user type a new count straight away.
    edTestCount->setFocus();
    edTestCount->selectAll();
}

int TFormTestCnt::AskTestCount(QWidget* parent, int maximum) {
    TFormTestCnt dialog(maximum, parent);
    if (TUiSeams::Current().ExecDialog(dialog) != QDialog::Accepted) return 0;
    return dialog.edTestCount->value();
}

} // namespace pelko
