#include "update_fixture.h"

#include "core/codec.h"
#include "core/sys_io.h"

#include <cerrno>
#include <cstring>

namespace pelko {
namespace {

namespace fs = std::filesystem;
using test::Put;
using test::RUNNING;
using test::Snapshot;
using test::UpdateTest;

TEST(SelfUpdateRules, OnlyTheBuildNumberAndADownloadMakeAnUpdate) {
    struct {
        const char *VerId, *Url;
        bool Exists;
    } rows[] = {{"3.1.0.119", "pkg", false}, {"3.0.0.121", "", false},
                {"3.0.0.121", "pkg", true},  {"3,0-0_121", "pkg", true},
                {"3.0.0.120", "pkg", false}, {"3.0.0", "pkg", false}};
    for (const auto& row : rows) {
        TSelfUpdateVersion v;
        v.VerId = row.VerId;
        v.DownloadUrl = row.Url;
        EXPECT_EQ(UpdateExists(RUNNING, v), row.Exists) << row.VerId << " " << row.Url;
    }
}

TEST(SelfUpdateRules, TrustedSourcesAreLocalHttpsOrLoopbackHttp) {
    for (const char* source :
         {"/srv/Vemar_AU.cfg", "srv/Vemar_AU.cfg", "https://example.org/x", "HTTPS://example.org/x",
          "http://127.0.0.1:8080/x", "HTTP://LOCALHOST/x", "http://[::1]:80/x"})
        EXPECT_TRUE(IsTrustedUpdateSource(source)) << source;
    for (const char* source : {"http://example.org/x", "http://127.0.0.1.example.org/x",
                               "http://127.0.0.1@example.org/x", "http://localhost:80x/x",
                               "http://127.0.0.2/x", "ftp://127.0.0.1/x", "file:///etc/passwd", ""})
        EXPECT_FALSE(IsTrustedUpdateSource(source)) << source;
}

TEST_F(UpdateTest, TheDescriptionIsReadFromWindows1251OrUtf8) {
    const std::string name = "Версия 3.0 сборка 121";
    for (const std::string& bytes : {Utf8ToCp1251(name), name}) {
        Put(source_ / "d.cfg", "[GlobalOptions]\r\nExecBefore= a.sh ;b.sh\r\n[pelko_6X45]\r\n"
                               "Description=" +
                                   bytes + "\r\nExecBefore=c.sh\r\nChecksumSHA256=ab\r\n");
        const TSelfUpdateVersion v =
            ReadSelfUpdateVersion(source_ / "d.cfg", "Pelko_6x45", RUNNING);
        EXPECT_EQ(v.VerId, RUNNING); // missing: the running version
        EXPECT_EQ(v.Description, name);
        EXPECT_EQ(v.GlobalExecBefore, "a.sh ;b.sh");
        EXPECT_EQ(v.ExecBefore, "c.sh");
        EXPECT_EQ(v.ChecksumSHA256, "ab");
    }
    EXPECT_THROW(ReadSelfUpdateVersion(source_ / "none.cfg", "Pelko_6x45", RUNNING),
                 std::runtime_error);
}

// The consent window shows the first text found, from the texts the source has.
TEST_F(UpdateTest, TheFirstDescriptionTextFoundInOrderIsShown) {
    const std::string plain = "UpdDescr_3.0.0.121.txt", byId = "UpdDescr_1033_3.0.0.121.txt",
                      byName = "UpdDescr_ENU_3.0.0.121.txt";
    struct {
        std::vector<std::string> Present;
        const char* Language;
        std::string Shown;
    } rows[] = {{{plain, byId, byName}, "ENU", byName},
                {{plain, byId}, "ENU", byId},
                {{plain, byName}, "", plain},
                {{byName}, "", NoDescriptionText()},
                {{}, "ENU", NoDescriptionText()}};
    const std::string description = Describe(WritePackage("true\n"));
    seams_.Consent = false;
    settings_.LanguageId = 1033;
    for (const auto& row : rows) {
        fs::remove_all(source_ / "UpdDescr");
        for (const std::string& name : row.Present)
            Put(source_ / "UpdDescr" / name, name);
        settings_.LanguageAbbreviation = row.Language;
        EXPECT_EQ(Check(description), TUpdateResult::NOTHING);
        EXPECT_EQ(seams_.ConsentText, row.Shown) << row.Language;
    }
    // A Windows-1251 text reads right; the temporary copy goes.
    Put(source_ / "UpdDescr" / plain, Utf8ToCp1251("Исправлены ошибки"));
    settings_.LanguageAbbreviation.clear();
    Check(description);
    EXPECT_EQ(seams_.ConsentText, "Исправлены ошибки");
    EXPECT_FALSE(fs::exists(prog_ / plain));
}

TEST_F(UpdateTest, NoUpdateOrAFailedSearchIsShownOnlyWhenAsked) {
    const std::string none = Describe(WritePackage("true\n"), {{"VerId", "3.1.0.119"}});
    const std::string missing = (source_ / "missing.cfg").string();
    struct {
        std::string Source;
        bool Silent;
        TUpdateResult Result;
        std::string Boxes;
    } rows[] = {{none, false, TUpdateResult::NOTHING, "info: Обновлений не найдено!\n"},
                {none, true, TUpdateResult::NOTHING, ""},
                {missing, false, TUpdateResult::FAILED, "error: Ошибка поиска обновлений!\n\n"},
                {missing, true, TUpdateResult::FAILED, ""},
                {"http://example.org/Vemar_AU.cfg", false, TUpdateResult::FAILED,
                 "error: Ошибка поиска обновлений!\n\nИсточник обновления"}};
    for (const auto& row : rows) {
        EXPECT_EQ(Check(row.Source, row.Silent), row.Result) << row.Source;
        EXPECT_EQ(seams_.Boxes.substr(0, row.Boxes.empty() ? std::string::npos : row.Boxes.size()),
                  row.Boxes)
            << row.Source;
    }
}

TEST_F(UpdateTest, AnUpdateIsInstalledWithItsListsAndTheDataIniKept) {
    const fs::path marker = dir_.file("ran.txt");
    // gbefore.sh, before.sh and after.sh each note their name when they run.
    const fs::path package = WritePackage(
        "printf 'new program' > pelko6x45\nchmod 755 pelko6x45\n"
        "mkdir -p share/help\nprintf 'new help' > share/help/a.html\n"
        "printf 'theirs' > Pelko_6x45.ini\nprintf 'added' > added.txt\n"
        "for s in gbefore before after; do printf '#!/bin/sh\\necho %s.sh >> \"%s\"\\n' $s '" +
        marker.string() + "' > $s.sh; done\n");
    std::string crc = FileCrc32(package);
    for (char& c : crc)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    const std::string description = Describe(package,
                                             {{"ChecksumCRC32", " " + crc + " "},
                                              {"ChecksumSHA256", FileSha256(package)},
                                              {"ExecBefore", "absent.sh; before.sh"},
                                              {"ExecAfter", "after.sh"},
                                              {"DeleteBefore", "old.dll"},
                                              {"DeleteAfter", "gbefore.sh"}},
                                             {{"ExecBefore", "gbefore.sh"}});
    const auto before = Snapshot(prog_);

    ASSERT_EQ(Check(description), TUpdateResult::INSTALLED) << seams_.Boxes;
    EXPECT_EQ(seams_.Boxes, "warning: Установка обновления \"Pelko 6x45 build 121\" успешно "
                            "выполнена.\n\nДля завершения установки необходимо перезапустить "
                            "программу!\n");
    EXPECT_EQ(ReadWholeFile(marker), "gbefore.sh\nbefore.sh\nafter.sh\n");
    const auto after = Snapshot(prog_);
    EXPECT_EQ(after.at("pelko6x45"), "new program mode 493");
    EXPECT_EQ(after.at("share/help/a.html"), "new help mode 420");
    EXPECT_EQ(after.at("added.txt"), "added mode 420");
    EXPECT_EQ(after.at("Pelko_6x45.ini"), before.at("Pelko_6x45.ini"));
    for (const char* gone :
         {"old.dll", "gbefore.sh", "SelfUpdate", ".update-staging", ".update-backup", "setup.sh"})
        EXPECT_FALSE(after.count(gone)) << gone;
}

// The installation fails before or after the package runs; the folder stays as it was.
TEST_F(UpdateTest, AnUnsafeUncheckedOrFailingPackageChangesNothing) {
    const fs::path marker = dir_.file("ran");
    const fs::path package = WritePackage("touch '" + marker.string() +
                                          "'\nprintf x > x.txt\n[ ! -e fail ] || exit 3\n");
    struct {
        std::map<std::string, std::string> Keys;
        std::string Text;
        bool Runs = false;
    } rows[] = {
        {{{"ChecksumSHA256", std::string(64, 'a')}},
         "Неверная контрольная сумма скачанного файла."},
        {{{"ChecksumCRC32", ""}}, "Описание обновления не содержит контрольной суммы пакета."},
        {{{"OriginalFileName", "../setup.sh"}}, "Недопустимое имя файла"},
        {{{"DeleteBefore", "a.txt;../../etc/passwd"}}, "Недопустимое имя файла"},
        {{{"ExecAfter", "/bin/true"}}, "Недопустимое имя файла"},
        {{{"DownloadUrl", "http://example.org/p.sh"}}, "Источник обновления"},
        {{{"OriginalFileName", "fail"}}, "Процесс", true}, // exits with 3
    };
    const auto before = Snapshot(prog_);
    for (const auto& row : rows) {
        fs::remove(marker);
        EXPECT_EQ(Check(Describe(package, row.Keys)), TUpdateResult::FAILED);
        const std::string expected = "error: Ошибка установки обновления!\n\n" + row.Text;
        EXPECT_EQ(seams_.Boxes.substr(0, expected.size()), expected) << seams_.Boxes;
        EXPECT_EQ(fs::exists(marker), row.Runs) << row.Text;
        EXPECT_EQ(Snapshot(prog_), before) << row.Text;
    }
}

TEST_F(UpdateTest, AFullDiskWhileCopyingLeavesTheFolderAsItWas) {
    if (!FaultInjectionBuilt()) GTEST_SKIP() << "no fault injection in this build";
    // big.bin takes two writes: the second fails, with other files already staged.
    const fs::path package = WritePackage("printf 'new' > pelko6x45\nprintf 'new' > a.html\n"
                                          "head -c 100000 /dev/zero > big.bin\n");
    const std::string description = Describe(package, {{"DeleteBefore", "old.dll"}});
    const auto before = Snapshot(prog_);
    ArmFault({TFaultKind::Write, 2, ENOSPC, "big.bin"});
    const TUpdateResult result = Check(description);
    const bool fired = FaultFired();
    DisarmFault();
    ASSERT_TRUE(fired);
    EXPECT_EQ(result, TUpdateResult::FAILED);
    EXPECT_NE(seams_.Boxes.find(std::strerror(ENOSPC)), std::string::npos) << seams_.Boxes;
    EXPECT_EQ(Snapshot(prog_), before);
}

TEST_F(UpdateTest, ARunAfterCopyingThatHangsRestoresTheFolder) {
    const fs::path package =
        WritePackage("printf 'new' > pelko6x45\nmkdir -p share/help\n"
                     "printf 'new' > share/help/a.html\nprintf 'new' > b.html\n"
                     "printf '#!/bin/sh\\nsleep 10\\n' > hang.sh\n");
    settings_.ProcessTimeout = std::chrono::milliseconds(500);
    const auto before = Snapshot(prog_);
    EXPECT_EQ(Check(Describe(package, {{"ExecAfter", "hang.sh"}, {"DeleteBefore", "old.dll"}})),
              TUpdateResult::FAILED);
    EXPECT_NE(seams_.Boxes.find("прервано в связи с превышением времени ожидания"),
              std::string::npos)
        << seams_.Boxes;
    EXPECT_EQ(Snapshot(prog_), before);
}

} // namespace
} // namespace pelko
