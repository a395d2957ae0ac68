#pragma once
// What the favourites manager edits before it is confirmed: the registry's methods grouped
// by statistic group (groups in the order they first occur, methods of available classes
// in registry order), each with its shown name and its favourite mark. Confirming writes
// the marks and names into the registry; a name equal to the class's own caption (in any
// letter case) is no name of the user's.

#include <string>
#include <vector>

namespace pelko {

class TStatList;

struct TFavouriteMethod {
    int MethodIndex = -1; // in the registry
    std::string Text;
    bool Marked = false;
};

struct TFavouriteGroup {
    int Group = 0;
    std::vector<TFavouriteMethod> Methods;
};

class TFavouritesDraft {
  public:
    // Fills from the registry's favourites and captions.
    void Fill(const TStatList& list);

    const std::vector<TFavouriteGroup>& Groups() const { return groups_; }
    TFavouriteMethod& Method(int group, int method);
    const TFavouriteMethod& Method(int group, int method) const;
    int MethodCount() const;

    void MarkAll(bool marked);
    void MarkGroup(int group, bool marked);
    void Toggle(int group, int method);
    void Rename(int group, int method, std::string text);
    // The class's own caption again.
    void ResetName(const TStatList& list, int group, int method);

    // The names into the registry's user captions (the marks stay as they are).
    void ApplyNames(TStatList& list) const;
    // Marks and names into the registry, then the all-equal marks become "all favourites".
    void Apply(TStatList& list) const;

  private:
    std::vector<TFavouriteGroup> groups_;
};

} // namespace pelko
