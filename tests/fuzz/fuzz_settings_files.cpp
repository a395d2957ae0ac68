// The settings of the data ini file beside those of fuzz_ini_file (proxy, online): the
// lottery parameters, the shredding formulas and the generation defaults. Whatever the
// file holds, what is read, saved into a fresh file and read again is the same; saved
// over the file itself it reads the same too, and every other section of the file
// survives the save.

#include "core/config.h"
#include "core/ini_file.h"
#include "fuzz_support.h"

#include <stdexcept>

using namespace pelko;
using pelko::fuzz::Check;

namespace {

bool SameShredding(const TShreddingFormulas& a, const TShreddingFormulas& b) {
    for (int i = 0; i < SHREDDING_FORMULAS; ++i)
        if (!fuzz::SameCp1251Text(a.Formula[i], b.Formula[i]) || a.Digits[i] != b.Digits[i])
            return false;
    return true;
}

bool SameGenerate(const TGenerateParams& a, const TGenerateParams& b) {
    return a.Mode == b.Mode && fuzz::SameCp1251Text(a.Parameters, b.Parameters);
}

bool OwnSection(std::string section) {
    for (char& c : section)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return section == "GLOBAL" || section == "STAKES" || section == "CDL" || section == "SHREDDING";
}

// U+FFFD is saved as "?" (see fuzz::SameCp1251Text).
std::string AsSaved(std::string text) {
    for (std::size_t at; (at = text.find("\xEF\xBF\xBD")) != std::string::npos;)
        text.replace(at, 3, "?");
    return text;
}

// Every key of the sections the settings do not own, with its value.
std::vector<std::string> OtherKeys(const std::filesystem::path& file) {
    const TIniFile ini(file);
    std::vector<std::string> keys;
    for (const std::string& section : ini.ReadSections()) {
        if (OwnSection(section))
            continue;
        keys.push_back(AsSaved("[" + section + "]"));
        for (const std::string& key : ini.ReadSection(section))
            keys.push_back(AsSaved(key + "=" + ini.ReadString(section, key)));
    }
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::TScratchPair scratch("first.ini", "second.ini");
    fuzz::WriteFile(scratch.First, fuzz::AsText(data, size));
    TConfigData config;
    TShreddingFormulas shredding;
    TGenerateParams generate;
    try {
        config = LoadConfig(scratch.First);
        shredding = LoadShredding(scratch.First);
        generate = LoadGenerateParams(scratch.First);
    } catch (const std::runtime_error&) {
        return 0; // the file as a whole refused
    }
    Check(config.MatrixCols >= 1 && config.MatrixCols <= LOTTO_MAX && config.ChannelSize >= 3 &&
              config.ChannelSize <= LOTTO_MAX && config.MaxStake >= 7 && config.MaxStake <= 15 &&
              config.Profits.size() <= 255,
          "a parameter read outside its range");
    for (const TProfitItem& profit : config.Profits)
        Check(profit.Matches <= LOTTO_COUNT, "a prize row for impossible matches");
    for (const std::uint8_t segment : config.Segments)
        Check(segment >= 1 && segment <= 9, "a segment outside 1..9");
    for (const int digits : shredding.Digits)
        Check(digits >= 1 && digits <= 5, "formula digits outside 1..5");
    Check(generate.Mode <= 4, "a generation mode outside 0..4");

    // Saved into a fresh file and read again: the same.
    std::filesystem::remove(scratch.Second);
    SaveConfig(scratch.Second, config);
    SaveShredding(scratch.Second, shredding);
    SaveGenerateParams(scratch.Second, generate);
    Check(LoadConfig(scratch.Second) == config, "the parameters differ after saving");
    Check(SameShredding(shredding, LoadShredding(scratch.Second)),
          "the shredding formulas differ after saving");
    Check(SameGenerate(generate, LoadGenerateParams(scratch.Second)),
          "the generation defaults differ after saving");

    // Saved over the file itself: the same, and the other sections as they were.
    const std::vector<std::string> others = OtherKeys(scratch.First);
    SaveConfig(scratch.First, config);
    SaveShredding(scratch.First, shredding);
    SaveGenerateParams(scratch.First, generate);
    Check(LoadConfig(scratch.First) == config, "the parameters saved over the file differ");
    Check(SameShredding(shredding, LoadShredding(scratch.First)),
          "the shredding formulas saved over the file differ");
    Check(SameGenerate(generate, LoadGenerateParams(scratch.First)),
          "the generation defaults saved over the file differ");
    Check(OtherKeys(scratch.First) == others, "saving the settings changed another section");
    return 0;
}
