/*
 * Maps the lottery settings to and from sections of an ini file. Each loader builds a TIniFile and
 * reads every key through ReadRanged, ReadMoney or the ini's own readers, each falling back to a
 * default, so bad data never stops a load. Each saver opens the same file, overwrites only its own
 * keys and ends with Save. The prize table is a count plus numbered Profit_ keys. WeightOf stands
 * apart: it combines one statistics row with the weight coefficients.
 */
#include "core/config.h"

#include "core/ini_file.h"
#include "core/segments.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace pelko {

namespace {

constexpr const char* GLOBAL = "GLOBAL";
constexpr const char* STAKES = "STAKES";
constexpr const char* CDL = "CDL";
constexpr const char* SHREDDING = "SHREDDING";

// A prize table longer than this is a damaged file, not a lottery.
constexpr std::int32_t MAX_PROFIT_ROWS = 255;
constexpr std::size_t MAX_GENERATE_PARAMETERS = 255;
constexpr int MIN_SHREDDING_DIGITS = 1;
constexpr int MAX_SHREDDING_DIGITS = 5;

// Whole numbers outside their range are treated like malformed ones: they take the default.
std::int32_t ReadRanged(const TIniFile& ini, const char* section, const char* key, std::int32_t def,
                        std::int32_t min, std::int32_t max) {
    const std::int32_t value = ini.ReadInteger(section, key, def);
    // For example MaxStake 20 against 7..15 gives the caller's default, just as a malformed value
    // would.
    return value >= min && value <= max ? value : def;
}

// Money is stored as its amount; amounts beyond the money range read as the default.
TMoney ReadMoney(const TIniFile& ini, const std::string& section, const std::string& key,
                 TMoney def) {
    double amount = 0;
    // Text that TextToFloat rejects gives the default.
    if (!TextToFloat(ini.ReadString(section, key), amount)) return def;
    const long double scaled = static_cast<long double>(amount) * MONEY_SCALE;
    // 9.2e18 sits just under the largest 64-bit integer, about 9.22e18, so llround never
    // overflows; larger amounts fall back to the default.
    if (std::fabs(scaled) >= 9.2e18L) return def;
    return static_cast<TMoney>(std::llround(scaled));
}

void WriteMoney(TIniFile& ini, const std::string& section, const std::string& key, TMoney money) {
    ini.WriteFloat(section, key, static_cast<double>(money) / MONEY_SCALE);
}

std::string ProfitKey(std::size_t row, const char* field) {
    // For example row 2 and "Overlap" give "Profit_2_Overlap".
    return "Profit_" + std::to_string(row) + "_" + field;
}

// Rows past the new count would otherwise survive a shorter table.
void EraseProfitRowsFrom(TIniFile& ini, std::size_t first) {
    constexpr std::string_view PREFIX = "profit_";
    for (const std::string& key : ini.ReadSection(STAKES)) {
        // Keys no longer than the prefix, such as the row count "Profits", are skipped before any
        // character past them is read.
        if (key.size() <= PREFIX.size()) continue;
        bool prefixMatches = true;
        // Each key character is lowered before comparison, so "PROFIT_" and "Profit_" both match
        // the lowercase prefix.
        for (std::size_t i = 0; i < PREFIX.size(); ++i)
            prefixMatches =
                prefixMatches && std::tolower(static_cast<unsigned char>(key[i])) == PREFIX[i];
        char* end = nullptr;
        const char* digits = key.c_str() + PREFIX.size();
        const unsigned long row = std::strtoul(digits, &end, 10);
        // Example: "Profit_12_Overlap" parses 12 with end at the underscore and is erased when
        // first is 12 or less; the isdigit check rejects a sign or space, which strtoul would
        // otherwise accept.
        if (prefixMatches && std::isdigit(static_cast<unsigned char>(*digits)) && *end == '_' &&
            row >= first)
            ini.EraseKey(STAKES, key);
    }
}

std::vector<TProfitItem> ReadProfits(const TIniFile& ini) {
    // A count outside 0..255 yields an empty table rather than an oversized one.
    const std::int32_t count = ReadRanged(ini, STAKES, "Profits", 0, 0, MAX_PROFIT_ROWS);
    std::vector<TProfitItem> profits(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < profits.size(); ++i) {
        // A match count beyond LOTTO_COUNT reads as 0.
        profits[i].Matches = static_cast<std::uint8_t>(
            ReadRanged(ini, STAKES, ProfitKey(i, "Overlap").c_str(), 0, 0, LOTTO_COUNT));
        profits[i].Prize = ReadMoney(ini, STAKES, ProfitKey(i, "Profit"), 0);
    }
    return profits;
}

TCDLData ReadCDL(const TIniFile& ini) {
    const TCDLData defaults;
    TCDLData cdl;
    cdl.Count = ini.ReadExtended(CDL, "Count", defaults.Count);
    cdl.Deviation = ini.ReadExtended(CDL, "Deviation", defaults.Deviation);
    cdl.Level = ini.ReadExtended(CDL, "Level", defaults.Level);
    // Any positive integer counts as true; 0 or a negative one as false.
    cdl.UsePercents = ini.ReadInteger(CDL, "UsePercents", defaults.UsePercents ? 1 : 0) > 0;
    cdl.UseAbsValues = ini.ReadInteger(CDL, "UseAbsValues", defaults.UseAbsValues ? 1 : 0) > 0;
    return cdl;
}

// Segment numbers run 1..9; "0" or anything else there means the default segment.
TSegments ReadSegments(const TIniFile& ini) {
    TSegments segments = TextToSegments(ini.ReadString(GLOBAL, "MatrixSegments"));
    for (std::uint8_t& s : segments)
        if (s < 1 || s > 9) s = 1;
    return segments;
}

// Cuts at a character boundary: the parameters are up to 255 characters, not bytes.
std::string FirstCharacters(const std::string& utf8, std::size_t count) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // UTF-8 continuation bytes have the top bits 10; every other byte begins a character. For
        // "éab" with count 2, bytes 0, 2 and 3 begin characters, and the third start, at byte 3,
        // cuts the text to "éa".
        const bool startsCharacter = (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
        if (startsCharacter && chars++ == count) return utf8.substr(0, i);
    }
    return utf8;
}

} // namespace

TConfigData LoadConfig(const std::filesystem::path& iniFile) {
    const TIniFile ini(iniFile);
    const TConfigData defaults;
    TConfigData config;
    config.MatrixCols = ReadRanged(ini, GLOBAL, "MatrixCols", defaults.MatrixCols, 1, LOTTO_MAX);
    config.ChannelSize = ReadRanged(ini, GLOBAL, "ChannelSize", defaults.ChannelSize, 3, LOTTO_MAX);
    config.Cost = ReadMoney(ini, STAKES, "Cost", defaults.Cost);
    config.MaxStake = ReadRanged(ini, STAKES, "MaxStake", defaults.MaxStake, 7, 15);
    config.Profits = ReadProfits(ini);
    config.CDL = ReadCDL(ini);
    config.Segments = ReadSegments(ini);
    return config;
}

void SaveConfig(const std::filesystem::path& iniFile, const TConfigData& config) {
    // Built from the existing file so the writes below land among its other sections and keys.
    TIniFile ini(iniFile);
    ini.WriteInteger(GLOBAL, "MatrixCols", config.MatrixCols);
    ini.WriteInteger(GLOBAL, "ChannelSize", config.ChannelSize);
    ini.WriteString(GLOBAL, "MatrixSegments", SegmentsToText(config.Segments));
    WriteMoney(ini, STAKES, "Cost", config.Cost);
    ini.WriteInteger(STAKES, "MaxStake", config.MaxStake);
    ini.WriteInteger(STAKES, "Profits", static_cast<std::int32_t>(config.Profits.size()));
    // Runs after the new count is written: rows below it are rewritten by the loop, and rows from
    // it on are removed.
    EraseProfitRowsFrom(ini, config.Profits.size());
    for (std::size_t i = 0; i < config.Profits.size(); ++i) {
        ini.WriteInteger(STAKES, ProfitKey(i, "Overlap"), config.Profits[i].Matches);
        WriteMoney(ini, STAKES, ProfitKey(i, "Profit"), config.Profits[i].Prize);
    }
    ini.WriteExtended(CDL, "Count", config.CDL.Count);
    ini.WriteExtended(CDL, "Deviation", config.CDL.Deviation);
    ini.WriteExtended(CDL, "Level", config.CDL.Level);
    ini.WriteBool(CDL, "UsePercents", config.CDL.UsePercents);
    ini.WriteBool(CDL, "UseAbsValues", config.CDL.UseAbsValues);
    ini.Save();
}

TShreddingFormulas LoadShredding(const std::filesystem::path& iniFile) {
    const TIniFile ini(iniFile);
    const TShreddingFormulas defaults;
    TShreddingFormulas formulas;
    for (int i = 0; i < SHREDDING_FORMULAS; ++i) {
        // Keys run Formula1..Formula3, with their digits under Formula1Digits and so on.
        const std::string key = "Formula" + std::to_string(i + 1);
        formulas.Formula[i] = ini.ReadString(SHREDDING, key, defaults.Formula[i]);
        formulas.Digits[i] =
            ReadRanged(ini, SHREDDING, (key + "Digits").c_str(), defaults.Digits[i],
                       MIN_SHREDDING_DIGITS, MAX_SHREDDING_DIGITS);
    }
    return formulas;
}

void SaveShredding(const std::filesystem::path& iniFile, const TShreddingFormulas& formulas) {
    TIniFile ini(iniFile);
    for (int i = 0; i < SHREDDING_FORMULAS; ++i) {
        const std::string key = "Formula" + std::to_string(i + 1);
        ini.WriteString(SHREDDING, key, formulas.Formula[i]);
        ini.WriteInteger(SHREDDING, key + "Digits", formulas.Digits[i]);
    }
    ini.Save();
}

TGenerateParams LoadGenerateParams(const std::filesystem::path& iniFile) {
    const TIniFile ini(iniFile);
    TGenerateParams params;
    params.Mode = static_cast<std::uint8_t>(ReadRanged(ini, GLOBAL, "CombsGenerateMode", 0, 0, 4));
    params.Parameters =
        FirstCharacters(ini.ReadString(GLOBAL, "CombsGenerateParameters"), MAX_GENERATE_PARAMETERS);
    return params;
}

void SaveGenerateParams(const std::filesystem::path& iniFile, const TGenerateParams& params) {
    TIniFile ini(iniFile);
    ini.WriteInteger(GLOBAL, "CombsGenerateMode", params.Mode);
    // Cut on saving too, so the file never holds more than 255 characters here even if the caller
    // set a longer text.
    ini.WriteString(GLOBAL, "CombsGenerateParameters",
                    FirstCharacters(params.Parameters, MAX_GENERATE_PARAMETERS));
    ini.Save();
}

long double WeightOf(const TCDLData& coef, bool hasDeviation, long double c, std::int64_t total,
                     long double b, long double d, long double depthBase) {
    long double count = c;
    // Without a base the deviation term is 0, whatever its coefficient.
    long double deviation = hasDeviation ? c - b : 0.0L;
    long double depth = d;
    if (coef.UsePercents) {
        // For example c 30 of total 120 becomes 25; a zero total, base or depth base gives 0
        // instead of dividing by zero. The deviation percent is taken of the base b.
        count = total != 0 ? c * 100.0L / static_cast<long double>(total) : 0.0L;
        deviation = hasDeviation && b != 0 ? deviation * 100.0L / b : 0.0L;
        depth = depthBase != 0 ? d * 100.0L / depthBase : 0.0L;
    }
    // Absolute values are taken after any percent conversion, so a deviation of -20 percent enters
    // as 20.
    if (coef.UseAbsValues) {
        count = std::fabs(count);
        deviation = std::fabs(deviation);
        depth = std::fabs(depth);
    }
    // With coefficients Count 0, Deviation -1, Level 1 and no options, c 30, b 25, d 4 give 0 - 5
    // + 4 = -1.
    return coef.Count * count + coef.Deviation * deviation + coef.Level * depth;
}

unsigned LoadPassThreads(const TIniFile& ini) {
    return static_cast<unsigned>(
        ReadRanged(ini, GLOBAL, "PassThreads", 0, 0, static_cast<std::int32_t>(MAX_PASS_THREADS)));
}

} // namespace pelko
