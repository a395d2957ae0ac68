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
    if (!holds)
        Fail(what);
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// One file per process in /dev/shm (or the temp folder) for readers that take a path.
inline std::filesystem::path ScratchFile(const char* name) {
    std::error_code ec;
    std::filesystem::path dir = "/dev/shm";
    if (!std::filesystem::is_directory(dir, ec))
        dir = std::filesystem::temp_directory_path();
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

} // namespace pelko::fuzz
