#include "member_encoding.hpp"

#include <algorithm>

#include "crc32.hpp"
#include "lz77_encoder.hpp"
#include "strong_encoder.hpp"

namespace orvex::ace {
namespace {

constexpr std::size_t kReadPiece = 256 * 1024;
constexpr std::uint8_t kQualityNormal = 3;
constexpr std::uint8_t kQualityBest = 5;
constexpr int kStrongest = 5;
// Entries up to this size are compressed in memory first at the strongest level (not solid),
// and stored when that is no smaller: their code tables alone can outweigh a few bytes.
constexpr std::uint64_t kTrialLimit = 64 * 1024;

bool Strongest(const WriterOptions& options) { return options.level >= kStrongest; }

// A small entry of a non-solid archive: compressed in memory, then given compressed or stored,
// whichever is smaller. (In a solid archive the choice could not be undone: the encoder's
// history would hold filtered bytes where the reader's holds stored ones.)
Result EncodeSmallMember(std::uint8_t method, std::uint8_t quality, EntryEncoder& encoder, std::uint64_t size,
                         ByteSource& data, PackedSink& sink) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size) + 1);
  std::size_t filled = 0;
  for (;;) {
    std::size_t got = 0;
    const Result r = data.Read(std::span(bytes).subspan(filled), got);
    if (r != Result::Ok) return r;
    if (got == 0) break;
    filled += got;
    if (filled > size) return Result::InvalidArgument;
  }
  if (filled != size) return Result::InvalidArgument;
  bytes.resize(filled);
  const std::uint32_t crc = UpdateCrc32(kCrcInit, bytes);

  std::vector<std::uint8_t> packed;
  const EntryEncoder::Output collect = [&packed](std::span<const std::uint8_t> piece) {
    packed.insert(packed.end(), piece.begin(), piece.end());
    return Result::Ok;
  };
  encoder.BeginEntry(false, size);
  Result r = encoder.Feed(bytes, collect);
  if (r == Result::Ok) r = encoder.EndEntry(collect);
  if (r != Result::Ok) return r;
  if (packed.size() >= bytes.size()) {
    method = 0;
    quality = 0;
    packed.swap(bytes);
  }
  r = sink.Start(method, quality);
  if (r == Result::Ok) r = sink.Put(packed, crc);
  if (r == Result::Ok) r = sink.End(crc);
  return r;
}

}  // namespace

WriterOptions Normalized(WriterOptions options) {
  options.dictionary_bits = std::clamp(options.dictionary_bits, 10u, 22u);
  options.level = options.level >= kStrongest ? kStrongest : 1;
  return options;
}

std::unique_ptr<EntryEncoder> MakeEncoder(const WriterOptions& given) {
  const WriterOptions options = Normalized(given);
  if (!options.compress) return nullptr;
  if (Strongest(options)) return std::make_unique<StrongEncoder>(options.dictionary_bits, options.filters);
  return std::make_unique<Lz77Encoder>(options.dictionary_bits);
}

Result EncodeMember(const WriterOptions& given, EntryEncoder* encoder, bool keep_history, std::uint64_t size,
                    ByteSource& data, std::vector<std::uint8_t>& read_buffer, PackedSink& sink) {
  const WriterOptions options = Normalized(given);
  const bool compress = options.compress && size > 0 && encoder != nullptr;
  const bool blocked = Strongest(options) && options.filters;
  const std::uint8_t method = compress ? (blocked ? 2 : 1) : 0;
  const std::uint8_t quality = compress ? (Strongest(options) ? kQualityBest : kQualityNormal) : 0;
  if (compress && Strongest(options) && !options.solid && size <= kTrialLimit) {
    return EncodeSmallMember(method, quality, *encoder, size, data, sink);
  }
  Result r = sink.Start(method, quality);
  if (r != Result::Ok) return r;
  if (compress) encoder->BeginEntry(keep_history, size);

  std::uint32_t crc = kCrcInit;
  const EntryEncoder::Output out = [&sink, &crc](std::span<const std::uint8_t> packed) {
    return sink.Put(packed, crc);
  };
  // The caller keeps the buffer: filling a fresh one per entry costs more than small entries
  // take to compress.
  if (read_buffer.size() != kReadPiece) read_buffer.resize(kReadPiece);
  std::uint64_t read = 0;
  for (;;) {
    std::size_t got = 0;
    r = data.Read(read_buffer, got);
    if (r != Result::Ok) return r;
    if (got == 0) break;
    read += got;
    if (read > size) return Result::InvalidArgument;
    const std::span<const std::uint8_t> piece(read_buffer.data(), got);
    crc = UpdateCrc32(crc, piece);
    r = compress ? encoder->Feed(piece, out) : sink.Put(piece, crc);
    if (r != Result::Ok) return r;
  }
  if (read != size) return Result::InvalidArgument;
  if (compress) {
    r = encoder->EndEntry(out);
    if (r != Result::Ok) return r;
  }
  return sink.End(crc);
}

}  // namespace orvex::ace
