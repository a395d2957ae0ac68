#pragma once
// lvOnlineScripts: the entries of the catalogue desk's last list, one row each, in the order
// the person sorted them (by text, or by number when both cells are numbers). The rows' texts
// are made when the list is reloaded; a row keeps the index of its entry in the desk.

#include <QAbstractTableModel>
#include <QIcon>
#include <QStringList>

#include <vector>

namespace pelko {

class TCatalogDesk;
struct TDateTime;
struct TScriptInfo;

class TCatalogueModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum TColumn {
        colType,
        colTitle,
        colAuthor,
        colProgram,
        colVersion,
        colLanguage,
        colCreated,
        colRating,
        colRates,
        colMyRate,
        colDownloads,
        colLastDownload,
        colDescr,
        colCount
    };

    explicit TCatalogueModel(const TCatalogDesk& desk, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The desk's list changed: the rows are made anew, in the current sort order.
    void Reload();
    // The desk's index of the entry on this row, or -1.
    int EntryIndex(int row) const;
    // The row showing the desk's entry, or -1.
    int RowOf(int entryIndex) const;

    // "RUS", "ENU", … for a Windows language id; the number when it is not known.
    static QString LanguageAbbreviation(int lcid);
    // "yyyy-mm-dd hh:mm:ss"; "" for the null date.
    static QString DateText(const TDateTime& value);

  private:
    struct TRow {
        int Entry = 0;
        bool Public = true;
        QStringList Cells;
    };
    QStringList CellsOf(const TScriptInfo& entry) const;
    void SortRows();

    const TCatalogDesk& desk_;
    std::vector<TRow> rows_;
    int sortColumn_ = colRating;
    Qt::SortOrder sortOrder_ = Qt::DescendingOrder;
    QIcon publicIcon_;
    QIcon privateIcon_;
};

} // namespace pelko
