/*
 * Writes a chance report as indented JSON text and reads it back. ChanceReportJson builds the text
 * by concatenation, using FiguresJson for both the run's totals and each group.
 * ChanceReportFromJson parses the text with ParseJson and rebuilds the report through Member,
 * Field, ArrayOf and FiguresFrom. Each of these throws a translated std::runtime_error naming the
 * missing or malformed key. Finite doubles are written in shortest round-trip form and non-finite
 * ones as null, and NumberOf reads null back as NaN.
 */
#include "stats/chance/chance_json.h"

#include "core/format.h"
#include "core/json_value.h"
#include "core/translation.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace pelko {

namespace {

// ---- writing ----

std::string Num(double value) {
    // JSON has no NaN or infinity, so null is the only way to keep such a figure.
    if (!std::isfinite(value)) return "null";
    // The longest shortest-form double is 24 characters, as in "-2.2250738585072014e-308", so 32
    // bytes always leave to_chars room.
    char buf[32];
    // Shortest text that reads back to the same double, on every conforming library.
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string Int(std::int64_t value) {
    return std::to_string(value);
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

const TJson& Member(const TJson& object, std::string_view key) {
    if (const TJson* v = FindMember(object, key)) return *v;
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
    // Only floating types accept null. Int writes every integer as digits, so an integer field
    // that is null fails below.
    if constexpr (std::is_floating_point_v<T>)
        if (v.Kind == TJson::TKind::Null) return std::numeric_limits<T>::quiet_NaN();
    if (v.Kind != TJson::TKind::Number) BadField(key);
    // A text that NumberFromText cannot give as T fails the field; no default is substituted.
    const std::optional<T> out = NumberFromText<T>(v.Text);
    if (!out) BadField(key);
    return *out;
}

template <class T> T Field(const TJson& object, std::string_view key) {
    return NumberOf<T>(Member(object, key), key);
}

const std::vector<TJson>& ArrayOf(const TJson& object, std::string_view key) {
    const TJson& v = Member(object, key);
    if (v.Kind != TJson::TKind::Array) BadField(key);
    return v.Items;
}

// Members are looked up by key, so their order in the object does not matter. Each class entry
// fills the slot its "matches" names: a repeated m overwrites the earlier entry, and an absent m
// keeps the default of TChanceFigures. An m outside 0..LOTTO_COUNT is rejected before it indexes
// anything.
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
    // band95 must be exactly the [low, high] pair that Pair writes. Its elements have no keys of
    // their own, so errors name the array.
    if (band.size() != 2) BadField("band95");
    f.BandLow = NumberOf<double>(band[0], "band95");
    f.BandHigh = NumberOf<double>(band[1], "band95");
    f.PValue = Field<double>(o, "p_value");
    return f;
}

} // namespace

std::string ChanceReportJson(const TChanceReport& report) {
    const std::string sep = ",\n  ";
    // Seed goes through std::to_string rather than Int, so a seed above the int64 range keeps its
    // value.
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
    // An empty array closes on the same line as "[]"; a non-empty one closes on its own indented
    // line.
    out += report.Variants.empty() ? "]" : "\n  ]";
    out += sep + "\"groups\": [";
    for (std::size_t g = 0; g < report.Groups.size(); ++g)
        out += (g ? ",\n    " : "\n    ") + std::string("{\"group\": ") +
               JsonQuoted(report.Groups[g].Group) + ", " + FiguresJson(report.Groups[g], ", ") +
               "}";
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

// Parse errors are rethrown as std::runtime_error with the character position from TJsonError, the
// same exception type the field checks throw.
TChanceReport ChanceReportFromJson(std::string_view text) {
    TJson root;
    try {
        root = ParseJson(text);
    } catch (const TJsonError& e) {
        throw std::runtime_error(Format(
            Tr("Chance", "Ошибка в отчёте о сравнении со случайной игрой (позиция %zu)").c_str(),
            e.Position()));
    }
    TChanceReport report;
    report.Samples = Field<int>(root, "samples");
    report.Seed = Field<std::uint64_t>(root, "seed");
    const TJson& stopped = Member(root, "stopped");
    if (stopped.Kind != TJson::TKind::Bool) BadField("stopped");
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
        if (name.Kind != TJson::TKind::String) BadField("group");
        f.Group = name.Text;
        report.Groups.push_back(std::move(f));
    }
    for (const TJson& p : ArrayOf(root, "cumulative"))
        report.Cumulative.push_back({Field<std::int32_t>(p, "draw"), Field<double>(p, "observed"),
                                     Field<double>(p, "band_low"), Field<double>(p, "band_high")});
    return report;
}

// Compares the written text, so reports with NaN in the same fields compare equal, since both
// write null; an == on the doubles would not. Every written member takes part, derived profit and
// ROI included.
bool SameChanceReport(const TChanceReport& a, const TChanceReport& b) {
    return ChanceReportJson(a) == ChanceReportJson(b);
}

} // namespace pelko
