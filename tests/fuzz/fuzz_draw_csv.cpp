// The draw CSV import: an accepted file exported and imported again gives the same draws;
// a refused file leaves the archive as it was; the draws already held are never touched.

#include "core/draw_archive.h"
#include "core/draw_csv.h"
#include "core/record_helpers.h"
#include "fuzz_support.h"

#include <cstring>
#include <stdexcept>

using namespace pelko;
using pelko::fuzz::Check;

namespace {

// Draws match when the number, the bytes of the whole Nums array and the raw date text are equal;
// fields outside these three are not compared.
bool SameDraw(const TDrawData& a, const TDrawData& b) {
    return a.Number == b.Number && std::memcmp(a.Nums, b.Nums, sizeof a.Nums) == 0 &&
           a.RawDate() == b.RawDate();
}

// Only the first count draws are compared, and an array shorter than count fails instead of being
// read past its end. Callers that need equal lengths must check size themselves.
bool SameDraws(const TDrawsArray& a, const TDrawsArray& b, std::size_t count) {
    if (a.size() < count || b.size() < count)
        return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!SameDraw(a[i], b[i]))
            return false;
    return true;
}

// Two fixed draws numbered 1 and 2, one holding the lowest values 1..6 and one the highest 40..45.
// Every input is imported on top of them, and afterwards they must be unchanged.
TDrawsArray HeldDraws() {
    TDrawsArray draws(2);
    const std::uint8_t nums[2][LOTTO_COUNT] = {{1, 2, 3, 4, 5, 6}, {40, 41, 42, 43, 44, 45}};
    for (int i = 0; i < 2; ++i) {
        draws[i].Number = i + 1;
        std::memcpy(draws[i].Nums, nums[i], LOTTO_COUNT);
        draws[i].SetRawDate("01.01.2020");
    }
    return draws;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    const TDrawsArray held = HeldDraws();
    // The import runs on a copy so that held stays as the reference for every check below.
    TDrawsArray draws = held;
    TDrawsImport result;
    try {
        result = ImportDrawsCsv(text, draws);
    } catch (const std::runtime_error&) {
        Check(draws.size() == held.size() && SameDraws(draws, held, held.size()),
              "a refused import changed the archive");
        return 0;
    }
    Check(SameDraws(draws, held, held.size()), "an import changed a draw already held");
    // New draws are appended after the held ones. For example, 2 held draws and Added 3 must give
    // a size of 5.
    Check(draws.size() == held.size() + std::size_t(result.Added), "Added is not the draws added");
    Check(result.Refused <= size, "more lines refused than the text has");
    for (std::size_t i = 0; i < draws.size(); ++i) {
        // Looking up the draw's number must land on this very index, so a duplicate number found
        // at an earlier index fails.
        Check(draws[i].Number > 0 && FindDraw(draws, draws[i].Number) == int(i),
              "a draw number is not positive or not unique");
        Check(ValidComb(TComb{{draws[i].Nums[0], draws[i].Nums[1], draws[i].Nums[2],
                               draws[i].Nums[3], draws[i].Nums[4], draws[i].Nums[5]}}),
              "a draw holds impossible numbers");
        Check(draws[i].DateLen <= DRAW_DATE_LEN, "a date longer than the record");
        Check(SplitDrawCsvFields(DrawToCsvLine(draws[i])).size() == 8,
              "an exported line does not split into eight fields");
    }

    // Export and import into an empty archive: the same draws, nothing refused.
    const std::string csv = DrawsToCsv(draws);
    // The archive starts empty, so every exported draw must be added back and none refused.
    TDrawsArray again;
    const TDrawsImport back = ImportDrawsCsv(csv, again);
    Check(back.Refused == 0 && again.size() == draws.size() && SameDraws(again, draws, draws.size()),
          "CSV -> draws -> CSV -> draws differs");
    // The second export must equal the first byte for byte, so repeated exports are stable.
    Check(DrawsToCsv(again) == csv, "the second export differs from the first");
    return 0;
}
