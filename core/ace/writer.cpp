#include <algorithm>
#include <new>
#include <memory>
#include <vector>

#include "ace_writer.hpp"
#include "crc32.hpp"
#include "header_format.hpp"
#include "lz77_encoder.hpp"
#include "strong_encoder.hpp"
#include "memory_io.hpp"

namespace orvex::ace {
namespace {

constexpr std::size_t kMaxNameBytes = 1024;
constexpr std::size_t kReadPiece = 256 * 1024;
constexpr std::uint8_t kHostWin32 = 2;
constexpr std::uint8_t kVersion10 = 10;
constexpr std::uint8_t kVersion20 = 20;
constexpr std::uint8_t kQualityNormal = 3;
constexpr std::uint8_t kQualityBest = 5;
// Entries up to this size are compressed in memory first at the strongest level (not solid),
// and stored when that is no smaller: their code tables alone can outweigh a few bytes.
constexpr std::uint64_t kTrialLimit = 64 * 1024;
constexpr int kStrongest = 5;

}  // namespace

class Writer::Impl {
 public:
  Impl(VolumeTarget& target, const WriterOptions& options) : target_(target), options_(options) {
    options_.dictionary_bits = std::clamp(options_.dictionary_bits, 10u, 22u);
    options_.level = options_.level >= kStrongest ? kStrongest : 1;
  }

  Result AddDirectory(std::string_view name, std::uint32_t dos_time, std::uint32_t attributes);
  Result AddFile(std::string_view name, std::uint64_t size, ByteSource& data, std::uint32_t dos_time,
                 std::uint32_t attributes);
  Result Finish();

 private:
  Result Guard(Result r) {
    if (r != Result::Ok && failed_ == Result::Ok) failed_ = r;
    return r;
  }
  Result StartVolume();
  Result EnsureVolume();
  Result BeginSegment();
  Result EndSegment(bool continues);
  Result PutPacked(std::span<const std::uint8_t> data);
  EntryEncoder& Encoder();
  Result AddSmallEntry(std::uint64_t size, ByteSource& data);
  std::uint64_t SpaceLeft() const {
    return options_.volume_size == 0 ? UINT64_MAX : options_.volume_size - std::min(options_.volume_size, volume_bytes_);
  }

  VolumeTarget& target_;
  WriterOptions options_;
  Result failed_ = Result::Ok;
  bool finished_ = false;
  bool volume_open_ = false;
  unsigned volume_index_ = 0;
  std::uint64_t volume_bytes_ = 0;
  bool Strongest() const { return options_.level == kStrongest; }
  bool Blocked() const { return options_.compress && Strongest() && options_.filters; }

  std::unique_ptr<EntryEncoder> encoder_;
  bool encoder_has_history_ = false;
  std::vector<std::uint8_t> read_buffer_;

  // The entry being written and its current segment.
  FileHeader entry_;
  std::uint64_t segment_offset_ = 0;   // where the segment's header sits in its volume
  std::uint64_t segment_packed_ = 0;
  std::uint32_t running_crc_ = kCrcInit;
  bool continued_ = false;
};

Result Writer::Impl::StartVolume() {
  Result r = target_.OpenVolume(volume_index_);
  if (r != Result::Ok) return r;
  volume_open_ = true;
  volume_bytes_ = 0;
  MainHeader main;
  main.flags = static_cast<std::uint16_t>((options_.solid ? kMainFlagSolid : 0) |
                                          (options_.volume_size != 0 ? kMainFlagMultiVolume : 0));
  // Stored and LZ77 entries every ACE reader since 1.0 extracts; the blocked method needs 2.0.
  main.version_to_extract = Blocked() ? kVersion20 : kVersion10;
  main.version_created = kVersion20;
  main.host_os = kHostWin32;
  main.volume_number = static_cast<std::uint8_t>(volume_index_);
  main.dos_time = options_.dos_time;
  const auto bytes = BuildMainHeader(main);
  r = target_.Append(bytes);
  volume_bytes_ += bytes.size();
  return r;
}

Result Writer::Impl::EnsureVolume() { return volume_open_ ? Result::Ok : StartVolume(); }

// Writes the header of a new segment (sizes and CRC are filled in by EndSegment). A volume
// with no room for the header and at least one data byte is closed first.
Result Writer::Impl::BeginSegment() {
  FileHeader h = entry_;
  const std::size_t header_size = BuildFileHeader(h).size();
  if (options_.volume_size != 0 && SpaceLeft() < header_size + 1 && volume_bytes_ > 0) {
    Result r = target_.CloseVolume();
    volume_open_ = false;
    if (r != Result::Ok) return r;
    ++volume_index_;
    r = StartVolume();
    if (r != Result::Ok) return r;
    if (SpaceLeft() < header_size + 1) return Result::InvalidArgument;  // volume size too small
  }
  segment_offset_ = volume_bytes_;
  segment_packed_ = 0;
  h.flags = static_cast<std::uint16_t>(entry_.flags | (continued_ ? kFileFlagContinued : 0));
  const auto bytes = BuildFileHeader(h);
  volume_bytes_ += bytes.size();
  return target_.Append(bytes);
}

// Rewrites the segment's header with its packed size and CRC. A segment that continues
// carries the CRC of the data consumed so far; the last one carries the whole entry's.
Result Writer::Impl::EndSegment(bool continues) {
  FileHeader h = entry_;
  h.flags = static_cast<std::uint16_t>(entry_.flags | (continued_ ? kFileFlagContinued : 0) |
                                       (continues ? kFileFlagContinues : 0));
  h.packed_size = segment_packed_;
  h.crc32 = running_crc_;
  if (h.packed_size > 0xFFFFFFFFu && h.original_size <= 0xFFFFFFFFu) return Result::InvalidArgument;
  return target_.Overwrite(segment_offset_, BuildFileHeader(h));
}

Result Writer::Impl::PutPacked(std::span<const std::uint8_t> data) {
  while (!data.empty()) {
    std::uint64_t space = SpaceLeft();
    if (space == 0) {
      Result r = EndSegment(true);
      if (r != Result::Ok) return r;
      continued_ = true;
      r = target_.CloseVolume();
      volume_open_ = false;
      if (r != Result::Ok) return r;
      ++volume_index_;
      r = StartVolume();
      if (r != Result::Ok) return r;
      r = BeginSegment();
      if (r != Result::Ok) return r;
      space = SpaceLeft();
    }
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(space, data.size()));
    const Result r = target_.Append(data.first(n));
    if (r != Result::Ok) return r;
    volume_bytes_ += n;
    segment_packed_ += n;
    data = data.subspan(n);
  }
  return Result::Ok;
}

namespace {

bool ValidName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxNameBytes && name.find('\0') == std::string_view::npos;
}

}  // namespace

Result Writer::Impl::AddDirectory(std::string_view name, std::uint32_t dos_time, std::uint32_t attributes) {
  if (failed_ != Result::Ok) return failed_;
  if (finished_ || !ValidName(name)) return Result::InvalidArgument;
  try {
    Result r = EnsureVolume();
    if (r != Result::Ok) return Guard(r);
    entry_ = FileHeader{};
    entry_.name = std::string(name);
    entry_.dos_time = dos_time;
    entry_.attributes = attributes | kAttrDirectory;
    entry_.crc32 = kCrcInit;
    entry_.parameters = static_cast<std::uint16_t>(options_.dictionary_bits - 10);
    continued_ = false;
    running_crc_ = kCrcInit;
    r = BeginSegment();
    if (r == Result::Ok) r = EndSegment(false);
    return Guard(r);
  } catch (const std::bad_alloc&) {
    return Guard(Result::OutOfMemory);
  }
}

Result Writer::Impl::AddFile(std::string_view name, std::uint64_t size, ByteSource& data,
                             std::uint32_t dos_time, std::uint32_t attributes) {
  if (failed_ != Result::Ok) return failed_;
  if (finished_ || !ValidName(name)) return Result::InvalidArgument;
  try {
    Result r = EnsureVolume();
    if (r != Result::Ok) return Guard(r);
    const bool compress = options_.compress && size > 0;
    entry_ = FileHeader{};
    entry_.name = std::string(name);
    entry_.original_size = size;
    entry_.dos_time = dos_time;
    entry_.attributes = attributes & ~kAttrDirectory;
    entry_.method = compress ? (Blocked() ? 2 : 1) : 0;
    entry_.quality = compress ? (Strongest() ? kQualityBest : kQualityNormal) : 0;
    entry_.parameters = static_cast<std::uint16_t>(options_.dictionary_bits - 10);
    entry_.flags = options_.solid && compress ? kFileFlagSolid : 0;
    continued_ = false;
    running_crc_ = kCrcInit;
    if (compress && Strongest() && !options_.solid && size <= kTrialLimit) return Guard(AddSmallEntry(size, data));
    r = BeginSegment();
    if (r != Result::Ok) return Guard(r);

    if (compress) {
      Encoder().BeginEntry(options_.solid && encoder_has_history_);
      encoder_has_history_ = true;
    }
    const EntryEncoder::Output out = [this](std::span<const std::uint8_t> packed) { return PutPacked(packed); };
    // One buffer for the writer's life: filling a fresh one per entry costs more than small
    // entries take to compress.
    if (read_buffer_.empty()) read_buffer_.resize(kReadPiece);
    std::vector<std::uint8_t>& buffer = read_buffer_;
    std::uint64_t read = 0;
    for (;;) {
      std::size_t got = 0;
      r = data.Read(buffer, got);
      if (r != Result::Ok) return Guard(r);
      if (got == 0) break;
      read += got;
      if (read > size) return Guard(Result::InvalidArgument);
      const std::span<const std::uint8_t> piece(buffer.data(), got);
      running_crc_ = UpdateCrc32(running_crc_, piece);
      r = compress ? encoder_->Feed(piece, out) : PutPacked(piece);
      if (r != Result::Ok) return Guard(r);
    }
    if (read != size) return Guard(Result::InvalidArgument);
    if (compress) {
      r = encoder_->EndEntry(out);
      if (r != Result::Ok) return Guard(r);
    }
    return Guard(EndSegment(false));
  } catch (const std::bad_alloc&) {
    return Guard(Result::OutOfMemory);
  }
}

EntryEncoder& Writer::Impl::Encoder() {
  if (!encoder_) {
    if (Strongest()) {
      encoder_ = std::make_unique<StrongEncoder>(options_.dictionary_bits, options_.filters);
    } else {
      encoder_ = std::make_unique<Lz77Encoder>(options_.dictionary_bits);
    }
  }
  return *encoder_;
}

// A small entry of a non-solid archive: compressed in memory, then written compressed or
// stored, whichever is smaller. (In a solid archive the choice could not be undone: the
// encoder's history would hold filtered bytes where the reader's holds stored ones.)
Result Writer::Impl::AddSmallEntry(std::uint64_t size, ByteSource& data) {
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
  running_crc_ = UpdateCrc32(kCrcInit, bytes);

  std::vector<std::uint8_t> packed;
  const EntryEncoder::Output collect = [&packed](std::span<const std::uint8_t> piece) {
    packed.insert(packed.end(), piece.begin(), piece.end());
    return Result::Ok;
  };
  EntryEncoder& encoder = Encoder();
  encoder.BeginEntry(false);
  encoder_has_history_ = true;
  Result r = encoder.Feed(bytes, collect);
  if (r == Result::Ok) r = encoder.EndEntry(collect);
  if (r != Result::Ok) return r;
  if (packed.size() >= bytes.size()) {
    entry_.method = 0;
    entry_.quality = 0;
    packed.swap(bytes);
  }
  r = BeginSegment();
  if (r == Result::Ok) r = PutPacked(packed);
  if (r == Result::Ok) r = EndSegment(false);
  return r;
}

Result Writer::Impl::Finish() {
  if (failed_ != Result::Ok) return failed_;
  if (finished_) return Result::InvalidArgument;
  finished_ = true;
  try {
    Result r = EnsureVolume();
    if (r != Result::Ok) return Guard(r);
    volume_open_ = false;
    return Guard(target_.CloseVolume());
  } catch (const std::bad_alloc&) {
    return Guard(Result::OutOfMemory);
  }
}

Writer::Writer(VolumeTarget& target, const WriterOptions& options)
    : impl_(std::make_unique<Impl>(target, options)) {}
Writer::~Writer() = default;

Result Writer::AddDirectory(std::string_view stored_name, std::uint32_t dos_time, std::uint32_t attributes) {
  return impl_->AddDirectory(stored_name, dos_time, attributes);
}

Result Writer::AddFile(std::string_view stored_name, std::uint64_t size, ByteSource& data,
                       std::uint32_t dos_time, std::uint32_t attributes) {
  return impl_->AddFile(stored_name, size, data, dos_time, attributes);
}

Result Writer::AddFile(std::string_view stored_name, std::span<const std::uint8_t> data,
                       std::uint32_t dos_time, std::uint32_t attributes) {
  MemorySource source(data);
  return impl_->AddFile(stored_name, data.size(), source, dos_time, attributes);
}

Result Writer::Finish() { return impl_->Finish(); }

}  // namespace orvex::ace
