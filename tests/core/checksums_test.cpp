#include "core/checksums.h"

#include "core/atomic_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace pelko {
namespace {

// Published check values; the million-byte file takes many read blocks.
TEST(Checksums, KnownValuesOfWholeFiles) {
    test::TTempDir dir;
    struct {
        std::string Bytes, Crc, Sha;
    } rows[] = {
        {"", "00000000", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"123456789", "CBF43926",
         "15e2b0d3c33891ebb0f1ef609ec419420c20e320ce94c65fbc8c3312448eb225"},
        {std::string(1000000, 'a'), "DC25BFBC",
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& row : rows) {
        WriteFileAtomically(dir.file("f"), row.Bytes);
        EXPECT_EQ(FileCrc32(dir.file("f")), row.Crc) << row.Bytes.size();
        EXPECT_EQ(FileSha256(dir.file("f")), row.Sha) << row.Bytes.size();
        // Fed in uneven pieces, twice: Hex() starts over for the second round.
        TSha256 sha;
        for (int round = 0; round < 2; ++round) {
            for (std::size_t at = 0; at < row.Bytes.size(); at += 7777)
                sha.Update(std::string_view(row.Bytes).substr(at, 7777));
            EXPECT_EQ(sha.Hex(), row.Sha) << row.Bytes.size() << " round " << round;
        }
    }
    // A missing file and a folder cannot be read: the system says why.
    EXPECT_THROW(FileCrc32(dir.file("missing")), std::runtime_error);
    EXPECT_THROW(FileSha256(dir.path()), std::runtime_error);
}

TEST(Checksums, TextsAreComparedWithoutCase) {
    EXPECT_TRUE(SameChecksum("CBF43926", "cbf43926"));
    EXPECT_TRUE(SameChecksum(" cbf43926 ", "CBF43926"));
    EXPECT_FALSE(SameChecksum("CBF43926", "CBF4392"));
    EXPECT_FALSE(SameChecksum("CBF43926", "CBF43927"));
}

} // namespace
} // namespace pelko
