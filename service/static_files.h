#pragma once
// The update files under "/files/autoupdates/", served from one folder and nothing outside
// it: no "..", no hidden names, no links leading out, regular files only.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pelko::service {

inline constexpr std::string_view FILES_PREFIX = "/files/autoupdates/";

class TStaticFiles {
  public:
    // An empty folder serves nothing.
    explicit TStaticFiles(const std::string& folder);

    // The file for a request path (already percent-decoded), or nullopt.
    std::optional<std::filesystem::path> Resolve(std::string_view requestPath) const;
    static std::string ContentType(const std::filesystem::path& file);

  private:
    std::filesystem::path root_; // canonical; empty: nothing served
};

} // namespace pelko::service
