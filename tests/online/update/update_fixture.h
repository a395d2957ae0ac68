#pragma once
// What the self-update tests share: seams recording what the window would show, a program
// folder with a known content, and an update source folder (description, texts, and a
// package that is a shell script unpacking files into its working folder).

#include "online/update/self_update.h"
#include "support/temp_dir.h"

#include "core/atomic_file.h"
#include "core/checksums.h"

#include <gtest/gtest.h>

#include <map>

namespace pelko::test {

namespace fs = std::filesystem;

class TRecordingSeams : public TSelfUpdateSeams {
  public:
    bool Consent = true;
    std::string ConsentText, Boxes; // Boxes: "info: ...\n", "warning: ...\n", "error: ...\n"
    int Begun = 0, Ended = 0;

    void BeginProgress(const std::string&, int) override { ++Begun; }
    void StepProgress() override {}
    void EndProgress() override { ++Ended; }
    bool AskConsent(const std::string&, const std::string&, const std::string& text) override {
        ConsentText = text;
        return Consent;
    }
    void Information(const std::string& text) override { Boxes += "info: " + text + "\n"; }
    void Warning(const std::string& text) override { Boxes += "warning: " + text + "\n"; }
    void Error(const std::string& text) override { Boxes += "error: " + text + "\n"; }
    void ProcessEvents() override {}
};

// Every file and folder below `folder` with its content (or link target) and mode.
inline std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::file_status status = entry.symlink_status();
        files[entry.path().lexically_relative(folder).generic_string()] =
            (fs::is_directory(status) ? "<dir>"
             : fs::is_symlink(status) ? "-> " + fs::read_symlink(entry.path()).string()
                                      : ReadWholeFile(entry.path())) +
            " mode " + std::to_string(int(status.permissions()));
    }
    return files;
}

inline void Put(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    WriteFileAtomically(file, bytes);
}

inline constexpr const char* RUNNING = "3.0.0.120";
inline constexpr const char* NEW_VERSION = "3.0.0.121";

// A temporary folder with the program folder "prog" and the update source "source".
class UpdateTest : public ::testing::Test {
  protected:
    TTempDir dir_;
    TRecordingSeams seams_;
    TSelfUpdateSettings settings_;
    fs::path prog_ = dir_.file("prog"), source_ = dir_.file("source");

    void SetUp() override {
        settings_.ProgramFolder = prog_;
        settings_.ExecutableName = "Pelko_6x45";
        settings_.RunningVersion = RUNNING;
        settings_.ProcessTimeout = std::chrono::seconds(5);
        Put(prog_ / "Pelko_6x45.ini", "[Options]\r\nUser=1\r\n");
        Put(prog_ / "pelko6x45", "old program");
        fs::permissions(prog_ / "pelko6x45", fs::perms::owner_all);
        Put(prog_ / "share/help/a.html", "old help");
        Put(prog_ / "old.dll", "old library");
    }

    // The package "package.sh": `script` after "#!/bin/sh".
    fs::path WritePackage(const std::string& script) {
        Put(source_ / "package.sh", "#!/bin/sh\nset -e\n" + script);
        return source_ / "package.sh";
    }

    // "Vemar_AU.cfg" for version NEW_VERSION of the package with its CRC-32; `own` adds to or
    // overrides the section's keys, `global` gives those of GlobalOptions.
    std::string Describe(const fs::path& package,
                         const std::map<std::string, std::string>& own = {},
                         const std::map<std::string, std::string>& global = {}) {
        std::map<std::string, std::string> keys = {{"VerId", NEW_VERSION},
                                                   {"Description", "Pelko 6x45 build 121"},
                                                   {"DownloadUrl", package.string()},
                                                   {"OriginalFileName", "setup.sh"},
                                                   {"ChecksumCRC32", FileCrc32(package)}};
        for (const auto& [key, value] : own)
            keys[key] = value;
        std::string text = "[GlobalOptions]\r\n";
        for (const auto& [key, value] : global)
            text += key + "=" + value + "\r\n";
        text += "[Pelko_6x45]\r\n";
        for (const auto& [key, value] : keys)
            text += key + "=" + value + "\r\n";
        Put(source_ / UPDATE_DESCRIPTION_FILE, text);
        return (source_ / UPDATE_DESCRIPTION_FILE).string();
    }

    TUpdateResult Check(const std::string& source, bool silent = false) {
        seams_.Boxes.clear();
        const TUpdateResult result = CheckForUpdates(source, silent, settings_, seams_);
        EXPECT_EQ(seams_.Begun, seams_.Ended) << "a progress window stayed open";
        EXPECT_FALSE(fs::exists(prog_ / UPDATE_INF_FILE));
        return result;
    }
};

} // namespace pelko::test
