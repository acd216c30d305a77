#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "ace_reader.hpp"
#include "bit_reader.hpp"
#include "crc32.hpp"
#include "header_format.hpp"
#include "member_decoder.hpp"
#include "window.hpp"

namespace orvex::ace {
namespace {

// An archive may sit behind a self-extractor stub; the main header is looked for this far.
constexpr std::size_t kSfxSearchLimit = 512 * 1024;

}  // namespace

class Reader::Impl : public PackedInput {
 public:
  Impl(VolumeSet& volumes, VolumeObserver* observer) : volumes_(volumes), observer_(observer) {}

  Result Open();
  Result NextEntry(EntryInfo& entry);
  Result Extract(ByteSink& sink);
  Result Skip();
  Result Pull(std::span<std::uint8_t> out, std::size_t& got) override;

  ArchiveInfo archive_;
  ModeTrace* trace_ = nullptr;

 private:
  enum class EntryState { None, Pending, Done };

  Result Fail(Result r) {
    if (fatal_ == Result::Ok) fatal_ = r;
    return r;
  }
  Result OpenVolume(unsigned index, bool required);
  Result FindMainHeader(std::uint64_t& header_end, MainHeader& main);
  Result ReadBlock(BlockHeader& block);
  Result ReadFileSegment(FileHeader& header, bool& found);
  bool TrailingZeros(std::uint64_t n);
  Result NextSegment();
  Result DrainEntry();
  Result Process(ByteSink* sink);

  VolumeSet& volumes_;
  VolumeObserver* observer_;
  Result fatal_ = Result::Ok;
  bool opened_ = false;

  unsigned volume_index_ = 0;
  std::unique_ptr<VolumeFile> volume_;
  std::uint64_t pos_ = 0;  // next unread byte of the current volume

  EntryState state_ = EntryState::None;
  FileHeader entry_;               // the entry's first segment
  FileHeader segment_;             // the segment being read
  std::uint64_t segment_left_ = 0; // packed bytes of the current segment not yet pulled
  bool observer_stopped_ = false;

  Window window_;
};

Result Reader::Impl::ReadBlock(BlockHeader& block) {
  std::uint8_t prefix[kHeaderPrefix];
  std::size_t got = 0;
  Result r = volume_->ReadAt(pos_, prefix, got);
  if (r != Result::Ok) return r;
  if (got < kHeaderPrefix) return Result::Truncated;
  const std::uint16_t crc = static_cast<std::uint16_t>(prefix[0] | prefix[1] << 8);
  const std::uint16_t size = static_cast<std::uint16_t>(prefix[2] | prefix[3] << 8);
  if (size < 3) return Result::BadHeader;
  block.body.resize(size);
  r = volume_->ReadAt(pos_ + kHeaderPrefix, block.body, got);
  if (r != Result::Ok) return r;
  if (got < size) return Result::Truncated;
  if (HeaderCrc16(block.body) != crc) return Result::BadHeader;
  r = ParseBlock(block);
  if (r != Result::Ok) return r;
  pos_ += kHeaderPrefix + size;
  return Result::Ok;
}

// Tries offset 0, then every later "**ACE**" whose header checks out (a self-extractor stub).
Result Reader::Impl::FindMainHeader(std::uint64_t& header_end, MainHeader& main) {
  const std::size_t scan = static_cast<std::size_t>(std::min<std::uint64_t>(volume_->Size(), kSfxSearchLimit));
  std::vector<std::uint8_t> head(scan);
  std::size_t got = 0;
  const Result r = volume_->ReadAt(0, head, got);
  if (r != Result::Ok) return r;
  head.resize(got);
  for (std::size_t p = 7; p + 7 <= head.size(); ++p) {
    if (std::memcmp(head.data() + p, kSignature, 7) != 0) continue;
    pos_ = p - 7;
    BlockHeader block;
    if (ReadBlock(block) != Result::Ok || block.type != kMainHeader) continue;
    if (ParseMainHeader(block, main) != Result::Ok) continue;
    header_end = pos_;
    return Result::Ok;
  }
  return Result::NotAce;
}

Result Reader::Impl::OpenVolume(unsigned index, bool required) {
  const std::string path = volumes_.PathOf(index);
  std::unique_ptr<VolumeFile> file;
  const Result r = volumes_.Open(index, file);
  if (r == Result::MissingVolume) {
    if (!required) return Result::EndOfArchive;
    if (observer_ != nullptr) observer_->OnVolume(VolumeEvent::Missing, index, path);
    return Result::MissingVolume;
  }
  if (r != Result::Ok) return r;
  volume_ = std::move(file);
  volume_index_ = index;
  if (observer_ != nullptr && !observer_->OnVolume(VolumeEvent::Starting, index, path)) {
    observer_stopped_ = true;
    return Result::Cancelled;
  }
  MainHeader main;
  std::uint64_t end = 0;
  const Result found = FindMainHeader(end, main);
  if (found != Result::Ok) return index == 0 ? found : Result::BadVolume;
  if (main.volume_number != static_cast<std::uint8_t>(index)) return Result::BadVolume;
  pos_ = end;
  if (index == 0) {
    archive_.solid = (main.flags & kMainFlagSolid) != 0;
    archive_.multi_volume = (main.flags & kMainFlagMultiVolume) != 0;
    archive_.has_comment = (main.flags & kFlagComment) != 0;
    archive_.version_to_extract = main.version_to_extract;
    archive_.version_created = main.version_created;
    archive_.host_os = main.host_os;
    archive_.dos_time = main.dos_time;
  }
  return Result::Ok;
}

Result Reader::Impl::Open() {
  if (opened_) return Result::InvalidArgument;
  opened_ = true;
  try {
    const Result r = OpenVolume(0, true);
    if (r != Result::Ok) return Fail(r);
    return Result::Ok;
  } catch (const std::bad_alloc&) {
    return Fail(Result::OutOfMemory);
  }
}

// One to three zero bytes after the last block are padding some archivers leave, not a
// header cut short.
bool Reader::Impl::TrailingZeros(std::uint64_t n) {
  std::uint8_t tail[kHeaderPrefix] = {};
  std::size_t got = 0;
  if (volume_->ReadAt(pos_, std::span(tail, static_cast<std::size_t>(n)), got) != Result::Ok || got != n) return false;
  return std::all_of(tail, tail + n, [](std::uint8_t b) { return b == 0; });
}

// Reads block headers until a file header, skipping recovery records and unknown blocks.
// `found` is false at the end of the volume.
Result Reader::Impl::ReadFileSegment(FileHeader& header, bool& found) {
  found = false;
  const std::uint64_t size = volume_->Size();
  while (pos_ < size) {
    if (size - pos_ < kHeaderPrefix && TrailingZeros(size - pos_)) break;
    BlockHeader block;
    const Result r = ReadBlock(block);
    if (r != Result::Ok) return r;
    if (block.type == kFileHeader32 || block.type == kFileHeader64) {
      const Result p = ParseFileHeader(block, header);
      if (p != Result::Ok) return p;
      if (header.packed_size > size - pos_) return Result::Truncated;
      found = true;
      return Result::Ok;
    }
    if (block.type == kMainHeader) return Result::BadHeader;
    if (block.add_size > size - pos_) return Result::Truncated;
    pos_ += block.add_size;
  }
  return Result::Ok;
}

Result Reader::Impl::NextEntry(EntryInfo& entry) {
  if (fatal_ != Result::Ok) return fatal_;
  if (!opened_ || volume_ == nullptr) return Result::InvalidArgument;
  try {
    if (state_ == EntryState::Pending) {
      const Result r = Skip();
      if (fatal_ != Result::Ok) return fatal_;
      (void)r;  // a failed skip of one entry does not stop the listing
    }
    state_ = EntryState::None;
    FileHeader header;
    for (;;) {
      bool found = false;
      const Result r = ReadFileSegment(header, found);
      if (r != Result::Ok) return Fail(r);
      if (found) break;
      if (!archive_.multi_volume) return Fail(Result::EndOfArchive);
      const Result v = OpenVolume(volume_index_ + 1, false);
      if (v != Result::Ok) return Fail(v);
    }
    if ((header.flags & kFileFlagContinued) != 0) return Fail(Result::BadVolume);
    entry_ = header;
    segment_ = header;
    segment_left_ = header.packed_size;
    state_ = EntryState::Pending;

    entry = EntryInfo{};
    entry.name = header.name;
    entry.unpacked_size = header.original_size;
    entry.packed_size = header.packed_size;
    entry.attributes = header.attributes & 0xFFFF;
    entry.dos_time = header.dos_time;
    entry.crc32 = header.crc32;
    entry.method = header.method;
    entry.dictionary_size = static_cast<std::uint32_t>(DictionaryBytes(header.parameters));
    entry.is_directory = (header.attributes & kAttrDirectory) != 0;
    entry.is_encrypted = (header.flags & kFileFlagEncrypted) != 0;
    entry.is_split = (header.flags & kFileFlagContinues) != 0;
    entry.has_comment = (header.flags & kFlagComment) != 0;
    entry.volume_index = volume_index_;
    entry.volume_path = volumes_.PathOf(volume_index_);
    return Result::Ok;
  } catch (const std::bad_alloc&) {
    return Fail(Result::OutOfMemory);
  }
}

// Moves from a finished segment that continues to the next volume's continuation segment.
Result Reader::Impl::NextSegment() {
  Result r = OpenVolume(volume_index_ + 1, true);
  if (r != Result::Ok) return r;
  FileHeader next;
  bool found = false;
  r = ReadFileSegment(next, found);
  if (r != Result::Ok) return r;
  // The continuation must be the volume's first entry and name the same entry.
  if (!found || (next.flags & kFileFlagContinued) == 0 || next.name != entry_.name) {
    return Result::BadVolume;
  }
  segment_ = next;
  segment_left_ = next.packed_size;
  return Result::Ok;
}

Result Reader::Impl::Pull(std::span<std::uint8_t> out, std::size_t& got) {
  got = 0;
  while (segment_left_ == 0) {
    if ((segment_.flags & kFileFlagContinues) == 0) return Result::Ok;
    const Result r = NextSegment();
    if (r != Result::Ok) return Fail(r);
  }
  const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), segment_left_));
  const Result r = volume_->ReadAt(pos_, out.first(want), got);
  if (r != Result::Ok) return Fail(r);
  if (got < want) return Fail(Result::Truncated);
  pos_ += got;
  segment_left_ -= got;
  return Result::Ok;
}

// Passes over the rest of the current entry's packed data, across volumes if it is split.
Result Reader::Impl::DrainEntry() {
  for (;;) {
    pos_ += segment_left_;
    segment_left_ = 0;
    if ((segment_.flags & kFileFlagContinues) == 0) return Result::Ok;
    const Result r = NextSegment();
    if (r != Result::Ok) return Fail(r);
  }
}

Result Reader::Impl::Process(ByteSink* sink) {
  if (fatal_ != Result::Ok) return fatal_;
  if (state_ != EntryState::Pending) return Result::InvalidArgument;
  state_ = EntryState::Done;
  try {
    const bool solid = archive_.solid;
    const bool encrypted = (entry_.flags & kFileFlagEncrypted) != 0;
    const bool directory = (entry_.attributes & kAttrDirectory) != 0;
    Result refusal = Result::Ok;
    if (directory) {
      // Nothing to decode, whatever the flags say.
    } else if (encrypted) {
      refusal = Result::Encrypted;
    } else if (entry_.method > 2) {
      refusal = Result::Unsupported;
    } else if (solid && window_.broken && entry_.method != 0 && entry_.original_size > 0) {
      refusal = Result::SolidBroken;
    }
    if (refusal != Result::Ok || directory) {
      // A solid entry that is not decoded leaves a gap in the shared history.
      if (refusal != Result::Ok && solid && entry_.original_size > 0) window_.broken = true;
      const Result d = DrainEntry();
      return d != Result::Ok ? d : refusal;
    }

    if (!solid) window_.valid_from = window_.total;
    window_.Reserve(DictionaryBytes(entry_.parameters), entry_.original_size);
    // On the heap: its code tables take tens of KiB, too much for a caller's stack.
    const auto decoder = std::make_unique<MemberDecoder>(window_, *this, sink, trace_);
    std::uint32_t crc = 0;
    Result r = decoder->Run(static_cast<Method>(entry_.method), entry_.original_size, crc);
    if (fatal_ != Result::Ok) return fatal_;
    if (observer_stopped_) return Fail(Result::Cancelled);
    if (r == Result::Ok && crc != segment_.crc32) r = Result::CrcMismatch;
    // After a failure the history is incomplete; later solid entries that copy from it are
    // refused instead of producing wrong bytes.
    if (r != Result::Ok && solid) window_.broken = true;
    const Result d = DrainEntry();
    if (d != Result::Ok) return d;
    return r;
  } catch (const std::bad_alloc&) {
    return Fail(Result::OutOfMemory);
  }
}

Result Reader::Impl::Extract(ByteSink& sink) { return Process(&sink); }

Result Reader::Impl::Skip() {
  if (fatal_ != Result::Ok) return fatal_;
  if (state_ != EntryState::Pending) return Result::InvalidArgument;
  if (archive_.solid) return Process(nullptr);
  state_ = EntryState::Done;
  return DrainEntry();
}

Reader::Reader(VolumeSet& volumes, VolumeObserver* observer)
    : impl_(std::make_unique<Impl>(volumes, observer)) {}
Reader::~Reader() = default;
Result Reader::Open() { return impl_->Open(); }
void Reader::SetModeTrace(ModeTrace* trace) { impl_->trace_ = trace; }
const ArchiveInfo& Reader::Archive() const { return impl_->archive_; }
Result Reader::NextEntry(EntryInfo& entry) { return impl_->NextEntry(entry); }
Result Reader::Extract(ByteSink& sink) { return impl_->Extract(sink); }
Result Reader::Skip() { return impl_->Skip(); }

}  // namespace orvex::ace
