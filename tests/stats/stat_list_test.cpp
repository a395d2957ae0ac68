/*
 * Exercises TStatList as a registry of statistic methods built from the test class table. Build
 * turns each class into one method or into a range of typed methods whose size follows Config. The
 * tests then check codes, captions and display names, stat creation, the favourites text, the
 * listed order, the CDL backup and the names file. The Registry fixture gives a list over an empty
 * draws array plus helpers that count methods per class and collect codes in registry order; each
 * test calls Build before looking anything up by code.
 */
#include "core/ini_file.h"
#include "stats/stat_list.h"
#include "support/temp_dir.h"
#include "test_stats.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace pelko {
namespace {

class Registry : public ::testing::Test {
protected:
    TDrawsArray draws;
    TStatList list{draws, TConfigData{}, test::TestClasses()};

    std::map<std::string, int> MethodsPerClass() {
        std::map<std::string, int> counts;
        for (const TStatMethod& m : list.Methods())
            ++counts[m.StatClass->Name];
        return counts;
    }
    std::vector<std::string> Codes() {
        std::vector<std::string> codes;
        for (const TStatMethod& m : list.Methods())
            codes.push_back(list.MethodCode(m));
        return codes;
    }
};

// Ranges come from Config: a channel size of 10 gives ceil(45 / 10) = 5 channel methods, and 7
// columns give 7 column and ceil(45 / 7) = 7 row methods. Segments run from 2 to Segments[44] = 4,
// giving 3. A class whose maximum is below its minimum, or that is unavailable, gets no method.
TEST_F(Registry, BuildFollowsTableOrderAndTypedRanges) {
    list.Config.ChannelSize = 10; // channels 1..5
    list.Config.MatrixCols = 7;   // columns 1..7, rows 1..7
    list.Config.Segments.fill(2);
    list.Config.Segments[44] = 4; // segments 2..4
    list.Build();
    auto counts = MethodsPerClass();
    EXPECT_EQ(counts["TstTestValues"], 1);
    EXPECT_EQ(counts["TstTestPos"], 6);
    EXPECT_EQ(counts.count("TstTestNone"), 0u) << "Max < Min gives no method";
    EXPECT_EQ(counts.count("TstTestOff"), 0u) << "unavailable classes are never registered";
    EXPECT_EQ(counts["TstTestChn"], 5);
    EXPECT_EQ(counts["TstTestCol"], 7);
    EXPECT_EQ(counts["TstTestRow"], 7);
    EXPECT_EQ(counts["TstTestSgm"], 3);
    // Codes follow table order, typed codes carry their type as a suffix, and IndexOfCode matches
    // regardless of case.
    const auto codes = Codes();
    ASSERT_GE(codes.size(), 4u);
    EXPECT_EQ(codes[0], "TVAL");
    EXPECT_EQ(codes[1], "TSUM");
    EXPECT_EQ(codes[4], "TPOS1");
    EXPECT_EQ(list.Items(list.IndexOfCode("tsgm2")).StatType, 2);

    // parameters change: the next Build follows them
    list.Config.ChannelSize = 4; // 45 / 4 rounded up
    list.Config.MatrixCols = 9;
    list.Config.ChannelSize = 0;
    // Each Build starts over from the current Config. Channel size 0 removes the channel methods,
    // and 9 columns give 9 columns and 45 / 9 = 5 rows. Channel size 4 then yields 12 channels.
    list.Build();
    counts = MethodsPerClass();
    EXPECT_EQ(counts.count("TstTestChn"), 0u);
    EXPECT_EQ(counts["TstTestCol"], 9);
    EXPECT_EQ(counts["TstTestRow"], 5);
    list.Config.ChannelSize = 4;
    list.Build();
    EXPECT_EQ(MethodsPerClass()["TstTestChn"], 12);
}

TEST_F(Registry, CodesCaptionsAndDisplayNames) {
    list.Build();
    const int val = list.IndexOfCode("TVAL");
    const int pos3 = list.IndexOfCode("TPOS3");
    const int ref = list.IndexOfCode("TREF");
    // Captions fill the class template with the method's type or, for the reference class, its
    // parameters.
    EXPECT_EQ(list.Items(val).StatClass->CodeOf(7), "TVAL") << "untyped codes ignore the type";
    EXPECT_EQ(list.MethodCaption(list.Items(pos3)), "Позиция 3");
    EXPECT_EQ(list.MethodCaption(list.Items(ref)), "Переходы между 2 тиражами в 0 позиции");
    // DisplayName puts the group tag and caption first and, when asked, appends the flag letters
    // in brackets. ShowGroupName and ShowMethodFlags turn these parts off, and a method without
    // flags never shows empty brackets.
    EXPECT_EQ(list.DisplayName(val, true), "{ num } Тестовые числа [ N ]");
    EXPECT_EQ(list.DisplayName(list.IndexOfCode("TSUM"), true), "{ sum } Тестовая сумма [ NG ]");
    EXPECT_EQ(list.DisplayName(list.IndexOfCode("TMSK"), false), "{ num } Тестовая маска");
    list.ShowGroupName = false;
    EXPECT_EQ(list.DisplayName(list.IndexOfCode("TCOL1"), true), "Столбец 1") << "no flags: no empty brackets";
    list.ShowMethodFlags = false;
    EXPECT_EQ(list.DisplayName(val, true), "Тестовые числа");
    // A user caption replaces the built caption in MethodTitle.
    list.Items(val).UserCaption = "Мои числа";
    EXPECT_EQ(list.MethodTitle(list.Items(val)), "Мои числа");
}

TEST_F(Registry, CreateStatAndCreateStatFromCombo) {
    list.Build();
    // CreateStat makes the method's stat with its type, code and caption.
    auto stat = list.CreateStat(list.IndexOfCode("TPOS4"));
    EXPECT_EQ(stat->StatType, 4);
    EXPECT_EQ(stat->Code(), "TPOS4");
    EXPECT_EQ(stat->Caption(), "Позиция 4");
    EXPECT_NE(list.CreateStatFromCombo(&list.Items(0), "cbDrawsStatType"), nullptr);
    try {
        // With no method given, CreateStatFromCombo throws a runtime_error whose message names the
        // combo box.
        list.CreateStatFromCombo(nullptr, "cbDrawsStatType");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Не выбран метод расчета статистики (cb: cbDrawsStatType)!");
    }
}

TEST_F(Registry, FavoritesTexts) {
    list.Build();
    EXPECT_EQ(list.GetFavoritesText(), "");
    // SetFavoritesText upper-cases codes, so tpos1 matches TPOS1, and splits on commas only, so a
    // code with a leading blank matches nothing.
    list.SetFavoritesText("tpos1,TPOS3");
    EXPECT_FALSE(list.AllFavorites);
    EXPECT_EQ(list.GetFavoritesText(), "TPOS1,TPOS3");
    list.SetFavoritesText("TPOS1, TPOS3");
    EXPECT_EQ(list.GetFavoritesText(), "TPOS1") << "a blank after a comma belongs to the next word";
    // Text made only of commas changes nothing. Blank text turns AllFavorites on, marks every
    // method and reads back as empty.
    list.SetFavoritesText(",,,");
    EXPECT_EQ(list.GetFavoritesText(), "TPOS1") << "only commas leave the favourites unchanged";
    list.SetFavoritesText("   ");
    EXPECT_TRUE(list.AllFavorites);
    EXPECT_EQ(list.GetFavoritesText(), "");
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_TRUE(list.Items(i).Favorite);

    list.SetFavoritesText("TVAL");
    EXPECT_TRUE(list.IsFavorite(0));
    EXPECT_FALSE(list.IsFavorite(1));
    // NormalizeFavorites clears AllFavorites when some method is marked, and marks every method
    // when none is.
    list.NormalizeFavorites();
    EXPECT_FALSE(list.AllFavorites);
    for (int i = 0; i < list.Count(); ++i)
        list.Items(i).Favorite = false;
    list.NormalizeFavorites();
    EXPECT_TRUE(list.AllFavorites);
    EXPECT_TRUE(list.Items(3).Favorite) << "all off becomes all on";
    list.SetFavoritesText("TVAL");
    // After SelectAll the favourites text reads back as empty, the same as when all methods are
    // favourites.
    list.SelectAll();
    EXPECT_EQ(list.GetFavoritesText(), "");
}

TEST_F(Registry, ListedMethodsHonourFavoritesGraphsAndOrder) {
    list.Build();
    list.SetFavoritesText("TVAL,TSUM,TMSK");
    // ListedMethods gives the favourite indices in registry order. Passing true keeps only methods
    // with the graph flag, here TSUM, and with Ordered on the methods sort by display name.
    EXPECT_EQ(list.ListedMethods(false), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list.ListedMethods(true), (std::vector<int>{1}));
    list.Ordered = true;
    list.ShowGroupName = false;
    // Тестовая маска < Тестовая сумма < Тестовые числа
    EXPECT_EQ(list.ListedMethods(false), (std::vector<int>{2, 1, 0}));
}

TEST_F(Registry, CDLBackupRestoreApply) {
    list.BackupCDL();
    TCDLData own;
    own.Count = 2;
    own.UsePercents = true;
    // ApplyCDL(true) takes the given data and ApplyCDL(false) takes the backup made by BackupCDL.
    // RestoreCDL puts the backup back after Config.CDL was changed by hand.
    list.ApplyCDL(true, own);
    EXPECT_EQ(list.Config.CDL, own);
    list.ApplyCDL(false, own);
    EXPECT_EQ(list.Config.CDL, TCDLData{});
    list.Config.CDL.Level = 5;
    list.RestoreCDL();
    EXPECT_EQ(list.Config.CDL, TCDLData{});
}

TEST_F(Registry, NamesFileRoundTripAndGarbage) {
    test::TTempDir dir;
    const auto file = dir.file("Pelko_6x45.flt");
    list.Build();
    list.SetFavoritesText("TPOS2,TSUM");
    list.Ordered = true;
    list.ShowMethodFlags = false;
    list.Items(list.IndexOfCode("TSUM")).UserCaption = "Сумма для меня";
    std::string error;
    // Saving writes the favourites, the Ordered and ShowMethodFlags switches and the user
    // captions.
    ASSERT_TRUE(list.SaveNames(file, true, false, &error)) << error;

    TStatList other(draws, TConfigData{}, test::TestClasses());
    other.Build();
    ASSERT_TRUE(other.LoadNames(file, true, &error)) << error;
    // The loading list reads the favourites back in registry order, keeps ShowGroupName at its
    // default and leaves other captions empty.
    EXPECT_EQ(other.GetFavoritesText(), "TSUM,TPOS2");
    EXPECT_TRUE(other.Ordered);
    EXPECT_FALSE(other.ShowMethodFlags);
    EXPECT_TRUE(other.ShowGroupName);
    EXPECT_EQ(other.MethodCaption(other.Items(other.IndexOfCode("TSUM"))), "Сумма для меня");
    EXPECT_EQ(other.Items(0).UserCaption, "");

    // WriteAll exports every caption
    const auto all = dir.file("all.flt");
    // With favourites off and WriteAll on, the file holds every caption under STRINGS_RUS and has
    // no FILTERS section.
    ASSERT_TRUE(list.SaveNames(all, false, true));
    TIniFile ini(all);
    EXPECT_EQ(ini.ReadString("STRINGS_RUS", "TPOS3"), "Позиция 3");
    EXPECT_FALSE(ini.HasSection("FILTERS"));

    // garbage: unknown codes, binary junk, a very long caption, a bad boolean
    {
        std::ofstream out(file, std::ios::binary);
        out << "\x01\x02garbage without section\r\n[FILTERS]\r\nFavorites=NOPE,,TVAL\r\nOrdered=maybe\r\n"
            << "[STRINGS_RUS]\r\n=empty key\r\nZZZZ=unknown\r\nTVAL=   " << std::string(5000, 'x') << "   \r\n"
            << "[[broken\r\n\xff\xfe\x00junk";
    }
    TStatList third(draws, TConfigData{}, test::TestClasses());
    third.Build();
    third.Ordered = true;
    // Unknown codes, an empty key, junk lines and a broken section header are skipped. Only TVAL
    // stays a favourite, Ordered=maybe keeps the current true, and the 5000-character caption
    // survives with its surrounding blanks trimmed.
    EXPECT_TRUE(third.LoadNames(file, true, &error)) << error;
    EXPECT_EQ(third.GetFavoritesText(), "TVAL");
    EXPECT_TRUE(third.Ordered) << "a bad boolean keeps the current value";
    EXPECT_EQ(third.Items(0).UserCaption.size(), 5000u);
}

TEST_F(Registry, NamesFileOfUnknownFavouritesListsEveryMethod) {
    test::TTempDir dir;
    const auto file = dir.file("Pelko_6x45.flt");
    std::ofstream(file, std::ios::binary) << "[FILTERS]\r\nFavorites=,,,?,OLDCODE\r\n";
    list.Build();
    // When the saved favourites name no known method, loading marks every method as a favourite,
    // so the listed methods are not empty.
    ASSERT_TRUE(list.LoadNames(file, true));
    EXPECT_TRUE(list.AllFavorites);
    EXPECT_FALSE(list.ListedMethods(false).empty());
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_TRUE(list.Items(i).Favorite) << i;
}

TEST_F(Registry, NamesFileErrorsAreReportedNotThrown) {
    test::TTempDir dir;
    list.Build();
    std::string error;
    // Failures come back as false, with an error text that starts with a fixed message. This holds
    // for saving into a folder that does not exist and for loading a folder given as the file.
    EXPECT_FALSE(list.SaveNames(dir.file("missing/dir/x.flt"), true, false, &error));
    EXPECT_EQ(error.rfind("Ошибка сохранения списка фильтров!\r\r", 0), 0u) << error;
    EXPECT_FALSE(list.LoadNames(dir.path(), true, &error)); // a folder is not a file
    EXPECT_EQ(error.rfind("Ошибка загрузки списка фильтров!\r\r", 0), 0u) << error;
}

} // namespace
} // namespace pelko
