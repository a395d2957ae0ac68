/*
 * Holds one comparison of draw layouts as a two-column table model: a count and a text list of
 * numbers, with the numbers column captioned from the comparison itself. Rows are sorted in place
 * whenever a comparison is set or a header sort is requested. The current column and order are
 * kept so that a new comparison arrives already sorted the same way. Number lists are compared by
 * their parsed numeric values.
 */
#include "ui/analysis/layout_compare_model.h"

#include "ui/common/ui_text.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace pelko {

namespace {

// "5, 12, 33" -> {5, 12, 33}: the numbers compare as numbers, not as text.
std::vector<long> NumbersOf(const std::string& text) {
    std::vector<long> numbers;
    const char* at = text.c_str();
    while (*at) {
        char* end = nullptr;
        // strtol skips leading whitespace and accepts a sign. When it finds no number, the parser
        // steps one character forward, so separators such as ", " are skipped. For example, "5,
        // 12" and "5, 3" sort as {5, 3} < {5, 12}, although as text "5, 12" sorts first.
        const long n = std::strtol(at, &end, 10);
        if (end == at) {
            ++at;
            continue;
        }
        numbers.push_back(n);
        at = end;
    }
    return numbers;
}

} // namespace

TLayoutCompareModel::TLayoutCompareModel(QObject* parent) : QAbstractTableModel(parent) {}

int TLayoutCompareModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(compare_.Rows.size());
}

int TLayoutCompareModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colColumns;
}

void TLayoutCompareModel::SetCompare(TLayoutCompare compare) {
    beginResetModel();
    compare_ = std::move(compare);
    // Sorts using the column and order kept from the last sort call.
    SortRows();
    endResetModel();
    // The numbers column's caption comes from compare_.Caption, so its header is announced as
    // changed after each new comparison.
    Q_EMIT headerDataChanged(Qt::Horizontal, colNumbers, colNumbers);
}

void TLayoutCompareModel::sort(int column, Qt::SortOrder order) {
    // A column outside the model, such as -1, leaves both the order and the stored sort settings
    // unchanged.
    if (column < 0 || column >= colColumns) return;
    beginResetModel(); // a small list: the selection need not follow its rows
    sortColumn_ = column;
    sortOrder_ = order;
    SortRows();
    endResetModel();
}

void TLayoutCompareModel::SortRows() {
    auto less = [this](const TLayoutCompareRow& a, const TLayoutCompareRow& b) {
        if (sortColumn_ == colCount) return a.Count < b.Count;
        // Both texts are parsed again on every comparison. Vectors compare element by element, so
        // a list that is a prefix of another sorts first.
        return NumbersOf(a.Numbers) < NumbersOf(b.Numbers);
    };
    // A stable sort keeps the previous order among equal rows, so the sort before the last one
    // acts as a tiebreaker.
    std::stable_sort(compare_.Rows.begin(), compare_.Rows.end(),
                     [&](const TLayoutCompareRow& a, const TLayoutCompareRow& b) {
                         // Descending order swaps the arguments rather than negating, which keeps
                         // a strict ordering for the sort.
                         return sortOrder_ == Qt::AscendingOrder ? less(a, b) : less(b, a);
                     });
}

QVariant TLayoutCompareModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const TLayoutCompareRow& row = compare_.Rows[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole)
        return index.column() == colCount ? QVariant(int(row.Count)) : QVariant(QStr(row.Numbers));
    if (role == Qt::TextAlignmentRole && index.column() == colCount) return int(Qt::AlignCenter);
    return {};
}

QVariant TLayoutCompareModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    if (section == colCount) return tr("Кол-во");
    if (section == colNumbers) return QStr(compare_.Caption);
    return {};
}

} // namespace pelko
