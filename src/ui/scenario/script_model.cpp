/*
 * Exposes the workspace's scenario lines as a flat table model, one row per line and colCount
 * columns; each row's texts are built from the workspace statistics when first shown and cached
 * until Refresh drops them.
 */
#include "ui/scenario/script_model.h"

#include "app/workspace.h"
#include "ui/common/ui_text.h"

namespace pelko {

TScriptModel::TScriptModel(Workspace& ws, QObject* parent) : QAbstractTableModel(parent), ws_(ws) {
    Refresh();
}

int TScriptModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int TScriptModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colCount;
}

const TScriptRowTexts& TScriptModel::Row(int row) const {
    auto& cell = cache_[static_cast<std::size_t>(row)];
    // Built on first request and kept until Refresh; callers must pass a row below rows_, which
    // data checks before calling.
    if (!cell)
        cell = ScriptRowTexts(ws_.Stats(), ws_.Script().Lines().Get(static_cast<std::size_t>(row)));
    return *cell;
}

QVariant TScriptModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_ ||
        index.column() >= colCount)
        return {};
    return QStr(Row(index.row())[static_cast<std::size_t>(index.column())]);
}

QVariant TScriptModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case colComment:
        return tr("Комментарии");
    case colOptions:
        return tr("Опции");
    default:
        return tr("Фильтр %1").arg(section - colFilter1 + 1);
    }
}

void TScriptModel::Refresh() {
    const int rows = static_cast<int>(ws_.Script().Count());
    // A changed count needs a model reset so views drop their rows; an equal count only
    // invalidates the cached texts and asks views to reread every cell.
    if (rows != rows_) {
        beginResetModel();
        rows_ = rows;
        cache_.assign(static_cast<std::size_t>(rows), std::nullopt);
        endResetModel();
        return;
    }
    cache_.assign(static_cast<std::size_t>(rows), std::nullopt);
    if (rows > 0) Q_EMIT dataChanged(index(0, 0), index(rows - 1, colCount - 1));
}

} // namespace pelko
