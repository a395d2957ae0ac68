/*
 * Table model over the system rows. SetRows takes the rows with their catalogue indices, turns
 * each row into a fixed list of display strings (cells_) and an icon, then sorts them. Items never
 * move: order_ maps a view row to an index shared by rows_, cells_, icons_ and deskIndex_, and
 * data, Row and DeskIndex all go through it. sort reorders order_ by cell text and carries
 * persistent indexes to the items' new rows. Key gives each row a name ("#id" when listed, else
 * its file path) so RowOfKey can find it again after the rows change.
 */
#include "ui/systems/systems_model.h"

#include "app/system_catalog_desk.h"
#include "ui/common/ui_text.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>

namespace pelko {

namespace {

// A sheet of paper: filled green once downloaded, white while only listed; a corner dot
// tells whose it is (blue: mine, orange: another's, none: no owner, a local file).
QIcon SystemIcon(bool downloaded, int owner) {
    // Draws a 16×16 icon on a transparent background: an outlined sheet with three text lines.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    p.setBrush(downloaded ? QColor(0x8E, 0xD0, 0x8E) : QColor(Qt::white));
    p.drawRect(QRectF(2.5, 1.5, 10, 13));
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 0.8));
    // Lines are drawn at y = 5, 7.5 and 10; 12.5 stops the loop.
    for (double y = 5; y < 12; y += 2.5)
        p.drawLine(QPointF(4.5, y), QPointF(10.5, y));
    // The dot sits in the lower right corner; owner 0 draws none.
    if (owner > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(owner == 1 ? QColor(0x1E, 0x5A, 0xC8) : QColor(0xE0, 0x80, 0x10));
        p.drawEllipse(QRectF(9, 9, 6.5, 6.5));
    }
    p.end();
    return QIcon(pixmap);
}

// 0: no owner, 1: mine, 2: another's.
const QIcon& IconOf(const TSystemRow& row) {
    // The six icons are built once on first use and indexed by downloaded × 3 + owner: a
    // downloaded system owned by another user takes index 3 + 2 = 5.
    static const std::array<QIcon, 6> icons{SystemIcon(false, 0), SystemIcon(false, 1),
                                            SystemIcon(false, 2), SystemIcon(true, 0),
                                            SystemIcon(true, 1),  SystemIcon(true, 2)};
    // Mine takes precedence over the owner text; an empty owner counts as no owner.
    const int owner = row.Mine ? 1 : row.Info.owner.empty() ? 0 : 2;
    return icons[static_cast<std::size_t>((row.Downloaded ? 3 : 0) + owner)];
}

// Both numbers: by value; otherwise by text.
bool CellLess(const QString& a, const QString& b) {
    bool aNumber = false, bNumber = false;
    const double x = a.toDouble(&aNumber);
    const double y = b.toDouble(&bNumber);
    // "9" sorts before "10" by value, where text comparison would put "10" first; a pair like
    // "abc" and "10" falls back to locale text order.
    if (aNumber && bNumber) return x < y;
    return a.localeAwareCompare(b) < 0;
}

} // namespace

TSystemsModel::TSystemsModel(QObject* parent) : QAbstractTableModel(parent) {}

TSystemsModel::~TSystemsModel() = default;

int TSystemsModel::rowCount(const QModelIndex& parent) const {
    // Flat table: no index has child rows.
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int TSystemsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colCount;
}

QVariant TSystemsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= colCount) return {};
    const std::size_t item =
        static_cast<std::size_t>(order_[static_cast<std::size_t>(index.row())]);
    switch (role) {
    case Qt::DisplayRole:
        return cells_[item].at(index.column());
    case Qt::DecorationRole:
        // Only the title column has an icon, and the placeholder row (null icon) shows none.
        if (index.column() == colTitle && !icons_[item].isNull()) return icons_[item];
        return {};
    case Qt::TextAlignmentRole:
        switch (index.column()) {
        case colNums:
        case colOlap:
        case colCSize:
        case colDownloads:
            // The numeric columns are right-aligned.
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
        }
    default:
        return {};
    }
}

QVariant TSystemsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case colTitle:
        return tr("Название");
    case colAuthor:
        return tr("Автор");
    case colNums:
        return tr("Числа");
    case colOlap:
        return tr("Блок");
    case colCSize:
        return tr("Комбинаций");
    case colGuarantee:
        return tr("Гарантия");
    case colCreated:
        return tr("Дата создания");
    case colStatus:
        return tr("Статус");
    case colDownloads:
        return tr("Загрузок");
    case colLastDownload:
        return tr("Последняя");
    case colDescr:
        return tr("Комментарии");
    case colURL:
        return tr("Ссылка");
    default:
        return {};
    }
}

QString TSystemsModel::DateText(const TDateTime& value) {
    // A null date shows as an empty cell; any other date is zero-padded as "YYYY-MM-DD hh:mm:ss".
    if (value.IsNull()) return {};
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", value.Year, value.Month, value.Day,
                             value.Hour, value.Minute, value.Second);
}

// Pushes one string per column in column order, which data() relies on when it reads cells by
// column index.
QStringList TSystemsModel::CellsOf(const TSystemRow& row, bool listed) const {
    const tSystemInfo& info = row.Info;
    QStringList cells;
    cells.reserve(colCount);
    cells << QStr(info.title);
    if (info.id < 0) {
        // The placeholder "Список систем не доступен!" has its title alone.
        while (cells.size() < colCount)
            cells << QString();
        return cells;
    }
    cells << QStr(info.author);
    // Pads to two digits, so 7 shows as "07".
    cells << QString::asprintf("%.2d", int(info.nums));
    cells << QString::number(info.olap);
    cells << QString::number(info.csize);
    cells << (row.Guarantee ? QStr(row.Guarantee->Text()) : QString());
    cells << DateText(info.created);
    cells << (row.Downloaded ? tr("Загружена") : QString());
    // An unlisted local file gets no download count.
    cells << (listed ? QString::number(info.downloads) : QString());
    cells << DateText(info.lastDownload);
    // One line in the list; the properties dialog shows the whole text.
    cells << QStr(info.descr).simplified();
    cells << QStr(info.url);
    return cells;
}

void TSystemsModel::SetRows(std::vector<TSystemRow> rows, std::vector<int> deskIndex) {
    beginResetModel();
    rows_ = std::move(rows);
    deskIndex_ = std::move(deskIndex);
    // Missing indices are padded with -1 (unlisted): 5 rows with 3 indices leave the last two at
    // -1.
    deskIndex_.resize(rows_.size(), -1);
    cells_.clear();
    icons_.clear();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const TSystemRow& row = rows_[i];
        // A local file the catalogue does not list has no catalogue fields.
        cells_.push_back(CellsOf(row, deskIndex_[i] >= 0));
        icons_.push_back(row.Info.id < 0 ? QIcon() : IconOf(row));
    }
    // The order is reset to identity, then re-sorted by the last chosen column inside the reset,
    // so views re-read everything.
    order_.resize(rows_.size());
    for (std::size_t i = 0; i < order_.size(); ++i)
        order_[i] = static_cast<int>(i);
    SortItems();
    endResetModel();
}

void TSystemsModel::SortItems() {
    const int column = sortColumn_;
    // With no valid sort column, the current order is kept.
    if (column < 0 || column >= colCount) return;
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    // A stable sort keeps equal cells in their previous order; descending swaps the arguments
    // rather than reversing, so ties keep that order too.
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const QString& x = cells_[static_cast<std::size_t>(a)].at(column);
        const QString& y = cells_[static_cast<std::size_t>(b)].at(column);
        return descending ? CellLess(y, x) : CellLess(x, y);
    });
}

void TSystemsModel::sort(int column, Qt::SortOrder order) {
    sortColumn_ = column;
    sortOrder_ = order;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Records the item behind each persistent index before sorting, then finds each item's new row
    // afterwards, so selections follow their systems.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> items;
    for (const QModelIndex& index : before)
        items.push_back(order_[static_cast<std::size_t>(index.row())]);
    SortItems();
    QModelIndexList after;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto at = std::find(order_.begin(), order_.end(), items[i]);
        after << index(static_cast<int>(at - order_.begin()),
                       before[static_cast<qsizetype>(i)].column());
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Maps a view row to its item; returns null outside the range.
const TSystemRow* TSystemsModel::Row(int row) const {
    if (row < 0 || row >= rowCount()) return nullptr;
    return &rows_[static_cast<std::size_t>(order_[static_cast<std::size_t>(row)])];
}

int TSystemsModel::DeskIndex(int row) const {
    if (row < 0 || row >= rowCount()) return -1;
    return deskIndex_[static_cast<std::size_t>(order_[static_cast<std::size_t>(row)])];
}

QString TSystemsModel::Key(int row) const {
    const TSystemRow* system = Row(row);
    if (!system) return {};
    // A listed system is keyed by its catalogue id, anything else by its file path.
    if (DeskIndex(row) >= 0) return QStringLiteral("#%1").arg(system->Info.id);
    return QPathStr(system->File);
}

int TSystemsModel::RowOfKey(const QString& key) const {
    // Linear scan; an empty key never matches.
    if (key.isEmpty()) return -1;
    for (int row = 0; row < rowCount(); ++row)
        if (Key(row) == key) return row;
    return -1;
}

} // namespace pelko
