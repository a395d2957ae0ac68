/*
 * Writes and reads the run summary JSON, including the ini parameter snapshot it carries.
 * RunSummaryJson builds the text by hand in a fixed key order. ParseRunSummary walks the parsed
 * TJson tree and throws a runtime_error for the person on the first missing or mistyped field.
 * WriteRunSummary chooses a free dated name, stages the file in the data folder and then moves it
 * into the Runs folder. The anonymous helpers give each reading failure its own message:
 * BadSummary for text that is not a JSON object, Member for a missing key, BadField for a wrong
 * kind or value.
 */
#include "app/run_summary.h"

#include "core/atomic_file.h"
#include "core/checksums.h"
#include "core/format.h"
#include "core/ini_file.h"
#include "core/json_value.h"
#include "core/translation.h"
#include "stats/chance/chance_json.h"

#include <optional>
#include <stdexcept>

namespace pelko {

namespace {

namespace fs = std::filesystem;

// The data ini sections a run depends on: geometry, segments and generation settings,
// stake cost and prizes, weight coefficients, shredding formulas.
constexpr const char* PARAMETER_SECTIONS[] = {"GLOBAL", "STAKES", "CDL", "SHREDDING"};

// ---- writing ----

std::string Indented(const std::string& json, const std::string& indent) {
    // Adds the indent after every newline except one that ends the text, so a nested block lines
    // up under its key. Trailing newlines are then removed. Example: "{\n\"a\": 1\n}\n" with "  "
    // becomes "{\n  \"a\": 1\n  }".
    std::string out;
    for (std::size_t i = 0; i < json.size(); ++i) {
        out += json[i];
        if (json[i] == '\n' && i + 1 < json.size()) out += indent;
    }
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// ---- reading ----

[[noreturn]] void BadSummary() {
    // Being [[noreturn]] lets the catch block in ParseRunSummary end without falling through to
    // code that uses an unparsed root.
    throw std::runtime_error(Tr("RunSummary", "Файл не является сводкой запуска сценария!"));
}

const TJson& Member(const TJson& object, std::string_view key) {
    // FindMember gives null for a missing key, and that becomes an error naming the key.
    if (const TJson* v = FindMember(object, key)) return *v;
    throw std::runtime_error(Format(Tr("RunSummary", "В сводке запуска нет поля \"%s\"!").c_str(),
                                    std::string(key).c_str()));
}

[[noreturn]] void BadField(std::string_view key) {
    throw std::runtime_error(
        Format(Tr("RunSummary", "Некорректное значение поля \"%s\" в сводке запуска!").c_str(),
               std::string(key).c_str()));
}

// The kind must match exactly. A number written as a string is rejected here, unlike in IntegerOf.
const TJson& Typed(const TJson& object, std::string_view key, TJson::TKind kind) {
    const TJson& v = Member(object, key);
    if (v.Kind != kind) BadField(key);
    return v;
}

std::string TextOf(const TJson& object, std::string_view key) {
    return Typed(object, key, TJson::TKind::String).Text;
}

// Integers come as numbers, 64-bit seeds as decimal texts.
template <class T> T IntegerOf(const TJson& object, std::string_view key) {
    // Accepts a JSON number or a string, because seeds are written as quoted decimals. Any text
    // that NumberFromText<T> cannot turn into a T is reported as a bad field.
    const TJson& v = Member(object, key);
    if (v.Kind != TJson::TKind::Number && v.Kind != TJson::TKind::String) BadField(key);
    const std::optional<T> out = NumberFromText<T>(v.Text);
    if (!out) BadField(key);
    return *out;
}

} // namespace

// ---------------------------------------------------------------- checksums

std::string CombListSha256(const TCombList& list) {
    // Hashes the raw bytes of the entries, Count() times sizeof(TComb), in list order. The digest
    // therefore changes with the order of the entries and with TComb's layout in memory.
    TSha256 sha;
    sha.Update(
        std::string_view(reinterpret_cast<const char*>(list.Data()), list.Count() * sizeof(TComb)));
    return sha.Hex();
}

// ---------------------------------------------------------------- parameters

TIniSections ReadParameterSections(const fs::path& iniFile) {
    // Sections come out in PARAMETER_SECTIONS order. A section missing from the file still
    // appears, with no keys, so writing it back erases that section.
    const TIniFile ini(iniFile);
    TIniSections out;
    for (const char* section : PARAMETER_SECTIONS) {
        auto& keys =
            out.emplace_back(section, std::vector<std::pair<std::string, std::string>>{}).second;
        for (const std::string& key : ini.ReadSection(section))
            keys.emplace_back(key, ini.ReadString(section, key));
    }
    return out;
}

// Each recorded section is erased before it is written, so keys already in the target file do not
// remain beside the recorded ones. Sections that are not in the list are left untouched. The file
// is saved once, at the end.
void WriteParameterSections(const fs::path& iniFile, const TIniSections& sections) {
    TIniFile ini(iniFile);
    for (const auto& [section, keys] : sections) {
        ini.EraseSection(section);
        for (const auto& [key, value] : keys)
            ini.WriteString(section, key, value);
    }
    ini.Save();
}

// ---------------------------------------------------------------- the file

std::string RunSummaryJson(const TRunSummary& s) {
    std::string parameters;
    // Each section becomes one line of quoted key and value pairs. The first line is opened with a
    // newline and later ones with a comma, so the JSON needs no trailing comma fix.
    for (std::size_t i = 0; i < s.Parameters.size(); ++i) {
        std::string keys;
        for (const auto& [key, value] : s.Parameters[i].second)
            keys += (keys.empty() ? "" : ", ") + JsonQuoted(key) + ": " + JsonQuoted(value);
        parameters +=
            (i ? ",\n      " : "\n      ") + JsonQuoted(s.Parameters[i].first) + ": {" + keys + "}";
    }
    std::string scenario;
    // An empty scenario gives "[]". Otherwise every line sits on its own row and the closing
    // bracket goes on a new row.
    for (std::size_t i = 0; i < s.Scenario.size(); ++i)
        scenario += (i ? ",\n    " : "\n    ") + JsonQuoted(s.Scenario[i]);
    const TRunStartList& list = s.StartList;
    // Every text field goes through JsonQuoted. The seeds are written inside quotes, and IntegerOf
    // accepts them back as strings.
    return "{\n  \"program\": " + JsonQuoted(s.Program) +
           ",\n  \"version\": " + JsonQuoted(s.Version) +
           ",\n  \"kind\": " + JsonQuoted(s.Test ? "test" : "forecast") +
           ",\n  \"created\": " + JsonQuoted(s.Created) +
           ",\n  \"archive_sha256\": " + JsonQuoted(s.ArchiveSha256) +
           ",\n  \"draws_in_archive\": " + std::to_string(s.DrawsInArchive) +
           ",\n  \"offset\": " + std::to_string(s.Offset) +
           ",\n  \"tests\": " + std::to_string(s.Tests) +
           ",\n  \"parameters\": {\n    \"source\": \"Pelko_6x45.ini\",\n    \"sections\": {" +
           parameters + "\n    },\n    \"favorites\": " + JsonQuoted(s.Favorites) + "\n  }" +
           ",\n  \"start_list\": {\"mode\": " + std::to_string(list.Mode) +
           ", \"parameters\": " + JsonQuoted(list.Parameters) +
           ", \"count\": " + std::to_string(list.Count) +
           ", \"sha256\": " + JsonQuoted(list.Sha256) +
           ", \"uses_current\": " + (list.UsesCurrent ? "true" : "false") + "}" +
           ",\n  \"scenario\": [" + scenario + (s.Scenario.empty() ? "]" : "\n  ]") +
           ",\n  \"seeds\": {\"stakes\": \"" + std::to_string(s.Seeds.Stakes) +
           "\", \"monte_carlo\": \"" + std::to_string(s.Seeds.MonteCarlo) + "\"}" +
           ",\n  \"stakes\": {\"count\": " + std::to_string(s.StakesCount) +
           ", \"sha256\": " + JsonQuoted(s.StakesSha256) + "}" +
           ",\n  \"report\": " + (s.Report ? Indented(ChanceReportJson(*s.Report), "  ") : "null") +
           "\n}\n";
}

TRunSummary ParseRunSummary(std::string_view text) {
    TJson root;
    try {
        // Any syntax error from ParseJson becomes the general "not a summary" error, and the
        // parser's own message is dropped.
        root = ParseJson(text);
    } catch (const TJsonError&) {
        BadSummary();
    }
    if (root.Kind != TJson::TKind::Object) BadSummary();
    TRunSummary s;
    s.Program = TextOf(root, "program");
    s.Version = TextOf(root, "version");
    const std::string kind = TextOf(root, "kind");
    // Only "test" and "forecast" are accepted, and Test is derived from which one it is.
    if (kind != "test" && kind != "forecast") BadField("kind");
    s.Test = kind == "test";
    s.Created = TextOf(root, "created");
    s.ArchiveSha256 = TextOf(root, "archive_sha256");
    s.DrawsInArchive = IntegerOf<std::int64_t>(root, "draws_in_archive");
    s.Offset = IntegerOf<int>(root, "offset");
    s.Tests = IntegerOf<int>(root, "tests");
    // A negative offset or test count is rejected, and a test needs at least one pass. When both
    // values are bad, the error names the offset.
    if (s.Offset < 0 || s.Tests < 0 || (s.Test && s.Tests < 1))
        BadField(s.Offset < 0 ? "offset" : "tests");

    const TJson& parameters = Typed(root, "parameters", TJson::TKind::Object);
    for (const auto& [section, keys] :
         Typed(parameters, "sections", TJson::TKind::Object).Members) {
        // Each section must be an object whose values are all strings. A bad value is reported
        // under its section's name, not its key.
        if (keys.Kind != TJson::TKind::Object) BadField("sections");
        auto& out =
            s.Parameters.emplace_back(section, std::vector<std::pair<std::string, std::string>>{})
                .second;
        for (const auto& [key, value] : keys.Members) {
            if (value.Kind != TJson::TKind::String) BadField(section);
            out.emplace_back(key, value.Text);
        }
    }
    // The favourites are read from inside "parameters", which is where RunSummaryJson writes them.
    s.Favorites = TextOf(parameters, "favorites");

    const TJson& list = Typed(root, "start_list", TJson::TKind::Object);
    s.StartList.Mode = IntegerOf<int>(list, "mode");
    s.StartList.Parameters = TextOf(list, "parameters");
    s.StartList.Count = IntegerOf<std::int64_t>(list, "count");
    s.StartList.Sha256 = TextOf(list, "sha256");
    s.StartList.UsesCurrent = Typed(list, "uses_current", TJson::TKind::Bool).Flag;

    for (const TJson& line : Typed(root, "scenario", TJson::TKind::Array).Items) {
        if (line.Kind != TJson::TKind::String) BadField("scenario");
        s.Scenario.push_back(line.Text);
    }
    const TJson& seeds = Typed(root, "seeds", TJson::TKind::Object);
    s.Seeds.Stakes = IntegerOf<std::uint64_t>(seeds, "stakes");
    s.Seeds.MonteCarlo = IntegerOf<std::uint64_t>(seeds, "monte_carlo");
    const TJson& stakes = Typed(root, "stakes", TJson::TKind::Object);
    s.StakesCount = IntegerOf<std::int64_t>(stakes, "count");
    s.StakesSha256 = TextOf(stakes, "sha256");
    // An object report is parsed again from its own slice of the original text, using the Begin
    // and End offsets the JSON parser recorded. null means no report, and any other kind is an
    // error.
    const TJson& report = Member(root, "report");
    if (report.Kind == TJson::TKind::Object)
        s.Report = ChanceReportFromJson(text.substr(report.Begin, report.End - report.Begin));
    else if (report.Kind != TJson::TKind::Null)
        BadField("report");
    return s;
}

TRunSummary ReadRunSummary(const fs::path& file) {
    return ParseRunSummary(ReadWholeFile(file));
}

std::string RunSummaryName(const TDateTime& created, int serial) {
    // Every field is zero-padded to a fixed width, so month 3 is written as "03". Serial 1 adds
    // nothing, and serial 2 adds "_2" before ".json".
    const std::string stamp = Format("RUN_%.4d%.2d%.2d_%.2d%.2d%.2d", created.Year, created.Month,
                                     created.Day, created.Hour, created.Minute, created.Second);
    return serial > 1 ? Format("%s_%d.json", stamp.c_str(), serial) : stamp + ".json";
}

fs::path WriteRunSummary(const fs::path& dataFolder, const TRunSummary& summary,
                         const TDateTime& created) {
    const fs::path folder = dataFolder / RUNS_FOLDER;
    // create_directories also succeeds when the folder already exists.
    fs::create_directories(folder);
    fs::path file;
    // Serials count up from 1 until a name does not exist. An error while checking a name is
    // thrown instead of the name being treated as free.
    for (int serial = 1;; ++serial) {
        file = folder / RunSummaryName(created, serial);
        std::error_code ec;
        if (!fs::exists(file, ec) && !ec) break;
        if (ec) throw std::runtime_error(ec.message());
    }
    // The save's temporary files stay in the data folder itself, where the next writer to
    // start clears what a killed save left; the finished file is then moved into Runs.
    const fs::path staged = dataFolder / ("." + file.filename().string() + ".tmp");
    WriteFileAtomically(staged, RunSummaryJson(summary));
    // The file appears under Runs only after it is fully written, because it is written in the
    // data folder and then renamed into place.
    fs::rename(staged, file);
    return file;
}

} // namespace pelko
