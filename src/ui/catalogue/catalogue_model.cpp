/*
 * Turns the catalogue desk's entry list into a sortable Qt table. Reload copies each entry into a
 * TRow that holds its desk index, its public flag and the thirteen display strings from CellsOf,
 * then sorts the rows by the remembered column and order. data and headerData only read these
 * cached rows, so the table shows no change until Reload runs again. sort stores the new column
 * and order, re-sorts, and moves each persistent index to the row that now holds the same desk
 * entry. EntryIndex and RowOf convert between view rows and desk indexes.
 */
#include "ui/catalogue/catalogue_model.h"

#include "app/catalog_desk.h"
#include "online/script_catalog.h"
#include "ui/common/ui_text.h"
#include "ui/shell/interface_language.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace pelko {

namespace {

// Windows' own abbreviations of the languages a scenario is likely to be written in.
const std::pair<int, const char*> LANGUAGE_ABBREVIATIONS[] = {
    {1049, "RUS"}, {1033, "ENU"}, {2057, "ENG"}, {1058, "UKR"}, {1059, "BEL"},
    {1031, "DEU"}, {1036, "FRA"}, {1034, "ESP"}, {3082, "ESN"}, {1040, "ITA"},
    {1045, "PLK"}, {1029, "CSY"}, {1087, "KKZ"}, {1091, "UZB"}, {1062, "LVI"},
    {1063, "LTH"}, {1061, "ETI"}, {1079, "KAT"}, {1067, "HYE"}, {1068, "AZE"},
};

// Public entries: a green disc with a meridian and the equator.
QIcon PublicIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x1E, 0x7D, 0x32), 1.2));
    p.setBrush(QColor(0x8E, 0xD0, 0x8E));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5, 1.5, 6, 13));
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    return QIcon(pixmap);
}

// Private entries: a grey padlock.
QIcon PrivateIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4.5, 1.5, 7, 8), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x70, 0x70, 0x70));
    // The filled body spans y 7 to 15 and covers the lower ends of the shackle outline, which
    // reaches y 9.5, so only the arch shows above it.
    p.drawRoundedRect(QRectF(2.5, 7, 11, 8), 1.5, 1.5);
    return QIcon(pixmap);
}

// Both numbers: by value; otherwise by text.
bool CellLess(const QString& a, const QString& b) {
    // Cells that both parse as numbers compare by value, so "2.500" sorts before "10.000", which
    // plain text order would reverse. An empty cell never parses, so it is always compared as
    // text.
    bool aNumber = false, bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    if (aNumber && bNumber) return x < y;
    return a.localeAwareCompare(b) < 0;
}

} // namespace

// The icons are drawn once and shared by every row. desk_ is a reference, so the desk must outlive
// the model. Reload fills the rows before the view first asks for them.
TCatalogueModel::TCatalogueModel(const TCatalogDesk& desk, QObject* parent)
    : QAbstractTableModel(parent), desk_(desk), publicIcon_(PublicIcon()),
      privateIcon_(PrivateIcon()) {
    Reload();
}

int TCatalogueModel::rowCount(const QModelIndex& parent) const {
    // The model is a flat list: any valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TCatalogueModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colCount;
}

QVariant TCatalogueModel::data(const QModelIndex& index, int role) const {
    // Rejects indexes left over from a larger list before Cells.at is reached.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= colCount) return {};
    const TRow& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return row.Cells.at(index.column());
    case Qt::DecorationRole:
        // The type column's text follows Mine, but its icon follows the separate Public flag.
        if (index.column() == colType) return row.Public ? publicIcon_ : privateIcon_;
        return {};
    case Qt::TextAlignmentRole:
        switch (index.column()) {
        case colRating:
        case colRates:
        case colMyRate:
        case colDownloads:
            // Only the four numeric columns are right-aligned. Other columns fall back to the
            // view's default alignment.
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
        }
    default:
        return {};
    }
}

QVariant TCatalogueModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The vertical header gets no text from the model.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case colType:
        return tr("Тип");
    case colTitle:
        return tr("Название");
    case colAuthor:
        return tr("Автор");
    case colProgram:
        return tr("Программа");
    case colVersion:
        return tr("Версия");
    case colLanguage:
        return tr("Язык");
    case colCreated:
        return tr("Создан");
    case colRating:
        return tr("Рейтинг");
    case colRates:
        return tr("Оценок");
    case colMyRate:
        return tr("Ваша оценка");
    case colDownloads:
        return tr("Загрузок");
    case colLastDownload:
        return tr("Последняя");
    case colDescr:
        return tr("Комментарии");
    default:
        return {};
    }
}

// Lookup order: an installed interface language with a non-empty NamesCode wins, then the fixed
// table, then the bare number. An id found in neither, such as 9999, is shown as "9999".
QString TCatalogueModel::LanguageAbbreviation(int lcid) {
    for (const TInterfaceLanguage& language : InstalledLanguages())
        if (language.Id == lcid && !language.NamesCode.isEmpty()) return language.NamesCode;
    for (const auto& [id, abbreviation] : LANGUAGE_ABBREVIATIONS)
        if (id == lcid) return QString::fromLatin1(abbreviation);
    return QString::number(lcid);
}

QString TCatalogueModel::DateText(const TDateTime& value) {
    if (value.IsNull()) return {};
    // The fields are zero-padded and fixed-width, so CellLess's text comparison puts these strings
    // in chronological order.
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", value.Year, value.Month, value.Day,
                             value.Hour, value.Minute, value.Second);
}

// The cells are appended in TColumn order, because data and SortRows index Cells by column number.
QStringList TCatalogueModel::CellsOf(const TScriptInfo& entry) const {
    QStringList cells;
    cells.reserve(colCount);
    cells << (entry.Mine ? tr("Мой") : tr("Общий"));
    cells << QStr(entry.Title);
    cells << QStr(entry.AuthorName);
    cells << (entry.Universal ? tr("Универсальный") : QStr(entry.AppName));
    cells << QStr(entry.AppVersion);
    cells << LanguageAbbreviation(entry.Lcid);
    cells << DateText(entry.Created);
    // Three decimals are always shown, e.g. 4.25 becomes "4.250", which still parses as a number
    // for sorting.
    cells << QString::number(entry.RatingAvg, 'f', 3);
    cells << QString::number(entry.RatingCount);
    // A negative rating shows the hidden caption, zero shows an empty cell, and 1 to 5 show the
    // digit. Only the digit cells sort as numbers.
    cells << (entry.MyRating < 0    ? tr("Скрытый")
              : entry.MyRating == 0 ? QString()
                                    : QString::number(entry.MyRating));
    cells << QString::number(entry.Downloads);
    cells << DateText(entry.LastDownload);
    // One line in the list; the properties dialog shows the whole text.
    cells << QStr(entry.Descr).simplified();
    return cells;
}

void TCatalogueModel::Reload() {
    // The reset drops every persistent index, so a view loses its selection; callers re-select by
    // entry afterwards.
    beginResetModel();
    const std::vector<TScriptInfo>& entries = desk_.Entries();
    rows_.clear();
    rows_.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        rows_.push_back({static_cast<int>(i), entries[i].Public, CellsOf(entries[i])});
    // Sorting inside the reset means the view never sees the unsorted order.
    SortRows();
    endResetModel();
}

void TCatalogueModel::SortRows() {
    const int column = sortColumn_;
    // A column outside the table, e.g. -1, leaves the rows in the desk's order.
    if (column < 0 || column >= colCount) return;
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    // Descending order swaps the arguments instead of negating the result. Equal cells then still
    // compare as not-less, and stable_sort keeps their earlier relative order.
    std::stable_sort(rows_.begin(), rows_.end(),
                     [column, descending](const TRow& a, const TRow& b) {
                         const QString& x = a.Cells.at(column);
                         const QString& y = b.Cells.at(column);
                         return descending ? CellLess(y, x) : CellLess(x, y);
                     });
}

void TCatalogueModel::sort(int column, Qt::SortOrder order) {
    sortColumn_ = column;
    sortOrder_ = order;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The persistent indexes are captured before sorting, while their rows still match the old
    // order.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> entries;
    for (const QModelIndex& index : before)
        entries.push_back(EntryIndex(index.row()));
    SortRows();
    QModelIndexList after;
    for (std::size_t i = 0; i < entries.size(); ++i)
        after << index(RowOf(entries[i]), before[static_cast<qsizetype>(i)].column());
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int TCatalogueModel::EntryIndex(int row) const {
    // Rows outside the table give -1 rather than reading past rows_.
    if (row < 0 || row >= rowCount()) return -1;
    return rows_[static_cast<std::size_t>(row)].Entry;
}

int TCatalogueModel::RowOf(int entryIndex) const {
    // A linear scan. -1 never matches, because Reload assigns entries only from 0 upward.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].Entry == entryIndex) return static_cast<int>(i);
    return -1;
}

} // namespace pelko
