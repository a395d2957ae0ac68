#pragma once
// The images of the favourites tree: a method left out, a favourite, a group.

#include <QIcon>

namespace pelko {

enum class TMethodMark { Unmarked, Marked, Group };

QIcon MethodMarkIcon(TMethodMark mark);

} // namespace pelko
