#include "sound_encoder.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "huffman.hpp"
#include "lz_token.hpp"
#include "sound_predictor.hpp"
#include "tree_writer.hpp"

namespace orvex::ace {
namespace {

// The folded residual of every byte, each channel predicted from its own earlier bytes.
std::vector<std::uint8_t> Residuals(std::span<const std::uint8_t> bytes, int mode) {
  const int m = mode - kSoundFirstMode;
  std::array<SoundPredictor, 3> channels{};
  std::vector<std::uint8_t> values(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    SoundPredictor& p = channels[kSoundChannelOf[m][i % 4]];
    values[i] = static_cast<std::uint8_t>(SoundPredictor::ValueFromByte(static_cast<std::uint8_t>(bytes[i] - p.Base())));
    p.Update(bytes[i]);
  }
  return values;
}

// The reader's symbol state of one channel, mirrored.
struct ChannelCoder {
  int state = 0;  // 0 value, 1 value after a run, 2 inside a run
  int run_left = 0;
  int adapt_count = 0;
  int adapt_flag = 0;
};

}  // namespace

std::vector<SoundSymbol> SoundSymbols(std::span<const std::uint8_t> region, int mode, bool end_with_switch) {
  const int m = mode - kSoundFirstMode;
  const std::vector<std::uint8_t> values = Residuals(region, mode);
  // Positions of each channel, for looking ahead along one channel.
  std::array<std::vector<std::uint32_t>, 3> positions;
  std::vector<std::uint32_t> index(region.size());
  for (std::size_t i = 0; i < region.size(); ++i) {
    auto& list = positions[kSoundChannelOf[m][i % 4]];
    index[i] = static_cast<std::uint32_t>(list.size());
    list.push_back(static_cast<std::uint32_t>(i));
  }
  std::array<ChannelCoder, 3> coders{};
  std::vector<SoundSymbol> out;
  out.reserve(region.size() + 1);
  for (std::size_t i = 0; i < region.size(); ++i) {
    const int ch = kSoundChannelOf[m][i % 4];
    ChannelCoder& c = coders[ch];
    const int v = values[i];
    const auto model = [&](int tree) { return static_cast<std::uint8_t>(3 * ch + tree); };
    if (c.state == 2) {  // the reader yields this zero without a symbol
      if (--c.run_left == 0) c.state = 1;
      continue;
    }
    if (c.state == 1) {
      out.push_back({model(2), static_cast<std::uint16_t>(v)});
      c.state = 0;
      continue;
    }
    std::size_t zeros = 0;
    const auto& list = positions[ch];
    while (zeros < kSoundRunCodes && index[i] + zeros < list.size() && values[list[index[i] + zeros]] == 0) ++zeros;
    if (zeros >= 2) {
      // A run of `zeros` (all inside the region, so none is left pending at its end).
      out.push_back({model(c.adapt_flag), static_cast<std::uint16_t>(zeros - 1)});
      c.run_left = static_cast<int>(zeros) - 1;
      c.state = c.run_left == 0 ? 1 : 2;
      continue;
    }
    out.push_back({model(c.adapt_flag), static_cast<std::uint16_t>(v + kSoundRunCodes)});
    c.adapt_count = (c.adapt_count * 7 >> 3) + v;
    c.adapt_flag = c.adapt_count > 40 ? 1 : 0;
  }
  if (end_with_switch) {
    // The reader looks for the switch in the channel of the next byte (a region holds whole
    // groups of four, so that is the channel of position 0).
    const int ch = kSoundChannelOf[m][0];
    const ChannelCoder& c = coders[ch];
    out.push_back({static_cast<std::uint8_t>(3 * ch + (c.state == 0 ? c.adapt_flag : 2)),
                   static_cast<std::uint16_t>(kSoundSwitchSymbol)});
  }
  return out;
}

void WriteSoundSymbols(BitWriter& out, int mode, std::span<const SoundSymbol> symbols) {
  const int models = 3 * kSoundChannelCount[mode - kSoundFirstMode];
  while (!symbols.empty()) {
    const std::span<const SoundSymbol> block = symbols.first(std::min<std::size_t>(symbols.size(), kMaxBlockSymbols));
    std::vector<std::vector<std::uint32_t>> freqs(models, std::vector<std::uint32_t>(kSoundSymbols, 0));
    for (const SoundSymbol& s : block) ++freqs[s.model][s.symbol];
    std::vector<std::vector<std::uint8_t>> widths(models);
    std::vector<std::vector<std::uint16_t>> codes(models);
    for (int t = 0; t < models; ++t) {
      widths[t] = WriteCodeWidths(out, BuildWidths(freqs[t], kSoundMaxWidth));
      AssignCodes(widths[t], kSoundMaxWidth, codes[t]);
    }
    out.Put(static_cast<std::uint32_t>(block.size()), 15);
    for (const SoundSymbol& s : block) out.Put(codes[s.model][s.symbol], widths[s.model][s.symbol]);
    symbols = symbols.subspan(block.size());
  }
}

double EstimateSoundBits(std::span<const std::uint8_t> sample, int mode) {
  const int m = mode - kSoundFirstMode;
  const std::vector<std::uint8_t> values = Residuals(sample, mode);
  std::array<std::array<std::uint32_t, 256>, 3> counts{};
  for (std::size_t i = 0; i < values.size(); ++i) ++counts[kSoundChannelOf[m][i % 4]][values[i]];
  double bits = 0;
  for (const auto& channel : counts) {
    std::uint64_t total = 0;
    for (std::uint32_t n : channel) total += n;
    for (std::uint32_t n : channel) {
      // A code takes at least one bit per symbol.
      if (n > 0) bits += n * std::max(1.0, -std::log2(static_cast<double>(n) / static_cast<double>(total)));
    }
  }
  return bits;
}

}  // namespace orvex::ace
