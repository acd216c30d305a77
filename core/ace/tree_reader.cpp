#include "tree_reader.hpp"

#include <algorithm>
#include <array>
#include <vector>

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

  std::vector<std::uint8_t> values;
  values.reserve(count);
  while (static_cast<int>(values.size()) < count) {
    const int s = bits.Decode(pre);
    if (s < 0 || bits.Failed()) return bits.Failed() ? bits.Status() : Result::CorruptData;
    if (s < upper) {
      values.push_back(static_cast<std::uint8_t>(s));
    } else {
      const int run = std::min(static_cast<int>(bits.Read(4)) + 4,
                               count - static_cast<int>(values.size()));
      values.insert(values.end(), run, 0);
    }
  }
  if (upper > 0) {
    for (int i = 1; i < count; ++i) values[i] = static_cast<std::uint8_t>((values[i] + values[i - 1]) % upper);
  }
  for (auto& v : values) {
    if (v != 0) {
      const int w = v + lower;
      if (w > max_width) return Result::CorruptData;
      v = static_cast<std::uint8_t>(w);
    }
  }
  if (bits.Failed()) return bits.Status();
  return BuildDecodeTable(values, max_width, table) ? Result::Ok : Result::CorruptData;
}

}  // namespace orvex::ace
