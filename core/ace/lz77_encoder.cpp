#include "lz77_encoder.hpp"

#include "common_prefix.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "huffman.hpp"
#include "tree_writer.hpp"

namespace orvex::ace {
namespace {

constexpr std::uint32_t kMaxMatch = 259;
constexpr std::uint32_t kMaxBlockSymbols = 32767;  // the block's 15-bit symbol count
constexpr int kMainSymbols = 283;
constexpr int kLengthSymbols = 256;
constexpr int kMaxWidth = 11;
constexpr int kChainDepth = 12;
constexpr std::uint32_t kGoodEnough = 48;
constexpr std::size_t kNearDistance = 64 * 1024;
constexpr std::uint32_t kFarMinLength = 6;  // stop searching the chain at a match this long

// Smallest and largest copy lengths a new distance of d + 1 bytes can code.
std::uint32_t MinLength(std::uint32_t d) { return d <= 255 ? 2 : d <= 8191 ? 3 : 4; }

}  // namespace

Lz77Encoder::Lz77Encoder(unsigned dictionary_bits)
    : dict_size_(std::size_t{1} << dictionary_bits),
      hash_bits_(static_cast<int>(std::min(16u, dictionary_bits))),
      window_(2 * dict_size_),
      head_(std::size_t{1} << hash_bits_, -1),
      prev_(dict_size_, -1) {}

void Lz77Encoder::BeginEntry(bool keep_history, std::uint64_t /*size*/) {
  // Without history, earlier bytes stay in the window but out of reach: match searches stop
  // at history_begin_. (Clearing the hash tables instead would cost megabytes per entry.)
  if (!keep_history) history_begin_ = end_;
  std::fill(std::begin(recent_), std::end(recent_), 0u);
  block_.clear();
  block_main_ = 0;
  bits_ = BitWriter();
}

void Lz77Encoder::Insert(std::size_t pos) {
  const std::uint32_t h = ((window_[pos] << 16) ^ (window_[pos + 1] << 8) ^ window_[pos + 2]) * 2654435761u >>
                          (32 - hash_bits_);
  prev_[pos & (dict_size_ - 1)] = head_[h];
  head_[h] = static_cast<std::int32_t>(pos);
}

// Moves the newer half of the window to the front once the front half is out of reach.
void Lz77Encoder::Slide() {
  const std::size_t shift = dict_size_;
  std::memmove(window_.data(), window_.data() + shift, end_ - shift);
  pos_ -= shift;
  end_ -= shift;
  history_begin_ = history_begin_ > shift ? history_begin_ - shift : 0;
  for (auto& h : head_) h = h >= static_cast<std::int32_t>(shift) ? h - static_cast<std::int32_t>(shift) : -1;
  for (auto& p : prev_) p = p >= static_cast<std::int32_t>(shift) ? p - static_cast<std::int32_t>(shift) : -1;
}

void Lz77Encoder::FindMatch(std::size_t pos, std::size_t avail, std::uint32_t& best_len,
                            std::uint32_t& best_dist) {
  best_len = 0;
  best_dist = 0;
  const std::uint32_t limit = static_cast<std::uint32_t>(std::min<std::size_t>(avail, kMaxMatch));
  const std::uint32_t h = ((window_[pos] << 16) ^ (window_[pos + 1] << 8) ^ window_[pos + 2]) * 2654435761u >>
                          (32 - hash_bits_);
  std::int32_t cand = head_[h];
  for (int depth = 0; depth < kChainDepth && cand >= 0; ++depth) {
    const std::size_t c = static_cast<std::size_t>(cand);
    if (c < history_begin_ || c >= pos) break;
    const std::size_t dist = pos - c;
    if (dist > dict_size_) break;
    // Far candidates cost a cache miss each; once a fair match is in hand they are not worth it.
    if (dist > kNearDistance && best_len >= 8) break;
    const std::uint32_t d = static_cast<std::uint32_t>(dist - 1);
    const std::uint32_t cap = std::min(limit, 255 + MinLength(d));
    if (window_[c + best_len] == window_[pos + best_len] || best_len == 0) {
      const std::uint32_t len = CommonPrefixLength(window_.data() + c, window_.data() + pos, cap);
      // A far match costs the reader a cache miss, so it must be clearly longer to win.
      const std::uint32_t wanted = dist > kNearDistance ? std::max(best_len + 2, kFarMinLength) : best_len + 1;
      if (len >= MinLength(d) && len >= wanted) {
        best_len = len;
        best_dist = static_cast<std::uint32_t>(dist);
        if (len >= kGoodEnough || len == limit) break;
      }
    }
    const std::int32_t next = prev_[c & (dict_size_ - 1)];
    if (next >= cand) break;  // the chain slot was reused by a newer position
    cand = next;
  }
}

void Lz77Encoder::EmitLiteral(std::uint8_t byte) {
  block_.push_back({byte, 0xFFFF, 0, 0});
  ++block_main_;
}

// Codes a copy, preferring one of the four recent distances (moved to the front, as the
// reader does) over a new one, which is pushed in front of them.
void Lz77Encoder::EmitMatch(std::uint32_t length, std::uint32_t distance) {
  const std::uint32_t d = distance - 1;
  for (int k = 0; k < 4; ++k) {
    const std::uint32_t base = k < 2 ? 2 : 3;
    if (recent_[k] == d && length >= base && length - base <= 255) {
      for (int i = k; i > 0; --i) recent_[i] = recent_[i - 1];
      recent_[0] = d;
      block_.push_back({static_cast<std::uint16_t>(256 + k), static_cast<std::uint16_t>(length - base), 0, 0});
      ++block_main_;
      return;
    }
  }
  const int b = std::bit_width(d);
  const std::uint32_t extra = b >= 2 ? d - (1u << (b - 1)) : 0;
  recent_[3] = recent_[2];
  recent_[2] = recent_[1];
  recent_[1] = recent_[0];
  recent_[0] = d;
  block_.push_back({static_cast<std::uint16_t>(260 + b), static_cast<std::uint16_t>(length - MinLength(d)),
                    extra, static_cast<std::uint8_t>(b >= 2 ? b - 1 : 0)});
  ++block_main_;
}

Result Lz77Encoder::FlushBlock(const Output& out) {
  if (block_.empty()) return Result::Ok;
  std::vector<std::uint32_t> main_freqs(kMainSymbols, 0);
  std::vector<std::uint32_t> length_freqs(kLengthSymbols, 0);
  for (const Token& t : block_) {
    ++main_freqs[t.main];
    if (t.length != 0xFFFF) ++length_freqs[t.length];
  }
  const auto main_widths = WriteCodeWidths(bits_, BuildWidths(main_freqs, kMaxWidth));
  const auto length_widths = WriteCodeWidths(bits_, BuildWidths(length_freqs, kMaxWidth));
  std::vector<std::uint16_t> main_codes;
  std::vector<std::uint16_t> length_codes;
  AssignCodes(main_widths, kMaxWidth, main_codes);
  AssignCodes(length_widths, kMaxWidth, length_codes);
  bits_.Put(block_main_, 15);
  for (const Token& t : block_) {
    bits_.Put(main_codes[t.main], main_widths[t.main]);
    if (t.extra_bits > 0) bits_.Put(t.extra, t.extra_bits);
    if (t.length != 0xFFFF) bits_.Put(length_codes[t.length], length_widths[t.length]);
  }
  block_.clear();
  block_main_ = 0;
  return Drain(out);
}

Result Lz77Encoder::Drain(const Output& out) {
  auto& bytes = bits_.bytes();
  if (bytes.empty()) return Result::Ok;
  const Result r = out(bytes);
  bytes.clear();
  return r;
}

Result Lz77Encoder::Compress(bool final, const Output& out) {
  // Keep a full match of lookahead unless this is the entry's end.
  while (pos_ < end_ && (final || end_ - pos_ >= kMaxMatch)) {
    const std::size_t avail = end_ - pos_;
    std::uint32_t len = 0;
    std::uint32_t dist = 0;
    if (avail >= 3) FindMatch(pos_, avail, len, dist);
    // A recent distance is cheaper to code; take it when it matches as far.
    for (int k = 0; k < 4; ++k) {
      const std::size_t rd = std::size_t{recent_[k]} + 1;
      if (rd > pos_ - history_begin_ || rd > dict_size_) continue;
      const std::uint32_t cap = static_cast<std::uint32_t>(std::min<std::size_t>(avail, 255 + (k < 2 ? 2 : 3)));
      const std::uint32_t l = CommonPrefixLength(window_.data() + pos_ - rd, window_.data() + pos_, cap);
      if (l >= (k < 2 ? 2u : 3u) && l >= len) {
        len = l;
        dist = static_cast<std::uint32_t>(rd);
        break;
      }
    }
    if (len == 0) {
      if (avail >= 3) Insert(pos_);
      EmitLiteral(window_[pos_]);
      ++pos_;
    } else {
      EmitMatch(len, dist);
      // Inside a long match only its ends are worth remembering; indexing every position
      // there costs time and finds little.
      for (std::uint32_t i = 0; i < len; ++i) {
        if (len > 32 && i >= 8 && i + 8 < len) continue;
        if (end_ - (pos_ + i) >= 3) Insert(pos_ + i);
      }
      pos_ += len;
    }
    if (block_main_ == kMaxBlockSymbols) {
      const Result r = FlushBlock(out);
      if (r != Result::Ok) return r;
    }
  }
  return Result::Ok;
}

Result Lz77Encoder::Feed(std::span<const std::uint8_t> data, const Output& out) {
  while (!data.empty()) {
    if (end_ == window_.size()) {
      // The window is full of lookahead and history: encode, then drop the oldest half.
      const Result r = Compress(false, out);
      if (r != Result::Ok) return r;
      if (pos_ < dict_size_) return Result::InvalidArgument;  // cannot happen: lookahead < half
      Slide();
    }
    const std::size_t n = std::min(data.size(), window_.size() - end_);
    std::memcpy(window_.data() + end_, data.data(), n);
    end_ += n;
    data = data.subspan(n);
  }
  return Compress(false, out);
}

Result Lz77Encoder::EndEntry(const Output& out) {
  Result r = Compress(true, out);
  if (r != Result::Ok) return r;
  r = FlushBlock(out);
  if (r != Result::Ok) return r;
  bits_.PadToWord();
  return Drain(out);
}

}  // namespace orvex::ace
