/*
 * A details dialog for one draw or combination. On the left is a lotto card laid out in a chosen
 * number of columns: every number is coloured by its channel, and the combination's numbers are
 * printed in bold. On the right is a property table with the draw number and date when given, plus
 * one row for each listed graph statistic, computed for this combination. ShowDetails builds the
 * dialog inside a busy scope, shows an error box if construction throws, and only then runs the
 * dialog. Changing the column spin box rebuilds the card.
 */
#include "ui/common/form_info.h"

#include "app/workspace.h"
#include "core/geometry.h"
#include "stats/custom_stat.h"
#include "ui/common/message_boxes.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace pelko {

namespace {
// Side in pixels of every square card cell, used for both column widths and row heights.
constexpr int CARD_CELL = 24;
} // namespace

TFormInfo::TFormInfo(Workspace& ws, int drawNumber, const std::string& dateText,
                     const TComb& numbers, bool sorted, int archiveIndex, QWidget* parent)
    : QDialog(parent), numbers_(numbers), channelSize_(ws.Config().ChannelSize) {
    setObjectName(QStringLiteral("TFormInfo"));
    setWindowTitle(tr("Подробная информация"));

    seCols = new QSpinBox;
    seCols->setObjectName(QStringLiteral("seCols"));
    seCols->setRange(1, LOTTO_MAX);
    // A saved column count outside 1..LOTTO_MAX is clamped into the spin box range.
    seCols->setValue(std::clamp(ws.Config().MatrixCols, 1, LOTTO_MAX));
    auto* colsLabel = new QLabel(tr("Количество столбцов:"));
    colsLabel->setBuddy(seCols);
    auto* colsRow = new QHBoxLayout;
    colsRow->addWidget(colsLabel);
    colsRow->addWidget(seCols);
    colsRow->addStretch(1);

    sgCard = new QTableWidget;
    sgCard->setObjectName(QStringLiteral("sgCard"));
    sgCard->horizontalHeader()->hide();
    sgCard->verticalHeader()->hide();
    sgCard->horizontalHeader()->setDefaultSectionSize(CARD_CELL);
    sgCard->verticalHeader()->setDefaultSectionSize(CARD_CELL);
    sgCard->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgCard->setSelectionMode(QAbstractItemView::NoSelection);
    sgCard->setFocusPolicy(Qt::NoFocus);
    FillCard(seCols->value());
    // Connected after the first fill, so construction fills the card only once.
    connect(seCols, &QSpinBox::valueChanged, this, &TFormInfo::FillCard);

    lvProps = new QTableWidget(0, 2);
    lvProps->setObjectName(QStringLiteral("lvProps"));
    lvProps->setHorizontalHeaderLabels({tr("Свойство"), tr("Значение")});
    lvProps->verticalHeader()->hide();
    lvProps->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvProps->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvProps->setWordWrap(false);
    // Row height follows the font height plus a small margin.
    lvProps->verticalHeader()->setDefaultSectionSize(lvProps->fontMetrics().height() + 4);
    lvProps->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    lvProps->horizontalHeader()->setStretchLastSection(true);
    lvProps->setColumnWidth(0, 380);
    FillProps(ws, drawNumber, dateText, sorted, archiveIndex);

    auto* left = new QVBoxLayout;
    left->addLayout(colsRow);
    left->addWidget(sgCard, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(lvProps, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(tr("Закрыть"));
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormInfo::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);
    resize(820, 520);
}

void TFormInfo::FillCard(int columns) {
    columns = std::clamp(columns, 1, LOTTO_MAX);
    // Rounds up so that every number gets a cell. For example, 7 numbers in 3 columns need (7 + 2)
    // / 3 = 3 rows.
    const int rows = (LOTTO_MAX + columns - 1) / columns;
    // clear deletes the old items before the grid is resized and refilled.
    sgCard->clear();
    sgCard->setColumnCount(columns);
    sgCard->setRowCount(rows);
    QFont bold = sgCard->font();
    bold.setBold(true);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // Cells whose number falls outside 1..LOTTO_MAX stay blank and uncoloured.
            const int n = MatrixNumber(row, columns, column);
            auto* cell = new QTableWidgetItem;
            // Enabled only: the cell can be neither selected nor edited.
            cell->setFlags(Qt::ItemIsEnabled);
            cell->setTextAlignment(Qt::AlignCenter);
            if (n >= 1 && n <= LOTTO_MAX) {
                cell->setBackground(QColor::fromRgb(ChannelColor(n, channelSize_)));
                cell->setForeground(QColor(Qt::black));
                if (std::find(numbers_.begin(), numbers_.end(), n) != numbers_.end()) {
                    // Only the combination's numbers get text. The other numbers show as coloured
                    // blank cells.
                    cell->setText(QString::number(n));
                    cell->setFont(bold);
                }
            }
            sgCard->setItem(row, column, cell);
        }
    // The minimum width covers at most 15 columns. With more columns, the card may need scrolling.
    sgCard->setMinimumWidth(std::min(columns, 15) * CARD_CELL + 2 * sgCard->frameWidth());
}

void TFormInfo::AddProp(const QString& name, const QString& value) {
    const int row = lvProps->rowCount();
    lvProps->insertRow(row);
    lvProps->setItem(row, 0, new QTableWidgetItem(name));
    lvProps->setItem(row, 1, new QTableWidgetItem(value));
}

void TFormInfo::FillProps(Workspace& ws, int drawNumber, const std::string& dateText, bool sorted,
                          int archiveIndex) {
    // A draw number of -1 or an empty date means there is nothing to show, so no row is added.
    if (drawNumber != -1) AddProp(tr("Номер тиража:"), QString::number(drawNumber));
    if (!dateText.empty()) AddProp(tr("Дата тиража:"), QStr(dateText));
    const TStatList& stats = ws.Stats();
    for (int i = 0; i < stats.Count(); ++i) {
        const TStatClassInfo& cls = *stats.Items(i).StatClass;
        // Only statistics that are both graph kind and listed contribute a row.
        if (!cls.IsGraph() || !cls.IsListed()) continue;
        const std::unique_ptr<TCustomStat> stat = stats.CreateStat(i);
        auto* graph = dynamic_cast<TCustomGraphStat*>(stat.get());
        // A created statistic that is not a TCustomGraphStat is skipped.
        if (!graph) continue;
        // archiveIndex is passed for both of GraphValue's index arguments.
        const int value = graph->GraphValue(numbers_, archiveIndex, archiveIndex, sorted);
        AddProp(QStr(stat->Caption()), QString::number(value));
    }
}

void TFormInfo::ShowDetails(QWidget* parent, Workspace& ws, int drawNumber,
                            const std::string& dateText, const TComb& numbers, bool sorted,
                            int archiveIndex) {
    std::unique_ptr<TFormInfo> dialog;
    try {
        // The busy scope covers only construction, where the statistics are computed. It ends
        // before the dialog is run.
        const TBusyScope busy(ws.Busy(), ws.GetHost());
        dialog = std::make_unique<TFormInfo>(ws, drawNumber, dateText, numbers, sorted,
                                             archiveIndex, parent);
    } catch (const std::exception& e) {
        // When construction fails, no dialog is shown.
        ErrorBox(parent, QStr(e.what()));
        return;
    }
    TUiSeams::Current().ExecDialog(*dialog);
}

} // namespace pelko
