/*
 * Produces, stores and reads the distribution of a statistic over every lottery combination.
 * ComputePrefetch enumerates the combinations in runs that share their first two numbers and
 * counts them on the calling thread or on shared worker threads; the result is sorted by key and
 * given its min and max counts. PrefetchToBytes and PrefetchFromBytes convert between that data
 * and the little-endian file layout, and the reader rejects any layout the writer could not have
 * produced. TPrefetchFiles maps a method to its file and reads the file, rebuilding it when it is
 * missing or broken. It writes the file atomically and deletes it on failure, and it can also
 * build the files for all methods at once.
 */
#include "stats/prefetch_files.h"

#include "core/arithmetic.h"
#include "core/atomic_file.h"
#include "core/format.h"
#include "core/translation.h"
#include "stats/custom_stat.h"
#include "stats/stat_list.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <climits>
#include <cstring>
#include <exception>
#include <functional>
#include <stdexcept>
#include <system_error>

namespace pelko {

namespace {

constexpr std::size_t RECORD_SIZE = 12;
constexpr const char* PREFETCH_FOLDER = "Prefetchs";
constexpr const char* PROGRAM_NAME = "Pelko_6x45";

// Writes the low byte first whatever the host byte order is, so the files are the same on every
// platform.
void PutU16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

void PutI32(std::string& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int b = 0; b < 4; ++b)
        out += static_cast<char>((u >> (8 * b)) & 0xFF);
}

std::uint16_t GetU16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::int32_t GetI32(const unsigned char* p) {
    // Each byte is widened to uint32 before shifting, so p[3] << 24 cannot overflow a signed int.
    // The final cast turns a high bit into a negative value.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                     (static_cast<std::uint32_t>(p[2]) << 16) |
                                     (static_cast<std::uint32_t>(p[3]) << 24));
}

// The message is the translated heading, a blank line, the file name line, a blank line, and then
// the underlying error text.
std::string FileMessage(const char* head, const std::filesystem::path& file, const std::string& what) {
    return Tr("PrefetchFiles", head) + "\r\n\r\n" +
           Format(Tr("PrefetchFiles", "Имя файла: %s").c_str(), file.string().c_str()) +
           "\r\n\r\n" + what;
}

// Only marked for translation here; Tr inside FileMessage translates it when the message is built.
constexpr const char* CREATE_ERROR = PELKO_TRANSLATE_NOOP(
    "PrefetchFiles", "Ошибка создания файла данных для полного набора вариантов!");
constexpr const char* OPEN_ERROR = PELKO_TRANSLATE_NOOP(
    "PrefetchFiles", "Ошибка открытия файла данных для полного набора вариантов!");

} // namespace

std::string PrefetchToBytes(const TPrefetchData& data) {
    std::string out;
    // One extra record's worth of room is reserved for the 12-byte trailer.
    out.reserve((data.Records.size() + 1) * RECORD_SIZE);
    for (const TShemaItem& r : data.Records) {
        for (int i = 1; i <= 4; ++i)
            PutU16(out, r.Key.K(i));
        PutI32(out, r.Count);
    }
    PutI32(out, data.MinCount);
    PutI32(out, data.MaxCount);
    // The third trailer word is always zero, and PrefetchFromBytes rejects a file where it is not.
    PutI32(out, 0);
    return out;
}

std::optional<TPrefetchData> PrefetchFromBytes(std::string_view bytes) {
    // The input must hold at least the trailer and only whole records. For example, 36 bytes give
    // two records plus the trailer, while 30 bytes are rejected.
    if (bytes.size() < RECORD_SIZE || bytes.size() % RECORD_SIZE != 0)
        return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t records = bytes.size() / RECORD_SIZE - 1;
    const unsigned char* trailer = p + records * RECORD_SIZE;
    TPrefetchData data;
    data.MinCount = GetI32(trailer);
    data.MaxCount = GetI32(trailer + 4);
    if (GetI32(trailer + 8) != 0)
        return std::nullopt;
    data.Records.reserve(records);
    // hi can start at 0 because negative counts are rejected below. With no records, both values
    // stay untouched and the trailer alone decides validity.
    std::int32_t lo = INT32_MAX, hi = 0;
    for (std::size_t i = 0; i < records; ++i) {
        const unsigned char* r = p + i * RECORD_SIZE;
        TShemaItem item;
        item.Key = TStatKey::FromK(GetU16(r), GetU16(r + 2), GetU16(r + 4), GetU16(r + 6));
        item.Count = GetI32(r + 8);
        // A count of combinations is never negative (the table scales its norms by them).
        if (item.Count < 0)
            return std::nullopt;
        // Keys must be strictly ascending, so a repeated key is rejected just like a descending
        // one.
        if (!data.Records.empty() && CompareKeys(data.Records.back().Key, item.Key) >= 0)
            return std::nullopt;
        lo = std::min(lo, item.Count);
        hi = std::max(hi, item.Count);
        data.Records.push_back(item);
    }
    // a file cut at a record boundary, or with a zeroed trailer, no longer matches its counts;
    // a trailer alone has no counts to give norms
    if (records > 0 ? lo != data.MinCount || hi != data.MaxCount
                    : data.MinCount != 0 || data.MaxCount != 0)
        return std::nullopt;
    return data;
}

namespace {

constexpr std::size_t PREFETCH_BATCH = 4096;

// The combinations are counted in runs of those with the same first two numbers (at most
// C(43, 4) = 123,410 of them, some 740 KB), each written into a buffer that stays in the
// cache and counted from there a batch at a time.
struct TRun {
    int A, B;
    std::size_t Count;
};

// a stops at LOTTO_MAX - 5 and b at LOTTO_MAX - 4 so that four larger numbers always remain. The
// count is the number of ways to choose the rest above b; for the 6-of-45 game, b = 41 gives C(4,
// 4) = 1 combination.
std::vector<TRun> RunsOfFirstTwo() {
    std::vector<TRun> runs;
    for (int a = 1; a <= LOTTO_MAX - 5; ++a)
        for (int b = a + 1; b <= LOTTO_MAX - 4; ++b)
            runs.push_back({a, b, static_cast<std::size_t>(Binomial(LOTTO_MAX - b, LOTTO_COUNT - 2))});
    return runs;
}

// Room for the longest run, and for the two bytes past its last combination that writing
// each combination as eight bytes touches.
std::vector<TComb> RunBuffer() {
    // The run with b = 2 excludes the fewest numbers and is therefore the longest; the extra
    // element takes the spill-over described above.
    return std::vector<TComb>(static_cast<std::size_t>(Binomial(LOTTO_MAX - 2, LOTTO_COUNT - 2)) + 1);
}

// One combination from its numbers packed first to last from the lowest byte: eight bytes at
// once where the byte order allows.
inline void PutPacked(TComb* out, std::uint64_t six) {
    // Both conditions are known at compile time. The two high bytes of six are zero, and they land
    // in the following element, which the next call overwrites or the spare element absorbs.
    if constexpr (std::endian::native == std::endian::little && sizeof(TComb) == LOTTO_COUNT) {
        std::memcpy(out, &six, sizeof six);
    } else {
        // Portable path: byte i of six becomes N[i], which gives the same layout as the memcpy
        // path.
        for (int i = 0; i < LOTTO_COUNT; ++i)
            out->N[i] = static_cast<std::uint8_t>(six >> (8 * i));
    }
}

// The run's combinations in ascending order from out.
void WriteRun(const TRun& run, TComb* out) {
    // A goes into byte 0 and B into byte 1. The nested loops, each starting above the previous
    // number, produce the combinations in ascending lexicographic order.
    const std::uint64_t two = static_cast<std::uint64_t>(run.A) | static_cast<std::uint64_t>(run.B) << 8;
    for (std::uint64_t c = run.B + 1; c <= LOTTO_MAX - 3; ++c)
        for (std::uint64_t d = c + 1; d <= LOTTO_MAX - 2; ++d)
            for (std::uint64_t e = d + 1; e <= LOTTO_MAX - 1; ++e) {
                // The first five numbers are packed once per e, so the innermost loop only ORs in
                // f.
                const std::uint64_t five = two | c << 16 | d << 24 | e << 32;
                for (std::uint64_t f = e + 1; f <= LOTTO_MAX; ++f) {
                    PutPacked(out++, five | f << 40);
                }
            }
}

// The statistic's own loop over the run, a batch at a time; counted(n) after each batch.
template <class Counted>
void CountRun(TCustomStat& stat, const TRun& run, std::vector<TComb>& buffer, TStatDrawList& values,
              Counted&& counted) {
    WriteRun(run, buffer.data());
    // A run of 123,410 combinations gives 30 full batches of 4096 (122,880) and a last batch of
    // 530.
    for (std::size_t at = 0; at < run.Count; at += PREFETCH_BATCH) {
        const std::size_t count = std::min(PREFETCH_BATCH, run.Count - at);
        stat.ComputeForCombinations(buffer.data() + at, count, values);
        counted(count);
    }
}

TStatDrawList CountOnOneThread(TCustomStat& stat, const std::function<void(int)>& progress) {
    TStatDrawList values;
    values.BeginCounting();
    stat.Item = TStatDraw{};
    std::vector<TComb> buffer = RunBuffer();
    std::size_t done = 0;
    int lastPercent = -1;
    for (const TRun& run : RunsOfFirstTwo())
        CountRun(stat, run, buffer, values, [&](std::size_t counted) {
            done += counted;
            // Integer percent of all combinations. For example, done = 81,451 gives 8,145,100 /
            // 8,145,060 = 1. progress is called only when the value changes, so at most 101 times.
            const int percent = static_cast<int>(done * 100 / COMBS_TOTAL);
            if (progress && percent != lastPercent) progress(lastPercent = percent);
        });
    values.EndCounting();
    return values;
}

// The runs shared by the threads, each counting with its own statistic of the same class and
// type and its own counters; the counts are added up per value at the end.
TStatDrawList CountOnThreads(TCustomStat& stat, const std::function<void(int)>& progress,
                             TPassThreads& threads) {
    const std::vector<TRun> runs = RunsOfFirstTwo();
    struct TWorker {
        std::unique_ptr<TCustomStat> Own;
        TStatDrawList Values;
        std::vector<TComb> Buffer;
    };
    // Worker 0 counts with the caller's stat, and each other worker gets a new instance of the
    // same class, list and type. Each worker has its own counters and buffer, so the counting
    // itself shares only runs and done. The lookup workers[w] requires every w passed by Run to be
    // below threads.Count().
    std::vector<TWorker> workers(threads.Count());
    for (std::size_t w = 0; w < workers.size(); ++w) {
        TWorker& worker = workers[w];
        if (w > 0) worker.Own = stat.Class().New(stat.List(), stat.StatType);
        (w == 0 ? stat : *worker.Own).Item = TStatDraw{};
        worker.Values.BeginCounting();
        worker.Buffer = RunBuffer();
    }
    std::atomic<std::size_t> done{0};
    int lastPercent = -1;
    threads.Run(
        runs.size(),
        [&](std::size_t block, unsigned w) {
            TWorker& worker = workers[w];
            CountRun(w == 0 ? stat : *worker.Own, runs[block], worker.Buffer, worker.Values, [](std::size_t) {});
            // Atomic because workers add to it concurrently while the progress callback reads it.
            done += runs[block].Count;
        },
        [&](std::size_t) {
            const int percent = static_cast<int>(done.load() * 100 / COMBS_TOTAL);
            if (progress && percent != lastPercent) progress(lastPercent = percent);
        });
    // Merges the per-worker counts by key with a linear Find. The merged list is unsorted, and
    // ComputePrefetch sorts it afterwards.
    TStatDrawList total;
    for (TWorker& worker : workers) {
        worker.Values.EndCounting();
        for (const TStatDraw& item : worker.Values) {
            const int at = total.Find(item.Key);
            if (at < 0)
                total.Append(item);
            else
                total[static_cast<std::size_t>(at)].Count += item.Count;
        }
    }
    return total;
}

} // namespace

TPrefetchData ComputePrefetch(TCustomStat& stat, const std::function<void(int)>& progress, TPassThreads* threads) {
    // A pool of one thread takes the single-thread path, which needs no extra statistic instances
    // and no merge.
    TStatDrawList values = threads && threads->Count() > 1 ? CountOnThreads(stat, progress, *threads)
                                                           : CountOnOneThread(stat, progress);
    // Sorting gives the ascending key order that PrefetchFromBytes demands.
    values.SortByKey();
    TPrefetchData data;
    data.Records.reserve(values.size());
    for (const TStatDraw& v : values)
        data.Records.push_back(TShemaItem{v.Key, v.Count});
    // An empty distribution keeps MinCount and MaxCount at 0, which is exactly the trailer-alone
    // case the reader accepts.
    if (!data.Records.empty()) {
        const auto [lo, hi] = std::minmax_element(data.Records.begin(), data.Records.end(),
                                                  [](const TShemaItem& x, const TShemaItem& y) { return x.Count < y.Count; });
        data.MinCount = lo->Count;
        data.MaxCount = hi->Count;
    }
    return data;
}

TPrefetchFiles::TPrefetchFiles(const TStatList& list, std::filesystem::path dataDir)
    : list_(list), dataDir_(std::move(dataDir)) {}

std::filesystem::path TPrefetchFiles::PrefetchFileName(const TStatMethod& method) const {
    // For example, code ABC gives <dataDir>/Prefetchs/Pelko_6x45_ABC.dfc.
    return dataDir_ / PREFETCH_FOLDER / Format("%s_%s.dfc", PROGRAM_NAME, list_.MethodCode(method).c_str());
}

TPrefetchData TPrefetchFiles::CreatePrefetch(const TStatMethod& method, TStatusSink* sink) {
    const std::filesystem::path file = PrefetchFileName(method);
    const std::string status =
        Format(Tr("PrefetchFiles", "Создание файла предварительной выборки %s...").c_str(),
               file.filename().string().c_str());
    ShowStatus(sink, status);
    try {
        std::filesystem::create_directories(file.parent_path());
        std::unique_ptr<TCustomStat> stat = list_.CreateStat(method);
        TPrefetchData data = ComputePrefetch(*stat, [&](int percent) {
            // The initial 0% is skipped, and the status set by ShowStatus above stays until the
            // first real percent.
            if (sink && percent > 0)
                sink->StatusText(PercentText(status, percent, 100));
        }, Threads);
        // The file is written only after counting has finished, so a failed count never leaves a
        // new file behind.
        WriteFileAtomically(file, PrefetchToBytes(data));
        return data;
    } catch (const std::exception& e) {
        // The non-throwing remove overload is used so that a removal problem cannot hide the
        // original error, which is then wrapped in the creation message.
        std::error_code ec;
        std::filesystem::remove(file, ec);
        throw std::runtime_error(FileMessage(CREATE_ERROR, file, e.what()));
    }
}

std::optional<TPrefetchData> TPrefetchFiles::OpenPrefetch(const TStatMethod& method, TStatusSink* sink,
                                                          std::string* error) {
    const std::filesystem::path file = PrefetchFileName(method);
    std::error_code ec;
    // An error while checking existence counts as absence and leads to creating the file.
    if (std::filesystem::exists(file, ec)) {
        std::string bytes;
        try {
            // A read failure returns at once with the open message and does not try to recreate.
            // Bytes with a broken layout fall through and are rebuilt below.
            bytes = ReadWholeFile(file);
        } catch (const std::exception& e) {
            if (error)
                *error = FileMessage(OPEN_ERROR, file, e.what());
            return std::nullopt;
        }
        if (auto data = PrefetchFromBytes(bytes))
            return data;
    }
    try {
        return CreatePrefetch(method, sink);
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
        return std::nullopt;
    }
}

TPrefetchBatchResult TPrefetchFiles::CreateAllPrefetchs(bool force, TStatGroups rebuildGroups, bool comparisonOn,
                                                        TStatusSink* sink) {
    TPrefetchBatchResult result;
    if (!force && !comparisonOn)
        return result;
    const std::string status =
        Tr("PrefetchFiles", "Создание файлов для полного набора комбинаций...");
    ShowStatus(sink, status);
    const int total = list_.Count();
    for (int i = 0; i < total; ++i) {
        // Progress is i of total, shown before each method whether or not it is then skipped.
        if (sink)
            sink->StatusText(PercentText(status, i, total));
        const TStatMethod& method = list_.Items(i);
        // Only classes that can be computed over combinations get a file.
        if (!method.StatClass->SupportsCombinations())
            continue;
        std::error_code ec;
        const bool exists = std::filesystem::exists(PrefetchFileName(method), ec);
        // Bit g of rebuildGroups selects group g; for example, group 3 is rebuilt when bit 3 is
        // set.
        const bool rebuild = (rebuildGroups >> method.StatClass->GetGroup()) & 1u;
        if (exists && !rebuild)
            continue;
        try {
            // No sink is passed, so the per-file percentages do not overwrite the batch status.
            CreatePrefetch(method, nullptr);
            ++result.Created;
        } catch (const std::exception& e) {
            // A failure is recorded and the loop goes on with the next method.
            result.Errors.push_back(e.what());
        }
    }
    ShowStatus(sink, "");
    return result;
}

} // namespace pelko
