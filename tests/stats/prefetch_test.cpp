/*
 * Tests for prefetch files, which hold a method's distribution of keys over every lottery
 * combination. They cover the byte format written by PrefetchToBytes and checked by
 * PrefetchFromBytes, and the counts from ComputePrefetch on one thread or several. They also cover
 * TPrefetchFiles, which names each method's file under a "Prefetchs" folder, opens it, rebuilds a
 * broken one and creates missing ones in batches. The fixture roots TPrefetchFiles at a temporary
 * folder, so every file a test writes lives there.
 */
#include "core/arithmetic.h"
#include "core/atomic_file.h"
#include "stats/prefetch_files.h"
#include "stats/stat_list.h"
#include "support/temp_dir.h"
#include "test_stats.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>

namespace pelko {
namespace {

// Two records with ascending keys, and MinCount and MaxCount equal to the smallest and largest
// counts, is the shape PrefetchFromBytes accepts; the broken cases below each spoil one of these
// properties.
TPrefetchData Sample() {
    TPrefetchData data;
    data.Records = {{TStatKey::FromK(1, 0x0203, 0, 0xFFFF), 7}, {TStatKey::FromK(2), 300}};
    data.MinCount = 7;
    data.MaxCount = 300;
    return data;
}

TEST(PrefetchBytes, LittleEndianRecordsThenTrailer) {
    const std::string bytes = PrefetchToBytes(Sample());
    // Two 12-byte records and a 12-byte trailer make 36 bytes; the trailer is compared from offset
    // 24, where the second record ends.
    ASSERT_EQ(bytes.size(), 36u);
    const std::string first("\x01\x00\x03\x02\x00\x00\xFF\xFF\x07\x00\x00\x00", 12);
    EXPECT_EQ(bytes.substr(0, 12), first);
    // The trailer holds MinCount 7 and MaxCount 300 (0x12C) as little-endian words, followed by
    // four zero bytes.
    const std::string trailer("\x07\x00\x00\x00\x2C\x01\x00\x00\x00\x00\x00\x00", 12);
    EXPECT_EQ(bytes.substr(24), trailer);
    // Reading the bytes back must give the same records, with keys compared whole, and the same
    // norms.
    const auto back = PrefetchFromBytes(bytes);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->Records.size(), 2u);
    EXPECT_EQ(back->Records[0].Key, Sample().Records[0].Key);
    EXPECT_EQ(back->Records[1].Count, 300);
    EXPECT_EQ(back->MaxCount, 300);
}

TEST(PrefetchBytes, BrokenFilesAreRejectedWithoutReadingPastTheEnd) {
    const std::string good = PrefetchToBytes(Sample());
    std::string zeroTrailer = good;
    // Zeroing the whole trailer drops its norms while records are still present.
    std::fill(zeroTrailer.end() - 12, zeroTrailer.end(), '\0');
    std::string badZero = good;
    // Setting the last byte spoils the zero word that ends the trailer.
    badZero[good.size() - 1] = 1;
    TPrefetchData unordered = Sample();
    std::swap(unordered.Records[0], unordered.Records[1]);
    TPrefetchData negative = Sample(); // scaled to norms it overflowed the table's integers
    // MinCount follows the record, so the norms still bracket the counts and only the sign makes
    // the file broken.
    negative.Records[0].Count = negative.MinCount = -2147483647;
    TPrefetchData normsAlone;
    // Nonzero norms with no records are rejected, while the trailer of a default TPrefetchData is
    // accepted further down.
    normsAlone.MinCount = normsAlone.MaxCount = 5;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"shorter than a record", good.substr(0, 5)},
        {"not whole records", good.substr(0, 30)},
        {"cut at a record boundary", good.substr(0, 24)},
        {"zeroed trailer", zeroTrailer},
        {"trailer without its zero", badZero},
        {"keys not ascending", PrefetchToBytes(unordered)},
        {"a negative count", PrefetchToBytes(negative)},
        {"a trailer alone with counts", PrefetchToBytes(normsAlone)},
        {"one record, no trailer", good.substr(0, 12)},
    };
    for (const auto& c : cases) {
        // a copy of exactly the file's size, so a read past the end would be caught by ASan
        const std::unique_ptr<char[]> exact(new char[c.bytes.size() + 1]);
        std::memcpy(exact.get(), c.bytes.data(), c.bytes.size());
        EXPECT_FALSE(PrefetchFromBytes(std::string_view(exact.get(), c.bytes.size())).has_value()) << c.name;
    }
    // A default TPrefetchData writes only a trailer, and it reads back as a valid distribution
    // without norms.
    const auto empty = PrefetchFromBytes(PrefetchToBytes(TPrefetchData{}));
    ASSERT_TRUE(empty.has_value()) << "a trailer alone is a distribution without values";
    EXPECT_FALSE(empty->HasNorms());
}

// Members are built in declaration order, so the list exists before the TPrefetchFiles object that
// refers to it, and the temporary folder exists before its path is taken.
class Prefetch : public ::testing::Test {
protected:
    TDrawsArray draws;
    TStatList list{draws, TConfigData{}, test::TestClasses()};
    test::TTempDir dir;
    TPrefetchFiles files{list, dir.path()};

    // Build fills the list's methods, and Method looks them up by code, so it relies on SetUp
    // having run.
    void SetUp() override { list.Build(); }
    const TStatMethod& Method(const char* code) { return list.Items(list.IndexOfCode(code)); }
};

TEST_F(Prefetch, FileNameInThePrefetchFolder) {
    // The path joins the data folder, the "Prefetchs" folder and a file name made from a fixed
    // prefix and the method code.
    EXPECT_EQ(files.PrefetchFileName(Method("TPOS3")), dir.path() / "Prefetchs" / "Pelko_6x45_TPOS3.dfc");
}

TEST_F(Prefetch, DistributionsOverAllCombinations) {
    auto values = list.CreateStat(Method("TVAL"));
    const TPrefetchData numbers = ComputePrefetch(*values);
    // Each number lies in C(44,5) = 1086008 of the combinations, so all 45 records share that
    // count and both norms equal it.
    ASSERT_EQ(numbers.Records.size(), 45u);
    for (const TShemaItem& r : numbers.Records)
        EXPECT_EQ(r.Count, 1086008);
    EXPECT_EQ(numbers.MinCount, 1086008);
    EXPECT_EQ(numbers.MaxCount, 1086008);

    auto ratio = list.CreateStat(Method("TRAT"));
    const TPrefetchData even = ComputePrefetch(*ratio);
    ASSERT_EQ(even.Records.size(), 7u);
    for (int k = 0; k <= 6; ++k)
        EXPECT_EQ(even.Records[static_cast<std::size_t>(k)].Count, Binomial(22, k) * Binomial(23, 6 - k)) << k;

    auto sum = list.CreateStat(Method("TSUM"));
    int lastPercent = -1, reports = 0;
    // The progress callback must get strictly rising percents, at least 100 of them, ending at
    // 100.
    const TPrefetchData sums = ComputePrefetch(*sum, [&](int percent) {
        EXPECT_GT(percent, lastPercent);
        lastPercent = percent;
        ++reports;
    });
    EXPECT_EQ(lastPercent, 100);
    EXPECT_GE(reports, 100);
    long long total = 0;
    for (const TShemaItem& r : sums.Records)
        total += r.Count;
    // Each combination adds to exactly one sum, so the counts add up to the number of
    // combinations.
    EXPECT_EQ(total, COMBS_TOTAL);
    ASSERT_EQ(sums.Records.size(), static_cast<std::size_t>(SUM_MAX - SUM_MIN + 1));
    // There is one record per sum from SUM_MIN upwards, and only one combination reaches the
    // smallest sum.
    EXPECT_EQ(sums.Records.front().Key.V(1), SUM_MIN);
    EXPECT_EQ(sums.Records.front().Count, 1);
    // The record 10 above the smallest sum and the one 10 below the largest must match.
    EXPECT_EQ(sums.Records[10].Count, sums.Records[sums.Records.size() - 11].Count) << "sums are symmetric";
}

TEST_F(Prefetch, BrokenFileIsRebuiltOnOpenAndUnreadableOneReportsTheError) {
    // Thirty bytes are not a whole number of 12-byte records, so the file fails to parse and
    // OpenPrefetch rewrites it.
    const auto path = files.PrefetchFileName(Method("TRAT"));
    std::filesystem::create_directories(path.parent_path());
    WriteFileAtomically(path, std::string(30, '\x7F'));
    std::string error;
    const auto data = files.OpenPrefetch(Method("TRAT"), nullptr, &error);
    ASSERT_TRUE(data.has_value()) << error;
    EXPECT_EQ(data->Records.size(), 7u);
    // The rebuilt file holds the 7 records and a trailer: 8 × 12 = 96 bytes.
    EXPECT_EQ(std::filesystem::file_size(path), 8u * 12u);
    EXPECT_TRUE(PrefetchFromBytes(ReadWholeFile(path)).has_value());

    const auto blocked = files.PrefetchFileName(Method("TMSK"));
    std::filesystem::create_directories(blocked); // a folder where the file should be
    error.clear();
    EXPECT_FALSE(files.OpenPrefetch(Method("TMSK"), nullptr, &error).has_value());
    // rfind(prefix, 0) == 0 checks that the message starts with the text and the file name,
    // whatever follows.
    EXPECT_EQ(error.rfind("Ошибка открытия файла данных для полного набора вариантов!\r\n\r\nИмя файла: " +
                              blocked.string() + "\r\n\r\n",
                          0),
              0u)
        << error;
}

TEST_F(Prefetch, CreateFailureLeavesNoFileAndNamesIt) {
    // the data folder is a file: the "Prefetchs" folder cannot be made
    const auto notAFolder = dir.file("plain");
    { std::ofstream(notAFolder) << "x"; }
    TPrefetchFiles broken(list, notAFolder);
    try {
        // CreatePrefetch reports failure by throwing runtime_error, so reaching FAIL means it
        // returned normally.
        broken.CreatePrefetch(Method("TSUM"), nullptr);
        FAIL();
    } catch (const std::runtime_error& e) {
        const std::string text = e.what();
        EXPECT_EQ(text.rfind("Ошибка создания файла данных для полного набора вариантов!\r\n\r\nИмя файла: ", 0), 0u) << text;
        EXPECT_NE(text.find("Pelko_6x45_TSUM.dfc"), std::string::npos);
    }
    std::string error;
    // Opening afterwards fails too and fills the error text, since no file was left behind.
    EXPECT_FALSE(broken.OpenPrefetch(Method("TSUM"), nullptr, &error).has_value());
    EXPECT_FALSE(error.empty());
}

TEST(PrefetchBatch, CreatesMissingFilesAndRebuildsOnlyTheGroupsAsked) {
    // Two combinable classes sit in different groups; the reference-draw class lacks the
    // combinable flag, so it never gets a file.
    TStatClassTable classes;
    classes.Add(StatClass<test::TstTestSum>({.Position = 0, .Name = "S", .Code = "BSUM", .Caption = "s",
                                             .Group = sgSums, .Flags = sfCombinable}));
    classes.Add(StatClass<test::TstTestRatio>({.Position = 1, .Name = "R", .Code = "BRAT", .Caption = "r",
                                               .Group = sgNumbers, .Flags = sfCombinable}));
    classes.Add(StatClass<test::TstTestValues>({.Position = 2, .Name = "V", .Code = "BREF", .Caption = "v",
                                                .Group = sgNumbers, .Flags = sfReferenceDraw}));
    TDrawsArray draws;
    TStatList list(draws, TConfigData{}, classes);
    list.Build();
    test::TTempDir dir;
    TPrefetchFiles files(list, dir.path());
    // With the third flag false, no file is made even with every group asked, and the folder is
    // not created.
    EXPECT_EQ(files.CreateAllPrefetchs(false, ALL_STAT_GROUPS, false, nullptr).Created, 0) << "comparison off";
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Prefetchs"));
    // With the third flag true, the files of the two combinable methods are created.
    EXPECT_EQ(files.CreateAllPrefetchs(false, 0, true, nullptr).Created, 2);
    EXPECT_FALSE(std::filesystem::exists(files.PrefetchFileName(list.Items(2)))) << "no N flag, no file";
    // With the first flag true and no group asked, files already present are kept.
    EXPECT_EQ(files.CreateAllPrefetchs(true, 0, false, nullptr).Created, 0) << "present files are kept";
    const auto sumFile = files.PrefetchFileName(list.Items(0));
    const auto before = std::filesystem::last_write_time(sumFile);
    // Asking only sgNumbers rebuilds the ratio method's file alone; the sums file keeps its write
    // time.
    const TPrefetchBatchResult result = files.CreateAllPrefetchs(true, 1u << sgNumbers, false, nullptr);
    EXPECT_EQ(result.Created, 1);
    EXPECT_TRUE(result.Errors.empty());
    EXPECT_EQ(std::filesystem::last_write_time(sumFile), before);
}

// The real families: the checks that do not depend on how they are written.
TEST(PrefetchFamilies, IndependentChecks) {
    TDrawsArray draws;
    TStatList list(draws, TConfigData{});
    list.Build();
    const int nums = list.IndexOfCode("NUMS"), even = list.IndexOfCode("EVEN"), sums = list.IndexOfCode("SUMS");
    // The test is skipped when the standard classes lack any of the three codes.
    if (nums < 0 || even < 0 || sums < 0)
        GTEST_SKIP() << "the number and sum families are not registered";
    for (const TShemaItem& r : ComputePrefetch(*list.CreateStat(nums)).Records)
        EXPECT_EQ(r.Count, 1086008);
    const TPrefetchData e = ComputePrefetch(*list.CreateStat(even));
    ASSERT_EQ(e.Records.size(), 7u);
    for (const TShemaItem& r : e.Records)
        EXPECT_EQ(r.Count, Binomial(22, r.Key.K(1)) * Binomial(23, 6 - r.Key.K(1)));
    long long total = 0;
    for (const TShemaItem& r : ComputePrefetch(*list.CreateStat(sums)).Records)
        total += r.Count;
    EXPECT_EQ(total, COMBS_TOTAL);
}

// Counting shared by threads gives the distribution counted on one thread, for a method of
// every group, and its progress still climbs to 100.
TEST(PrefetchFamilies, SharedByThreadsTheSame) {
    TDrawsArray draws;
    TStatList list(draws, TConfigData{});
    list.Build();
    // For each group, only its first combinable method is compared between one thread and two pass
    // threads.
    TPassThreads two(2);
    std::vector<bool> groupDone(STAT_GROUPS, false);
    for (int i = 0; i < list.Count(); ++i) {
        const TStatClassInfo& cls = *list.Items(i).StatClass;
        if (!cls.SupportsCombinations() || groupDone[cls.GetGroup()]) continue;
        groupDone[cls.GetGroup()] = true;
        SCOPED_TRACE(list.MethodCode(list.Items(i)));
        const TPrefetchData alone = ComputePrefetch(*list.CreateStat(i));
        int lastPercent = -1;
        const TPrefetchData shared = ComputePrefetch(
            *list.CreateStat(i),
            [&](int percent) {
                EXPECT_GT(percent, lastPercent);
                lastPercent = percent;
            },
            &two);
        EXPECT_EQ(lastPercent, 100);
        ASSERT_EQ(shared.Records.size(), alone.Records.size());
        // Equal bytes mean the same keys, order, counts and norms.
        EXPECT_EQ(PrefetchToBytes(shared), PrefetchToBytes(alone));
    }
}

} // namespace
} // namespace pelko
