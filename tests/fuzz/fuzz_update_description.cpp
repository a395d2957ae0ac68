// The update description file ("Vemar_AU.cfg", an ini file in Windows-1251 or marked or
// unmarked UTF-8): what is read from it, written out again as a description, reads back
// the same.

#include "fuzz_support.h"
#include "online/update/self_update.h"

#include <stdexcept>

using namespace pelko;
using pelko::fuzz::Check;

namespace {

constexpr const char* SECTION = "Pelko_6x45";
constexpr const char* RUNNING = "0.1.0.7";

struct TField {
    const char* Section; // nullptr: the program's section
    const char* Key;
    std::string TSelfUpdateVersion::*Value;
};
constexpr const char* GLOBAL = "GlobalOptions";
const TField FIELDS[] = {
    {nullptr, "VerId", &TSelfUpdateVersion::VerId},
    {nullptr, "Description", &TSelfUpdateVersion::Description},
    {nullptr, "DownloadUrl", &TSelfUpdateVersion::DownloadUrl},
    {nullptr, "OriginalFileName", &TSelfUpdateVersion::OriginalFileName},
    {nullptr, "ChecksumCRC32", &TSelfUpdateVersion::ChecksumCRC32},
    {nullptr, "ChecksumSHA256", &TSelfUpdateVersion::ChecksumSHA256},
    {nullptr, "DeleteAfter", &TSelfUpdateVersion::DeleteAfter},
    {nullptr, "DeleteBefore", &TSelfUpdateVersion::DeleteBefore},
    {nullptr, "ExecAfter", &TSelfUpdateVersion::ExecAfter},
    {nullptr, "ExecBefore", &TSelfUpdateVersion::ExecBefore},
    {GLOBAL, "DeleteAfter", &TSelfUpdateVersion::GlobalDeleteAfter},
    {GLOBAL, "DeleteBefore", &TSelfUpdateVersion::GlobalDeleteBefore},
    {GLOBAL, "ExecAfter", &TSelfUpdateVersion::GlobalExecAfter},
    {GLOBAL, "ExecBefore", &TSelfUpdateVersion::GlobalExecBefore},
};

// The description as the maker's script writes it, in marked UTF-8.
std::string DescriptionText(const TSelfUpdateVersion& v) {
    std::string text = "\xEF\xBB\xBF";
    for (const char* section : {SECTION, GLOBAL}) {
        text += std::string("[") + section + "]\r\n";
        for (const TField& f : FIELDS)
            if (std::string_view(f.Section ? f.Section : SECTION) == section)
                text += std::string(f.Key) + "=" + v.*f.Value + "\r\n";
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = fuzz::ScratchFile("Vemar_AU.cfg");
    fuzz::WriteFile(file, fuzz::AsText(data, size));
    TSelfUpdateVersion read;
    try {
        read = ReadSelfUpdateVersion(file, SECTION, RUNNING);
    } catch (const std::runtime_error&) {
        return 0;
    }
    for (const TField& f : FIELDS) {
        const std::string& value = read.*f.Value;
        Check(value.size() <= 3 * size + 16, "a field longer than the file could hold");
        Check(value.find_first_of("\r\n") == std::string::npos, "a line break inside a field");
    }
    (void)UpdateExists(RUNNING, read);
    (void)DescriptionTextNames(read.VerId, "ru", 1049);

    fuzz::WriteFile(file, DescriptionText(read));
    const TSelfUpdateVersion again = ReadSelfUpdateVersion(file, SECTION, RUNNING);
    // The one byte CP1251 lacks (0x98) reads as U+FFFD, which no file can hold: skipped.
    for (const TField& f : FIELDS)
        if ((read.*f.Value).find("\xEF\xBF\xBD") == std::string::npos)
            Check(again.*f.Value == read.*f.Value, "a description field reads back otherwise");
    return 0;
}
