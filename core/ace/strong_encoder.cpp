#include "strong_encoder.hpp"

#include <algorithm>
#include <cstring>

#include "delta_filter.hpp"
#include "exe_filter.hpp"
#include "filter_chooser.hpp"
#include "sound_predictor.hpp"

namespace orvex::ace {
namespace {

constexpr std::size_t kSegment = 64 * 1024;
constexpr int kSearchDepth = 32;  // 48 gained 0.02 % for 3 % of the time
constexpr int kParsePasses = 2;  // a third pass gained 0.06 % and cost a third of the speed
// Where the first pass can only be priced by the defaults (an entry that stands alone), one more
// pass brings the tables close to the entry's own: small entries gain most, and cost least.
constexpr int kParsePassesFromDefaults = 4;
// Positions covered by a copy this long are inserted, not searched: the parser takes such a
// copy outright anyway.
constexpr std::uint32_t kLongCopy = 160;
// A segment this short does not set the prices of the next one.
constexpr std::size_t kMinPricingBytes = 4096;
constexpr int kBlockedMainSymbols = 284;
constexpr int kLzMainSymbols = 283;
constexpr std::uint8_t kExe32 = 1;
constexpr std::uint8_t kLz77Mode = 0;
constexpr std::uint8_t kDeltaMode = 1;
constexpr std::uint8_t kExeMode = 2;
constexpr int kDeltaLengthBits = 17;
// A SOUND region holds whole groups of four bytes: an entry is coded by SOUND only when its
// size is a multiple of four.
constexpr std::size_t kSoundGroup = 4;
constexpr std::uint8_t kSound16Mode = 4;
// An EXE region ends where the eight bytes before its end hold no E8/E9: then no opcode of the
// x86 filter reaches into its last four bytes, and none of those is E8/E9 either, so every
// reading of a region's end (unverified in the format notes) gives the same bytes.
constexpr std::size_t kExeQuietTail = 8;

// Where the EXE region at the start of `segment` ends: before the segment's last byte (so LZ77
// always follows it), at most a few hundred bytes early; 0 when no such end is found.
std::size_t ExeRegionEnd(std::span<const std::uint8_t> segment) {
  constexpr std::size_t kMaxShortening = 512;
  std::size_t quiet = 0;  // bytes without E8/E9 from p up to the segment's last byte but one
  for (std::size_t p = segment.size() - 1; p-- > 0 && segment.size() - p <= kMaxShortening;) {
    quiet = segment[p] == 0xE8 || segment[p] == 0xE9 ? 0 : quiet + 1;
    if (quiet == kExeQuietTail) return p + kExeQuietTail;
  }
  return 0;
}

}  // namespace

StrongEncoder::StrongEncoder(unsigned dictionary_bits, bool filters)
    : dict_size_(std::size_t{1} << dictionary_bits),
      filters_(filters),
      window_(2 * dict_size_ + 2 * kSegment + 2 * kMaxCopy),
      finder_(dict_size_, kSearchDepth),
      coder_(filters ? kBlockedMainSymbols : kLzMainSymbols),
      costs_(coder_.DefaultCosts()) {}

void StrongEncoder::BeginEntry(bool keep_history, std::uint64_t size) {
  // Without history, earlier bytes stay in the window but out of reach (see Lz77Encoder).
  if (!keep_history) {
    history_begin_ = end_;
    // The first parse is priced by the tables so far: an entry that stands alone starts from
    // the defaults, so that its packed form depends on nothing before it.
    costs_ = coder_.DefaultCosts();
    default_costs_ = true;
  }
  entry_base_ = static_cast<std::int64_t>(end_);
  recent_ = RecentDistances{};
  tokens_.clear();
  segments_.clear();
  sound_regions_.clear();
  mode_ = kLz77Mode;
  delta_previous_ = 0;
  entry_size_ = size;
  sound_entry_ = false;
  sound_bytes_.clear();
  bits_ = BitWriter();
}

void StrongEncoder::AddSegment(std::size_t size, std::uint8_t mode, unsigned delta_dist, bool final) {
  filtered_end_ += size;
  segments_.push_back({filtered_end_, mode, delta_dist, final && filtered_end_ == end_});
}

// Decides each complete segment's filter and applies it, so that everything the match finder
// reads is final. Until the entry's end, a segment is taken only with a few bytes after it (an
// E8 near its end may reach into them).
void StrongEncoder::FilterSegments(bool final) {
  while (end_ - filtered_end_ >= kSegment + kSoundGroup || (final && filtered_end_ < end_)) {
    const std::size_t size = std::min(kSegment, end_ - filtered_end_);
    const std::span<std::uint8_t> bytes(window_.data() + filtered_end_, size);
    const std::uint64_t offset = static_cast<std::uint64_t>(static_cast<std::int64_t>(filtered_end_) - entry_base_);
    // SOUND only for a whole entry: chosen on its first segment, then kept to its end.
    const bool sound_allowed = offset == 0 && entry_size_ % kSoundGroup == 0;
    const FilterChoice choice = sound_entry_ ? FilterChoice{FilterChoice::Kind::Sound, 0, kSound16Mode}
                                : filters_   ? ChooseFilter(bytes, offset, sound_allowed)
                                             : FilterChoice{};
    std::size_t filtered = 0;
    switch (choice.kind) {
      case FilterChoice::Kind::None:
        break;
      case FilterChoice::Kind::Exe:
        filtered = ExeRegionEnd(bytes);
        if (filtered == 0) break;
        ApplyExeFilter(bytes.first(filtered), offset);
        AddSegment(filtered, kExeMode, 0, final);
        break;
      case FilterChoice::Kind::Delta:
        filtered = size / choice.delta_dist * choice.delta_dist;
        ApplyDeltaFilter(bytes.first(filtered), choice.delta_dist, delta_previous_);
        AddSegment(filtered, kDeltaMode, choice.delta_dist, final);
        break;
      case FilterChoice::Kind::Sound:
        // Every segment of the entry is a multiple of four long, as the entry is.
        sound_entry_ = true;
        filtered = size;
        AddSegment(size, kSound16Mode, 0, final);
        break;
    }
    if (filtered < size) AddSegment(size - filtered, kLz77Mode, 0, final);
  }
}

void StrongEncoder::FindMatches(std::size_t end) {
  const std::size_t n = end - pos_;
  run_matches_.matches.clear();
  run_matches_.first.assign(n + 1, 0);
  std::size_t insert_only_until = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t p = pos_ + i;
    run_matches_.first[i] = static_cast<std::uint32_t>(run_matches_.matches.size());
    const std::uint32_t max_length = static_cast<std::uint32_t>(std::min<std::size_t>(kMaxCopy, filtered_end_ - p));
    if (p < insert_only_until) {
      scratch_.clear();
      finder_.FindAndInsert(window_.data(), static_cast<std::int32_t>(p), static_cast<std::int32_t>(history_begin_),
                            max_length, scratch_);
      continue;
    }
    finder_.FindAndInsert(window_.data(), static_cast<std::int32_t>(p), static_cast<std::int32_t>(history_begin_),
                          max_length, run_matches_.matches);
    if (run_matches_.matches.size() > run_matches_.first[i] && run_matches_.matches.back().length >= kLongCopy) {
      insert_only_until = p + run_matches_.matches.back().length;
    }
  }
  run_matches_.first[n] = static_cast<std::uint32_t>(run_matches_.matches.size());
}

LzToken StrongEncoder::SwitchTo(const Segment& segment) const {
  switch (segment.mode) {
    case kExeMode:
      return ModeSwitchToken(kExeMode, kExe32, 8);
    case kDeltaMode: {
      const std::uint64_t length = segment.end - pos_;
      return ModeSwitchToken(kDeltaMode, std::uint64_t{segment.delta_dist} << kDeltaLengthBits | length,
                             8 + kDeltaLengthBits);
    }
    default:
      return ModeSwitchToken(segment.mode, 0, 0);
  }
}

void StrongEncoder::ParseSegment(const Segment& segment) {
  // An EXE or DELTA segment is a region of its own (the reader filters a region as a whole,
  // so one mode switch per segment keeps the encoder's filtering segment by segment); an EXE
  // region is always followed by LZ77 (ExeRegionEnd). The SOUND region is the whole entry.
  if (filters_ && (segment.mode == kExeMode || segment.mode == kDeltaMode || segment.mode != mode_)) {
    tokens_.push_back(SwitchTo(segment));
    mode_ = segment.mode;
  }
  if (segment.mode >= kSoundFirstMode) {
    // Coded apart from LZ77, but its bytes still go into the match finder for later copies.
    FindMatches(segment.end);
    sound_bytes_.insert(sound_bytes_.end(), window_.data() + pos_, window_.data() + segment.end);
    if (segment.ends_entry) {
      sound_regions_.push_back({segment.mode, SoundSymbols(sound_bytes_, segment.mode, false)});
      sound_bytes_.clear();
    }
    pos_ = segment.end;
    return;
  }
  FindMatches(segment.end);
  const ParseInput input{window_.data() + pos_, segment.end - pos_, pos_ - history_begin_, dict_size_,
                         &run_matches_};
  // First under the tables so far, then under the tables that parse itself would get.
  SymbolCosts costs = costs_;
  const int passes = default_costs_ ? kParsePassesFromDefaults : kParsePasses;
  for (int pass = 1; pass < passes; ++pass) {
    RecentDistances recent = recent_;
    first_pass_.clear();
    parser_.Parse(input, costs, recent, first_pass_);
    costs = coder_.CostsFor(first_pass_);
  }
  const SymbolCosts& own = costs;
  const std::size_t before = tokens_.size();
  parser_.Parse(input, own, recent_, tokens_);
  // The LZ77 stretch after an EXE region is a few bytes: its tables would price the next
  // segment badly, so the prices stay those of the segment before.
  if (segment.end - pos_ >= kMinPricingBytes || default_costs_) {
    costs_ = coder_.CostsFor(std::span(tokens_).subspan(before));
    default_costs_ = false;
  }
  pos_ = segment.end;
}

// A SOUND region follows its mode switch directly and ends the entry.
void StrongEncoder::WriteSoundRegion(BitWriter& out, const LzToken& mode_switch) {
  const int mode = static_cast<int>(mode_switch.extra >> (mode_switch.extra_bits - 8));
  if (mode < kSoundFirstMode) return;
  const SoundRegion& region = sound_regions_.front();
  WriteSoundSymbols(out, region.mode, region.symbols);
  sound_regions_.pop_front();
}

Result StrongEncoder::WriteBlocks(bool final, const Output& out) {
  // Whole blocks as soon as there are enough tokens; the rest waits for more or the end.
  std::size_t written = 0;
  while (tokens_.size() - written >= kMaxBlockSymbols || (final && written < tokens_.size())) {
    const std::size_t n = std::min<std::size_t>(tokens_.size() - written, kMaxBlockSymbols);
    coder_.Write(bits_, std::span(tokens_).subspan(written, n),
                 [this](BitWriter& out, const LzToken& t) { WriteSoundRegion(out, t); });
    written += n;
  }
  tokens_.erase(tokens_.begin(), tokens_.begin() + static_cast<std::ptrdiff_t>(written));
  auto& bytes = bits_.bytes();
  if (bytes.empty()) return Result::Ok;
  const Result r = out(bytes);
  bytes.clear();
  return r;
}

Result StrongEncoder::Compress(bool final, const Output& out) {
  FilterSegments(final);
  // A segment is parsed once a full copy's worth of final bytes follows it (or at the end).
  while (!segments_.empty() && (final || segments_.front().end + kMaxCopy <= filtered_end_)) {
    ParseSegment(segments_.front());
    segments_.erase(segments_.begin());
  }
  return WriteBlocks(final, out);
}

// Drops whole dictionaries from the front once they are out of reach of the next byte to parse.
void StrongEncoder::Slide() {
  const std::size_t shift = (pos_ - dict_size_) / dict_size_ * dict_size_;
  if (shift == 0) return;
  std::memmove(window_.data(), window_.data() + shift, end_ - shift);
  pos_ -= shift;
  filtered_end_ -= shift;
  end_ -= shift;
  history_begin_ = history_begin_ > shift ? history_begin_ - shift : 0;
  entry_base_ -= static_cast<std::int64_t>(shift);
  for (Segment& s : segments_) s.end -= shift;
  finder_.Shift(static_cast<std::int32_t>(shift));
}

Result StrongEncoder::Feed(std::span<const std::uint8_t> data, const Output& out) {
  while (!data.empty()) {
    if (end_ == window_.size()) {
      const Result r = Compress(false, out);
      if (r != Result::Ok) return r;
      if (pos_ < 2 * dict_size_) return Result::InvalidArgument;  // cannot happen: see the window size
      Slide();
    }
    const std::size_t n = std::min(data.size(), window_.size() - end_);
    std::memcpy(window_.data() + end_, data.data(), n);
    end_ += n;
    data = data.subspan(n);
  }
  return Compress(false, out);
}

Result StrongEncoder::EndEntry(const Output& out) {
  const Result r = Compress(true, out);
  if (r != Result::Ok) return r;
  bits_.PadToWord();
  auto& bytes = bits_.bytes();
  if (bytes.empty()) return Result::Ok;
  const Result w = out(bytes);
  bytes.clear();
  return w;
}

}  // namespace orvex::ace
