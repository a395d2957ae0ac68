#pragma once
// The program's version: four numbers, "major.minor.patch.build". The build number is what
// the self-update compares; the other three are for people.

#include <string>
#include <string_view>

namespace pelko {

// "0.1.0.57"
const char* ProgramVersion();
int ProgramBuildNumber();

// The build number of a version text: its fourth word when the text is split at ",", "-",
// "." and "_", read as an integer; 0 when there is no fourth word or it is not a number.
int BuildNumberOf(std::string_view version);

} // namespace pelko
