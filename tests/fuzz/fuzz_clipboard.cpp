// The clipboard text of a combination list: every line is taken or refused (or the first
// line that is not six words throws, keeping the lines before it); what was taken, copied
// to the clipboard and pasted again, is the same list.

#include "core/comb_files.h"
#include "core/record_helpers.h"
#include "fuzz_support.h"

#include <cstring>
#include <stdexcept>

using namespace pelko;
using pelko::fuzz::Check;

namespace {

bool SameCombs(const TCombList& a, const TCombList& b) {
    return a.Count() == b.Count() &&
           (a.Count() == 0 || std::memcmp(a.Data(), b.Data(), a.Count() * sizeof(TComb)) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::AsText(data, size);
    TCombList list;
    list.Append(TComb{{1, 2, 3, 4, 5, 6}}); // replaced by the paste
    std::size_t refused = 0;
    bool complete = true;
    try {
        refused = ClipboardTextToCombs(text, list);
    } catch (const std::runtime_error&) {
        complete = false;
    }
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const std::size_t lines = CountTextLines(text);
    Check(list.Count() <= lines, "more combinations than lines");
    Check(list.Capacity() <= std::max<std::size_t>(lines, 1024) * 2,
          "capacity far beyond the text's lines");
    if (complete)
        Check(list.Count() + refused == lines, "a line neither taken nor refused");
    for (std::size_t i = 0; i < list.Count(); ++i)
        Check(ValidComb(list[i]), "an impossible combination was taken");

    // Copy everything and paste it back.
    const std::string copied =
        CombsToClipboardText(list.Data(), list.Count(), TCombSelection::All(list.Count()));
    TCombList pasted;
    Check(ClipboardTextToCombs(copied, pasted) == 0, "a copied combination is refused");
    Check(SameCombs(list, pasted), "paste -> copy -> paste differs");
    return 0;
}
