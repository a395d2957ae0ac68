// The combinations file (".lcv") and the buffer file (".~buff"). The file load and the
// text load read the same bytes alike; a list only ever holds valid combinations, also
// after a refusal; what was taken, saved and loaded again is the same list; the capacity
// follows what the file holds, never more.

#include "core/comb_files.h"
#include "core/record_helpers.h"
#include "fuzz_support.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

using namespace pelko;
using pelko::fuzz::Check;

namespace {

struct TScratch {
    std::filesystem::path Input = fuzz::ScratchFile("input");
    std::filesystem::path Saved = fuzz::ScratchFile("saved.lcv");
    std::filesystem::path Buffer = fuzz::ScratchFile("saved.~buff");
    ~TScratch() {
        std::error_code ec;
        for (const auto* p : {&Input, &Saved, &Buffer})
            std::filesystem::remove(*p, ec);
    }
};

bool SameCombs(const TCombList& a, const TCombList& b) {
    return a.Count() == b.Count() &&
           (a.Count() == 0 || std::memcmp(a.Data(), b.Data(), a.Count() * sizeof(TComb)) == 0);
}

bool AllValid(const TCombList& list) {
    return std::all_of(list.begin(), list.end(), [](const TComb& c) { return ValidComb(c); });
}

TCombList Held() {
    TCombList list;
    list.Append(TComb{{1, 2, 3, 4, 5, 6}});
    list.Append(TComb{{45, 44, 43, 42, 41, 40}});
    return list;
}

void CombsFile(const TScratch& scratch, std::string_view bytes) {
    TCombList list = Held();
    std::size_t refused = 0;
    bool loaded = true;
    try {
        refused = LoadCombsFile(scratch.Input, list);
    } catch (const std::runtime_error&) {
        loaded = false;
    }
    Check(AllValid(list), "an impossible combination was taken");
    const std::size_t lines = CountTextLines(bytes);
    Check(list.Count() + refused <= lines, "more combinations than lines");
    Check(list.Capacity() <= std::max<std::size_t>({1024, bytes.size() / 128, list.Count() * 2}),
          "capacity far beyond the file's lines");

    // The same bytes as text: the same list, the same refusals, the same failure.
    TCombList fromText;
    bool textLoaded = true;
    TCombsTextLoad text;
    try {
        text = AppendCombsFileText(bytes, fromText);
    } catch (const std::runtime_error&) {
        textLoaded = false;
    }
    Check(loaded == textLoaded, "the file and its text are not refused alike");
    Check(SameCombs(list, fromText), "the file and its text give other lists");
    if (loaded)
        Check(text.Added == list.Count() && text.Refused == refused,
              "the file and its text count otherwise");
    if (!loaded)
        return;

    // Saved and loaded again: the same list, nothing refused.
    SaveCombsFile(scratch.Saved, list);
    TCombList again;
    Check(LoadCombsFile(scratch.Saved, again) == 0, "a saved combination is refused");
    Check(SameCombs(list, again), "load -> save -> load differs");
}

void BufferFile(const TScratch& scratch, std::string_view bytes) {
    TCombList list = Held();
    const std::size_t records = bytes.size() / sizeof(TComb);
    bool read = true;
    try {
        ReadCombsBuffer(scratch.Input, list);
    } catch (const std::runtime_error&) {
        read = false;
    }
    // Entries are the file's records in order, whatever happened.
    Check(AllValid(list), "a damaged buffer left an impossible combination in the list");
    Check(list.Count() <= records &&
              (list.Count() == 0 ||
               std::memcmp(list.Data(), bytes.data(), list.Count() * sizeof(TComb)) == 0),
          "the entries are not the buffer's records");
    Check(list.Capacity() <= std::max<std::size_t>(records, 1024), "capacity beyond the records");
    if (read)
        Check(list.Count() == records, "a buffer read in full lost records");
    else
        Check(list.Count() < records, "a buffer was refused without a damaged record");

    WriteCombsBuffer(scratch.Buffer, list.Data(), list.Count());
    TCombList again;
    ReadCombsBuffer(scratch.Buffer, again);
    Check(SameCombs(list, again), "buffer -> list -> buffer -> list differs");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TScratch scratch;
    const std::string_view bytes = fuzz::AsText(data, size);
    fuzz::WriteFile(scratch.Input, bytes);
    CombsFile(scratch, bytes);
    BufferFile(scratch, bytes);
    return 0;
}
