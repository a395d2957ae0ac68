// The ini reader and the settings read through it: a file read, written and read again has
// the same sections, keys and values, and the writing is stable; the proxy and online
// settings read from it, saved and read again are the same.

#include "core/ini_file.h"
#include "fuzz_support.h"
#include "online/online_settings.h"
#include "online/proxy.h"

#include <new>
#include <optional>
#include <stdexcept>

using namespace pelko;
using pelko::fuzz::Check;

namespace {

struct TScratch {
    std::filesystem::path First = fuzz::ScratchFile("first.ini");
    std::filesystem::path Second = fuzz::ScratchFile("second.ini");
    std::filesystem::path Third = fuzz::ScratchFile("third.ini");
    ~TScratch() {
        std::error_code ec;
        for (const auto* p : {&First, &Second, &Third})
            std::filesystem::remove(*p, ec);
    }
};

void PrintNames(const char* what, const std::vector<std::string>& names) {
    std::fprintf(stderr, "%s:", what);
    for (const auto& n : names)
        std::fprintf(stderr, " [%s]", n.c_str());
    std::fprintf(stderr, "\n");
}

void CheckSameContent(const TIniFile& a, const TIniFile& b) {
    const auto sections = a.ReadSections();
    if (sections != b.ReadSections()) {
        PrintNames("read", sections);
        PrintNames("read again", b.ReadSections());
    }
    Check(sections == b.ReadSections(), "the sections differ after writing and reading");
    for (const auto& section : sections) {
        const auto keys = a.ReadSection(section);
        Check(keys == b.ReadSection(section), "the keys of a section differ");
        for (const auto& key : keys)
            Check(a.ReadString(section, key, "\x01missing") ==
                      b.ReadString(section, key, "\x01missing"),
                  "a value differs after writing and reading");
    }
}

bool SameProxy(const TProxy& a, const TProxy& b) {
    return a.Mode == b.Mode && fuzz::SameCp1251Text(a.Server, b.Server) && a.Port == b.Port &&
           fuzz::SameCp1251Text(a.Username, b.Username) &&
           fuzz::SameCp1251Text(a.Password, b.Password) && a.Type == b.Type;
}

bool SameOnline(const TOnlineSettings& a, const TOnlineSettings& b) {
    return fuzz::SameCp1251Text(a.DrawsSite, b.DrawsSite) &&
           fuzz::SameCp1251Text(a.ProxyListService, b.ProxyListService) &&
           fuzz::SameCp1251Text(a.CaFile, b.CaFile) &&
           fuzz::SameCp1251Text(a.CatalogService, b.CatalogService) &&
           fuzz::SameCp1251Text(a.UpdateSource, b.UpdateSource);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TScratch scratch;
    fuzz::WriteFile(scratch.First, fuzz::AsText(data, size));
    std::filesystem::remove(scratch.Second);
    std::optional<TIniFile> read;
    try {
        read.emplace(scratch.First);
    } catch (const std::runtime_error&) {
        return 0; // refused as a whole
    }
    const TIniFile& ini = *read;

    // Written and read again: the same content, and the same bytes when written again.
    const std::string bytes = ini.ToBytes();
    fuzz::WriteFile(scratch.Second, bytes);
    const TIniFile again(scratch.Second);
    CheckSameContent(ini, again);
    // SimpleIni may set a comment apart by blank lines on a rewrite, and a comment that
    // becomes the first lines of the file turns into the file's comment on the next one; the
    // content stays, and after those two rewrites the bytes must stay as they are, or every
    // save would change the file.
    std::string written = again.ToBytes();
    for (int rewrite = 0;; ++rewrite) {
        fuzz::WriteFile(scratch.Third, written);
        const TIniFile reread(scratch.Third);
        CheckSameContent(ini, reread);
        const std::string rewritten = reread.ToBytes();
        if (rewritten == written) break;
        if (rewrite == 2) {
            PrintNames("written", {written});
            PrintNames("written again", {rewritten});
            fuzz::Fail("writing a file read back keeps giving other bytes");
        }
        written = rewritten;
    }

    // The settings read through it survive a save into a fresh file.
    TProxy proxy;
    LoadProxySettings(ini, proxy);
    TOnlineSettings online = LoadOnlineSettings(ini);
    std::filesystem::remove(scratch.Third);
    TIniFile fresh(scratch.Third);
    SaveProxySettings(fresh, proxy);
    SaveOnlineSettings(fresh, online);
    fuzz::WriteFile(scratch.Third, fresh.ToBytes());
    const TIniFile saved(scratch.Third);
    TProxy proxyAgain;
    LoadProxySettings(saved, proxyAgain);
    Check(SameProxy(proxy, proxyAgain), "proxy settings differ after saving");
    Check(SameOnline(online, LoadOnlineSettings(saved)), "online settings differ after saving");
    return 0;
}
