#pragma once
// lvRatings: the rating rows of the desk as a virtual list, in the desk's order. A header
// click does not sort here: the view hands the column to the desk, which sorts the rows
// and saves them, and the model is told through Refresh().

#include "app/run_chance.h"

#include <QAbstractTableModel>

#include <map>
#include <string>

namespace pelko {

class TRatingsDesk;
struct TRatingData;
struct TStakesOptions;

class TRatingsModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // The raw value of a cell (number, or the comment), for sorting and the spreadsheet.
    static constexpr int SortRole = Qt::UserRole;
    // After the rating's own columns: "Ожидаемый профит", "p" and "p (Holm)", filled once
    // the rows were judged against chance (empty until then, and for rows without
    // checked scenario stakes).
    static constexpr int CHANCE_COLUMNS = 3;
    int ChanceColumn() const;

    TRatingsModel(TRatingsDesk& desk, const TStakesOptions& options, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // The desk sorts; the model only passes the request on.
    void sort(int column, Qt::SortOrder order) override;

    // Follows the desk's rows: a new count resets, the same count repaints.
    void Refresh();
    // The rows against chance, by folded comment.
    void SetChance(std::map<std::string, TRatingChance> chance);
    bool HasChance() const { return !chance_.empty(); }

  private:
    TRatingsDesk& desk_;
    const TStakesOptions& options_;
    int rows_ = 0;
    std::map<std::string, TRatingChance> chance_;

    QVariant ChanceValue(const TRatingData& row, int column, int role) const;
};

} // namespace pelko
