// The draw archive file: every whole record is kept or refused, a trailing partial record
// is counted and nothing more; what was kept, saved and loaded again is the same archive,
// byte for byte once saved; the draws held before are replaced, never mixed in.

#include "core/draw_archive.h"
#include "core/record_helpers.h"
#include "fuzz_support.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

using namespace pelko;
using pelko::fuzz::Check;

namespace {

bool SameDraw(const TDrawData& a, const TDrawData& b) {
    return a.Number == b.Number && std::memcmp(a.Nums, b.Nums, sizeof a.Nums) == 0 &&
           a.RawDate() == b.RawDate();
}

bool SameDraws(const TDrawsArray& a, const TDrawsArray& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameDraw(a[i], b[i]))
            return false;
    return true;
}

std::string ReadBack(const std::filesystem::path& file) {
    std::string bytes;
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::TScratchPair scratch("archive.ldr", "archive_saved.ldr");
    const std::string_view bytes = fuzz::AsText(data, size);
    fuzz::WriteFile(scratch.First, bytes);

    TDrawsArray draws(3); // an archive held before: the load replaces it
    draws[0].Number = 77;
    TDrawsLoad load;
    try {
        load = ReadDrawsFile(scratch.First, draws);
    } catch (const std::runtime_error&) {
        fuzz::Fail("a file read in full was refused");
    }
    const std::size_t records = size / DRAW_RECORD_SIZE;
    Check(load.Partial == size % DRAW_RECORD_SIZE, "Partial is not the bytes past the records");
    Check(draws.size() + load.Refused == records, "a record neither kept nor refused");
    Check(draws.capacity() <= std::max<std::size_t>(records, 3),
          "the archive reserved more than the file holds");

    // Each kept draw is its record as the file has it, in file order.
    std::size_t at = 0;
    for (const TDrawData& d : draws) {
        Check(ValidDrawNumbers(d), "a draw with impossible numbers was kept");
        Check(d.DateLen <= DRAW_DATE_LEN, "a date longer than its field");
        while (at < records && !SameDraw(DecodeDrawRecord(bytes.data() + at * DRAW_RECORD_SIZE), d))
            ++at;
        Check(at < records, "a kept draw is no record of the file, or out of order");
        ++at;
        Check(FindDraw(draws, d.Number) >= 0 &&
                  draws[static_cast<std::size_t>(FindDraw(draws, d.Number))].Number == d.Number,
              "a kept draw is not found by its number");
    }

    // Saved and loaded again: the same draws, nothing refused, and the same bytes again.
    WriteDrawsFile(scratch.Second, draws);
    const std::string saved = ReadBack(scratch.Second);
    Check(saved.size() == draws.size() * DRAW_RECORD_SIZE, "a saved record is not 28 bytes");
    TDrawsArray again;
    const TDrawsLoad back = ReadDrawsFile(scratch.Second, again);
    Check(back.Refused == 0 && back.Partial == 0, "a saved draw was refused");
    Check(SameDraws(again, draws), "load -> save -> load differs");
    Check(DrawsFingerprint(again) == DrawsFingerprint(draws), "the fingerprint changed");
    WriteDrawsFile(scratch.Second, again);
    Check(ReadBack(scratch.Second) == saved, "saving a loaded archive gives other bytes");
    return 0;
}
