/*
 * Maps a request path under FILES_PREFIX to a regular file inside one canonical root folder, or
 * refuses it. The constructor canonicalises the folder once. Resolve rejects unsafe parts before
 * touching the disk, then canonicalises the joined path and checks that it still lies under the
 * root. ContentType picks a reply type from the extension alone.
 */
#include "static_files.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace pelko::service {

TStaticFiles::TStaticFiles(const std::string& folder) {
    if (folder.empty()) return;
    std::error_code error;
    // A missing folder sets the error code rather than throwing, so it ends in the same message as
    // a path that is not a folder.
    root_ = std::filesystem::canonical(folder, error);
    if (error || !std::filesystem::is_directory(root_))
        throw std::runtime_error("--files: " + folder + " is not a folder");
}

std::optional<std::filesystem::path> TStaticFiles::Resolve(std::string_view requestPath) const {
    if (root_.empty() || !requestPath.starts_with(FILES_PREFIX)) return std::nullopt;
    std::string_view rest = requestPath.substr(FILES_PREFIX.size());
    // An empty rest, as in the bare prefix, names the folder and not a file; the 1024-byte cap
    // bounds both the loop and the path built.
    if (rest.empty() || rest.size() > 1024) return std::nullopt;
    std::filesystem::path file = root_;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // Empty parts, "." and ".." and hidden names are refused rather than normalised.
        if (part.empty() || part.front() == '.' || part.find('\\') != std::string_view::npos ||
            part.find('\0') != std::string_view::npos)
            return std::nullopt;
        file /= std::string(part);
    }
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(file, error);
    if (error || !std::filesystem::is_regular_file(real, error)) return std::nullopt;
    // A link inside the folder must not lead out of it.
    const auto [rootEnd, realAt] =
        std::mismatch(root_.begin(), root_.end(), real.begin(), real.end());
    if (rootEnd != root_.end()) return std::nullopt;
    return real;
}

std::string TStaticFiles::ContentType(const std::filesystem::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".txt" || ext == ".ini" || ext == ".xml" || ext == ".json")
        return "text/plain; charset=utf-8";
    if (ext == ".zip") return "application/zip";
    return "application/octet-stream";
}

} // namespace pelko::service
