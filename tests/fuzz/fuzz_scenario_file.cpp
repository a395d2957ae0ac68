// Scenario files: a file read, written and read again gives the same lines, and the writing
// is stable; loading appends the lines to a scenario with one separator between; each
// line's options read, written in both forms and read again are the same, and a line
// rebuilt from its fields has the same fields.

#include "fuzz_support.h"
#include "scenarios/script_file.h"
#include "scenarios/script_line.h"
#include "scenarios/script_lines.h"
#include "scenarios/script_options.h"

#include <stdexcept>

using namespace pelko;
using pelko::fuzz::Check;

namespace {

void CheckOptions(const std::string& line) {
    const TScriptOptions options = TextToOptions(ScriptLineField(line, SCRIPT_OPTIONS_FIELD));
    Check(TextToOptions(OptionsToText(options)) == options,
          "options written and read again differ");
    // The short form of stake comments leaves out CLR and a number that is not EXCL's.
    TScriptOptions shortened = options;
    shortened.ClearStakes = false;
    if (shortened.StartType != TStartCombsType::Excl)
        shortened.DrawsExclude = 0;
    Check(TextToOptions(OptionsToShortText(options)) == shortened,
          "options in the short form read again differ");
    (void)OptionsCaption(options);
}

// The scenario dialog takes only lines with options; it writes such a line back from its
// fields, and the fields must stay where they were.
void CheckRebuiltLine(const std::string& line) {
    std::string fields[SCRIPT_FIELD_COUNT + 1];
    for (int n = 1; n <= SCRIPT_FIELD_COUNT; ++n)
        fields[n] = ScriptLineField(line, n);
    if (IsSeparatorLine(line) || fields[SCRIPT_OPTIONS_FIELD].empty())
        return;
    TScriptFilterTexts filters;
    for (int i = 0; i < SCRIPT_FILTER_COUNT; ++i)
        filters[static_cast<std::size_t>(i)] = fields[SCRIPT_FIRST_FILTER_FIELD + i];
    const std::string rebuilt =
        ScriptLineText(fields[SCRIPT_OPTIONS_FIELD], filters, fields[SCRIPT_COMMENT_FIELD]);
    for (int n = 1; n <= SCRIPT_FIELD_COUNT; ++n)
        if (ScriptLineField(rebuilt, n) != fields[n]) {
            std::fprintf(stderr, "line:    [%s]\nrebuilt: [%s]\nfield %d\n", line.c_str(),
                         rebuilt.c_str(), n);
            fuzz::Fail("a line rebuilt from its fields has other fields");
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::TScratchPair scratch("first.lsc", "second.lsc");
    fuzz::WriteFile(scratch.First, fuzz::AsText(data, size));
    std::vector<std::string> lines;
    TScriptLines scenario;
    scenario.Add("FULL:0#EXT| | | | | | | |held");
    try {
        lines = ReadScriptFile(scratch.First);
    } catch (const std::runtime_error&) {
        Check(scenario.Count() == 1, "a refused file changed the scenario");
        return 0;
    }
    for (const std::string& line : lines)
        Check(line.find_first_of("\r\n") == std::string::npos, "a line holds a line end");

    // Written and read again: the same lines, and the same bytes when written again.
    WriteScriptFile(scratch.Second, lines);
    const std::vector<std::string> again = ReadScriptFile(scratch.Second);
    Check(again.size() == lines.size(), "the line count differs after writing and reading");
    for (std::size_t i = 0; i < lines.size(); ++i)
        Check(fuzz::SameCp1251Text(lines[i], again[i]), "a line differs after writing and reading");
    WriteScriptFile(scratch.First, again);
    Check(ReadScriptFile(scratch.First) == again, "writing a file read back gives other lines");

    // Loading into a scenario that holds a line: one separator between, the lines after it.
    scenario.Append(lines);
    const std::size_t expected = lines.empty() ? 1 : lines.size() + 2;
    Check(scenario.Count() == expected, "appending loaded lines gives another count");
    if (!lines.empty())
        Check(IsSeparatorLine(scenario.Get(1)) && scenario.Get(2) == lines.front(),
              "appended lines do not follow one separator");

    for (const std::string& line : lines) {
        CheckOptions(line);
        CheckRebuiltLine(line);
    }
    return 0;
}
