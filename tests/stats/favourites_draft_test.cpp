// The favourites manager's draft: groups in registry order, what confirming writes into the
// registry (own captions are no user captions, all-cleared marks mean every method).

#include "stats/favourites_draft.h"
#include "stats/stat_list.h"

#include <gtest/gtest.h>

using namespace pelko;

namespace {

struct FavouritesDraft : ::testing::Test {
    TDrawsArray draws;
    TStatList list{draws, TConfigData{}};
    TFavouritesDraft draft;
    void SetUp() override {
        list.Build();
        list.SelectAll();
        draft.Fill(list);
    }
    const TStatMethod& Item(int group, int method) {
        return list.Items(draft.Method(group, method).MethodIndex);
    }
};

TEST_F(FavouritesDraft, GroupsFollowTheRegistryAndHoldEveryAvailableMethod) {
    ASSERT_EQ(draft.Groups().size(), std::size_t(STAT_GROUPS));
    int firstOfPrevious = -1;
    for (const TFavouriteGroup& g : draft.Groups()) {
        // Groups in the order they first occur, methods in registry order inside each.
        EXPECT_GT(g.Methods.front().MethodIndex, firstOfPrevious);
        firstOfPrevious = g.Methods.front().MethodIndex;
        int previous = -1;
        for (const TFavouriteMethod& m : g.Methods) {
            EXPECT_GT(m.MethodIndex, previous);
            EXPECT_EQ(list.Items(m.MethodIndex).StatClass->GetGroup(), g.Group);
            previous = m.MethodIndex;
        }
    }
    EXPECT_EQ(draft.MethodCount(), static_cast<int>(list.ListedMethods(false).size()));
}

TEST_F(FavouritesDraft, ANameEqualToTheOwnCaptionInAnyCaseIsNoUserCaption) {
    const std::string own = Item(0, 0).StatClass->CaptionOf(Item(0, 0).StatType);
    const struct {
        std::string Text;
        std::string Stored;
    } cases[] = {
        {"Мои числа", "Мои числа"},
        {own, ""},
        {"ЧИСЛА ТИРАЖА", ""}, // the caption of NUMS in capitals
    };
    ASSERT_EQ(own, "Числа тиража");
    for (const auto& c : cases) {
        draft.Rename(0, 0, c.Text);
        draft.Apply(list);
        EXPECT_EQ(Item(0, 0).UserCaption, c.Stored) << c.Text;
    }
    draft.Rename(0, 0, "Мои числа");
    draft.ResetName(list, 0, 0);
    EXPECT_EQ(draft.Method(0, 0).Text, own);
}

TEST_F(FavouritesDraft, MarksOfGroupsAndAllReachTheRegistry) {
    draft.MarkAll(false);
    draft.MarkGroup(1, true);
    draft.Toggle(0, 2);
    draft.Apply(list);
    EXPECT_FALSE(list.AllFavorites);
    for (int i = 0; i < list.Count(); ++i) {
        const int group = list.Items(i).StatClass->GetGroup();
        const bool expected = group == draft.Groups()[1].Group || i == draft.Method(0, 2).MethodIndex;
        EXPECT_EQ(list.IsFavorite(i), expected) << i;
    }
    // Every mark cleared is the same as every method chosen.
    draft.MarkAll(false);
    draft.Apply(list);
    EXPECT_TRUE(list.AllFavorites);
    EXPECT_EQ(list.ListedMethods(false).size(), std::size_t(draft.MethodCount()));
}

} // namespace
