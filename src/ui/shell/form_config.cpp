/*
 * Builds and runs the system parameters dialog: stake cost and longest extended stake, a prize
 * table, the weight coefficients, and the number matrix with a per-number segment grid and the
 * channel width. The constructor keeps the given TConfigData in result_ and fills each editor from
 * it; accept writes the editors back over a copy of result_, so fields with no editor pass
 * through. Changing the column count re-flows the segment grid keeping the entered values, and a
 * segment edited outside 1..9 brings an error and is reset to 1. Execute shows the dialog only
 * while the workspace is idle and applies an accepted result.
 */
#include "ui/shell/form_config.h"

#include "app/workspace.h"
#include "core/ini_file.h"
#include "ui/common/message_boxes.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace pelko {

namespace {

// Side in pixels of each segment cell; the grid's minimum size is nine cells plus a margin wide
// and six cells tall.
constexpr int SEGMENT_CELL = 26;

// Read from the current locale on each call, so prize texts and the prize column's allowed
// characters use the same decimal separator.
QString DecimalPoint() {
    return QLocale().decimalPoint();
}

// Editors of a grid that accept only the characters of a pattern.
class TCharsDelegate : public QStyledItemDelegate {
  public:
    TCharsDelegate(const QString& pattern, QObject* parent)
        : QStyledItemDelegate(parent), pattern_(pattern) {}

    // Only line-edit editors get the validator; others pass unchanged. QRegularExpressionValidator
    // needs the whole text to match, so a typed character outside the pattern is refused. The
    // validator is a child of the editor and goes with it.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern_), line));
        return editor;
    }

  private:
    QString pattern_;
};

// The range is set before the value because the spin box clamps setValue to its current range,
// whose default would cut the value off; the box has no parent until a layout takes it.
QDoubleSpinBox* DecimalEdit(const char* name, int decimals, double low, double high, double value) {
    auto* edit = new QDoubleSpinBox;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDecimals(decimals);
    edit->setRange(low, high);
    edit->setGroupSeparatorShown(true);
    edit->setValue(value);
    return edit;
}

// Same order as DecimalEdit, range first so the value is clamped to low..high; the hint serves as
// both tool tip and status tip.
QSpinBox* IntegerEdit(const char* name, int low, int high, int value, const QString& hint) {
    auto* edit = new QSpinBox;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setRange(low, high);
    edit->setValue(value);
    edit->setToolTip(hint);
    edit->setStatusTip(hint);
    return edit;
}

// Ceiling division: were LOTTO_MAX 45, 7 columns would give (45 + 6) / 7 = 7 rows, the last
// holding 3 numbers; columns must be at least 1.
int RowsFor(int columns) {
    return (LOTTO_MAX + columns - 1) / columns;
}

// QString::number always writes a dot, which is swapped for the locale's separator so the text
// passes the prize column's delegate; no group separators are added.
QString PrizeText(TMoney prize) {
    return QString::number(MoneyToDouble(prize), 'f', 2).replace(QLatin1Char('.'), DecimalPoint());
}

} // namespace

QString TFormConfig::BadSegmentMessage(const QString& text) {
    return tr("Некорректное значение: %1!\n\nУкажите любое число от 1 до 9").arg(text);
}

TFormConfig::TFormConfig(const TConfigData& config, QWidget* parent)
    : QDialog(parent), result_(config) {
    setObjectName(QStringLiteral("TFormConfig"));
    setWindowTitle(tr("Параметры системы"));

    // Stakes.
    edCost = DecimalEdit("edCost", 2, 0, 1e12, MoneyToDouble(config.Cost));
    edCost->setToolTip(tr("Стоимость одной ставки"));
    edCost->setStatusTip(edCost->toolTip());
    edStakeMaxLen = IntegerEdit("edStakeMaxLen", 7, 15, std::clamp(config.MaxStake, 7, 15),
                                tr("Максимально допустимая расширенная ставка"));

    edProfits = new QTableWidget(PROFIT_ROWS, 2);
    edProfits->setObjectName(QStringLiteral("edProfits"));
    edProfits->setHorizontalHeaderLabels({tr("Совпадений"), tr("Сумма выигрыша")});
    edProfits->verticalHeader()->hide();
    edProfits->horizontalHeader()->setStretchLastSection(true);
    edProfits->setSelectionMode(QAbstractItemView::SingleSelection);
    // Column 1 accepts digits and the locale's decimal point, escaped since a dot is special in a
    // pattern: with a dot locale the pattern is [0-9\.]*.
    edProfits->setItemDelegateForColumn(
        1, new TCharsDelegate(QStringLiteral("[0-9") + QRegularExpression::escape(DecimalPoint()) +
                                  QStringLiteral("]*"),
                              edProfits));
    FillProfits(config.Profits);

    auto* stakes = new QFormLayout;
    stakes->addRow(tr("Стоимость ставки:"), edCost);
    stakes->addRow(tr("Расширенная ставка:"), edStakeMaxLen);
    stakes->addRow(new QLabel(tr("Размеры выигрышей:")));
    stakes->addRow(edProfits);

    // Weight coefficients.
    edCoefCount = DecimalEdit("edCoefCount", 3, -1e9, 1e9, static_cast<double>(config.CDL.Count));
    edCoefDeviation =
        DecimalEdit("edCoefDeviation", 3, -1e9, 1e9, static_cast<double>(config.CDL.Deviation));
    edCoefLevel = DecimalEdit("edCoefLevel", 3, -1e9, 1e9, static_cast<double>(config.CDL.Level));
    cbCoefPercents = new QCheckBox(tr("Использовать значения в %"));
    cbCoefPercents->setObjectName(QStringLiteral("cbCoefPercents"));
    cbCoefPercents->setToolTip(tr("При расчетах использовать значения в процентах"));
    cbCoefPercents->setChecked(config.CDL.UsePercents);
    cbCoefAbs = new QCheckBox(tr("Использовать абсолютные значения"));
    cbCoefAbs->setObjectName(QStringLiteral("cbCoefAbs"));
    cbCoefAbs->setToolTip(tr("Преобразовывать отрицательные значения в положительные"));
    cbCoefAbs->setChecked(config.CDL.UseAbsValues);
    auto* coefficients = new QGroupBox(tr(" Коэффициенты для поля \"Вес\" "));
    auto* coefForm = new QFormLayout(coefficients);
    coefForm->addRow(tr("Количество:"), edCoefCount);
    coefForm->addRow(tr("Отклонение:"), edCoefDeviation);
    coefForm->addRow(tr("Глубина:"), edCoefLevel);
    coefForm->addRow(cbCoefPercents);
    coefForm->addRow(cbCoefAbs);

    // Matrix, segments and channels.
    const int cols = std::clamp(config.MatrixCols, 1, LOTTO_MAX);
    edMatrixCol = IntegerEdit("edMatrixCol", 1, LOTTO_MAX, cols, tr("Количество столбцов"));
    edMatrixRow = IntegerEdit("edMatrixRow", 1, LOTTO_MAX, RowsFor(cols), tr("Количество строк"));
    // Rows follow from columns and are set only by MatrixColsChanged, so the box is read-only and
    // has no arrows.
    edMatrixRow->setReadOnly(true);
    edMatrixRow->setButtonSymbols(QAbstractSpinBox::NoButtons);
    auto* matrix = new QHBoxLayout;
    matrix->addWidget(edMatrixCol);
    matrix->addWidget(new QLabel(QStringLiteral("x")));
    matrix->addWidget(edMatrixRow);
    matrix->addStretch(1);

    sgSegments = new QTableWidget;
    sgSegments->setObjectName(QStringLiteral("sgSegments"));
    sgSegments->horizontalHeader()->hide();
    sgSegments->verticalHeader()->hide();
    sgSegments->horizontalHeader()->setDefaultSectionSize(SEGMENT_CELL);
    sgSegments->verticalHeader()->setDefaultSectionSize(SEGMENT_CELL);
    sgSegments->setSelectionMode(QAbstractItemView::SingleSelection);
    // Digits only; the 1 to 9 rule is kept by SegmentEdited, so an empty cell, 0 or 12 get past
    // the delegate and are caught there.
    sgSegments->setItemDelegate(new TCharsDelegate(QStringLiteral("[0-9]*"), sgSegments));
    sgSegments->setMinimumSize(SEGMENT_CELL * 9 + 4, SEGMENT_CELL * 6);
    FillSegments(config.Segments, cols);
    connect(sgSegments, &QTableWidget::itemChanged, this, &TFormConfig::SegmentEdited);
    // Changing the column count rebuilds the grid, carrying over the values already entered.
    connect(edMatrixCol, &QSpinBox::valueChanged, this, &TFormConfig::MatrixColsChanged);

    edChannelSize = IntegerEdit("edChannelSize", 3, LOTTO_MAX,
                                std::clamp(config.ChannelSize, 3, LOTTO_MAX), tr("Ширина канала"));

    auto* geometry = new QFormLayout;
    geometry->addRow(tr("Размер матрицы:"), matrix);
    geometry->addRow(new QLabel(tr("Сегменты матрицы:")));
    geometry->addRow(sgSegments);
    geometry->addRow(tr("Размер канала:"), edChannelSize);

    auto* right = new QVBoxLayout;
    right->addWidget(coefficients);
    right->addLayout(geometry);

    auto* columns = new QHBoxLayout;
    columns->addLayout(stakes, 1);
    columns->addLayout(right, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    // accepted goes to the accept override, which gathers every editor into result_ before
    // closing.
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormConfig::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFormConfig::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);
}

// ------------------------------------------------------------------ prizes

void TFormConfig::FillProfits(const std::vector<TProfitItem>& profits) {
    // Row i shows entry i, whatever match count the entry holds.
    for (int i = 0; i < PROFIT_ROWS; ++i) {
        // The match column is enabled but neither selectable nor editable, and ReadProfits parses
        // it back, so on accept every entry's Matches becomes its row index.
        auto* key = new QTableWidgetItem(QString::number(i));
        key->setFlags(Qt::ItemIsEnabled);
        // Rows past the end of profits show 0; ReadProfits returns exactly PROFIT_ROWS entries, so
        // any entry beyond that count is dropped on accept.
        const TMoney prize = static_cast<std::size_t>(i) < profits.size()
                                 ? profits[static_cast<std::size_t>(i)].Prize
                                 : 0;
        edProfits->setItem(i, 0, key);
        edProfits->setItem(i, 1, new QTableWidgetItem(PrizeText(prize)));
    }
}

std::vector<TProfitItem> TFormConfig::ReadProfits() const {
    std::vector<TProfitItem> profits;
    for (int i = 0; i < edProfits->rowCount(); ++i) {
        bool ok = false;
        const int matches = edProfits->item(i, 0)->text().trimmed().toInt(&ok);
        double amount = 0;
        // When TextToFloat returns false the prize is 0, not whatever it left in amount; a match
        // text that does not parse likewise gives 0.
        if (!TextToFloat(StdStr(edProfits->item(i, 1)->text().trimmed()), amount)) amount = 0;
        TProfitItem item;
        item.Matches = static_cast<std::uint8_t>(ok ? matches : 0);
        item.Prize = MoneyFromDouble(amount);
        profits.push_back(item);
    }
    return profits;
}

// ------------------------------------------------------------------ segments

QTableWidgetItem* TFormConfig::SegmentCell(int n) const {
    // Numbers fill the grid row by row: with 9 columns, n = 10 is row 1, column 0. Numbers outside
    // 1..LOTTO_MAX, or a grid without columns yet, give nullptr.
    if (n < 1 || n > LOTTO_MAX || segmentCols_ < 1) return nullptr;
    return sgSegments->item((n - 1) / segmentCols_, (n - 1) % segmentCols_);
}

void TFormConfig::FillSegments(const TSegments& segments, int columns) {
    fillingSegments_ = true;
    // The blocker keeps itemChanged from reaching SegmentEdited for each cell set here, and
    // fillingSegments_ marks the fill for SegmentEdited as well.
    const QSignalBlocker quiet(sgSegments);
    // Updated before the cells are made so SegmentCell maps numbers to the new layout.
    segmentCols_ = columns;
    const int rows = RowsFor(columns);
    sgSegments->clear();
    sgSegments->setColumnCount(columns);
    sgSegments->setRowCount(rows);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const int n = 1 + row * columns + column;
            auto* cell = new QTableWidgetItem;
            cell->setTextAlignment(Qt::AlignCenter);
            if (n <= LOTTO_MAX) {
                cell->setText(QString::number(segments[static_cast<std::size_t>(n - 1)]));
                cell->setToolTip(QString::number(n));
            } else {
                // SegmentEdited skips these cells because they lack ItemIsEnabled.
                cell->setFlags(Qt::NoItemFlags); // past 45: empty and not selectable
            }
            sgSegments->setItem(row, column, cell);
        }
    fillingSegments_ = false;
}

TSegments TFormConfig::ReadSegments() const {
    TSegments segments{};
    for (int n = 1; n <= LOTTO_MAX; ++n) {
        const QTableWidgetItem* cell = SegmentCell(n);
        bool ok = false;
        // Missing, unparsable or out-of-range cells read as segment 1, the same value
        // SegmentEdited puts back.
        const int value = cell ? cell->text().trimmed().toInt(&ok) : 0;
        segments[static_cast<std::size_t>(n - 1)] =
            static_cast<std::uint8_t>(ok && value >= 1 && value <= 9 ? value : 1);
    }
    return segments;
}

void TFormConfig::MatrixColsChanged(int columns) {
    // Read under the old column count before FillSegments changes segmentCols_ and clears the
    // grid, so each number keeps its segment when the grid re-flows.
    const TSegments segments = ReadSegments();
    edMatrixRow->setValue(RowsFor(columns));
    FillSegments(segments, columns);
}

void TFormConfig::SegmentEdited(QTableWidgetItem* item) {
    // Ignored during fills and for the filler cells past the last number.
    if (fillingSegments_ || !item || !(item->flags() & Qt::ItemIsEnabled)) return;
    bool ok = false;
    const QString text = item->text();
    const int value = text.trimmed().toInt(&ok);
    if (ok && value >= 1 && value <= 9) return;
    ErrorBox(this, BadSegmentMessage(text));
    // setText raises itemChanged again with signals unblocked; the flag makes that nested call
    // return at once.
    fillingSegments_ = true;
    item->setText(QStringLiteral("1"));
    fillingSegments_ = false;
}

// ------------------------------------------------------------------ result

void TFormConfig::accept() {
    // Starts from the original configuration so fields without an editor survive; result_ is
    // replaced only once every editor has been read.
    TConfigData config = result_;
    config.MatrixCols = edMatrixCol->value();
    config.ChannelSize = edChannelSize->value();
    config.Cost = MoneyFromDouble(edCost->value());
    config.MaxStake = edStakeMaxLen->value();
    config.CDL.Count = edCoefCount->value();
    config.CDL.Deviation = edCoefDeviation->value();
    config.CDL.Level = edCoefLevel->value();
    config.CDL.UsePercents = cbCoefPercents->isChecked();
    config.CDL.UseAbsValues = cbCoefAbs->isChecked();
    config.Profits = ReadProfits();
    config.Segments = ReadSegments();
    result_ = config;
    QDialog::accept();
}

bool TFormConfig::Execute(QWidget* parent, Workspace& ws) {
    // A busy workspace gets no dialog and false.
    if (!ws.IsIdle()) return false;
    std::unique_ptr<TFormConfig> dialog;
    try {
        dialog = std::make_unique<TFormConfig>(ws.Config(), parent);
    } catch (const std::exception& e) {
        ErrorBox(parent, QStr(e.what()));
        return false;
    }
    if (TUiSeams::Current().ExecDialog(*dialog) != QDialog::Accepted) return false;
    // The result is copied before the dialog is destroyed and only then applied; Cancel or closing
    // leaves the workspace configuration as it was.
    const TConfigData config = dialog->Result();
    dialog.reset();
    ws.ApplyConfig(config);
    // Channel colours and the matrix changed: every list repaints.
    if (parent)
        for (QAbstractItemView* view : parent->window()->findChildren<QAbstractItemView*>())
            view->viewport()->update();
    return true;
}

} // namespace pelko
