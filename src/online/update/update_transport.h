#pragma once
// How the self-update gets a file: a web address through the HTTP layer, anything else
// copied as a local path; only from sources IsTrustedUpdateSource accepts.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace pelko {

struct TUpdateTransfer {
    std::string CaFile;                  // trusted PEM bundle for https; empty: the system's
    std::uint64_t MaxBytes = 16u << 20;  // the largest file accepted
    std::function<void()> ProcessEvents; // called while a download runs (may be empty)
};

// "http://" or "https://" in any case.
bool IsWebUpdateSource(std::string_view source);

// "Источник обновления \"%s\" не является доверенным..." for a refused source.
std::string UntrustedSourceText(const std::string& source);

// Fetches `source` into `target`, creating the target's folder. An https source is never
// followed to plain http, a loopback http source is not followed at all (it could lead
// off this machine). Throws std::runtime_error with a readable text.
void FetchUpdateFile(const std::string& source, const std::filesystem::path& target,
                     const TUpdateTransfer& transfer);

} // namespace pelko
