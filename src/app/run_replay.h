#pragma once
// Running a scenario again from its run summary, without touching the person's data: the
// summary's scenario, parameters, offset, test count and seeds over a copy of the current
// archive, in a scratch data folder removed afterwards; then whether the same stakes and
// the same report came out.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pelko {

class Workspace;
class TScenarioRunner;

struct TReplayResult {
    bool ArchiveSame = true;   // the archive's SHA-256 is the summary's
    bool StartListSame = true; // the list a "CURR" line starts from could be made again
    bool StakesSame = false;   // same stakes in the same order (digest)
    bool ReportSame = false;   // the same chance report to the last bit (none for a forecast)
    // What was found, for the person: a changed archive first, then the start list, the
    // stakes and the report.
    std::vector<std::string> Lines;
    bool AllSame() const { return ArchiveSame && StartListSame && StakesSame && ReportSame; }
};

// Throws std::runtime_error with a text for the person when the summary cannot be read,
// the scratch folder cannot be made or the run cannot start. `setUp` may hook the
// replay's runner (status texts) before it runs.
TReplayResult ReplayRun(Workspace& ws, const std::filesystem::path& summary,
                        const std::function<void(TScenarioRunner&)>& setUp = {});

} // namespace pelko
