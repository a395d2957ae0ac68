#pragma once
// Checksums of whole files, read in blocks so a package of any size needs little memory.
// A file that cannot be opened or read throws std::runtime_error with the system's text.

#include <filesystem>
#include <string>
#include <string_view>

namespace pelko {

// CRC-32 (ISO-HDLC, the zlib polynomial) as eight upper-case hexadecimal digits.
std::string FileCrc32(const std::filesystem::path& file);

// SHA-256 as 64 lower-case hexadecimal digits.
std::string FileSha256(const std::filesystem::path& file);

// Two hexadecimal checksum texts name the same value: compared without regard to case,
// blanks around them ignored.
bool SameChecksum(std::string_view a, std::string_view b);

} // namespace pelko
