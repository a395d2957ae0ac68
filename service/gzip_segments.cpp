/*
 * Builds gzip bodies from raw deflate pieces. TDeflater compresses each piece with a full flush
 * and records its CRC-32, its length and zlib's CRC-combining operator. TGzipBuilder lays the
 * fixed header, the pieces and a trailer into a TBodyParts. It folds each piece's CRC into a
 * running CRC with that operator, so the trailer comes out right without rereading the plain text.
 * Finish must come once, after the last piece.
 */
#include "gzip_segments.h"

#include <stdexcept>
#include <zlib.h>

namespace pelko::service {

namespace {

// Magic, deflate, no flags, no time, no extra flags, Unix.
constexpr char GZIP_HEADER[] = {'\x1f', '\x8b', 8, 0, 0, 0, 0, 0, 0, 3};
// An empty fixed-Huffman block with the final bit: the end of the deflate stream.
constexpr char FINAL_BLOCK[] = {3, 0};

// gzip stores its trailer numbers low byte first: 0x12345678 is appended as 0x78, 0x56, 0x34,
// 0x12.
void PutLittleEndian32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
}

} // namespace

struct TDeflater::TStream {
    z_stream Z{};
};

TDeflater::TDeflater(int level, int memLevel) : stream_(std::make_unique<TStream>()) {
    // Negative window bits: raw deflate, neither zlib nor gzip framing.
    if (deflateInit2(&stream_->Z, level, Z_DEFLATED, -15, memLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib: deflateInit2 failed");
}

TDeflater::~TDeflater() {
    deflateEnd(&stream_->Z);
}

TDeflated TDeflater::Piece(std::string_view plain) {
    z_stream& z = stream_->Z;
    TDeflated piece;
    // deflateBound plus 64 bytes of slack for the flush usually fits in one pass; if not, the loop
    // below doubles the buffer and resumes where it stopped.
    piece.Data.resize(deflateBound(&z, static_cast<uLong>(plain.size())) + 64);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    z.avail_in = static_cast<uInt>(plain.size());
    std::size_t written = 0;
    for (;;) {
        z.next_out = reinterpret_cast<Bytef*>(piece.Data.data() + written);
        z.avail_out = static_cast<uInt>(piece.Data.size() - written);
        const int result = deflate(&z, Z_FULL_FLUSH);
        written = piece.Data.size() - z.avail_out;
        // Z_BUF_ERROR only says no progress was possible, which the grown buffer then allows, so
        // it is not treated as a failure.
        if (result != Z_OK && result != Z_BUF_ERROR)
            throw std::runtime_error("zlib: deflate failed");
        // The flush is complete when deflate leaves room in the output.
        if (z.avail_out > 0 && z.avail_in == 0) break;
        piece.Data.resize(piece.Data.size() * 2);
    }
    piece.Data.resize(written);
    piece.Crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(plain.data()), static_cast<uInt>(plain.size())));
    piece.Size = plain.size();
    piece.CombineOp =
        static_cast<std::uint32_t>(crc32_combine_gen64(static_cast<z_off64_t>(plain.size())));
    return piece;
}

TDeflated DeflatePiece(std::string_view plain, int level) {
    return TDeflater(level).Piece(plain);
}

TGzipBuilder::TGzipBuilder(TBodyParts& body)
    : body_(body), crc_(static_cast<std::uint32_t>(crc32(0, nullptr, 0))) {
    body_.AddView(std::string_view(GZIP_HEADER, sizeof GZIP_HEADER));
}

void TGzipBuilder::Count(const TDeflated& piece) {
    crc_ = static_cast<std::uint32_t>(crc32_combine_op(crc_, piece.Crc, piece.CombineOp));
    size_ += piece.Size;
}

void TGzipBuilder::AddKept(const TDeflated& piece) {
    Count(piece);
    body_.AddView(piece.Data);
}

void TGzipBuilder::Add(std::string_view plain, TDeflater& deflater) {
    TDeflated piece = deflater.Piece(plain);
    Count(piece);
    body_.AddOwned(std::move(piece.Data));
}

void TGzipBuilder::Finish() {
    std::string end(FINAL_BLOCK, sizeof FINAL_BLOCK);
    PutLittleEndian32(end, crc_);
    // The trailer keeps the length modulo 2^32: 5 GiB of plain text is recorded as 1 GiB.
    PutLittleEndian32(end, static_cast<std::uint32_t>(size_ & 0xFFFFFFFF));
    body_.AddOwned(std::move(end));
}

std::string GzipCompress(std::string_view plain, int level) {
    TBodyParts body;
    TGzipBuilder builder(body);
    TDeflater deflater(level);
    builder.Add(plain, deflater);
    builder.Finish();
    return body.Join();
}

} // namespace pelko::service
