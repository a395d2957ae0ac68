/*
 * Lays out the ratings of one catalogue entry as a read-only table, one row per TScriptRate in the
 * order given, with the six columns of TColumn, and shows it modally with a single Close button.
 * Execute builds the dialog on the stack and runs it, so nothing outlives the call.
 */
#include "ui/catalogue/form_scr_rates.h"

#include "online/script_catalog.h"
#include "ui/catalogue/catalogue_model.h"
#include "ui/common/dialog_size.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pelko {

TFormScrRates::TFormScrRates(const std::vector<TScriptRate>& rates, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TFormScrRates"));
    setWindowTitle(tr("Оценки пользователей"));

    // The row count is fixed from `rates` up front, so each row below only has its items set; an
    // empty vector gives a table with headers and no rows.
    lvRates = new QTableWidget(static_cast<int>(rates.size()), colCount);
    lvRates->setObjectName(QStringLiteral("lvRates"));
    lvRates->setHorizontalHeaderLabels(
        {tr("Имя"), tr("Оценка"), tr("Дата"), tr("Программа"), tr("Версия"), tr("Комментарии")});
    lvRates->verticalHeader()->hide();
    // Rows are kept to one line of the font plus 4 pixels, matching the word wrapping switched off
    // below.
    lvRates->verticalHeader()->setDefaultSectionSize(lvRates->fontMetrics().height() + 4);
    lvRates->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvRates->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvRates->setWordWrap(false);
    lvRates->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < static_cast<int>(rates.size()); ++row) {
        const TScriptRate& rate = rates[static_cast<std::size_t>(row)];
        // The order of this array must follow TColumn, since cells[column] is placed in that
        // column. simplified() folds line breaks and runs of blanks in the comment into single
        // spaces so it fits one line; the full text stays in the tooltip.
        const QString cells[colCount] = {
            QStr(rate.Name),    QString::number(rate.Rate), TCatalogueModel::DateText(rate.Created),
            QStr(rate.AppName), QStr(rate.AppVersion),      QStr(rate.Notes).simplified()};
        for (int column = 0; column < colCount; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (column == colNotes) item->setToolTip(QStr(rate.Notes));
            lvRates->setItem(row, column, item);
        }
    }
    // Sized after every item is in place; the last column, the comments, then takes whatever width
    // is left.
    lvRates->resizeColumnsToContents();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(tr("Закрыть"));
    // Close has the reject role, so its rejected signal is the only one the dialog needs to close.
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormScrRates::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvRates, 1);
    layout->addWidget(buttons);
    resize(760, 420);
    FitWidthToTitle(*this);
}

void TFormScrRates::Execute(QWidget* parent, const std::vector<TScriptRate>& rates) {
    TFormScrRates dialog(rates, parent);
    TUiSeams::Current().ExecDialog(dialog);
}

} // namespace pelko
