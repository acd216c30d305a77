#include "sound_decoder.hpp"

#include "tree_reader.hpp"

namespace orvex::ace {
void SoundDecoder::Reset(int mode) {
  mode_ = mode - kSoundFirstMode;
  models_ = kSoundChannelCount[mode_] * 3;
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

SoundDecoder::Step SoundDecoder::Next(BitReader& bits, std::uint64_t region_pos,
                                      std::uint8_t& out) {
  const int ch = kSoundChannelOf[mode_][region_pos % 4];
  Channel& c = channels_[ch];
  int value = 0;
  if (c.state != 2) {
    int symbol = 0;
    if (!ReadSymbol(bits, 3 * ch + (c.state == 0 ? c.adapt_flag : 2), symbol)) return Step::Error;
    if (symbol == kSoundSwitchSymbol) return Step::ModeSwitch;
    c.code = symbol;
  }
  bool have_value = false;
  if (c.state == 0) {
    if (c.code >= kSoundRunCodes) {
      value = c.code - kSoundRunCodes;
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
  const std::uint8_t byte = static_cast<std::uint8_t>(SoundPredictor::ByteFromValue(value) + c.predictor.Base());
  c.predictor.Update(byte);
  out = byte;
  return Step::Byte;
}

}  // namespace orvex::ace
