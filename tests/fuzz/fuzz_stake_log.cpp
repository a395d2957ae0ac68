// The stake logs and the scenario run log, fed with what comes from outside: a stake record
// of the stakes file (the first 328 bytes, any damage included) and the texts of a
// scenario file (the rest, one message per line). Every settled stake adds exactly one
// stamped CR LF line to the log of its match count, and every message one line to the
// run log.

#include "core/atomic_file.h"
#include "core/codec.h"
#include "fuzz_support.h"
#include "scenarios/script_file.h"
#include "scenarios/script_log.h"
#include "stakes/stake_log.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

using namespace pelko;
using pelko::fuzz::Check;

namespace {

const TDateTime WHEN{2024, 3, 5, 19, 40, 7};

struct TScratchFolder {
    std::filesystem::path Path = fuzz::ScratchFile("logs");
    TScratchFolder() { std::filesystem::create_directories(Path); }
    ~TScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    void Empty() const {
        for (const auto& entry : std::filesystem::directory_iterator(Path))
            std::filesystem::remove(entry.path());
    }
};

std::size_t CrLfLines(const std::string& bytes) {
    std::size_t lines = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
        if (bytes[i] == '\r' && bytes[i + 1] == '\n')
            ++lines;
    return lines;
}

bool OneCrLfLine(const std::string& bytes) {
    return bytes.size() >= 2 && bytes.ends_with("\r\n") &&
           bytes.find_first_of("\r\n") == bytes.size() - 2;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TScratchFolder folder;
    folder.Empty();
    const std::string_view input = fuzz::AsText(data, size);

    // A record of the stakes file, settled as the check settles it.
    char raw[STAKE_RECORD_SIZE] = {};
    std::memcpy(raw, input.data(), std::min(input.size(), STAKE_RECORD_SIZE));
    TStakeData stake = DecodeStakeRecord(raw);
    stake.Checked = 1;
    const std::string line = StakeLogLine(stake, WHEN);
    Check(line.starts_with("2024.03.05 19:40:07: "), "a stake log line lost its stamp");
    Check(line.find_first_of("\r\n") == std::string::npos, "a stake log line holds a line end");

    TStakeLog log(folder.Path);
    log.Enabled = true;
    for (int round = 1; round <= 2; ++round) {
        const std::vector<std::string> errors = log.LogStakeResult(stake);
        Check(errors.empty(), "logging a stake failed");
        const std::vector<std::filesystem::path> logs = log.ListLogs();
        Check(logs.size() == 1 && logs.front().filename() == StakeLogName(stake.MatchCount()),
              "the stake went to another log");
        const std::string bytes = ReadWholeFile(logs.front());
        Check(CrLfLines(bytes) == std::size_t(round) &&
                  std::count(bytes.begin(), bytes.end(), '\n') == round,
              "a logged stake is not one line of its log");
    }
    log.Enabled = false;
    Check(log.LogStakeResult(stake).empty(), "logging off still logs");
    folder.Empty();

    // The rest as the lines of a scenario file, each a message of the run log.
    const std::string_view rest =
        input.size() > STAKE_RECORD_SIZE ? input.substr(STAKE_RECORD_SIZE) : std::string_view();
    TScriptLog runLog(folder.Path, [] { return WHEN; });
    runLog.Start();
    std::size_t written = 0;
    for (const std::string& text : SplitTextLines(rest)) {
        const std::string message = Cp1251ToUtf8(text);
        runLog.Write(message);
        ++written;
        Check(OneCrLfLine(Utf8ToCp1251(ScriptLogLine(WHEN, message)) + "\r\n"),
              "a run log line holds a line end");
        if (written >= 8)
            break;
    }
    const std::optional<std::filesystem::path> file = runLog.End();
    Check(file.has_value() == (written > 0), "the run log is not there exactly when written");
    if (file)
        Check(CrLfLines(ReadWholeFile(*file)) == written, "the run log has other lines");
    Check(FindScriptLogs(folder.Path).size() == (written > 0 ? 1u : 0u),
          "the run logs found are not the one written");
    return 0;
}
