/*
 * Presents the rating desk's rows as a flat Qt table. The rating's own columns get their display
 * text, raw sort values and alignment from the desk's rows, and three trailing chance columns come
 * from a map keyed by folded comment. rows_ caches the row count so Refresh can tell a count
 * change, which needs a full reset, from a repaint. data also checks the desk's current count, so
 * a stale cache yields empty cells. Sorting is handed on to the desk.
 */
#include "ui/ratings/ratings_model.h"

#include "app/ratings_desk.h"
#include "app/stakes_workspace.h"
#include "core/lottery.h"
#include "stakes/comment_key.h"
#include "stakes/rating_view.h"
#include "ui/common/ui_text.h"

#include <QLocale>

namespace pelko {

namespace {

Qt::Alignment AlignmentOf(int column) {
    if (column == rcComment) return Qt::AlignLeft | Qt::AlignVCenter;
    if (column == rcProfit || column == rcAvgProfit) return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignCenter;
}

// Gives the raw value used by SortRole. Average and average profit are per stake and empty when
// Stakes is 0, e.g. 3 matched over 4 stakes gives 0.75. Columns from rcHits0 up to rcExpected0
// index Hits, later ones go to RatingEfficiency, and a column it gives nothing for stays empty.
QVariant RawValue(const TRatingData& row, int column, int mode) {
    const bool any = row.Stakes > 0;
    switch (column) {
    case rcComment:
        return QStr(row.CommentText());
    case rcStakes:
        return row.Stakes;
    case rcMatched:
        return row.Matched;
    case rcAverage:
        return any ? QVariant(double(row.Matched) / row.Stakes) : QVariant();
    case rcProfit:
        return MoneyToDouble(row.Profit);
    case rcAvgProfit:
        return any ? QVariant(MoneyToDouble(row.Profit) / row.Stakes) : QVariant();
    default:
        break;
    }
    if (column >= rcHits0 && column < rcExpected0) return row.Hits[column - rcHits0];
    if (const auto e = RatingEfficiency(row, column - rcExpected0, mode)) return *e;
    return {};
}

} // namespace

TRatingsModel::TRatingsModel(TRatingsDesk& desk, const TStakesOptions& options, QObject* parent)
    : QAbstractTableModel(parent), desk_(desk), options_(options),
      rows_(static_cast<int>(desk.Rows().Count())) {}

int TRatingsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int TRatingsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rcColumnCount + CHANCE_COLUMNS;
}

int TRatingsModel::ChanceColumn() const { return rcColumnCount; }

void TRatingsModel::SetChance(std::map<std::string, TRatingChance> chance) {
    chance_ = std::move(chance);
    // Only the chance columns are repainted, and with no rows there is no valid index range to
    // signal.
    if (rows_ > 0)
        Q_EMIT dataChanged(index(0, rcColumnCount), index(rows_ - 1, rcColumnCount + CHANCE_COLUMNS - 1));
}

QVariant TRatingsModel::ChanceValue(const TRatingData& row, int column, int role) const {
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != SortRole) return {};
    // Rows are looked up by folded comment, and a row with no entry shows empty cells.
    const auto found = chance_.find(FoldComment(row.RawComment()));
    if (found == chance_.end()) return {};
    const TRatingChance& c = found->second;
    const int which = column - rcColumnCount;
    // which is 0, 1 or 2 for expected profit, p and the Holm-adjusted p.
    const double value = which == 0 ? c.ExpectedProfit : which == 1 ? c.PValue : c.PHolm;
    if (role == SortRole) return value;
    if (which == 0) return QLocale().toString(value, 'f', 2);
    // A p below 0.0001 shows as the bound text, so 0.00004 prints as "< 0.0001" while 0.0123
    // prints with three significant digits.
    return value < 0.0001 ? QStringLiteral("< 0.0001") : QLocale().toString(value, 'g', 3);
}

QVariant TRatingsModel::data(const QModelIndex& index, int role) const {
    // Both the cached and the desk's counts are checked, so a read between a desk change and
    // Refresh returns nothing instead of indexing past the end.
    if (!index.isValid() || index.row() >= rows_ ||
        static_cast<std::size_t>(index.row()) >= desk_.Rows().Count())
        return {};
    const TRatingData& row = desk_.Rows()[static_cast<std::size_t>(index.row())];
    if (index.column() >= rcColumnCount) return ChanceValue(row, index.column(), role);
    switch (role) {
    case Qt::DisplayRole:
        return QStr(RatingCellText(row, index.column(), options_.EffMode));
    case SortRole:
        return RawValue(row, index.column(), options_.EffMode);
    case Qt::TextAlignmentRole:
        return int(AlignmentOf(index.column()));
    default:
        return {};
    }
}

QVariant TRatingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (section >= rcColumnCount) {
        static const char* const captions[CHANCE_COLUMNS] = {
            QT_TR_NOOP("Ожидаемый профит"), QT_TR_NOOP("p"), QT_TR_NOOP("p (Holm)")};
        if (role == Qt::DisplayRole) return tr(captions[section - rcColumnCount]);
        if (role == Qt::ToolTipRole)
            return tr("Сравнение со случайной игрой: меню \"Рейтинг\" - \"Сравнить со случайной игрой\"");
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    if (role == Qt::DisplayRole) return QStr(RatingColumnCaption(section));
    if (role == Qt::TextAlignmentRole) return int(AlignmentOf(section));
    return {};
}

void TRatingsModel::sort(int column, Qt::SortOrder order) {
    // Chance columns are never passed on, so the desk only sorts its own columns.
    if (column < 0 || column >= rcColumnCount) return;
    desk_.Sort(column, order == Qt::DescendingOrder);
}

void TRatingsModel::Refresh() {
    const int rows = static_cast<int>(desk_.Rows().Count());
    // A different count needs a reset so views drop stale indexes; an equal count only repaints
    // every cell.
    if (rows != rows_) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
        return;
    }
    if (rows_ > 0) Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

} // namespace pelko
