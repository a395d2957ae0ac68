/*
 * Supplies the version text fixed at build time and extracts the build number from a version text.
 */
#include "core/program_version.h"

#include <charconv>

// The build defines the text for this one source; see src/core/CMakeLists.txt.
#ifndef PELKO_FULL_VERSION
#define PELKO_FULL_VERSION "0.0.0.0"
#endif

namespace pelko {

const char* ProgramVersion() { return PELKO_FULL_VERSION; }

int ProgramBuildNumber() { return BuildNumberOf(PELKO_FULL_VERSION); }

int BuildNumberOf(std::string_view version) {
    constexpr std::string_view SEPARATORS = ",-._";
    int word = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= version.size(); ++i) {
        if (i < version.size() && SEPARATORS.find(version[i]) == std::string_view::npos) continue;
        if (word == 3) {
            std::string_view text = version.substr(start, i - start);
            while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
            while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
            int value = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            return ec == std::errc() && end == text.data() + text.size() ? value : 0;
        }
        ++word;
        start = i + 1;
    }
    return 0;
}

} // namespace pelko
