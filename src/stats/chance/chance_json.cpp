#include "stats/chance/chance_json.h"

#include "core/format.h"
#include "core/translation.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace pelko {

namespace {

// ---- writing ----

std::string Num(double value) {
    if (!std::isfinite(value)) return "null";
    char buf[32];
    // Shortest text that reads back to the same double, on every conforming library.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string Int(std::int64_t value) {
    return std::to_string(value);
}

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

std::string Pair(double a, double b) {
    return "[" + Num(a) + ", " + Num(b) + "]";
}

// The figures shared by the whole run and each group, as object members.
std::string FiguresJson(const TChanceFigures& f, const std::string& sep) {
    std::string classes;
    for (int m = 0; m <= LOTTO_COUNT; ++m)
        classes += (m ? ", " : "") + std::string("{\"matches\": ") + Int(m) +
                   ", \"observed\": " + Int(f.Observed[m]) +
                   ", \"expected\": " + Num(f.Expected[m]) + "}";
    return "\"draws\": " + Int(f.Draws) + sep + "\"stakes\": " + Int(f.Stakes) + sep +
           "\"cost\": " + Num(f.Cost) + sep + "\"classes\": [" + classes + "]" + sep +
           "\"prize\": {\"observed\": " + Num(f.PrizeObserved) +
           ", \"expected\": " + Num(f.PrizeExpected) + ", \"simulated\": " + Num(f.PrizeSimulated) +
           ", \"simulated_se\": " + Num(f.PrizeSimulatedSE) + "}" + sep +
           "\"profit\": {\"observed\": " + Num(f.ProfitObserved()) +
           ", \"expected\": " + Num(f.ProfitExpected()) +
           ", \"band95\": " + Pair(f.BandLow, f.BandHigh) + "}" + sep +
           "\"roi\": {\"observed\": " + Num(f.RoiObserved()) +
           ", \"expected\": " + Num(f.RoiExpected()) + "}" + sep + "\"p_value\": " + Num(f.PValue);
}

// ---- reading ----

struct TJson {
    enum class Kind { Null, Bool, Number, String, Array, Object } Type = Kind::Null;
    bool Flag = false;
    std::string Text; // a number's digits or a string's value
    std::vector<TJson> Items;
    std::vector<std::pair<std::string, TJson>> Members;
};

[[noreturn]] void Bad(std::size_t at) {
    throw std::runtime_error(Format(
        Tr("Chance", "Ошибка в отчёте о сравнении со случайной игрой (позиция %zu)").c_str(), at));
}

class TJsonParser {
  public:
    explicit TJsonParser(std::string_view text) : t_(text) {}

    TJson Document() {
        TJson out = Value(0);
        Space();
        if (i_ != t_.size()) Bad(i_);
        return out;
    }

  private:
    static constexpr int MAX_DEPTH = 64;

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
    void Expect(char c) {
        if (!Eat(c)) Bad(i_);
    }
    bool Word(std::string_view w) {
        if (t_.substr(i_, w.size()) != w) return false;
        i_ += w.size();
        return true;
    }

    TJson Value(int depth) {
        if (depth > MAX_DEPTH) Bad(i_);
        Space();
        if (i_ >= t_.size()) Bad(i_);
        TJson v;
        const char c = t_[i_];
        if (c == '{') {
            ++i_;
            v.Type = TJson::Kind::Object;
            if (Eat('}')) return v;
            do {
                Space();
                std::string key = String();
                Expect(':');
                v.Members.emplace_back(std::move(key), Value(depth + 1));
            } while (Eat(','));
            Expect('}');
        } else if (c == '[') {
            ++i_;
            v.Type = TJson::Kind::Array;
            if (Eat(']')) return v;
            do
                v.Items.push_back(Value(depth + 1));
            while (Eat(','));
            Expect(']');
        } else if (c == '"') {
            v.Type = TJson::Kind::String;
            v.Text = String();
        } else if (Word("true")) {
            v.Type = TJson::Kind::Bool;
            v.Flag = true;
        } else if (Word("false")) {
            v.Type = TJson::Kind::Bool;
        } else if (Word("null")) {
        } else {
            const std::size_t start = i_;
            while (i_ < t_.size() &&
                   std::string_view("+-.0123456789eE").find(t_[i_]) != std::string_view::npos)
                ++i_;
            if (i_ == start) Bad(i_);
            v.Type = TJson::Kind::Number;
            v.Text = std::string(t_.substr(start, i_ - start));
        }
        return v;
    }

    unsigned Hex4() {
        if (i_ + 4 > t_.size()) Bad(i_);
        unsigned out = 0;
        const auto res = std::from_chars(t_.data() + i_, t_.data() + i_ + 4, out, 16);
        if (res.ptr != t_.data() + i_ + 4) Bad(i_);
        i_ += 4;
        return out;
    }

    void Utf8(std::string& out, unsigned cp) {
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

    std::string String() {
        if (i_ >= t_.size() || t_[i_] != '"') Bad(i_);
        ++i_;
        std::string out;
        while (true) {
            if (i_ >= t_.size()) Bad(i_);
            const char c = t_[i_++];
            if (c == '"') return out;
            if (static_cast<unsigned char>(c) < 0x20) Bad(i_ - 1); // must be escaped
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= t_.size()) Bad(i_);
            const char e = t_[i_++];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                unsigned cp = Hex4();
                if (cp >= 0xD800 && cp < 0xDC00 && Word("\\u")) {
                    const unsigned low = Hex4();
                    if (low < 0xDC00 || low > 0xDFFF) Bad(i_);
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                Utf8(out, cp);
                break;
            }
            default:
                Bad(i_ - 1);
            }
        }
    }

    std::string_view t_;
    std::size_t i_ = 0;
};

const TJson& Member(const TJson& object, std::string_view key) {
    if (object.Type == TJson::Kind::Object)
        for (const auto& [name, value] : object.Members)
            if (name == key) return value;
    throw std::runtime_error(
        Format(Tr("Chance", "В отчёте о сравнении со случайной игрой нет поля \"%s\"").c_str(),
               std::string(key).c_str()));
}

[[noreturn]] void BadField(std::string_view key) {
    throw std::runtime_error(
        Format(Tr("Chance", "Некорректное значение поля \"%s\" в отчёте о сравнении со "
                            "случайной игрой")
                   .c_str(),
               std::string(key).c_str()));
}

// Non-finite figures are written as null and read back as NaN.
template <class T> T NumberOf(const TJson& v, std::string_view key) {
    if constexpr (std::is_floating_point_v<T>)
        if (v.Type == TJson::Kind::Null) return std::numeric_limits<T>::quiet_NaN();
    if (v.Type != TJson::Kind::Number) BadField(key);
    T out{};
    const char* end = v.Text.data() + v.Text.size();
    const auto res = std::from_chars(v.Text.data(), end, out);
    if (res.ec != std::errc() || res.ptr != end) BadField(key);
    return out;
}

template <class T> T Field(const TJson& object, std::string_view key) {
    return NumberOf<T>(Member(object, key), key);
}

const std::vector<TJson>& ArrayOf(const TJson& object, std::string_view key) {
    const TJson& v = Member(object, key);
    if (v.Type != TJson::Kind::Array) BadField(key);
    return v.Items;
}

TChanceFigures FiguresFrom(const TJson& o) {
    TChanceFigures f;
    f.Draws = Field<std::int64_t>(o, "draws");
    f.Stakes = Field<std::int64_t>(o, "stakes");
    f.Cost = Field<double>(o, "cost");
    const std::vector<TJson>& classes = ArrayOf(o, "classes");
    for (const TJson& c : classes) {
        const int m = Field<int>(c, "matches");
        if (m < 0 || m > LOTTO_COUNT) BadField("matches");
        f.Observed[m] = Field<std::int64_t>(c, "observed");
        f.Expected[m] = Field<double>(c, "expected");
    }
    const TJson& prize = Member(o, "prize");
    f.PrizeObserved = Field<double>(prize, "observed");
    f.PrizeExpected = Field<double>(prize, "expected");
    f.PrizeSimulated = Field<double>(prize, "simulated");
    f.PrizeSimulatedSE = Field<double>(prize, "simulated_se");
    const std::vector<TJson>& band = ArrayOf(Member(o, "profit"), "band95");
    if (band.size() != 2) BadField("band95");
    f.BandLow = NumberOf<double>(band[0], "band95");
    f.BandHigh = NumberOf<double>(band[1], "band95");
    f.PValue = Field<double>(o, "p_value");
    return f;
}

} // namespace

std::string ChanceReportJson(const TChanceReport& report) {
    const std::string sep = ",\n  ";
    std::string out = "{\n  \"samples\": " + Int(report.Samples) + sep +
                      "\"seed\": " + std::to_string(report.Seed) + sep +
                      "\"stopped\": " + (report.Stopped ? "true" : "false") + sep +
                      FiguresJson(report.Total, sep) + sep + "\"variants\": [";
    for (std::size_t v = 0; v < report.Variants.size(); ++v) {
        const TChanceVariant& x = report.Variants[v];
        out += (v ? ",\n    " : "\n    ") + std::string("{\"line\": ") + Int(x.Line) +
               ", \"variant\": " + Int(x.Variant) + ", \"stakes\": " + Int(x.Stakes) +
               ", \"p_value\": " + Num(x.PValue) + ", \"p_holm\": " + Num(x.PHolm) + "}";
    }
    out += report.Variants.empty() ? "]" : "\n  ]";
    out += sep + "\"groups\": [";
    for (std::size_t g = 0; g < report.Groups.size(); ++g)
        out += (g ? ",\n    " : "\n    ") + std::string("{\"group\": ") +
               Str(report.Groups[g].Group) + ", " + FiguresJson(report.Groups[g], ", ") + "}";
    out += report.Groups.empty() ? "]" : "\n  ]";
    out += sep + "\"cumulative\": [";
    for (std::size_t d = 0; d < report.Cumulative.size(); ++d) {
        const TChancePoint& p = report.Cumulative[d];
        out += (d ? ",\n    " : "\n    ") + std::string("{\"draw\": ") + Int(p.Draw) +
               ", \"observed\": " + Num(p.Observed) + ", \"band_low\": " + Num(p.BandLow) +
               ", \"band_high\": " + Num(p.BandHigh) + "}";
    }
    out += report.Cumulative.empty() ? "]" : "\n  ]";
    return out + "\n}\n";
}

TChanceReport ChanceReportFromJson(std::string_view text) {
    const TJson root = TJsonParser(text).Document();
    TChanceReport report;
    report.Samples = Field<int>(root, "samples");
    report.Seed = Field<std::uint64_t>(root, "seed");
    const TJson& stopped = Member(root, "stopped");
    if (stopped.Type != TJson::Kind::Bool) BadField("stopped");
    report.Stopped = stopped.Flag;
    report.Total = FiguresFrom(root);
    for (const TJson& v : ArrayOf(root, "variants")) {
        TChanceVariant x;
        x.Line = Field<int>(v, "line");
        x.Variant = Field<int>(v, "variant");
        x.Stakes = Field<std::int64_t>(v, "stakes");
        x.PValue = Field<double>(v, "p_value");
        x.PHolm = Field<double>(v, "p_holm");
        report.Variants.push_back(x);
    }
    for (const TJson& g : ArrayOf(root, "groups")) {
        TChanceFigures f = FiguresFrom(g);
        const TJson& name = Member(g, "group");
        if (name.Type != TJson::Kind::String) BadField("group");
        f.Group = name.Text;
        report.Groups.push_back(std::move(f));
    }
    for (const TJson& p : ArrayOf(root, "cumulative"))
        report.Cumulative.push_back({Field<std::int32_t>(p, "draw"), Field<double>(p, "observed"),
                                     Field<double>(p, "band_low"), Field<double>(p, "band_high")});
    return report;
}

bool SameChanceReport(const TChanceReport& a, const TChanceReport& b) {
    return ChanceReportJson(a) == ChanceReportJson(b);
}

} // namespace pelko
