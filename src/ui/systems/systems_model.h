#pragma once
// lvSystems: one row per system the tab lists (the catalogue's rows, then the local files the
// catalogue does not list), in the order the person sorted them (by text, or by number when
// both cells are numbers). The rows' texts are made when the list is set; a row keeps the
// desk's index of its entry (-1 for a local file the catalogue does not list).

#include <QAbstractTableModel>
#include <QIcon>
#include <QStringList>

#include <vector>

namespace pelko {

struct TDateTime;
struct TSystemRow;

class TSystemsModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum TColumn {
        colTitle,
        colAuthor,
        colNums,
        colOlap,
        colCSize,
        colGuarantee,
        colCreated,
        colStatus,
        colDownloads,
        colLastDownload,
        colDescr,
        colURL,
        colCount
    };

    explicit TSystemsModel(QObject* parent = nullptr);
    ~TSystemsModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The list changed: the rows are made anew, in the current sort order. `deskIndex` holds
    // the desk's index of each row, or -1.
    void SetRows(std::vector<TSystemRow> rows, std::vector<int> deskIndex);
    // The system on this row, or nullptr.
    const TSystemRow* Row(int row) const;
    int DeskIndex(int row) const;
    // What names a row across reloads: "#<id>" for a catalogue entry, the file otherwise.
    QString Key(int row) const;
    // The row with this key, or -1.
    int RowOfKey(const QString& key) const;

    // "yyyy-mm-dd hh:mm:ss"; "" for the null date.
    static QString DateText(const TDateTime& value);

  private:
    QStringList CellsOf(const TSystemRow& row, bool listed) const;
    void SortItems();

    std::vector<TSystemRow> rows_;
    std::vector<int> deskIndex_;
    std::vector<QStringList> cells_;
    std::vector<QIcon> icons_;
    std::vector<int> order_; // view row -> rows_ index
    int sortColumn_ = colNums;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

} // namespace pelko
