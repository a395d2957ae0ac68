#pragma once
// gzip bodies assembled from independently compressed pieces: a piece is raw deflate data
// ended by a sync flush (byte-aligned, no final block), so pieces compressed once can be
// laid side by side with pieces compressed for one request, and the whole is still one
// valid gzip stream.

#include "body_parts.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace pelko::service {

struct TDeflated {
    std::string Data;      // raw deflate, sync-flushed
    std::uint32_t Crc = 0; // CRC-32 of the plain bytes
    std::uint64_t Size = 0;
    // zlib's operator that moves a CRC over Size bytes: combining costs little with it.
    std::uint32_t CombineOp = 0;
};

// One compression stream cut into pieces: each piece ends with a full flush, so it is
// byte-aligned and refers to nothing before it. Making many pieces with one stream saves
// setting zlib up for each. Throws std::runtime_error when zlib fails.
class TDeflater {
  public:
    // A small memLevel suits small pieces: each full flush clears a hash table of that size.
    explicit TDeflater(int level, int memLevel = 8);
    ~TDeflater();
    TDeflater(const TDeflater&) = delete;
    TDeflater& operator=(const TDeflater&) = delete;

    TDeflated Piece(std::string_view plain);

  private:
    struct TStream;
    std::unique_ptr<TStream> stream_;
};

TDeflated DeflatePiece(std::string_view plain, int level);

// Lays pieces into a body: the gzip header, the pieces, the end of the stream and the
// trailer.
class TGzipBuilder {
  public:
    explicit TGzipBuilder(TBodyParts& body);
    // A piece that outlives the body (kept by it, or forever): pointed at, not copied.
    void AddKept(const TDeflated& piece);
    void Add(std::string_view plain, TDeflater& deflater);
    void Finish();

  private:
    void Count(const TDeflated& piece);

    TBodyParts& body_;
    std::uint32_t crc_;
    std::uint64_t size_ = 0;
};

// The whole text as one gzip body.
std::string GzipCompress(std::string_view plain, int level);

} // namespace pelko::service
