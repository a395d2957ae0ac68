/*
 * Turns what a QTableView shows into a TSheetTable and writes it to disk as an .xlsx book.
 * SheetColumnsFromView takes the visible columns in their on-screen order, with their headers and
 * widths. SheetFromView adds the visible rows and a FillRow callback that reads cells from the
 * model on demand, so the view's model must outlive any use of FillRow. ExportToSpreadsheet asks
 * for a file name, writes the book inside a busy scope that reports per cent status texts, and
 * then tries to open the file.
 */
#include "ui/common/spreadsheet_view_export.h"

#include "app/workspace.h"
#include "core/format.h"
#include "ui/common/message_boxes.h"
#include "ui/common/ui_seams.h"
#include "ui/common/ui_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <QUrl>

#include <filesystem>
#include <memory>
#include <vector>

namespace pelko {

namespace {

// Only these types become number cells. Anything else, including an empty QVariant, is written as
// text.
bool IsNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The file name the save dialog proposes: the title in the data folder.
QString ProposedFileName(const Workspace& ws, const QString& title) {
    QString base = title;
    for (QChar& ch : base)
        if (QStringLiteral("\\/:*?\"<>|").contains(ch)) ch = QLatin1Char('_');
    return QDir(QPathStr(ws.DataFolder())).filePath(base + QStringLiteral(".xlsx"));
}

} // namespace

TSheetTable SheetColumnsFromView(const QTableView& view, const QString& title,
                                 std::vector<int>& logicalColumns) {
    const QAbstractItemModel* model = view.model();
    const QHeaderView* header = view.horizontalHeader();
    const QFontMetrics metrics(view.font());
    // At least 1, so the width division below never divides by zero.
    const int charWidth = std::max(1, metrics.averageCharWidth());
    logicalColumns.clear();
    TSheetTable table;
    table.Title = StdStr(title);
    for (int visual = 0; visual < header->count(); ++visual) {
        // Walking the visual positions and mapping each to its logical index keeps the columns in
        // the order the user dragged them into.
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical)) continue;
        // logicalColumns[i] is the model column behind sheet column i. SheetFromView relies on
        // this mapping in FillRow.
        logicalColumns.push_back(logical);
        TSheetColumn column;
        column.Header = StdStr(model->headerData(logical, Qt::Horizontal).toString());
        // Converts the pixel width to characters, with a minimum of 4. For example, a 200-pixel
        // section with 8-pixel average characters gives 25.
        column.Width = std::max(4.0, double(header->sectionSize(logical)) / charWidth);
        table.Columns.push_back(std::move(column));
    }
    return table;
}

TSheetTable SheetFromView(const QTableView& view, const QString& title) {
    const QAbstractItemModel* model = view.model();
    std::vector<int> columns;
    TSheetTable table = SheetColumnsFromView(view, title, columns);
    // Held by a shared_ptr, so every copy of FillRow shares one list of row numbers.
    auto rows = std::make_shared<std::vector<int>>();
    for (int row = 0; row < model->rowCount(); ++row)
        if (!view.isRowHidden(row)) rows->push_back(row);
    table.RowCount = rows->size();
    // FillRow(i) fills sheet row i from the i-th visible view row. cells must already hold one
    // entry for each column.
    table.FillRow = [model, columns, rows](std::size_t i, std::vector<TSheetCell>& cells) {
        const int row = (*rows)[i];
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const QVariant value = model->data(model->index(row, columns[c]));
            // Numbers are written as doubles, and everything else as its display string.
            cells[c] = IsNumber(value) ? TSheetCell::Of(value.toDouble())
                                       : TSheetCell::Of(StdStr(value.toString()));
        }
    };
    return table;
}

bool ExportToSpreadsheet(QWidget* parent, Workspace& ws, const TSheetTable& table) {
    const QString what =
        QCoreApplication::translate("pelko::TSpreadsheetExport", "Экспорт в Microsoft Excel");
    const QString file = TUiSeams::Current().SaveFileName(
        parent, what,
        QCoreApplication::translate("pelko::TSpreadsheetExport", "Книги Microsoft Excel (*.xlsx)"),
        QStringLiteral("xlsx"), ProposedFileName(ws, QStr(table.Title)));
    // An empty name means the user cancelled, so nothing is written.
    if (file.isEmpty()) return false;
    // The book is written beside its place and renamed over it when whole: a failure keeps
    // a file of the same name that was there before.
    const std::filesystem::path target = PathOf(file);
    std::filesystem::path partial = target;
    // For example, "book.xlsx" is first written as "book.xlsx.part".
    partial += ".part";
    {
        TBusyScope busy(ws.Busy(), ws.GetHost(), StdStr(what) + "...");
        try {
            WriteSpreadsheet(partial, table, [&](std::size_t done, std::size_t total) {
                // Progress reaches the user only as host status text.
                ws.GetHost().StatusText(PercentText(StdStr(what), double(done), double(total)));
            });
            std::filesystem::rename(partial, target);
        } catch (const std::exception& e) {
            std::error_code ignored;
            // The error-code overload keeps a failed cleanup from throwing out of the handler.
            std::filesystem::remove(partial, ignored);
            ErrorBox(parent, QCoreApplication::translate("pelko::TSpreadsheetExport",
                                                         "Ошибка экспорта в Microsoft Excel!") +
                                 QStringLiteral("\n\n") + QStr(e.what()));
            return false;
        }
    }
    // The export counts as done even when no program opens the file. In that case the user is told
    // where the book was written.
    if (!TUiSeams::Current().OpenUrl(QUrl::fromLocalFile(file)))
        InfoBox(parent, QCoreApplication::translate(
                            "pelko::TSpreadsheetExport",
                            "Книга записана в файл:\n%1\n\nПрограммы, которая открывает такие "
                            "файлы, на этом компьютере не найдено.")
                            .arg(QDir::toNativeSeparators(file)));
    return true;
}

} // namespace pelko
