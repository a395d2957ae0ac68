#pragma once
// Checksums of whole files, read in blocks so a package of any size needs little memory.
// A file that cannot be opened or read throws std::runtime_error with the system's text.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace pelko {

// SHA-256 fed piece by piece; Hex() gives 64 lower-case hexadecimal digits and starts over.
class TSha256 {
  public:
    TSha256();
    ~TSha256();
    TSha256(const TSha256&) = delete;
    TSha256& operator=(const TSha256&) = delete;
    void Update(std::string_view bytes);
    std::string Hex();

  private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
};

// CRC-32 (ISO-HDLC, the zlib polynomial) as eight upper-case hexadecimal digits.
std::string FileCrc32(const std::filesystem::path& file);

// SHA-256 as 64 lower-case hexadecimal digits.
std::string FileSha256(const std::filesystem::path& file);

// Two hexadecimal checksum texts name the same value: compared without regard to case,
// blanks around them ignored.
bool SameChecksum(std::string_view a, std::string_view b);

} // namespace pelko
