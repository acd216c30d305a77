// Writes LZ77 tokens as blocks (main tree, length tree, 15-bit symbol count, symbols), and
// chooses where blocks end by what they cost: a run of tokens is split when the bits its own
// code tables save outweigh the trees sent for them.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "bit_writer.hpp"
#include "lz_token.hpp"

namespace orvex::ace {

// Symbol costs in bits, taken from code widths (unused symbols get a penalty width).
struct SymbolCosts {
  std::vector<std::uint8_t> main;    // by main symbol
  std::vector<std::uint8_t> length;  // by length symbol
};

class BlockCoder {
 public:
  // 283 main symbols for the LZ77 method, 284 for the blocked one.
  explicit BlockCoder(int main_symbols) : main_symbols_(main_symbols) {}

  // Called after each mode switch is written, for what follows it outside the LZ77 symbols
  // (a SOUND region's own blocks).
  using AfterSwitch = std::function<void(BitWriter& out, const LzToken& mode_switch)>;

  // Writes all of `tokens` as one or more blocks.
  void Write(BitWriter& out, std::span<const LzToken> tokens, const AfterSwitch& after_switch = {});

  // Costs under tables built for `tokens` alone (what the parser's next pass prices with).
  SymbolCosts CostsFor(std::span<const LzToken> tokens) const;
  // Rough costs for a start with no statistics.
  SymbolCosts DefaultCosts() const;

 private:
  struct Tables {
    std::vector<std::uint8_t> main;
    std::vector<std::uint8_t> length;
  };
  Tables BuildTables(std::span<const LzToken> tokens) const;
  std::uint64_t Cost(std::span<const LzToken> tokens) const;
  std::uint64_t Plan(std::span<const LzToken> tokens, int depth, std::vector<std::size_t>& sizes) const;
  void WriteBlock(BitWriter& out, std::span<const LzToken> tokens, const AfterSwitch& after_switch) const;

  int main_symbols_;
};

}  // namespace orvex::ace
