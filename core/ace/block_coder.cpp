#include "block_coder.hpp"

#include <algorithm>

#include "huffman.hpp"
#include "tree_writer.hpp"

namespace orvex::ace {
namespace {

constexpr int kLengthSymbols = 256;
// A split halves a run at most this often (blocks of 2K symbols and up), and not into blocks
// under 1K symbols: smaller blocks rarely pay for their trees.
constexpr int kMaxSplitDepth = 4;
constexpr std::size_t kMinSplitBlock = 1024;
constexpr std::uint8_t kUnusedWidth = kLzMaxCodeWidth + 2;

}  // namespace

BlockCoder::Tables BlockCoder::BuildTables(std::span<const LzToken> tokens) const {
  std::vector<std::uint32_t> main_freqs(main_symbols_, 0);
  std::vector<std::uint32_t> length_freqs(kLengthSymbols, 0);
  for (const LzToken& t : tokens) {
    ++main_freqs[t.main];
    if (t.length != kNoLength) ++length_freqs[t.length];
  }
  return {BuildTableWidths(main_freqs, kLzMaxCodeWidth), BuildTableWidths(length_freqs, kLzMaxCodeWidth)};
}

std::uint64_t BlockCoder::Cost(std::span<const LzToken> tokens) const {
  const Tables tables = BuildTables(tokens);
  std::uint64_t bits = CodeWidthsBits(tables.main) + CodeWidthsBits(tables.length) + 15;
  for (const LzToken& t : tokens) {
    bits += tables.main[t.main] + t.extra_bits;
    if (t.length != kNoLength) bits += tables.length[t.length];
  }
  return bits;
}

// The cheaper of: the run as one block, or its two halves planned the same way.
std::uint64_t BlockCoder::Plan(std::span<const LzToken> tokens, int depth, std::vector<std::size_t>& sizes) const {
  const std::uint64_t whole = Cost(tokens);
  if (depth < kMaxSplitDepth && tokens.size() >= 2 * kMinSplitBlock) {
    std::vector<std::size_t> split;
    const std::size_t half = tokens.size() / 2;
    const std::uint64_t halves = Plan(tokens.first(half), depth + 1, split) + Plan(tokens.subspan(half), depth + 1, split);
    if (halves < whole) {
      sizes.insert(sizes.end(), split.begin(), split.end());
      return halves;
    }
  }
  sizes.push_back(tokens.size());
  return whole;
}

void BlockCoder::WriteBlock(BitWriter& out, std::span<const LzToken> tokens, const AfterSwitch& after_switch) const {
  const Tables tables = BuildTables(tokens);
  const auto main_widths = WriteCodeWidths(out, tables.main);
  const auto length_widths = WriteCodeWidths(out, tables.length);
  std::vector<std::uint16_t> main_codes;
  std::vector<std::uint16_t> length_codes;
  AssignCodes(main_widths, kLzMaxCodeWidth, main_codes);
  AssignCodes(length_widths, kLzMaxCodeWidth, length_codes);
  out.Put(static_cast<std::uint32_t>(tokens.size()), 15);
  for (const LzToken& t : tokens) {
    out.Put(main_codes[t.main], main_widths[t.main]);
    if (t.extra_bits > 32) {
      out.Put(static_cast<std::uint32_t>(t.extra >> 32), t.extra_bits - 32);
      out.Put(static_cast<std::uint32_t>(t.extra), 32);
    } else if (t.extra_bits > 0) {
      out.Put(static_cast<std::uint32_t>(t.extra), t.extra_bits);
    }
    if (t.length != kNoLength) out.Put(length_codes[t.length], length_widths[t.length]);
    if (t.main == kModeSwitchSymbol && after_switch) after_switch(out, t);
  }
}

void BlockCoder::Write(BitWriter& out, std::span<const LzToken> tokens, const AfterSwitch& after_switch) {
  while (!tokens.empty()) {
    const std::size_t n = std::min<std::size_t>(tokens.size(), kMaxBlockSymbols);
    std::vector<std::size_t> sizes;
    Plan(tokens.first(n), 0, sizes);
    for (std::size_t size : sizes) {
      WriteBlock(out, tokens.first(size), after_switch);
      tokens = tokens.subspan(size);
    }
  }
}

SymbolCosts BlockCoder::CostsFor(std::span<const LzToken> tokens) const {
  Tables tables = BuildTables(tokens);
  for (auto& w : tables.main) w = w == 0 ? kUnusedWidth : w;
  for (auto& w : tables.length) w = w == 0 ? kUnusedWidth : w;
  return {std::move(tables.main), std::move(tables.length)};
}

SymbolCosts BlockCoder::DefaultCosts() const {
  SymbolCosts costs;
  costs.main.assign(main_symbols_, 9);
  for (int k = 0; k < 4; ++k) costs.main[256 + k] = static_cast<std::uint8_t>(5 + k);
  for (int b = 0; b <= 22; ++b) costs.main[260 + b] = static_cast<std::uint8_t>(6 + b / 6);
  costs.length.assign(kLengthSymbols, 0);
  for (int l = 0; l < kLengthSymbols; ++l) {
    costs.length[l] = static_cast<std::uint8_t>(std::min(kLzMaxCodeWidth + 1, 2 + static_cast<int>(std::bit_width(unsigned(l)))));
  }
  return costs;
}

}  // namespace orvex::ace
