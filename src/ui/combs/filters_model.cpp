/*
 * Presents the filter history of a TCombLists as a flat three-column table: the operation with an
 * icon for its kind, the values with a tooltip, and the combination count. Each data call reads
 * the history directly, but the model keeps its own row count. After the history changes, Refresh
 * must be called so that views reset to the new size. Until then, data returns empty for any row
 * past the end.
 */
#include "ui/combs/filters_model.h"

#include "app/comb_lists.h"
#include "ui/common/ui_icons.h"
#include "ui/common/ui_text.h"

namespace pelko {

// The row count is taken from the history once, here. The three icons are built once and shared by
// every row.
TFiltersModel::TFiltersModel(const TCombLists& combs, QObject* parent)
    : QAbstractTableModel(parent), combs_(combs), rows_(static_cast<int>(combs.History().size())),
      include_(FilterKindIcon(TFilterKind::Include)),
      exclude_(FilterKindIcon(TFilterKind::Exclude)), undo_(FilterKindIcon(TFilterKind::Undo)) {}

int TFiltersModel::rowCount(const QModelIndex& parent) const {
    // A valid parent would be a cell, and a flat table gives cells no children.
    return parent.isValid() ? 0 : rows_;
}

int TFiltersModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colColumns;
}

QVariant TFiltersModel::data(const QModelIndex& index, int role) const {
    // The row is checked against the live history rather than rows_. A view that holds a stale
    // count therefore gets empty values instead of an out-of-range read.
    if (!index.isValid() || index.row() >= static_cast<int>(combs_.History().size())) return {};
    const TFilterHistoryRow& row = combs_.History()[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case colOperation:
            return QStr(row.Operation);
        case colValues:
            return QStr(row.Values);
        case colCount_:
            return static_cast<qulonglong>(row.Count);
        default:
            return {};
        }
    case Qt::DecorationRole:
        if (index.column() != colOperation) return {};
        // Any kind other than Include or Exclude gets the undo icon.
        return row.Kind == TFilterKind::Include   ? include_
               : row.Kind == TFilterKind::Exclude ? exclude_
                                                  : undo_;
    case Qt::ToolTipRole:
        return index.column() == colValues ? QVariant(QStr(row.Values)) : QVariant();
    default:
        return {};
    }
}

QVariant TFiltersModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Row headers count from 1: section 0 shows 1.
    if (orientation == Qt::Vertical) return section + 1;
    switch (section) {
    case colOperation:
        return tr("Примененные фильтры");
    case colValues:
        return tr("Значения");
    case colCount_:
        return tr("Комбинаций");
    default:
        return {};
    }
}

void TFiltersModel::Refresh() {
    // The reset makes attached views drop their cached rows and ask rowCount again.
    beginResetModel();
    rows_ = static_cast<int>(combs_.History().size());
    endResetModel();
}

} // namespace pelko
