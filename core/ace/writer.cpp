#include <algorithm>
#include <new>
#include <memory>
#include <vector>

#include "ace_writer.hpp"
#include "crc32.hpp"
#include "header_format.hpp"
#include "member_encoding.hpp"
#include "memory_io.hpp"

namespace orvex::ace {
namespace {

constexpr std::size_t kMaxNameBytes = 1024;
constexpr std::uint8_t kHostWin32 = 2;
constexpr std::uint8_t kVersion10 = 10;
constexpr std::uint8_t kVersion20 = 20;
constexpr int kStrongest = 5;

}  // namespace

class Writer::Impl final : public PackedSink {
 public:
  Impl(VolumeTarget& target, const WriterOptions& options) : target_(target), options_(Normalized(options)) {}

  Result AddDirectory(std::string_view name, std::uint32_t dos_time, std::uint32_t attributes);
  Result AddFile(std::string_view name, std::uint64_t size, ByteSource& data, std::uint32_t dos_time,
                 std::uint32_t attributes);
  Result AddPackedFile(std::string_view name, std::uint64_t size, std::uint32_t dos_time,
                       std::uint32_t attributes, PackedSink*& sink);
  Result Finish();

  // The current file entry's packed form.
  Result Start(std::uint8_t method, std::uint8_t quality) override;
  Result Put(std::span<const std::uint8_t> packed, std::uint32_t consumed_crc) override;
  Result End(std::uint32_t crc) override;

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
  Result StartFile(std::string_view name, std::uint64_t size, std::uint32_t dos_time, std::uint32_t attributes);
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
  bool Blocked() const { return options_.compress && options_.level == kStrongest && options_.filters; }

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

// Starts a file entry whose packed form follows through the entry sink.
Result Writer::Impl::StartFile(std::string_view name, std::uint64_t size, std::uint32_t dos_time,
                               std::uint32_t attributes) {
  if (failed_ != Result::Ok) return failed_;
  if (finished_ || !ValidName(name)) return Result::InvalidArgument;
  const Result r = EnsureVolume();
  if (r != Result::Ok) return Guard(r);
  entry_ = FileHeader{};
  entry_.name = std::string(name);
  entry_.original_size = size;
  entry_.dos_time = dos_time;
  entry_.attributes = attributes & ~kAttrDirectory;
  entry_.parameters = static_cast<std::uint16_t>(options_.dictionary_bits - 10);
  continued_ = false;
  running_crc_ = kCrcInit;
  return Result::Ok;
}

Result Writer::Impl::Start(std::uint8_t method, std::uint8_t quality) {
  entry_.method = method;
  entry_.quality = quality;
  entry_.flags = options_.solid && method != 0 ? kFileFlagSolid : 0;
  return Guard(BeginSegment());
}

Result Writer::Impl::Put(std::span<const std::uint8_t> packed, std::uint32_t consumed_crc) {
  running_crc_ = consumed_crc;
  return Guard(PutPacked(packed));
}

Result Writer::Impl::End(std::uint32_t crc) {
  running_crc_ = crc;
  return Guard(EndSegment(false));
}

Result Writer::Impl::AddFile(std::string_view name, std::uint64_t size, ByteSource& data,
                             std::uint32_t dos_time, std::uint32_t attributes) {
  try {
    Result r = StartFile(name, size, dos_time, attributes);
    if (r != Result::Ok) return r;
    if (!encoder_ && options_.compress) encoder_ = MakeEncoder(options_);
    const bool keep_history = options_.solid && encoder_has_history_;
    if (options_.compress && size > 0) encoder_has_history_ = true;
    return Guard(EncodeMember(options_, encoder_.get(), keep_history, size, data, read_buffer_, *this));
  } catch (const std::bad_alloc&) {
    return Guard(Result::OutOfMemory);
  }
}

Result Writer::Impl::AddPackedFile(std::string_view name, std::uint64_t size, std::uint32_t dos_time,
                                   std::uint32_t attributes, PackedSink*& sink) {
  sink = nullptr;
  if (options_.solid) return Result::InvalidArgument;  // its members depend on each other
  try {
    const Result r = StartFile(name, size, dos_time, attributes);
    if (r == Result::Ok) sink = this;
    return r;
  } catch (const std::bad_alloc&) {
    return Guard(Result::OutOfMemory);
  }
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

Result Writer::AddPackedFile(std::string_view stored_name, std::uint64_t size, std::uint32_t dos_time,
                             std::uint32_t attributes, PackedSink*& sink) {
  return impl_->AddPackedFile(stored_name, size, dos_time, attributes, sink);
}

Result Writer::Finish() { return impl_->Finish(); }

}  // namespace orvex::ace
