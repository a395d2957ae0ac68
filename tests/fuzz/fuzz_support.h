#pragma once
// Small helpers shared by the fuzz targets.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace pelko::fuzz {

// A broken property: say which one and stop (libFuzzer keeps the input as a crash).
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::fflush(stderr);
    __builtin_trap();
}

inline void Check(bool holds, const char* what) {
    if (!holds) Fail(what);
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// One file per process in /dev/shm (or the temp folder) for readers that take a path.
inline std::filesystem::path ScratchFile(const char* name) {
    std::error_code ec;
    std::filesystem::path dir = "/dev/shm";
    if (!std::filesystem::is_directory(dir, ec)) dir = std::filesystem::temp_directory_path();
    return dir / ("pelko_fuzz_" + std::to_string(::getpid()) + "_" + name);
}

// Writes the bytes to the file, replacing it; a failure is the machine's, not the input's.
inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        std::perror("fuzz scratch file");
        std::abort();
    }
    std::fclose(f);
}

// Two scratch files of a target (read from the first, saved to the second), removed when
// the process ends.
struct TScratchPair {
    TScratchPair(const char* first, const char* second)
        : First(ScratchFile(first)), Second(ScratchFile(second)) {}
    ~TScratchPair() {
        std::error_code ec;
        std::filesystem::remove(First, ec);
        std::filesystem::remove(Second, ec);
    }
    TScratchPair(const TScratchPair&) = delete;
    TScratchPair& operator=(const TScratchPair&) = delete;
    std::filesystem::path First;
    std::filesystem::path Second;
};

// The one byte Windows-1251 lacks (0x98) reads as U+FFFD, which the file cannot hold: a
// text holding it is saved with "?" by design, so it is not compared.
inline bool SameCp1251Text(const std::string& read, const std::string& again) {
    return read == again || read.find("\xEF\xBF\xBD") != std::string::npos;
}

// The page targets: a replay (-runs=0, the ctest of the corpus) repeats short inputs to
// 4 MB, a quarter of what a reply may bring, so that a walk costing the rest of the page for
// every piece runs into the 10 s timeout; the fuzzing itself repeats them to 64 KB and stays
// fast. Call from LLVMFuzzerInitialize; returns the size to repeat to.
inline std::size_t& PageRepeatSize() {
    static std::size_t size = std::size_t(64) << 10;
    return size;
}
inline void ChoosePageRepeatSize(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "-runs=0") PageRepeatSize() = std::size_t(4) << 20;
}

} // namespace pelko::fuzz
