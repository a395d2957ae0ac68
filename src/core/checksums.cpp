/*
 * Computes CRC-32 and SHA-256 checksums of files and compares checksum texts. Both file functions
 * stream the file through ReadInBlocks in 64 KiB pieces into zlib's crc32 or into TSha256, which
 * wraps an OpenSSL digest context. TSha256 starts its context on construction and restarts it
 * after each Hex, so one object can hash several inputs in sequence.
 */
#include "core/checksums.h"

#include "core/atomic_file.h"
#include "core/sys_io.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace pelko {
namespace {

// Feeds the file to `consume` block by block.
void ReadInBlocks(const fs::path& file,
                  const std::function<void(const unsigned char*, std::size_t)>& consume) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error(SysErrorText(errno));
    // The guard closes the descriptor on every exit, including an exception thrown by consume.
    struct TClose {
        int Fd;
        ~TClose() { ::close(Fd); }
    } closer{fd};
    std::vector<unsigned char> block(std::size_t(1) << 16);
    for (;;) {
        const ssize_t n = SysRead(fd, block.data(), block.size());
        if (n == 0) return;
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(SysErrorText(errno));
        }
        consume(block.data(), static_cast<std::size_t>(n));
    }
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string FileCrc32(const fs::path& file) {
    // crc32 with a null buffer returns the starting value the later calls build on.
    uLong crc = crc32(0L, Z_NULL, 0);
    ReadInBlocks(file, [&](const unsigned char* data, std::size_t n) {
        crc = crc32(crc, data, static_cast<uInt>(n));
    });
    char text[9];
    // The mask keeps 32 bits where uLong is wider, and %08lX pads with zeros, so 0x1A2B prints as
    // 00001A2B.
    std::snprintf(text, sizeof text, "%08lX", static_cast<unsigned long>(crc & 0xFFFFFFFFUL));
    return text;
}

struct TSha256::TImpl {
    EVP_MD_CTX* Context = EVP_MD_CTX_new();
    ~TImpl() { EVP_MD_CTX_free(Context); }
    // Context is null if EVP_MD_CTX_new failed; that failure shows up here, at construction.
    void Start() {
        if (!Context || EVP_DigestInit_ex(Context, EVP_sha256(), nullptr) != 1)
            throw std::runtime_error("SHA-256: OpenSSL");
    }
};

TSha256::TSha256() : impl_(std::make_unique<TImpl>()) {
    impl_->Start();
}

TSha256::~TSha256() = default;

void TSha256::Update(std::string_view bytes) {
    EVP_DigestUpdate(impl_->Context, bytes.data(), bytes.size());
}

std::string TSha256::Hex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(impl_->Context, digest, &size) != 1)
        throw std::runtime_error("SHA-256: OpenSSL");
    // The context is restarted right after finishing, so the next Update begins a new digest.
    impl_->Start();
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < size; ++i) {
        // Each digest byte becomes two digits, high nibble first: 0xAF becomes "af", and SHA-256's
        // 32 bytes become 64 digits.
        text += HEX[digest[i] >> 4];
        text += HEX[digest[i] & 15];
    }
    return text;
}

std::string FileSha256(const fs::path& file) {
    TSha256 sha;
    ReadInBlocks(file, [&](const unsigned char* data, std::size_t n) {
        sha.Update(std::string_view(reinterpret_cast<const char*>(data), n));
    });
    return sha.Hex();
}

bool SameChecksum(std::string_view a, std::string_view b) {
    a = TrimBlanks(a);
    b = TrimBlanks(b);
    if (a.size() != b.size()) return false;
    // Only ASCII letters are folded, so " 00AbCd\t" matches "00abcd"; only spaces and tabs are
    // trimmed.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

} // namespace pelko
