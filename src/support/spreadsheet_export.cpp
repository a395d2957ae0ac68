/*
 * Writes a table into an .xlsx workbook through libxlsxwriter, splitting it over as many sheets as
 * its rows need. WriteSpreadsheet owns the workbook through TWorkbook, makes the title and header
 * formats once, and opens each sheet with AddSheet, which sets the widths and writes the title and
 * header rows. It then asks the table's FillRow for each row in order, writes that row from sheet
 * row 2 on, and reports progress in steps of about one percent. SheetName gives every sheet a name
 * Excel accepts, and CutUtf8 keeps that name within the length limit.
 */
#include "support/spreadsheet_export.h"

#include "core/format.h"
#include "core/translation.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace pelko {

namespace {

// Counts UTF-8 characters, and cuts at a character boundary.
std::string CutUtf8(const std::string& text, std::size_t maxChars) {
    // Only lead bytes are counted (a byte not of the form 10xxxxxx), so a Cyrillic letter of two
    // bytes counts once. With "Лист" and maxChars 2, the third lead byte sits at index 4, and the
    // first 4 bytes are returned.
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (chars == maxChars) return text.substr(0, i);
            ++chars;
        }
    }
    return text;
}

// Turns a libxlsxwriter error code into an exception whose text is the caller's description and
// the library's message.
void Check(lxw_error error, const char* what) {
    if (error != LXW_NO_ERROR)
        throw std::runtime_error(std::string(what) + ": " + lxw_strerror(error));
}

// Owns the workbook handle, so that a throw anywhere in the export still closes it. Copying is
// deleted because two owners would close the same handle.
class TWorkbook {
  public:
    explicit TWorkbook(const std::filesystem::path& file) {
        lxw_workbook_options options{};
        // Rows go straight to a temporary file instead of memory.
        options.constant_memory = LXW_TRUE;
        book_ = workbook_new_opt(file.c_str(), &options);
        if (!book_)
            throw std::runtime_error(
                Format(Tr("Spreadsheet", "Не удалось создать файл \"%s\"").c_str(),
                       file.string().c_str()));
    }
    ~TWorkbook() {
        if (book_) workbook_close(book_); // after a failure: frees what is left
    }
    TWorkbook(const TWorkbook&) = delete;
    TWorkbook& operator=(const TWorkbook&) = delete;

    lxw_workbook* Get() { return book_; }
    // The handle is cleared before closing. If Check throws, the destructor then does not close
    // the workbook a second time.
    void Close() {
        lxw_workbook* book = book_;
        book_ = nullptr;
        Check(workbook_close(book), Tr("Spreadsheet", "Ошибка записи книги").c_str());
    }

  private:
    lxw_workbook* book_ = nullptr;
};

// Rows 0 and 1 hold the title and the column headers. The data starts at row 2, which is why the
// panes freeze there and keep both rows in view while the data scrolls.
lxw_worksheet* AddSheet(lxw_workbook* book, const TSheetTable& table, int part,
                        lxw_format* titleFormat, lxw_format* headerFormat) {
    const std::string name = SheetName(table.Title, part);
    lxw_worksheet* sheet = workbook_add_worksheet(book, name.c_str());
    if (!sheet)
        throw std::runtime_error(
            Format(Tr("Spreadsheet", "Не удалось добавить лист \"%s\"").c_str(), name.c_str()));
    const auto columns = static_cast<lxw_col_t>(table.Columns.size());
    for (lxw_col_t c = 0; c < columns; ++c)
        worksheet_set_column(sheet, c, c, table.Columns[c].Width, nullptr);
    const std::string writeError = Tr("Spreadsheet", "Ошибка записи");
    Check(worksheet_write_string(sheet, 0, 0, table.Title.c_str(), titleFormat),
          writeError.c_str());
    for (lxw_col_t c = 0; c < columns; ++c)
        Check(worksheet_write_string(sheet, 1, c, table.Columns[c].Header.c_str(), headerFormat),
              writeError.c_str());
    worksheet_freeze_panes(sheet, 2, 0);
    return sheet;
}

} // namespace

std::string SheetName(const std::string& title, int part) {
    std::string name;
    for (char ch : title)
        name += std::string_view("[]:*?/\\").find(ch) == std::string_view::npos ? ch : ' ';
    if (name.empty()) name = Tr("Spreadsheet", "Лист");
    const std::string suffix = part > 1 ? " (" + std::to_string(part) + ")" : std::string();
    // Excel allows 31 characters in a sheet name. The suffix is ASCII, so its byte size equals its
    // length: for part 2, " (2)" leaves 27 characters for the title.
    return CutUtf8(name, 31 - suffix.size()) + suffix;
}

void WriteSpreadsheet(const std::filesystem::path& file, const TSheetTable& table,
                      const std::function<void(std::size_t, std::size_t)>& progress) {
    TWorkbook book(file);
    lxw_format* titleFormat = workbook_add_format(book.Get());
    format_set_bold(titleFormat);
    format_set_font_size(titleFormat, 14);
    lxw_format* headerFormat = workbook_add_format(book.Get());
    format_set_bold(headerFormat);
    format_set_bg_color(headerFormat, 0xDDDDDD);
    format_set_border(headerFormat, LXW_BORDER_THIN);

    // For 250 rows the step is 2, so progress is reported about 100 times. Below 100 rows the step
    // is 1 and every row is reported.
    const std::size_t step = std::max<std::size_t>(1, table.RowCount / 100);
    std::vector<TSheetCell> cells(table.Columns.size());
    lxw_worksheet* sheet = AddSheet(book.Get(), table, 1, titleFormat, headerFormat);
    int part = 1;
    std::size_t sheetRow = 0;
    const std::string writeError = Tr("Spreadsheet", "Ошибка записи");
    for (std::size_t row = 0; row < table.RowCount; ++row, ++sheetRow) {
        // A full sheet makes the next row start a new sheet, named with the next part number.
        if (sheetRow == SHEET_DATA_ROWS) {
            sheet = AddSheet(book.Get(), table, ++part, titleFormat, headerFormat);
            sheetRow = 0;
        }
        // The cells are reset before each row, so a cell FillRow leaves alone stays empty. The
        // loop below skips empty text cells rather than writing them.
        for (auto& cell : cells)
            cell = TSheetCell{};
        table.FillRow(row, cells);
        const auto r = static_cast<lxw_row_t>(sheetRow + 2);
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const auto col = static_cast<lxw_col_t>(c);
            if (cells[c].IsNumber)
                Check(worksheet_write_number(sheet, r, col, cells[c].Number, nullptr),
                      writeError.c_str());
            else if (!cells[c].Text.empty())
                Check(worksheet_write_string(sheet, r, col, cells[c].Text.c_str(), nullptr),
                      writeError.c_str());
        }
        if (progress && (row + 1) % step == 0) progress(row + 1, table.RowCount);
    }
    book.Close();
}

} // namespace pelko
