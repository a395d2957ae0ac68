/*
 * Reads and writes settings files through SimpleIni, keeping the file's bytes in Windows-1251
 * while callers pass and receive UTF-8. The constructor loads the whole file once, and a missing
 * file gives an empty set. Before SimpleIni parses the text, a UTF-8 byte-order mark is stripped
 * and unclosed section lines are blanked. Reads and writes then work on the in-memory copy,
 * converting each section, key and value at the boundary, and a failed number parse returns the
 * caller's default. Nothing reaches disk until Save writes ToBytes' CRLF text atomically.
 */
#include "core/ini_file.h"

#include "core/atomic_file.h"
#include "core/codec.h"

// The only user of SimpleIni, so its implementation is compiled here.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace pelko {

namespace {

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Accepts an optional sign, then a '$' or 0x prefix for hex, then digits up to the end: "-$10"
// gives -16. The magnitude may reach 2^63 only when negative, so INT64_MIN is read but
// 9223372036854775808 is refused.
bool TextToInt64(std::string_view text, std::int64_t& value) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with('$')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    // A second sign after the first sign or after a prefix, as in "--5" or "0x-5", fails here.
    if (text.empty() || text.front() == '-' || text.front() == '+') return false;
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (ec != std::errc{} || end != text.data() + text.size()) return false;
    constexpr auto MAX = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (magnitude > MAX + (negative ? 1 : 0)) return false;
    value =
        negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

template <typename Float> bool TextToFloating(std::string_view text, Float& value) {
    text = Trim(text);
    // from_chars takes no '+'; allow one in front of the digits.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('+') || text.starts_with('-')) return false;
    }
    // Commas become decimal points, so "1,5" reads as 1.5; infinities, NaN and out-of-range values
    // fail.
    std::string normal(text);
    for (char& c : normal)
        if (c == ',') c = '.';
    Float parsed{};
    const auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), parsed,
                                           std::chars_format::general);
    if (ec != std::errc{} || end != normal.data() + normal.size() || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

template <typename Float> std::string FloatingToText(Float value) {
    if (value == 0) return "0"; // also for -0
    // Plain decimals where they stay short; exponent form for the extremes.
    const Float magnitude = std::fabs(value);
    // Uses fixed notation from 1e-5 up to 1e16 and shortest round-trip form outside that range:
    // 0.5 gives "0.5", 1e20 gives "1e+20".
    const bool plain = magnitude >= Float(1e-5) && magnitude < Float(1e16);
    char buffer[128];
    const auto [end, ec] =
        plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
              : std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc{}) return "0";
    return std::string(buffer, end);
}

// A stored value must stay one line and one C string, so CR, LF and NUL become spaces.
std::string ValueForFile(std::string_view utf8) {
    std::string bytes = Utf8ToCp1251(utf8);
    for (char& c : bytes)
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    return bytes;
}

std::string NameForFile(std::string_view utf8) {
    return Utf8ToCp1251(utf8);
}

void CheckStored(SI_Error result) {
    if (result == SI_NOMEM) throw std::bad_alloc();
    // Any other negative code becomes an EINVAL error; non-negative results mean success.
    if (result < 0) throw std::runtime_error(SysErrorText(EINVAL));
}

// Drops every CR and puts a CR before each LF, so LF and CRLF both end up as CRLF and a lone CR
// disappears.
std::string CrLfLines(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\r') continue;
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// SimpleIni skips a "[" line that lacks its "]" but keeps pointing at it as the section, so
// the next key's section becomes the bytes from there on, line breaks included (and is
// written back as other sections). Such a line is blanked first: it is skipped, as meant.
void BlankUnclosedSectionLines(std::string& bytes) {
    // Lines end at either CR or LF, so a CRLF pair yields an empty line between them. Only the
    // bytes from '[' to the line end are blanked, which keeps the line count and offsets.
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", i);
        if (end == std::string::npos) end = bytes.size();
        std::size_t first = i;
        while (first < end && (bytes[first] == ' ' || bytes[first] == '\t'))
            ++first;
        if (first < end && bytes[first] == '[' &&
            std::string_view(bytes).substr(first, end - first).find(']') == std::string_view::npos)
            std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(first),
                      bytes.begin() + static_cast<std::ptrdiff_t>(end), ' ');
        i = end + 1;
    }
}

} // namespace

std::string FloatToText(double value) {
    return FloatingToText(value);
}
std::string ExtendedToText(long double value) {
    return FloatingToText(value);
}
bool TextToFloat(std::string_view text, double& value) {
    return TextToFloating(text, value);
}
bool TextToExtended(std::string_view text, long double& value) {
    return TextToFloating(text, value);
}

struct TIniFile::TImpl {
    // Arguments: not UTF-8, one value per key, no multi-line values.
    CSimpleIniA ini{false, false, false};

    // Names are converted to the file encoding for lookup; nullptr marks an absent key, which
    // callers turn into their default.
    const char* Get(std::string_view section, std::string_view key) const {
        return ini.GetValue(NameForFile(section).c_str(), NameForFile(key).c_str(), nullptr);
    }
    void Set(std::string_view section, std::string_view key, const std::string& bytes) {
        CheckStored(
            ini.SetValue(NameForFile(section).c_str(), NameForFile(key).c_str(), bytes.c_str()));
    }
};

TIniFile::TIniFile(fs::path path) : path_(std::move(path)), impl_(std::make_unique<TImpl>()) {
    // Writes key=value with no spaces around the sign.
    impl_->ini.SetSpaces(false);
    std::error_code ec;
    // Only a missing file skips loading, and the object then starts empty.
    if (fs::status(path_, ec).type() == fs::file_type::not_found) return;
    std::string bytes = ReadWholeFile(path_);
    // A file saved as UTF-8 by some editor still reads correctly.
    if (std::string_view(bytes).starts_with(UTF8_BOM))
        bytes = Utf8ToCp1251(std::string_view(bytes).substr(UTF8_BOM.size()));
    BlankUnclosedSectionLines(bytes);
    CheckStored(impl_->ini.LoadData(bytes.data(), bytes.size()));
}

TIniFile::~TIniFile() = default;
TIniFile::TIniFile(TIniFile&&) noexcept = default;
TIniFile& TIniFile::operator=(TIniFile&&) noexcept = default;

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view def) const {
    // Values come back as UTF-8; an absent key returns def unchanged.
    const char* value = impl_->Get(section, key);
    return value ? Cp1251ToUtf8(value) : std::string(def);
}

std::int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key,
                                   std::int32_t def) const {
    // Reads 64 bits first, so a value outside int32 such as 3000000000 returns def instead of
    // wrapping.
    const std::int64_t value = ReadInt64(section, key, def);
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return def;
    return static_cast<std::int32_t>(value);
}

std::int64_t TIniFile::ReadInt64(std::string_view section, std::string_view key,
                                 std::int64_t def) const {
    const char* text = impl_->Get(section, key);
    std::int64_t value = 0;
    return text && TextToInt64(text, value) ? value : def;
}

double TIniFile::ReadFloat(std::string_view section, std::string_view key, double def) const {
    const char* text = impl_->Get(section, key);
    double value = 0;
    return text && TextToFloat(text, value) ? value : def;
}

long double TIniFile::ReadExtended(std::string_view section, std::string_view key,
                                   long double def) const {
    const char* text = impl_->Get(section, key);
    long double value = 0;
    return text && TextToExtended(text, value) ? value : def;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
    // Any non-zero integer is true; text that is not an integer, such as "true", gives def.
    return ReadInt64(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    impl_->Set(section, key, ValueForFile(value));
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    impl_->Set(section, key, std::to_string(value));
}

void TIniFile::WriteInt64(std::string_view section, std::string_view key, std::int64_t value) {
    impl_->Set(section, key, std::to_string(value));
}

void TIniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
    impl_->Set(section, key, FloatToText(value));
}

void TIniFile::WriteExtended(std::string_view section, std::string_view key, long double value) {
    impl_->Set(section, key, ExtendedToText(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    impl_->Set(section, key, value ? "1" : "0");
}

bool TIniFile::HasSection(std::string_view section) const {
    return impl_->ini.GetSection(NameForFile(section).c_str()) != nullptr;
}

bool TIniFile::HasKey(std::string_view section, std::string_view key) const {
    return impl_->Get(section, key) != nullptr;
}

std::vector<std::string> TIniFile::ReadSections() const {
    CSimpleIniA::TNamesDepend names;
    impl_->ini.GetAllSections(names);
    // Load order returns sections in the order they were read or added.
    names.sort(CSimpleIniA::Entry::LoadOrder());
    std::vector<std::string> result;
    for (const auto& name : names)
        if (*name.pItem) // keys above the first section header have no section
            result.push_back(Cp1251ToUtf8(name.pItem));
    return result;
}

std::vector<std::string> TIniFile::ReadSection(std::string_view section) const {
    CSimpleIniA::TNamesDepend names;
    impl_->ini.GetAllKeys(NameForFile(section).c_str(), names);
    names.sort(CSimpleIniA::Entry::LoadOrder());
    std::vector<std::string> result;
    for (const auto& name : names)
        result.push_back(Cp1251ToUtf8(name.pItem));
    return result;
}

void TIniFile::EraseSection(std::string_view section) {
    // A null key deletes the section together with all its keys.
    impl_->ini.Delete(NameForFile(section).c_str(), nullptr);
}

void TIniFile::EraseKey(std::string_view section, std::string_view key) {
    // false keeps the section even after its last key is removed.
    impl_->ini.Delete(NameForFile(section).c_str(), NameForFile(key).c_str(), false);
}

std::string TIniFile::ToBytes() const {
    std::string text;
    // false means SimpleIni writes no byte-order mark, so the text stays Windows-1251.
    CheckStored(impl_->ini.Save(text, false));
    // Windows-1251 text that happens to start with the bytes of a UTF-8 byte-order mark
    // ("п»ї") would be read back as UTF-8: a blank first line keeps it what it is.
    if (std::string_view(text).starts_with(UTF8_BOM)) text.insert(0, "\n");
    return CrLfLines(text);
}

void TIniFile::Save() const {
    // The whole text goes out in one atomic write; ownerOnly_ selects owner-only access, otherwise
    // TFileAccess::Keep.
    WriteFileAtomically(path_, ToBytes(), ownerOnly_ ? TFileAccess::OwnerOnly : TFileAccess::Keep);
}

} // namespace pelko
