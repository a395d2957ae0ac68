// The prefetch files ("*.dfc"): an accepted file is written back byte for byte, holds keys
// strictly ascending and counts a statistic table can scale (no negative count, a trailer
// that matches the records, no norms without records); a refused one never reads past the
// end of the bytes.

#include "fuzz_support.h"
#include "stats/prefetch_files.h"

#include <algorithm>

using namespace pelko;
using pelko::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::AsText(data, size);
    const std::optional<TPrefetchData> read = PrefetchFromBytes(bytes);
    if (!read)
        return 0;
    const TPrefetchData& prefetch = *read;
    Check(size % 12 == 0 && prefetch.Records.size() == size / 12 - 1,
          "the records are not the file's 12-byte records");
    Check(prefetch.Records.capacity() <= size / 12, "more records reserved than the file holds");
    for (std::size_t i = 1; i < prefetch.Records.size(); ++i)
        Check(CompareKeys(prefetch.Records[i - 1].Key, prefetch.Records[i].Key) < 0,
              "keys not strictly ascending");
    if (prefetch.Records.empty()) {
        Check(!prefetch.HasNorms(), "a file without values has norms");
    } else {
        const auto [lo, hi] = std::minmax_element(
            prefetch.Records.begin(), prefetch.Records.end(),
            [](const TShemaItem& a, const TShemaItem& b) { return a.Count < b.Count; });
        Check(lo->Count >= 0, "a negative count of combinations was accepted");
        Check(lo->Count == prefetch.MinCount && hi->Count == prefetch.MaxCount,
              "the trailer does not match the counts");
    }
    // Written back: the very same bytes, which read again to the same data.
    const std::string written = PrefetchToBytes(prefetch);
    Check(written == bytes, "data -> bytes differs from the file read");
    const std::optional<TPrefetchData> again = PrefetchFromBytes(written);
    Check(again && again->MinCount == prefetch.MinCount && again->MaxCount == prefetch.MaxCount &&
              again->Records.size() == prefetch.Records.size(),
          "bytes -> data -> bytes -> data differs");
    return 0;
}
