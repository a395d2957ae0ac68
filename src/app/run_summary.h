#pragma once
// The run summary: what a scenario run needs to be run again and checked, written after
// every forecast and back-test as Runs/RUN_yyyymmdd_hhmmss.json in the data folder.
//
// The file is UTF-8 JSON with a fixed key order: "program", "version", "kind" ("forecast"
// or "test"), "created", "archive_sha256", "draws_in_archive", "offset" (at the start),
// "tests" (the back-test's N, 0 for a forecast), "parameters" (the lottery parameter
// sections of the data ini file, key by key as text, and the favourite methods),
// "start_list" (the generation settings and the SHA-256 of the combination list at the
// start, and whether a line starts from that list), "scenario" (the lines), "seeds"
// ("stakes", "monte_carlo": decimal texts, since 64-bit values do not survive a double),
// "stakes" ("count", "sha256" of the stakes in order) and "report" (the back-test's chance
// report, null for a forecast).

#include "app/run_chance.h"
#include "core/comb_list.h"
#include "core/date_time.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelko {

// The combination list's entries as stored, in order.
std::string CombListSha256(const TCombList& list);

// Ini sections as read: section name, then (key, value) pairs in file order.
using TIniSections =
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>;

// The sections of the data ini file that hold the lottery parameters and the generation
// settings; empty ones when the file has none (a run on the defaults).
TIniSections ReadParameterSections(const std::filesystem::path& iniFile);
void WriteParameterSections(const std::filesystem::path& iniFile, const TIniSections& sections);

struct TRunStartList {
    int Mode = 0;             // generation mode of the data ini file
    std::string Parameters;   // its numbers or file name
    std::int64_t Count = 0;   // combinations in the list at the start
    std::string Sha256;       // CombListSha256 of that list
    bool UsesCurrent = false; // a line starts from the current list ("CURR")
};

struct TRunSummary {
    std::string Program = "Pelko 6x45";
    std::string Version;
    bool Test = false;
    std::string Created;
    std::string ArchiveSha256;
    std::int64_t DrawsInArchive = 0;
    int Offset = 0;
    int Tests = 0;
    TIniSections Parameters;
    std::string Favorites; // TStatList::GetFavoritesText(): empty for all methods
    TRunStartList StartList;
    std::vector<std::string> Scenario;
    TRunSeeds Seeds;
    std::int64_t StakesCount = 0;
    std::string StakesSha256;
    std::optional<TChanceReport> Report;
};

std::string RunSummaryJson(const TRunSummary& summary);
// Throws std::runtime_error with a text for the person when the text is not a summary.
TRunSummary ParseRunSummary(std::string_view text);
TRunSummary ReadRunSummary(const std::filesystem::path& file);

// "RUN_20240305_194007.json", with "_2", "_3" ... before the extension for later runs of
// the same second.
std::string RunSummaryName(const TDateTime& created, int serial = 1);
// Writes the summary atomically into the data folder's Runs folder (created when missing)
// under the first free name for `created`; returns the file. Throws std::runtime_error.
std::filesystem::path WriteRunSummary(const std::filesystem::path& dataFolder,
                                      const TRunSummary& summary, const TDateTime& created);

} // namespace pelko
