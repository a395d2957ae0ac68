/*
 * Builds an editable copy of the registry's favourite marks and shown names, grouped by statistic
 * group, and writes it back when confirmed. Fill rebuilds groups_ from the registry and skips
 * methods of unavailable classes. The editing calls address a method by its position in groups_
 * and then in that group's Methods, not by the Group number. ApplyNames and Apply reach the
 * registry items again through each method's stored MethodIndex.
 */
#include "stats/favourites_draft.h"

#include "stats/stat_list.h"
#include "stats/text_compare.h"

#include <algorithm>

namespace pelko {

void TFavouritesDraft::Fill(const TStatList& list) {
    // Cleared first so that calling Fill again replaces the draft instead of adding the same
    // methods twice.
    groups_.clear();
    for (int i = 0; i < list.Count(); ++i) {
        const TStatMethod& m = list.Items(i);
        if (!m.StatClass->IsAvailable())
            continue;
        const int group = m.StatClass->GetGroup();
        // Linear search by group number, so each new group is appended where it is first met and
        // later methods join it.
        auto it = std::find_if(groups_.begin(), groups_.end(),
                               [group](const TFavouriteGroup& g) { return g.Group == group; });
        if (it == groups_.end())
            it = groups_.insert(groups_.end(), TFavouriteGroup{group, {}});
        // Stores the registry position i, which is the only link ApplyNames, ApplyNames and
        // ResetName have back to the registry item.
        it->Methods.push_back({i, list.MethodCaption(m), list.IsFavorite(i)});
    }
}

// Both indices are positions, not group numbers. at() throws std::out_of_range when a position is
// out of range, and a negative one also throws because the cast makes it a huge size_t.
TFavouriteMethod& TFavouritesDraft::Method(int group, int method) {
    return groups_.at(static_cast<std::size_t>(group)).Methods.at(static_cast<std::size_t>(method));
}

const TFavouriteMethod& TFavouritesDraft::Method(int group, int method) const {
    return groups_.at(static_cast<std::size_t>(group)).Methods.at(static_cast<std::size_t>(method));
}

int TFavouritesDraft::MethodCount() const {
    std::size_t count = 0;
    for (const TFavouriteGroup& g : groups_)
        count += g.Methods.size();
    return static_cast<int>(count);
}

void TFavouritesDraft::MarkAll(bool marked) {
    for (std::size_t g = 0; g < groups_.size(); ++g)
        MarkGroup(static_cast<int>(g), marked);
}

void TFavouritesDraft::MarkGroup(int group, bool marked) {
    for (TFavouriteMethod& m : groups_.at(static_cast<std::size_t>(group)).Methods)
        m.Marked = marked;
}

void TFavouritesDraft::Toggle(int group, int method) {
    TFavouriteMethod& m = Method(group, method);
    m.Marked = !m.Marked;
}

void TFavouritesDraft::Rename(int group, int method, std::string text) {
    Method(group, method).Text = std::move(text);
}

// Uses the same CaptionOf(StatType) that ApplyNames compares against, so after a reset ApplyNames
// stores no user caption for this method.
void TFavouritesDraft::ResetName(const TStatList& list, int group, int method) {
    TFavouriteMethod& m = Method(group, method);
    const TStatMethod& item = list.Items(m.MethodIndex);
    m.Text = item.StatClass->CaptionOf(item.StatType);
}

void TFavouritesDraft::ApplyNames(TStatList& list) const {
    for (const TFavouriteGroup& g : groups_)
        for (const TFavouriteMethod& m : g.Methods) {
            TStatMethod& item = list.Items(m.MethodIndex);
            // A text that differs from the class caption only in letter case still counts as the
            // class's own, so UserCaption is set to empty rather than kept as a copy.
            const bool own = CompareTextFolded(m.Text, item.StatClass->CaptionOf(item.StatType)) == 0;
            item.UserCaption = own ? std::string() : m.Text;
        }
}

void TFavouritesDraft::Apply(TStatList& list) const {
    // Names are written first, and NormalizeFavorites runs only after every mark is in place,
    // because it looks at the marks as a whole.
    ApplyNames(list);
    for (const TFavouriteGroup& g : groups_)
        for (const TFavouriteMethod& m : g.Methods)
            list.Items(m.MethodIndex).Favorite = m.Marked;
    list.NormalizeFavorites();
}

} // namespace pelko
