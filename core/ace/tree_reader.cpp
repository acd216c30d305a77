#include "tree_reader.hpp"

#include <algorithm>
#include <array>

namespace orvex::ace {

namespace {
constexpr int kPreTreeMaxWidth = 7;
}

Result ReadCodeTable(BitReader& bits, int alphabet_size, int max_width, DecodeTable& table) {
  const int count = std::min(static_cast<int>(bits.Read(9)) + 1, alphabet_size);
  const int lower = static_cast<int>(bits.Read(4));
  const int upper = static_cast<int>(bits.Read(4));

  std::array<std::uint8_t, 16> pre_widths{};
  for (int i = 0; i <= upper; ++i) pre_widths[i] = static_cast<std::uint8_t>(bits.Read(3));
  DecodeTable pre;
  if (!BuildDecodeTable(std::span(pre_widths.data(), upper + 1), kPreTreeMaxWidth, pre)) {
    return Result::CorruptData;
  }

  // Every alphabet has fewer than 512 symbols (the count field has 9 bits).
  std::array<std::uint8_t, 512> values;
  int have = 0;
  while (have < count) {
    const int s = bits.Decode(pre);
    if (s < 0 || bits.Failed()) return bits.Failed() ? bits.Status() : Result::CorruptData;
    if (s < upper) {
      values[have++] = static_cast<std::uint8_t>(s);
    } else {
      const int run = std::min(static_cast<int>(bits.Read(4)) + 4, count - have);
      std::fill_n(values.begin() + have, run, std::uint8_t{0});
      have += run;
    }
  }
  if (upper > 0) {
    // Each value is the running sum modulo `upper`. Both terms are below `upper` (decoded values
    // are, and so is the previous sum), so one subtraction does it, without a division per value.
    for (int i = 1; i < count; ++i) {
      const int sum = values[i] + values[i - 1];
      values[i] = static_cast<std::uint8_t>(sum >= upper ? sum - upper : sum);
    }
  }
  for (int i = 0; i < count; ++i) {
    if (values[i] != 0) {
      const int w = values[i] + lower;
      if (w > max_width) return Result::CorruptData;
      values[i] = static_cast<std::uint8_t>(w);
    }
  }
  if (bits.Failed()) return bits.Status();
  return BuildDecodeTable(std::span(values.data(), count), max_width, table) ? Result::Ok
                                                                             : Result::CorruptData;
}

}  // namespace orvex::ace
