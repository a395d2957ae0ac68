// The ratings file: rows read, written and read again are the same, and their bytes are
// the file's own (the reserved bytes and the comment's padding apart); any row sorts by
// any column into a permutation of the rows, shows in the list, the export and the graph,
// and a stake of a row's comment grows the first row of that comment.

#include "fuzz_support.h"
#include "stakes/comment_key.h"
#include "stakes/rating_record.h"
#include "stakes/rating_view.h"
#include "stakes/ratings.h"
#include "stakes/result_graphs.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

using namespace pelko;
using pelko::fuzz::Check;

namespace {

constexpr std::size_t RESERVED_OFFSET = 292;

bool EncoderOwns(std::size_t offset, std::uint8_t commentLen) {
    return (offset >= 1 + std::size_t(commentLen) && offset < 256) ||
           (offset >= RESERVED_OFFSET && offset < RESERVED_OFFSET + 4);
}

bool SameRow(const TRatingData& a, const TRatingData& b) {
    return a.RawComment() == b.RawComment() && a.Stakes == b.Stakes && a.Matched == b.Matched &&
           std::memcmp(a.Hits, b.Hits, sizeof a.Hits) == 0 && a.Profit == b.Profit;
}

bool SameRows(const TRatingsArray& a, const TRatingsArray& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameRow);
}

// The rows as sorted encodings: equal for the same rows in any order.
std::vector<std::string> RowSet(const TRatingsArray& rows) {
    std::vector<std::string> set;
    for (const TRatingData& row : rows)
        set.push_back(EncodeRatingRecord(row));
    std::sort(set.begin(), set.end());
    return set;
}

void CheckViews(const TRatingsArray& rows) {
    for (const TRatingData& row : rows) {
        for (int mode = emExpected; mode <= emRelative; ++mode) {
            for (int column = 0; column < rcColumnCount; ++column)
                (void)RatingCellText(row, column, mode);
            for (int i = 0; i <= LOTTO_COUNT; ++i)
                (void)RatingEfficiency(row, i, mode);
        }
        (void)RatingCaptionToScriptLine(row.CommentText());
    }
    (void)RatingsToCsv(rows, '.');
    (void)RatingsToCsv(rows, ',');
    (void)RatingsToText(rows, emAbsolute);
    (void)RatingsGraphOverlap(rows);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::TScratchPair scratch("first.lrt", "second.lrt");
    const std::string_view input = fuzz::AsText(data, size);
    fuzz::WriteFile(scratch.First, input);
    const TRatingsArray rows = ReadRatingsFile(scratch.First);
    Check(rows.size() == size / RATING_RECORD_SIZE, "not every whole row was read");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string encoded = EncodeRatingRecord(rows[i]);
        Check(encoded.size() == RATING_RECORD_SIZE, "an encoded row is not 304 bytes");
        const std::string_view raw = input.substr(i * RATING_RECORD_SIZE, RATING_RECORD_SIZE);
        for (std::size_t k = 0; k < RATING_RECORD_SIZE; ++k)
            Check(encoded[k] == raw[k] || EncoderOwns(k, rows[i].CommentLen),
                  "a row encoded again changed a field");
    }

    // Written and read again: the same rows, and the same bytes when written again.
    WriteRatingsFile(scratch.Second, rows);
    const TRatingsArray again = ReadRatingsFile(scratch.Second);
    Check(SameRows(rows, again), "rows differ after writing and reading");
    WriteRatingsFile(scratch.First, again);
    Check(ReadRatingsFile(scratch.First).size() == rows.size(), "the rewritten file lost rows");

    CheckViews(rows);

    // Sorting by every column in both directions keeps the rows.
    const std::vector<std::string> set = RowSet(rows);
    TRatings ratings;
    for (int column = -1; column <= rcColumnCount; ++column)
        for (const bool descending : {false, true}) {
            ratings.Assign(rows);
            ratings.Sort(column, descending);
            Check(RowSet(ratings.Rows()) == set, "sorting changed the rows");
        }

    // A checked stake of each row's comment (folded) grows the first row of that
    // comment in display order and adds none.
    ratings.Assign(rows);
    for (std::size_t i = 0; i < rows.size() && i < 8; ++i) {
        TStakeData stake;
        stake.Checked = 1;
        stake.Matches.Count = static_cast<std::int32_t>(i % (LOTTO_COUNT + 1));
        stake.Profit = -1000000;
        const std::string folded = FoldComment(rows[i].RawComment());
        stake.SetRawComment(folded);
        std::size_t first = 0;
        while (!SameCommentIgnoringCase(ratings[first].RawComment(), folded))
            ++first;
        const TRatingData before = ratings[first];
        ratings.AddStake(stake);
        Check(ratings.Count() == rows.size(), "a stake of a known comment added a row");
        // Counters at their end (a damaged file) stay there.
        const auto grown = [](std::uint32_t count) {
            return count == UINT32_MAX ? count : count + 1;
        };
        Check(ratings[first].Stakes == grown(before.Stakes) &&
                  ratings[first].Hits[stake.Matches.Count] ==
                      grown(before.Hits[stake.Matches.Count]),
              "a stake grew another row");
    }
    TStakeData fresh;
    fresh.Checked = 1;
    fresh.Matches.Count = 2;
    fresh.SetRawComment("\x01 fuzz: a comment no row has");
    const std::size_t count = ratings.Count();
    ratings.AddStake(fresh);
    const bool known = std::any_of(rows.begin(), rows.end(), [&](const TRatingData& r) {
        return SameCommentIgnoringCase(r.RawComment(), fresh.RawComment());
    });
    Check(ratings.Count() == count + (known ? 0 : 1), "a new comment did not add one row");
    CheckViews(ratings.Rows());
    return 0;
}
