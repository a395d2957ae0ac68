/*
 * Decides which update sources are allowed and fetches a file from one of them to a target path.
 * FetchUpdateFile checks IsTrustedUpdateSource itself, so every caller gets the same rule. A local
 * path is size-checked, copied to a hidden .part file beside the target and renamed over it. A web
 * address goes to HttpDownload with the size cap, the CA file and a stop callback that pumps
 * window events.
 */
#include "online/update/update_transport.h"

#include "online/http.h"
#include "online/update/folder_transaction.h"
#include "online/update/self_update.h"

#include "core/atomic_file.h"
#include "core/format.h"
#include "core/translation.h"

#include <stdexcept>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace pelko {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// The host of an http:// address when it is one of this machine's loopback names.
bool IsLoopbackHttp(std::string_view source) {
    constexpr std::string_view SCHEME = "http://";
    if (!StartsWithNoCase(source, SCHEME)) return false;
    std::string_view authority = source.substr(SCHEME.size());
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // Anything a URL parser might read differently (user names, escapes, blanks) is refused
    // rather than interpreted.
    if (authority.find_first_of("@%\\ \t\r\n") != std::string_view::npos) return false;
    std::string_view host = authority, port;
    // A bracketed IPv6 host keeps its brackets, so only "[::1]" can match below; anything after
    // ']' must be a port.
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return false;
        host = authority.substr(0, close + 1);
        port = authority.substr(close + 1);
    } else {
        const std::size_t colon = authority.find(':');
        host = authority.substr(0, colon);
        port = colon == std::string_view::npos ? std::string_view() : authority.substr(colon);
    }
    if (!port.empty()) {
        if (port.front() != ':' || port.size() == 1) return false;
        for (char c : port.substr(1))
            if (c < '0' || c > '9') return false;
    }
    const std::string name = Lower(host);
    return name == "127.0.0.1" || name == "localhost" || name == "[::1]";
}

} // namespace

bool IsWebUpdateSource(std::string_view source) {
    return StartsWithNoCase(source, "http://") || StartsWithNoCase(source, "https://");
}

bool IsTrustedUpdateSource(const std::string& source) {
    if (source.empty()) return false;
    if (StartsWithNoCase(source, "https://")) return true;
    if (StartsWithNoCase(source, "http://")) return IsLoopbackHttp(source);
    // Any other scheme (ftp://, file://...) is not a local path either.
    return source.find("://") == std::string::npos;
}

std::string UntrustedSourceText(const std::string& source) {
    return Format(Tr("SelfUpdate", "Источник обновления \"%s\" не является доверенным: "
                                   "допускаются локальный путь, адрес https:// или адрес "
                                   "http:// этого компьютера.")
                      .c_str(),
                  source.c_str());
}

void FetchUpdateFile(const std::string& source, const fs::path& target,
                     const TUpdateTransfer& transfer) {
    if (!IsTrustedUpdateSource(source)) throw std::runtime_error(UntrustedSourceText(source));
    if (target.has_parent_path()) fs::create_directories(target.parent_path());
    if (!IsWebUpdateSource(source)) {
        // For a local file, a failing stat, for example on a missing path, throws with the
        // system's error text.
        struct stat info {};
        if (::stat(source.c_str(), &info) != 0) throw std::runtime_error(SysErrorText(errno));
        if (static_cast<std::uint64_t>(info.st_size) > transfer.MaxBytes)
            throw std::runtime_error(TooLargeText(source, transfer.MaxBytes));
        // The copy goes first to a dot-prefixed .part file in the target's folder and is then
        // renamed over the target, so the target only ever receives a complete copy.
        const fs::path temp = target.parent_path() / ("." + target.filename().string() + ".part");
        std::error_code ignored;
        fs::remove(temp, ignored);
        CopyFileContents(source, temp, 0644);
        if (::rename(temp.c_str(), target.c_str()) != 0) {
            const int error = errno;
            fs::remove(temp, ignored);
            throw std::runtime_error(SysErrorText(error));
        }
        return;
    }
    THttpOptions options;
    options.CaFile = transfer.CaFile;
    options.MaxReplyBytes = transfer.MaxBytes;
    // Plain HTTP reaches this point only for loopback hosts; redirects are followed only for https
    // sources.
    options.HttpsOnly = StartsWithNoCase(source, "https://");
    options.FollowRedirects = options.HttpsOnly;
    if (transfer.ProcessEvents)
        options.Stop = [&transfer] {
            transfer.ProcessEvents();
            return false;
        };
    HttpDownload(source, target, options);
}

} // namespace pelko
