/*
 * Output helpers for the table and chart commands. CSV text goes to stdout when no file is named;
 * otherwise it goes to a ".csv" file through the atomic save. Numbers are written without a
 * fraction when they are whole. A chart picture is rendered under a temporary QApplication on the
 * offscreen platform, or refused in builds without charts.
 */
#include "cli/cli_output.h"

#include "cli/cli_context.h"
#include "core/atomic_file.h"
#include "core/format.h"
#include "core/translation.h"
#include "online/service_wire.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#ifdef PELKO_WITH_CHARTS
#include "charts/graph_chart.h"

#include <QApplication>
#endif

namespace pelko {

bool HasSuffix(const std::string& file, const char* suffix) {
    const std::string s(suffix);
    if (file.size() < s.size()) return false;
    // Only the tail is lowered, so "Out.CSV" matches ".csv"; the suffix itself is expected in
    // lower case.
    std::string tail = file.substr(file.size() - s.size());
    for (char& c : tail)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == s;
}

std::string ValueText(double value) {
    // A whole value such as 4.0 prints as "4"; 3.25 prints as "3.25" and 1.005 prints with two
    // decimals.
    if (std::nearbyint(value) == value) return std::to_string(static_cast<long long>(value));
    return Format("%.2f", value);
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        // Each inner quote is doubled, so a"b;c becomes "a""b;c".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

void WriteCsv(const std::string& file, const std::string& csv) {
    // An empty --out sends the CSV to stdout with no suffix check.
    if (file.empty()) {
        std::fwrite(csv.data(), 1, csv.size(), stdout);
        return;
    }
    if (!HasSuffix(file, ".csv"))
        throw TCommandError(Format(Tr("Cli", "--out: ожидается файл .csv, а не \"%s\"").c_str(), file.c_str()));
    WriteFileAtomically(file, csv);
}

void WriteGraphPicture(const TGraphData& graph, const std::string& file) {
#ifdef PELKO_WITH_CHARTS
    // Drawn without a screen: the offscreen platform unless the caller chose one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps references to argc and argv, so both stay alive here until `app` is destroyed at
    // the end of the function.
    int argc = 1;
    char name[] = "pelko6x45-cli";
    char* argv[] = {name, nullptr};
    // Created only for this rendering and destroyed on return.
    QApplication app(argc, argv);
    if (!RenderGraphImage(graph, QString::fromStdString(file)))
        throw TCommandError(Format(Tr("Cli", "Ошибка записи в файл \"%s\"!").c_str(), file.c_str()));
#else
    (void)graph;
    throw TCommandError(
        Format(Tr("Cli", "Эта сборка не рисует графики: укажите файл .csv (%s)").c_str(), file.c_str()));
#endif
}

std::string TsvCell(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return text;
}

std::string CatalogDateText(const TDateTime& value) {
    return value.IsNull() ? std::string() : FormatWireDate(value);
}

} // namespace pelko
