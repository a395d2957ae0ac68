#include "app/run_summary.h"

#include "core/atomic_file.h"
#include "core/format.h"
#include "core/ini_file.h"
#include "core/translation.h"
#include "stats/chance/chance_json.h"

#include <openssl/evp.h>

#include <charconv>
#include <stdexcept>

namespace pelko {

namespace {

namespace fs = std::filesystem;

// The data ini sections a run depends on: geometry, segments and generation settings,
// stake cost and prizes, weight coefficients, shredding formulas.
constexpr const char* PARAMETER_SECTIONS[] = {"GLOBAL", "STAKES", "CDL", "SHREDDING"};

// ---- writing ----

std::string Str(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            out += Format("\\u%04x", u);
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Indented(const std::string& json, const std::string& indent) {
    std::string out;
    for (std::size_t i = 0; i < json.size(); ++i) {
        out += json[i];
        if (json[i] == '\n' && i + 1 < json.size()) out += indent;
    }
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// ---- reading: a small JSON reader that keeps each value's place in the text ----

struct TJson {
    enum class TKind { Null, Bool, Number, String, Array, Object } Kind = TKind::Null;
    bool Flag = false;
    std::string Text; // a number's digits or a string's value
    std::vector<TJson> Items;
    std::vector<std::pair<std::string, TJson>> Members;
    std::size_t Begin = 0, End = 0;
};

[[noreturn]] void BadSummary() {
    throw std::runtime_error(Tr("RunSummary", "Файл не является сводкой запуска сценария!"));
}

class TReader {
  public:
    explicit TReader(std::string_view text) : t_(text) {}

    TJson Document() {
        TJson v = Value(0);
        Space();
        if (i_ != t_.size()) BadSummary();
        return v;
    }

  private:
    void Space() {
        while (i_ < t_.size() &&
               (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t'))
            ++i_;
    }
    bool Eat(char c) {
        Space();
        if (i_ < t_.size() && t_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    bool Word(std::string_view w) {
        if (t_.substr(i_, w.size()) != w) return false;
        i_ += w.size();
        return true;
    }
    TJson Value(int depth) {
        Space();
        if (depth > 64 || i_ >= t_.size()) BadSummary();
        TJson v;
        v.Begin = i_;
        const char c = t_[i_];
        if (c == '{') {
            ++i_;
            v.Kind = TJson::TKind::Object;
            if (!Eat('}')) {
                do {
                    Space();
                    std::string key = String();
                    if (!Eat(':')) BadSummary();
                    v.Members.emplace_back(std::move(key), Value(depth + 1));
                } while (Eat(','));
                if (!Eat('}')) BadSummary();
            }
        } else if (c == '[') {
            ++i_;
            v.Kind = TJson::TKind::Array;
            if (!Eat(']')) {
                do
                    v.Items.push_back(Value(depth + 1));
                while (Eat(','));
                if (!Eat(']')) BadSummary();
            }
        } else if (c == '"') {
            v.Kind = TJson::TKind::String;
            v.Text = String();
        } else if (Word("true") || Word("false")) {
            v.Kind = TJson::TKind::Bool;
            v.Flag = t_[v.Begin] == 't';
        } else if (!Word("null")) {
            while (i_ < t_.size() &&
                   std::string_view("+-.0123456789eE").find(t_[i_]) != std::string_view::npos)
                ++i_;
            if (i_ == v.Begin) BadSummary();
            v.Kind = TJson::TKind::Number;
            v.Text = std::string(t_.substr(v.Begin, i_ - v.Begin));
        }
        v.End = i_;
        return v;
    }
    unsigned Hex4() {
        unsigned out = 0;
        if (i_ + 4 > t_.size() ||
            std::from_chars(t_.data() + i_, t_.data() + i_ + 4, out, 16).ptr != t_.data() + i_ + 4)
            BadSummary();
        i_ += 4;
        return out;
    }
    std::string String() {
        if (i_ >= t_.size() || t_[i_] != '"') BadSummary();
        ++i_;
        std::string out;
        for (;;) {
            if (i_ >= t_.size()) BadSummary();
            const char c = t_[i_++];
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= t_.size()) BadSummary();
            const char e = t_[i_++];
            const std::string_view plain = "\"\\/bfnrt", meant = "\"\\/\b\f\n\r\t";
            if (const std::size_t k = plain.find(e); k != std::string_view::npos) {
                out += meant[k];
                continue;
            }
            if (e != 'u') BadSummary();
            unsigned cp = Hex4();
            if (cp >= 0xD800 && cp < 0xDC00 && Word("\\u"))
                cp = 0x10000 + ((cp - 0xD800) << 10) + (Hex4() - 0xDC00);
            if (cp < 0x80) {
                out += static_cast<char>(cp);
            } else if (cp < 0x800) {
                out += static_cast<char>(0xC0 | (cp >> 6));
                out += static_cast<char>(0x80 | (cp & 0x3F));
            } else if (cp < 0x10000) {
                out += static_cast<char>(0xE0 | (cp >> 12));
                out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (cp & 0x3F));
            } else {
                out += static_cast<char>(0xF0 | (cp >> 18));
                out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
                out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (cp & 0x3F));
            }
        }
    }

    std::string_view t_;
    std::size_t i_ = 0;
};

const TJson& Member(const TJson& object, std::string_view key) {
    if (object.Kind == TJson::TKind::Object)
        for (const auto& [name, value] : object.Members)
            if (name == key) return value;
    throw std::runtime_error(Format(Tr("RunSummary", "В сводке запуска нет поля \"%s\"!").c_str(),
                                    std::string(key).c_str()));
}

[[noreturn]] void BadField(std::string_view key) {
    throw std::runtime_error(
        Format(Tr("RunSummary", "Некорректное значение поля \"%s\" в сводке запуска!").c_str(),
               std::string(key).c_str()));
}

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
    const TJson& v = Member(object, key);
    if (v.Kind != TJson::TKind::Number && v.Kind != TJson::TKind::String) BadField(key);
    T out{};
    const char* end = v.Text.data() + v.Text.size();
    const auto res = std::from_chars(v.Text.data(), end, out);
    if (res.ec != std::errc() || res.ptr != end) BadField(key);
    return out;
}

} // namespace

// ---------------------------------------------------------------- checksums

struct TSha256::TImpl {
    EVP_MD_CTX* Context = EVP_MD_CTX_new();
    ~TImpl() { EVP_MD_CTX_free(Context); }
    void Start() {
        if (!Context || EVP_DigestInit_ex(Context, EVP_sha256(), nullptr) != 1)
            throw std::runtime_error("SHA-256: OpenSSL");
    }
};

TSha256::TSha256() : impl_(std::make_unique<TImpl>()) {
    impl_->Start();
}

TSha256::~TSha256() = default;

void TSha256::Update(std::string_view bytes) {
    EVP_DigestUpdate(impl_->Context, bytes.data(), bytes.size());
}

std::string TSha256::Hex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(impl_->Context, digest, &size) != 1)
        throw std::runtime_error("SHA-256: OpenSSL");
    impl_->Start();
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < size; ++i) {
        text += HEX[digest[i] >> 4];
        text += HEX[digest[i] & 15];
    }
    return text;
}

std::string CombListSha256(const TCombList& list) {
    TSha256 sha;
    sha.Update(
        std::string_view(reinterpret_cast<const char*>(list.Data()), list.Count() * sizeof(TComb)));
    return sha.Hex();
}

// ---------------------------------------------------------------- parameters

TIniSections ReadParameterSections(const fs::path& iniFile) {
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
    for (std::size_t i = 0; i < s.Parameters.size(); ++i) {
        std::string keys;
        for (const auto& [key, value] : s.Parameters[i].second)
            keys += (keys.empty() ? "" : ", ") + Str(key) + ": " + Str(value);
        parameters +=
            (i ? ",\n      " : "\n      ") + Str(s.Parameters[i].first) + ": {" + keys + "}";
    }
    std::string scenario;
    for (std::size_t i = 0; i < s.Scenario.size(); ++i)
        scenario += (i ? ",\n    " : "\n    ") + Str(s.Scenario[i]);
    const TRunStartList& list = s.StartList;
    return "{\n  \"program\": " + Str(s.Program) + ",\n  \"version\": " + Str(s.Version) +
           ",\n  \"kind\": " + Str(s.Test ? "test" : "forecast") +
           ",\n  \"created\": " + Str(s.Created) +
           ",\n  \"archive_sha256\": " + Str(s.ArchiveSha256) +
           ",\n  \"draws_in_archive\": " + std::to_string(s.DrawsInArchive) +
           ",\n  \"offset\": " + std::to_string(s.Offset) +
           ",\n  \"tests\": " + std::to_string(s.Tests) +
           ",\n  \"parameters\": {\n    \"source\": \"Pelko_6x45.ini\",\n    \"sections\": {" +
           parameters + "\n    },\n    \"favorites\": " + Str(s.Favorites) + "\n  }" +
           ",\n  \"start_list\": {\"mode\": " + std::to_string(list.Mode) +
           ", \"parameters\": " + Str(list.Parameters) +
           ", \"count\": " + std::to_string(list.Count) + ", \"sha256\": " + Str(list.Sha256) +
           ", \"uses_current\": " + (list.UsesCurrent ? "true" : "false") + "}" +
           ",\n  \"scenario\": [" + scenario + (s.Scenario.empty() ? "]" : "\n  ]") +
           ",\n  \"seeds\": {\"stakes\": \"" + std::to_string(s.Seeds.Stakes) +
           "\", \"monte_carlo\": \"" + std::to_string(s.Seeds.MonteCarlo) + "\"}" +
           ",\n  \"stakes\": {\"count\": " + std::to_string(s.StakesCount) +
           ", \"sha256\": " + Str(s.StakesSha256) + "}" +
           ",\n  \"report\": " + (s.Report ? Indented(ChanceReportJson(*s.Report), "  ") : "null") +
           "\n}\n";
}

TRunSummary ParseRunSummary(std::string_view text) {
    const TJson root = TReader(text).Document();
    if (root.Kind != TJson::TKind::Object) BadSummary();
    TRunSummary s;
    s.Program = TextOf(root, "program");
    s.Version = TextOf(root, "version");
    const std::string kind = TextOf(root, "kind");
    if (kind != "test" && kind != "forecast") BadField("kind");
    s.Test = kind == "test";
    s.Created = TextOf(root, "created");
    s.ArchiveSha256 = TextOf(root, "archive_sha256");
    s.DrawsInArchive = IntegerOf<std::int64_t>(root, "draws_in_archive");
    s.Offset = IntegerOf<int>(root, "offset");
    s.Tests = IntegerOf<int>(root, "tests");
    if (s.Offset < 0 || s.Tests < 0 || (s.Test && s.Tests < 1))
        BadField(s.Offset < 0 ? "offset" : "tests");

    const TJson& parameters = Typed(root, "parameters", TJson::TKind::Object);
    for (const auto& [section, keys] :
         Typed(parameters, "sections", TJson::TKind::Object).Members) {
        if (keys.Kind != TJson::TKind::Object) BadField("sections");
        auto& out =
            s.Parameters.emplace_back(section, std::vector<std::pair<std::string, std::string>>{})
                .second;
        for (const auto& [key, value] : keys.Members) {
            if (value.Kind != TJson::TKind::String) BadField(section);
            out.emplace_back(key, value.Text);
        }
    }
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
    const std::string stamp = Format("RUN_%.4d%.2d%.2d_%.2d%.2d%.2d", created.Year, created.Month,
                                     created.Day, created.Hour, created.Minute, created.Second);
    return serial > 1 ? Format("%s_%d.json", stamp.c_str(), serial) : stamp + ".json";
}

fs::path WriteRunSummary(const fs::path& dataFolder, const TRunSummary& summary,
                         const TDateTime& created) {
    const fs::path folder = dataFolder / RUNS_FOLDER;
    fs::create_directories(folder);
    fs::path file;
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
    fs::rename(staged, file);
    return file;
}

} // namespace pelko
