/*
 * Picks the program's data folder from a fixed order of sources. It also finds files shipped with
 * the program by probing candidate paths relative to the executable. Every data folder except a
 * portable install's is created first and returned absolute; a failure to create it throws a
 * translated error.
 */
#include "platform/data_folder.h"

#include "core/format.h"
#include "core/translation.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace pelko {

namespace fs = std::filesystem;

namespace {

std::string EnvOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

fs::path XdgDataFolder() {
    if (const auto xdg = EnvOrEmpty("XDG_DATA_HOME"); !xdg.empty())
        return fs::path(xdg) / "Pelko_6x45";
    if (const auto home = EnvOrEmpty("HOME"); !home.empty())
        return fs::path(home) / ".local" / "share" / "Pelko_6x45";
    return fs::current_path() / "Pelko_6x45";
}

fs::path EnsureFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The is_directory check refuses a path that exists but is not a folder, even when no error
    // code was set.
    if (ec || !fs::is_directory(folder))
        throw std::runtime_error(
            Format(Tr("DataFolder", "Не удалось создать папку данных \"%s\": %s").c_str(),
                   folder.string().c_str(), ec.message().c_str()));
    return fs::absolute(folder);
}

} // namespace

fs::path ResolveDataFolder(const std::optional<fs::path>& explicitDir, const fs::path& executableDir) {
    if (explicitDir && !explicitDir->empty())
        return EnsureFolder(*explicitDir);
    if (const auto env = EnvOrEmpty("PELKO_DATA_DIR"); !env.empty())
        return EnsureFolder(env);
    std::error_code ec;
    // A portable install is returned as given, neither created nor made absolute. An error from
    // exists counts as absent.
    if (!executableDir.empty() && fs::exists(executableDir / DATA_INI_NAME, ec))
        return executableDir;
    return EnsureFolder(XdgDataFolder());
}

fs::path ExecutableDir() {
    std::error_code ec;
    // /proc/self/exe exists only on Linux. When it cannot be read, the current folder is used
    // instead.
    const auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return fs::current_path();
    return exe.parent_path();
}

fs::path SampleArchivePath() {
    const fs::path exeDir = ExecutableDir();
    const fs::path candidates[] = {
        exeDir / "sample_draws.csv",
        exeDir / "share" / "pelko6x45" / "sample_draws.csv",
        exeDir / ".." / "share" / "pelko6x45" / "sample_draws.csv",
#ifdef PELKO_SOURCE_SHARE_DIR
        fs::path(PELKO_SOURCE_SHARE_DIR) / "sample_draws.csv",
#endif
    };
    std::error_code ec;
    // The first existing candidate wins, in the listed order. A failing exists call counts as not
    // found.
    for (const auto& c : candidates)
        if (fs::exists(c, ec))
            return fs::weakly_canonical(c, ec);
    return {};
}

fs::path ShareFile(const fs::path& relative) {
    const fs::path exeDir = ExecutableDir();
    const fs::path candidates[] = {
        exeDir / relative,
        exeDir / "share" / "pelko6x45" / relative, // portable folder
        exeDir / ".." / "share" / "pelko6x45" / relative, // installed: bin/../share
#ifdef PELKO_BUILD_SHARE_DIR
        fs::path(PELKO_BUILD_SHARE_DIR) / relative,
#endif
    };
    std::error_code ec;
    for (const auto& c : candidates)
        if (fs::exists(c, ec))
            return fs::weakly_canonical(c, ec);
    return {};
}

} // namespace pelko
