/*
 * Presents a repeats analysis as a read-only four-column table: draw number, matches, repeat count
 * and a text list of the repeating draws. SetAnalysis replaces the whole analysis inside a model
 * reset, so attached views reload every row.
 */
#include "ui/analysis/repeats_model.h"

#include "ui/common/ui_text.h"

namespace pelko {

void TRepeatsModel::SetAnalysis(TRepeatsAnalysis analysis) {
    beginResetModel();
    analysis_ = std::move(analysis);
    endResetModel();
}

int TRepeatsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(analysis_.Rows.size());
}

int TRepeatsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QVariant TRepeatsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const TRepeatRow& row = analysis_.Rows[static_cast<std::size_t>(index.row())];
    if (role == Qt::TextAlignmentRole)
        return index.column() == 1 || index.column() == 2 ? int(Qt::AlignCenter)
                                                          : int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
    case 0:
        return row.DrawNumber;
    case 1:
        return row.Matches;
    case 2:
        return row.Count;
    default:
        // Any column past 2 shows the list text. columnCount limits this to column 3.
        return QStr(RepeatDrawsText(row));
    }
}

QVariant TRepeatsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // QT_TR_NOOP only marks the captions for translation. tr translates them when a header is
    // requested.
    static const char* const captions[4] = {QT_TR_NOOP("Тираж"), QT_TR_NOOP("Совпадений"),
                                            QT_TR_NOOP("Кол-во повторов"),
                                            QT_TR_NOOP("Список тиражей")};
    // Sections outside 0..3 get no caption.
    return section >= 0 && section < 4 ? tr(captions[section]) : QVariant();
}

} // namespace pelko
