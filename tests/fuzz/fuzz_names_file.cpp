// The names file (".flt"): favourites, list options and the captions of the methods. What
// a load takes, saved and loaded into a fresh registry, is the same; the names the lists
// show from it stay within a bound of the file's size; a refused file changes nothing.

#include "fuzz_support.h"
#include "stats/stat_list.h"

#include <algorithm>

using namespace pelko;
using pelko::fuzz::Check;

namespace {

struct TScratch {
    std::filesystem::path Input = fuzz::ScratchFile("names.flt");
    std::filesystem::path Saved = fuzz::ScratchFile("names_saved.flt");
    ~TScratch() {
        std::error_code ec;
        std::filesystem::remove(Input, ec);
        std::filesystem::remove(Saved, ec);
    }
};

struct TState {
    std::vector<bool> Favorite;
    std::vector<std::string> Captions;
    bool AllFavorites, Ordered, ShowGroupName, ShowMethodFlags;
};

TState StateOf(const TStatList& list) {
    TState s{{}, {}, list.AllFavorites, list.Ordered, list.ShowGroupName, list.ShowMethodFlags};
    for (int i = 0; i < list.Count(); ++i) {
        s.Favorite.push_back(list.IsFavorite(i));
        s.Captions.push_back(list.Items(i).UserCaption);
    }
    return s;
}

void PrintText(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s:", what);
    for (const char c : text)
        std::fprintf(stderr, " %02x", static_cast<unsigned char>(c));
    std::fprintf(stderr, "\n");
}

bool SameState(const TState& a, const TState& b) {
    if (a.Favorite != b.Favorite || a.Ordered != b.Ordered || a.ShowGroupName != b.ShowGroupName ||
        a.ShowMethodFlags != b.ShowMethodFlags || a.Captions.size() != b.Captions.size())
        return false;
    for (std::size_t i = 0; i < a.Captions.size(); ++i)
        if (!fuzz::SameCp1251Text(a.Captions[i], b.Captions[i])) {
            PrintText("caption", a.Captions[i]);
            PrintText("caption again", b.Captions[i]);
            return false;
        }
    return true;
}

TStatList& Registry(TStatList& list) {
    list.Build();
    list.Ordered = true; // not the defaults, so that a load that takes nothing shows
    list.ShowMethodFlags = false;
    return list;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TScratch scratch;
    static const TDrawsArray draws;
    fuzz::WriteFile(scratch.Input, fuzz::AsText(data, size));

    TStatList list(draws, TConfigData{});
    Registry(list);
    const TState before = StateOf(list);
    std::string error;
    if (!list.LoadNames(scratch.Input, true, &error)) {
        Check(!error.empty(), "a refused file gave no message");
        Check(SameState(StateOf(list), before) && list.AllFavorites == before.AllFavorites,
              "a refused file changed the registry");
        return 0;
    }
    const TState loaded = StateOf(list);

    // What the method lists show: every name bounded by what the file could bring. A
    // shredding caption is a template: "%0:s" (4 bytes) brings the formula (21 bytes), a
    // padded specifier at most 255 bytes, so a name may grow to some 64 times its caption.
    const std::size_t bound = 4096 + 64 * size;
    std::size_t shown = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const std::string name = list.DisplayName(i, true);
        Check(name.size() <= bound, "a shown name far longer than the file");
        shown += name.size();
    }
    Check(shown <= list.Count() * std::size_t(4096) + 256 * size,
          "the shown names outgrow the file");
    const std::vector<int> listed = list.ListedMethods(false);
    Check(listed.size() <= std::size_t(list.Count()), "a method listed twice");

    // Saved into a fresh file and loaded into a fresh registry: the same.
    std::filesystem::remove(scratch.Saved);
    Check(list.SaveNames(scratch.Saved, true, false, &error), "a loaded registry did not save");
    TStatList other(draws, TConfigData{});
    Registry(other);
    Check(other.LoadNames(scratch.Saved, true, &error), "a saved names file is refused");
    Check(SameState(loaded, StateOf(other)), "load -> save -> load differs");
    return 0;
}
