#include "member_decoder.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

#include "crc32.hpp"
#include "tree_reader.hpp"

namespace orvex::ace {
namespace {

constexpr std::size_t kPiece = 64 * 1024;  // largest piece handed to the sink
constexpr int kLzMainSymbols = 283;
constexpr int kBlockedMainSymbols = 284;
constexpr int kLengthSymbols = 256;
constexpr int kLzMaxWidth = 11;
constexpr int kModeSwitch = 283;
constexpr int kMaxMatch = 259;

// Whether any of the eight bytes at `p` is E8 or E9 (a zero byte of x ^ E9.. with the low bit
// set everywhere marks one).
bool HoldsCallOpcode(const std::uint8_t* p) {
  std::uint64_t x;
  std::memcpy(&x, p, sizeof x);
  const std::uint64_t v = (x | 0x0101010101010101ull) ^ 0xE9E9E9E9E9E9E9E9ull;
  return ((v - 0x0101010101010101ull) & ~v & 0x8080808080808080ull) != 0;
}

}  // namespace

// Copies `n` bytes from absolute window position `from` in at most two pieces (the ring wraps).
// More than the ring holds cannot be there any more: false, and nothing is copied.
bool MemberDecoder::CopyFromWindow(std::uint64_t from, std::size_t n, std::uint8_t* to) const {
  if (n > window_.capacity) return false;
  const std::size_t at = static_cast<std::size_t>(from & window_.mask);
  const std::size_t first = std::min(n, window_.capacity - at);
  std::memcpy(to, window_.bytes.data() + at, first);
  std::memcpy(to + first, window_.bytes.data(), n - first);
  return true;
}

MemberDecoder::MemberDecoder(Window& window, PackedInput& input, ByteSink* sink, ModeTrace* trace)
    : window_(window), input_(input), sink_(sink), trace_(trace), bits_(input) {}

Result MemberDecoder::Run(Method method, std::uint64_t size, std::uint32_t& crc) {
  crc_ = kCrcInit;
  start_ = window_.total;
  emitted_ = start_;
  // The reader caps sizes far below this; a caller that does not still gets no wrapped end.
  if (size > std::numeric_limits<std::uint64_t>::max() - start_) {
    crc = crc_;
    return Result::CorruptData;
  }
  end_ = start_ + size;
  Result r = Result::Unsupported;
  switch (method) {
    case Method::Stored: r = RunStored(size); break;
    case Method::Lz77: r = RunCompressed(false); break;
    case Method::Blocked: r = RunCompressed(true); break;
  }
  crc = crc_;
  return r;
}

Result MemberDecoder::Emit(const std::uint8_t* data, std::size_t n) {
  while (n > 0) {
    const std::size_t piece = std::min(n, kPiece);
    crc_ = UpdateCrc32(crc_, std::span(data, piece));
    if (sink_ != nullptr) {
      const Result r = sink_->Write(std::span(data, piece));
      if (r != Result::Ok) return r;
    }
    data += piece;
    n -= piece;
  }
  return Result::Ok;
}

Result MemberDecoder::EmitFromWindow(std::uint64_t from, std::uint64_t to) {
  const std::size_t size = window_.capacity;
  // Bytes produced more than a ring ago are overwritten: never handed out as if they were there.
  if (to - from > size) return Result::CorruptData;
  while (from < to) {
    const std::size_t at = from & window_.mask;
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(to - from, size - at));
    const Result r = Emit(window_.bytes.data() + at, n);
    if (r != Result::Ok) return r;
    from += n;
  }
  return Result::Ok;
}

Result MemberDecoder::RunStored(std::uint64_t size) {
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(size, kPiece)));
  std::uint64_t left = size;
  while (left > 0) {
    std::size_t got = 0;
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left, kPiece));
    const Result r = input_.Pull(std::span(buffer.data(), want), got);
    if (r != Result::Ok) return r;
    if (got == 0) return Result::CorruptData;  // packed size shorter than the entry
    // Stored bytes join the history too: a later solid entry may copy from them.
    for (std::size_t i = 0; i < got; ++i) window_.bytes[(window_.total + i) & window_.mask] = buffer[i];
    window_.total += got;
    const Result e = Emit(buffer.data(), got);
    if (e != Result::Ok) return e;
    left -= got;
  }
  return Result::Ok;
}

Result MemberDecoder::ReadLzBlock() {
  Result r = ReadCodeTable(bits_, blocked_ ? kBlockedMainSymbols : kLzMainSymbols, kLzMaxWidth,
                           main_table_);
  if (r != Result::Ok) return r;
  r = ReadCodeTable(bits_, kLengthSymbols, kLzMaxWidth, length_table_);
  if (r != Result::Ok) return r;
  block_left_ = bits_.Read(15);
  return bits_.Status();
}

Result MemberDecoder::RunCompressed(bool blocked) {
  blocked_ = blocked;
  mode_ = Mode::Lz77;
  region_start_ = start_;
  while (window_.total < end_) {
    Step step = Step::Done;
    switch (mode_) {
      case Mode::Lz77:
      case Mode::Exe:
        step = DecodeLz(std::min(end_, emitted_ + kPiece), end_);
        break;
      case Mode::Delta:
        step = DecodeLz(std::min(end_, delta_end_), std::min(end_, delta_end_));
        break;
      case Mode::Pic:
        step = DecodePic();
        break;
      default:
        step = DecodeSound(std::min(region_limit_, emitted_ + kPiece));
        break;
    }
    if (step == Step::Error) return error_;
    if (bits_.Failed()) return bits_.Status();
    Result r = Flush(step == Step::ModeSwitch);
    if (r != Result::Ok) return r;
    if (step == Step::ModeSwitch) {
      r = SwitchMode();
      if (r != Result::Ok) return r;
    }
  }
  if (bits_.Failed()) return bits_.Status();
  return Flush(true);
}

MemberDecoder::Step MemberDecoder::DecodeLz(std::uint64_t soft_limit, std::uint64_t hard_limit) {
  std::uint8_t* const win = window_.bytes.data();
  const std::size_t mask = window_.mask;
  const std::size_t size = window_.capacity;
  std::uint64_t total = window_.total;
  // Copies may reach back to the oldest valid byte, and never into the slack ahead of the
  // newest (see window.hpp); the window does not change inside this loop.
  const std::uint64_t valid_from = window_.valid_from;
  const std::uint64_t max_distance = window_.MaxDistance();
  std::uint32_t block_left = block_left_;
  // The code tables always have kLzMaxWidth bits, so a lookup is a constant shift; the local
  // pointers stay in registers (byte stores into the window would force reloads of members).
  const std::uint16_t* main_entries = main_table_.entries.data();
  const std::uint16_t* length_entries = length_table_.entries.data();
  BitReader::Cursor c = bits_.Checkout();
  const auto refill = [&]() __attribute__((always_inline)) {
    if (!c.Fill()) {
      bits_.Checkin(c);
      bits_.Refill();
      c = bits_.Checkout();
    }
  };
  // Symbols that may still be decoded before either limit needs a look: each one yields at
  // least one byte, so it never exceeds the bytes left before the soft limit (which is at or
  // below the hard one). Taken from block_left and given back when a copy shrinks it.
  std::uint32_t budget = 0;
  const auto leave = [&](Step step, Result r) {
    bits_.Checkin(c);
    window_.total = total;
    block_left_ = block_left + budget;
    if (step == Step::Error) error_ = r;
    return step;
  };

  for (;;) {
    if (budget == 0) {
      if (total >= soft_limit) break;
      if (block_left == 0) {
        bits_.Checkin(c);
        const Result r = ReadLzBlock();
        c = bits_.Checkout();
        block_left = block_left_;
        main_entries = main_table_.entries.data();
        length_entries = length_table_.entries.data();
        if (r != Result::Ok) return leave(Step::Error, r);
        if (block_left == 0) continue;  // empty block: the bit reader's end check bounds this
      }
      budget = static_cast<std::uint32_t>(std::min<std::uint64_t>(block_left, soft_limit - total));
      block_left -= budget;
    }
    --budget;
    refill();
    const int symbol = c.Decode<kLzMaxWidth>(main_entries);
    if (symbol < 0) return leave(Step::Error, Result::CorruptData);
    if (symbol < 256) {
      win[total & mask] = static_cast<std::uint8_t>(symbol);
      ++total;
      continue;
    }
    if (symbol == kModeSwitch) return leave(Step::ModeSwitch, Result::Ok);  // blocked method only
    std::uint32_t d = 0;
    std::uint32_t base = 0;
    if (symbol < 260) {
      // A recent distance, moved to the front (spelled out: a loop here became a memmove call).
      const int k = symbol - 256;
      d = history_[k];
      switch (k) {
        case 3: history_[3] = history_[2]; [[fallthrough]];
        case 2: history_[2] = history_[1]; [[fallthrough]];
        case 1: history_[1] = history_[0]; break;
        default: break;
      }
      history_[0] = d;
      base = k < 2 ? 2 : 3;
    } else {
      const int b = symbol - 260;
      refill();
      d = b < 2 ? static_cast<std::uint32_t>(b) : (1u << (b - 1)) + c.Read(b - 1);
      history_[3] = history_[2];
      history_[2] = history_[1];
      history_[1] = history_[0];
      history_[0] = d;
      base = d <= 255 ? 2 : d <= 8191 ? 3 : 4;
    }
    refill();
    const int length_symbol = c.Decode<kLzMaxWidth>(length_entries);
    if (length_symbol < 0) return leave(Step::Error, Result::CorruptData);
    const std::uint32_t length = static_cast<std::uint32_t>(length_symbol) + base;
    const std::uint64_t distance = std::uint64_t{d} + 1;
    if (distance > total - valid_from || distance > max_distance) {
      return leave(Step::Error, Result::CorruptData);
    }
    if (total + length > hard_limit) return leave(Step::Error, Result::CorruptData);

    std::size_t src = (total - distance) & mask;
    std::size_t dst = total & mask;
    if (src + length <= size && dst + length <= size) {
      // Neither range wraps. They may still overlap: a short distance repeats bytes, and a
      // distance just below the window size puts the source just ahead of the destination.
      // Copying forward in steps no longer than the gap reads every byte before it changes.
      const std::size_t gap = src < dst ? dst - src : src - dst;
      std::uint8_t* to = win + dst;
      const std::uint8_t* from = win + src;
      if (gap >= 16) {
        // Whole 16-byte steps, possibly up to 15 bytes past the end: those land in the slack or
        // on history older than any accepted distance (see window.hpp). Most copies are short
        // enough for the first step alone.
        std::memcpy(to, from, 16);
        for (std::uint32_t i = 16; i < length; i += 16) std::memcpy(to + i, from + i, 16);
      } else if (gap >= 8) {
        for (std::uint32_t i = 0; i < length; i += 8) std::memcpy(to + i, from + i, 8);
      } else if (gap == 1 && src < dst) {
        std::memset(to, from[0], length);
      } else {
        for (std::uint32_t i = 0; i < length; ++i) to[i] = from[i];
      }
    } else {
      for (std::uint32_t i = 0; i < length; ++i) {
        win[dst] = win[src];
        dst = (dst + 1) & mask;
        src = (src + 1) & mask;
      }
    }
    total += length;
    // A copy yields more bytes than symbols: the budget shrinks to what the soft limit (never
    // above the hard one) still leaves, so that literals cannot run past either. (Giving it all
    // back to be counted again at the top is simpler, and measurably slower.)
    const std::uint64_t room = total < soft_limit ? soft_limit - total : 0;
    if (budget > room) {
      block_left += budget - static_cast<std::uint32_t>(room);
      budget = static_cast<std::uint32_t>(room);
    }
  }
  return leave(Step::Done, Result::Ok);
}

MemberDecoder::Step MemberDecoder::DecodeSound(std::uint64_t soft_limit) {
  while (window_.total < soft_limit) {
    std::uint8_t byte = 0;
    switch (sound_.Next(bits_, window_.total - region_start_, byte)) {
      case SoundDecoder::Step::ModeSwitch:
        return Step::ModeSwitch;
      case SoundDecoder::Step::Error:
        error_ = sound_.error();
        return Step::Error;
      case SoundDecoder::Step::Byte:
        window_.bytes[window_.total & window_.mask] = byte;
        ++window_.total;
        break;
    }
  }
  // A SOUND region covers whole groups of four bytes; the encoder switches modes before the
  // entry's last one to three bytes, so reaching the region's limit early is corrupt.
  if (window_.total == region_limit_ && region_limit_ < end_) {
    error_ = Result::CorruptData;
    return Step::Error;
  }
  return Step::Done;
}

MemberDecoder::Step MemberDecoder::DecodePic() {
  if (bits_.ReadBit() == 0) return Step::ModeSwitch;
  Result r = pic_.DecodeRow(bits_);
  if (r == Result::Ok && window_.total + pic_.width() > end_) r = Result::CorruptData;
  if (r != Result::Ok) {
    error_ = r;
    return Step::Error;
  }
  for (std::uint8_t byte : pic_.row()) {
    window_.bytes[window_.total & window_.mask] = byte;
    ++window_.total;
  }
  return Step::Done;
}

Result MemberDecoder::SwitchMode() {
  const int next = static_cast<int>(bits_.Read(8));
  const Mode previous = mode_;
  switch (next) {
    case 0:
      break;
    case 1:
      delta_dist_ = bits_.Read(8);
      delta_len_ = bits_.Read(17);
      // The de-interleave needs whole rows of `dist` bytes.
      if (delta_dist_ == 0 || delta_len_ == 0 || delta_len_ % delta_dist_ != 0) {
        return Result::CorruptData;
      }
      delta_end_ = window_.total + delta_len_;
      break;
    case 2:
      exe_mode_ = static_cast<int>(bits_.Read(8));
      break;
    case 3:
    case 4:
    case 5:
    case 6:
      if (previous != static_cast<Mode>(next)) sound_.Reset(next);
      break;
    case 7:
      if (previous != Mode::Pic) {
        const Result r = pic_.Reset(bits_);
        if (r != Result::Ok) return r;
      }
      break;
    default:
      return Result::Unsupported;
  }
  if (bits_.Failed()) return bits_.Status();
  if (trace_ != nullptr) {
    const unsigned first = next == 1 ? delta_dist_ : next == 2 ? static_cast<unsigned>(exe_mode_) : 0;
    trace_->OnModeSwitch(window_.total - start_, next, first, next == 1 ? delta_len_ : 0);
  }
  mode_ = static_cast<Mode>(next);
  region_start_ = window_.total;
  region_limit_ = region_start_ + ((end_ - region_start_) & ~std::uint64_t{3});
  return Result::Ok;
}

Result MemberDecoder::Flush(bool region_end) {
  switch (mode_) {
    case Mode::Exe:
      return FlushExe(region_end);
    case Mode::Delta:
      if (window_.total == delta_end_) {
        const Result r = FlushDelta();
        if (r != Result::Ok) return r;
        delta_end_ = window_.total + delta_len_;
        return Result::Ok;
      }
      // A DELTA block is never cut by a mode switch or the end of the entry.
      if (emitted_ < window_.total && (region_end || window_.total >= end_)) {
        return Result::CorruptData;
      }
      return Result::Ok;
    default: {
      const std::uint64_t to = window_.total;
      const Result r = EmitFromWindow(emitted_, to);
      emitted_ = to;
      return r;
    }
  }
}

// Undoes the x86 CALL/JMP filter: a 32-bit (E8, exe_mode != 0) or 16-bit (E8 with exe_mode 0,
// and E9) operand holds an absolute target; the original relative one is the value minus the
// opcode's offset in the entry. Opcodes in the last four bytes of a region are left alone, so
// up to four bytes wait for the next flush until the region ends.
Result MemberDecoder::FlushExe(bool region_end) {
  while (emitted_ < window_.total) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(window_.total - emitted_, kPiece));
    stage_.resize(n);
    if (!CopyFromWindow(emitted_, n, stage_.data())) return Result::CorruptData;
    const bool whole_region = region_end && emitted_ + n == window_.total;
    std::size_t i = 0;
    while (i + 4 < n) {
      // Most bytes are no opcode: eight at a time are passed over while none is E8 or E9.
      if (i + 12 < n && !HoldsCallOpcode(stage_.data() + i)) {
        i += 8;
        continue;
      }
      const std::uint8_t op = stage_[i];
      const std::uint32_t pos = static_cast<std::uint32_t>(emitted_ + i - start_);
      if (op == 0xE8 && exe_mode_ != 0) {
        std::uint32_t v = std::uint32_t(stage_[i + 1]) | std::uint32_t(stage_[i + 2]) << 8 |
                          std::uint32_t(stage_[i + 3]) << 16 | std::uint32_t(stage_[i + 4]) << 24;
        v -= pos;
        for (int k = 0; k < 4; ++k) stage_[i + 1 + k] = static_cast<std::uint8_t>(v >> (8 * k));
        i += 5;
      } else if (op == 0xE8 || op == 0xE9) {
        std::uint16_t v = static_cast<std::uint16_t>(stage_[i + 1] | stage_[i + 2] << 8);
        v = static_cast<std::uint16_t>(v - pos);
        stage_[i + 1] = static_cast<std::uint8_t>(v);
        stage_[i + 2] = static_cast<std::uint8_t>(v >> 8);
        i += 3;
      } else {
        ++i;
      }
    }
    const std::size_t out = whole_region ? n : std::min(i, n);
    if (out == 0) return Result::Ok;
    const Result r = Emit(stage_.data(), out);
    if (r != Result::Ok) return r;
    emitted_ += out;
    if (!whole_region && out < n && window_.total - emitted_ <= 4) return Result::Ok;
  }
  return Result::Ok;
}

// Undoes the DELTA filter on one block: a running byte sum (carried across blocks), then the
// planar layout (`dist` planes of len/dist bytes) is interleaved back.
Result MemberDecoder::FlushDelta() {
  const std::size_t len = delta_len_;
  const std::size_t dist = delta_dist_;
  const std::size_t rows = len / dist;
  if (len > window_.capacity) return Result::CorruptData;
  stage_.resize(len);
  stage2_.resize(len);
  for (std::size_t i = 0; i < len; ++i) {
    delta_sum_ = static_cast<std::uint8_t>(delta_sum_ + window_.bytes[(emitted_ + i) & window_.mask]);
    stage_[i] = delta_sum_;
  }
  for (std::size_t k = 0; k < dist; ++k) {
    for (std::size_t j = 0; j < rows; ++j) stage2_[j * dist + k] = stage_[k * rows + j];
  }
  emitted_ += len;
  return Emit(stage2_.data(), len);
}

}  // namespace orvex::ace
