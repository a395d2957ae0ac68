/*
 * Presents the workspace's combination list as a flat table: one row per combination, with columns
 * for its position, its six numbers and their sum. The row count is cached in rows_ and changes
 * only in Refresh, inside a model reset, so the view always sees one consistent count; data()
 * still checks each row against the live list. Repaint reports every cell as changed so
 * backgrounds are recomputed after the coloring option flips.
 */
#include "ui/combs/combs_model.h"

#include "app/workspace.h"
#include "core/geometry.h"

#include <QColor>

namespace pelko {

TCombsModel::TCombsModel(const Workspace& ws, const TViewOptions& options, QObject* parent)
    : QAbstractTableModel(parent), ws_(ws), options_(options),
      rows_(static_cast<int>(ws.Combs().List.Count())) {}

int TCombsModel::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : rows_;
}

int TCombsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colCount;
}

QVariant TCombsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    const TCombList& list = ws_.Combs().List;
    // The list may be rebuilt while an operation lets the window repaint; rows beyond the
    // current count are blank until the view is told.
    if (row >= list.Count()) return {};
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (column == colPosition) return index.row() + 1;
        // The column is mapped to the combination's element by its distance from colN1, so colN3
        // reads element 2; this needs colN1 to colN6 to be consecutive.
        if (column >= colN1 && column <= colN6) return int(list[row][column - colN1]);
        if (column == colSum) {
            int sum = 0;
            // Adds all of the combination's numbers in an int, so uint8_t values cannot overflow
            // the sum.
            for (std::uint8_t n : list[row])
                sum += n;
            return sum;
        }
        return {};
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        // With coloring off no background is returned and the view uses its default.
        if (!options_.ColorCombs) return {};
        if (column >= colN1 && column <= colN6)
            return QColor::fromRgb(
                ChannelColor(list[row][column - colN1], ws_.Config().ChannelSize));
        // With coloring on, the position and sum columns are painted plain white.
        return QColor(Qt::white);
    default:
        return {};
    }
}

QVariant TCombsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Row headers are 1-based, the same numbering as the position column.
    if (orientation == Qt::Vertical) return section + 1;
    switch (section) {
    case colPosition:
        return tr("№ п.п.");
    case colSum:
        return QStringLiteral("S");
    default:
        // A number column is titled with its own section index as text.
        return section >= colN1 && section <= colN6 ? QVariant(QString::number(section))
                                                    : QVariant();
    }
}

void TCombsModel::Refresh() {
    // The reset starts before rows_ changes, so attached views drop their indexes before they see
    // the new count.
    beginResetModel();
    rows_ = static_cast<int>(ws_.Combs().List.Count());
    endResetModel();
}

void TCombsModel::Repaint() {
    // With no rows nothing is emitted, since index(-1, …) would be invalid.
    if (rows_ > 0) Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, colCount - 1));
}

} // namespace pelko
