#include "sound_decoder.hpp"

#include <cstdlib>

#include "tree_reader.hpp"

namespace orvex::ace {
namespace {

constexpr int kSoundSymbols = 289;
constexpr int kSoundMaxWidth = 10;
constexpr int kModeSwitchSymbol = 288;
constexpr int kRunCodes = 32;

constexpr int kChannelCount[4] = {1, 2, 3, 3};
constexpr int kChannelOf[4][4] = {{0, 0, 0, 0}, {0, 1, 0, 1}, {0, 1, 0, 2}, {1, 0, 2, 0}};

int Signed8(int v) { return static_cast<std::int8_t>(static_cast<std::uint8_t>(v & 0xFF)); }

int BitLength(int v) {
  int n = 0;
  while (v > 0) {
    ++n;
    v >>= 1;
  }
  return n;
}

}  // namespace

void SoundDecoder::Reset(int mode) {
  mode_ = mode - 3;
  models_ = kChannelCount[mode_] * 3;
  channels_ = {};
  block_left_ = 0;
  error_ = Result::Ok;
}

bool SoundDecoder::ReadSymbol(BitReader& bits, int model, int& symbol) {
  while (block_left_ == 0) {
    // An empty block is followed by another set of trees; the bit reader's end check bounds
    // this loop.
    for (int m = 0; m < models_; ++m) {
      const Result r = ReadCodeTable(bits, kSoundSymbols, kSoundMaxWidth, trees_[m]);
      if (r != Result::Ok) {
        error_ = r;
        return false;
      }
    }
    block_left_ = bits.Read(15);
  }
  --block_left_;
  symbol = bits.Decode(trees_[model]);
  if (symbol < 0 || bits.Failed()) {
    error_ = bits.Failed() ? bits.Status() : Result::CorruptData;
    return false;
  }
  return true;
}

int SoundDecoder::Predict(const Channel& c) const {
  int sum = 8 * c.last;
  for (int j = 0; j < 4; ++j) sum += c.coeffs[j] * c.deltas[j];
  return (sum >> 3) & 0xFF;  // arithmetic (floor) shift
}

void SoundDecoder::Adapt(Channel& c, int sample) {
  const int predicted = Predict(c);
  ++c.samples;
  const int e = Signed8(predicted - sample) * 8;
  for (int j = 0; j < 4; ++j) {
    c.errors[2 * j] += std::abs(e - c.deltas[j]);
    c.errors[2 * j + 1] += std::abs(e + c.deltas[j]);
  }
  c.errors[8] += std::abs(e);
  const int new_delta = Signed8(sample - c.last);
  c.choice[0] += BitLength(std::abs(Signed8(predicted - sample)));
  c.choice[1] += BitLength(std::abs(Signed8(c.last - sample)));
  c.last = sample;

  if (c.samples % 32 == 0) {
    int best = 8;
    for (int i = 8; i >= 0; --i) {
      if (c.errors[i] <= c.errors[best]) best = i;
    }
    c.errors = {};
    if (best != 8) {
      const int j = best / 2;
      if (best % 2 == 0) {
        if (c.coeffs[j] >= -16) --c.coeffs[j];
      } else {
        if (c.coeffs[j] <= 16) ++c.coeffs[j];
      }
    }
    if (c.samples % 256 == 0) {
      for (int j = 0; j < 2; ++j) {
        c.choice[j] -= c.choice_mark[j];
        c.choice_mark[j] = c.choice[j];
      }
    }
  }
  c.deltas = {new_delta, new_delta - c.deltas[0], c.deltas[1], c.deltas[2]};
}

SoundDecoder::Step SoundDecoder::Next(BitReader& bits, std::uint64_t region_pos,
                                      std::uint8_t& out) {
  const int ch = kChannelOf[mode_][region_pos % 4];
  Channel& c = channels_[ch];
  int value = 0;
  if (c.state != 2) {
    int symbol = 0;
    if (!ReadSymbol(bits, 3 * ch + (c.state == 0 ? c.adapt_flag : 2), symbol)) return Step::Error;
    if (symbol == kModeSwitchSymbol) return Step::ModeSwitch;
    c.code = symbol;
  }
  bool have_value = false;
  if (c.state == 0) {
    if (c.code >= kRunCodes) {
      value = c.code - kRunCodes;
      c.adapt_count = (c.adapt_count * 7 >> 3) + value;
      c.adapt_flag = c.adapt_count > 40 ? 1 : 0;
      have_value = true;
    } else {
      c.state = 2;
    }
  } else if (c.state == 1) {
    value = c.code;
    c.state = 0;
    have_value = true;
  }
  if (!have_value) {
    // Inside a run: code r yields r + 1 zero values, then one value from the third tree.
    value = 0;
    if (c.code == 0) {
      c.state = 1;
    } else {
      --c.code;
    }
  }
  const int residual = (value & 1) ? 255 - (value >> 1) : value >> 1;
  const int base = c.choice[0] > c.choice[1] ? c.last : Predict(c);
  const int byte = (residual + base) & 0xFF;
  Adapt(c, Signed8(byte));
  out = static_cast<std::uint8_t>(byte);
  return Step::Byte;
}

}  // namespace orvex::ace
