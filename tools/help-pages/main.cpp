// Writes the help pages of the statistic methods: one page per method code around the
// description written for its class (share/help/methods/<class>.html), with the values the
// program computes for the newest draw of the sample archive, and the list of all methods.
//
//   pelko-help-pages DESCRIPTIONS_DIR SAMPLE_ARCHIVE OUTPUT_DIR

#include "core/draw_csv.h"
#include "core/format.h"
#include "stats/stat_list.h"
#include "stats/stat_table.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace pelko;

namespace {

// Reads the whole file as bytes; when the file cannot be opened the result is empty text and no
// error is raised.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Truncates any earlier page; the flush check turns a failed write into an exception, which main
// reports with exit code 1.
void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush())
        throw std::runtime_error("cannot write " + file.string());
}

// Replaces the characters that matter in HTML text and double-quoted attributes, for example "a<b"
// becomes "a&lt;b"; every other byte, UTF-8 Cyrillic included, passes unchanged.
std::string Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The stylesheet and both navigation links are relative, so each page must sit in the same folder
// as help.css, index.html and methods.html.
std::string PageHead(const std::string& title) {
    return "<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + Escape(title) +
           "</title>\n<link rel=\"stylesheet\" type=\"text/css\" href=\"help.css\">\n</head>\n<body>\n"
           "<p class=\"nav\"><a href=\"index.html\">Содержание</a> · "
           "<a href=\"methods.html\">Методы расчета статистики</a></p>\n";
}

// Used both to write each page in main and to link it from MethodsIndex, so both stay in step;
// code "X" gives "Filters_1049_X.htm".
std::string MethodPageName(const std::string& code) {
    return "Filters_1049_" + code + ".htm";
}

// Joins the meanings of the set flags in table order with <br>; for example sfCombinable|sfGraph
// gives the N line, then <br>, then the G line, and no set flag gives "нет".
std::string FlagsText(TStatFlags flags) {
    static const std::pair<TStatFlags, const char*> meanings[] = {
        {sfOrderSensitive, "S — зависит от порядка выпадения чисел"},
        {sfCombinable, "N — фильтрует комбинации"},
        {sfReferenceDraw, "D — сравнивает тираж с предыдущим"},
        {sfPeriodic, "P — периодический"},
        {sfGraph, "G — строит график"},
    };
    std::string text;
    for (const auto& [flag, meaning] : meanings)
        if (flags & flag)
            text += std::string(text.empty() ? "" : "<br>") + meaning;
    return text.empty() ? "нет" : text;
}

// Nums are cast to int so they print as numbers; a draw with numbers 1 and 5 yields "1 5" after
// the date.
std::string DrawText(const TDrawData& draw) {
    std::string numbers;
    for (const auto n : draw.Nums)
        numbers += (numbers.empty() ? "" : " ") + std::to_string(int(n));
    return Format("Тираж № %d от %s: %s", int(draw.Number), draw.DateText().c_str(), numbers.c_str());
}

// The values the newest draw gives: the table's rows over one draw with a count.
std::string NewestDrawValues(TStatTable& table, int method) {
    // Only rows whose count is above zero are listed, their captions joined by "; ", with "нет
    // значений" when none is.
    TStatTableQuery query;
    query.MethodIndex = method;
    query.DrawsLen = 1;
    table.ComputeStatTable(query, true);
    std::string values;
    for (const TStatRow& row : table.Rows())
        if (row.Item.Count > 0)
            values += (values.empty() ? "" : "; ") + row.Caption;
    return values.empty() ? "нет значений" : values;
}

// The facts table comes first, then the class description inserted without escaping, so
// description files hold ready HTML; the shared table is recomputed for each method.
std::string MethodPage(const TStatList& list, TStatTable& table, int index,
                       const fs::path& descriptions, const TDrawData& newest) {
    const TStatMethod& m = list.Items(index);
    const TStatClassInfo& c = *m.StatClass;
    const std::string code = list.MethodCode(m);
    const std::string caption = c.CaptionOf(m.StatType);
    std::string page = PageHead(code + " — " + caption);
    page += "<h1>" + Escape(caption) + "</h1>\n<table class=\"facts\">\n";
    page += "<tr><td>Код</td><td><b>" + Escape(code) + "</b></td></tr>\n";
    page += "<tr><td>Группа</td><td>" + Escape(GroupCaption(c.GetGroup())) + "</td></tr>\n";
    if (c.HasTypes())
        page += Format("<tr><td>Тип</td><td>%d</td></tr>\n", int(m.StatType));
    page += "<tr><td>Особенности</td><td>" + FlagsText(c.GetAllFlags()) + "</td></tr>\n</table>\n";
    // All methods of one class share this description; a missing file just leaves that part out.
    const fs::path description = descriptions / (std::string(c.Name) + ".html");
    page += fs::exists(description) ? ReadText(description) : std::string();
    page += "<h2>Значения последнего тиража архива-образца</h2>\n<p>" + Escape(DrawText(newest)) +
            "</p>\n<p>" + Escape(code) + ": <b>" + Escape(NewestDrawValues(table, index)) +
            "</b></p>\n</body>\n</html>\n";
    return page;
}

std::string MethodsIndex(const TStatList& list) {
    std::string page = PageHead("Методы расчета статистики");
    page += "<h1>Методы расчета статистики</h1>\n";
    // -1 means no heading yet, so the first heading is not preceded by "</ul>" and the final
    // "</ul>" is only added when a list was opened.
    int group = -1;
    for (int i = 0; i < list.Count(); ++i) {
        const TStatMethod& m = list.Items(i);
        // Uses the same filter as main, so every link points to a page that was written.
        if (!m.StatClass->IsAvailable())
            continue;
        // A heading starts whenever the group differs from the previous listed method's, so a
        // group that returns after another gets a second heading.
        if (m.StatClass->GetGroup() != group) {
            page += std::string(group < 0 ? "" : "</ul>\n") + "<h2>" +
                    Escape(GroupCaption(m.StatClass->GetGroup())) + "</h2>\n<ul>\n";
            group = m.StatClass->GetGroup();
        }
        const std::string code = list.MethodCode(m);
        page += "<li><a href=\"" + MethodPageName(code) + "\">" + Escape(code) + "</a> — " +
                Escape(m.StatClass->CaptionOf(m.StatType)) + "</li>\n";
    }
    return page + (group < 0 ? "" : "</ul>\n") + "</body>\n</html>\n";
}

} // namespace

int main(int argc, char** argv) {
    // Exit codes: 2 for wrong usage, 1 for any exception, 0 on success.
    if (argc != 4) {
        std::fprintf(stderr, "usage: pelko-help-pages DESCRIPTIONS_DIR SAMPLE_ARCHIVE OUTPUT_DIR\n");
        return 2;
    }
    try {
        const fs::path descriptions = argv[1], output = argv[3];
        TDrawsArray draws;
        ImportDrawsCsv(ReadText(argv[2]), draws);
        // MethodPage needs draws.back(), which requires at least one draw.
        if (draws.empty())
            throw std::runtime_error("the sample archive holds no draws");
        TStatList list(draws, TConfigData{});
        list.Build();
        TStatTable table(list);
        // Creates the output folder and any parents; an existing folder is kept and its pages
        // overwritten.
        fs::create_directories(output);
        for (int i = 0; i < list.Count(); ++i)
            if (list.Items(i).StatClass->IsAvailable())
                WriteText(output / MethodPageName(list.MethodCode(list.Items(i))),
                          MethodPage(list, table, i, descriptions, draws.back()));
        // The index is written after every method page.
        WriteText(output / "methods.html", MethodsIndex(list));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pelko-help-pages: %s\n", e.what());
        return 1;
    }
    return 0;
}
