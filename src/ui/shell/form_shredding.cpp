/*
 * Shows an editor for the shredding formulas and their decimal places, and writes the accepted
 * values back to the workspace. The constructor copies the given formulas into result_ and builds
 * one row of widgets per formula. accept copies every row back into result_ before the dialog
 * closes. Execute runs the dialog only while the workspace is idle, applies result_ on OK and then
 * makes the views refill.
 */
#include "ui/shell/form_shredding.h"

#include "app/workspace.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace pelko {

namespace {
// Range of the decimal-places spin boxes. Stored values outside it are clamped when shown: a
// stored 0 appears as 1 and a stored 7 as 5, and OK then saves the clamped value.
constexpr int MIN_DIGITS = 1;
constexpr int MAX_DIGITS = 5;
} // namespace

TFormShredding::TFormShredding(const TShreddingFormulas& formulas, QWidget* parent)
    : QDialog(parent), result_(formulas) {
    setObjectName(QStringLiteral("TFormShredding"));
    setWindowTitle(tr("Методы шинковки"));

    const QString formulaHint = tr("Используемая формула");
    const QString digitsHint = tr("Количество используемых знаков после запятой");
    auto* grid = new QGridLayout;
    // One grid row per formula: caption, formula edit and digits box in columns 0 to 2. Object
    // names count from 1, so row 0 holds edFormula1 and edDigits1.
    for (int i = 0; i < SHREDDING_FORMULAS; ++i) {
        const auto at = static_cast<std::size_t>(i);
        QLineEdit* formula = new QLineEdit(QStr(formulas.Formula[at]));
        formula->setObjectName(QStringLiteral("edFormula%1").arg(i + 1));
        formula->setToolTip(formulaHint);
        formula->setStatusTip(formulaHint);
        formula->setMinimumWidth(260);
        QSpinBox* digits = new QSpinBox;
        digits->setObjectName(QStringLiteral("edDigits%1").arg(i + 1));
        digits->setRange(MIN_DIGITS, MAX_DIGITS);
        digits->setValue(std::clamp(formulas.Digits[at], MIN_DIGITS, MAX_DIGITS));
        digits->setToolTip(digitsHint);
        digits->setStatusTip(digitsHint);
        auto* label = new QLabel(tr("Формула %1:").arg(i + 1));
        label->setBuddy(formula);
        grid->addWidget(label, i, 0);
        grid->addWidget(formula, i, 1);
        grid->addWidget(digits, i, 2);
        // Kept so accept can read each row. The widgets get their parent once the grid is placed
        // in the dialog's layout below.
        edFormula[at] = formula;
        edDigits[at] = digits;
    }

    auto* variables = new QLabel(tr("Используемые переменные:\n"
                                    "n1, n2, n3, ..., nX - числа текущего тиража\n"
                                    "p1, p2, p3, ..., pX - числа предыдущего тиража"));
    variables->setObjectName(QStringLiteral("lblVariables"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormShredding::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormShredding::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(variables);
    layout->addWidget(buttons);
}

// Cancel skips this copy, so result_ stays equal to the formulas the dialog was built from.
void TFormShredding::accept() {
    for (int i = 0; i < SHREDDING_FORMULAS; ++i) {
        const auto at = static_cast<std::size_t>(i);
        result_.Formula[at] = StdStr(edFormula[at]->text());
        result_.Digits[at] = edDigits[at]->value();
    }
    QDialog::accept();
}

bool TFormShredding::Execute(QWidget* parent, Workspace& ws) {
    // A busy workspace gets no dialog, and the call reports false as if it were cancelled.
    if (!ws.IsIdle()) return false;
    TFormShredding dialog(ws.Shredding(), parent);
    // Runs through the installed UI seam, which may answer the dialog without showing it.
    if (TUiSeams::Current().ExecDialog(dialog) != QDialog::Accepted) return false;
    ws.ApplyShredding(dialog.Result());
    // The method list was rebuilt (captions carry the formulas) and the table cleared with
    // it: the views refill their lists and show the table again.
    ws.RefreshViews();
    return true;
}

} // namespace pelko
