#include "exe_filter.hpp"

#include <array>
#include <vector>

namespace orvex::ace {
namespace {

std::uint32_t Load32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

// Counts values seen before, in a small direct-mapped table (a miss now and then only blurs
// the count a little).
class RepeatCounter {
 public:
  void Add(std::uint32_t v) {
    std::uint32_t& slot = seen_[(v * 2654435761u) >> (32 - kBits)];
    if (slot == v + 1) ++repeats;
    slot = v + 1;
  }
  unsigned repeats = 0;

 private:
  static constexpr int kBits = 12;
  std::vector<std::uint32_t> seen_ = std::vector<std::uint32_t>(std::size_t{1} << kBits, 0);
};

}  // namespace

bool ExeFilterPays(std::span<const std::uint8_t> region, std::uint64_t entry_offset) {
  RepeatCounter relative;
  RepeatCounter absolute;
  unsigned calls = 0;
  for (std::size_t i = 0; i + 4 < region.size();) {
    const std::uint8_t op = region[i];
    if (op == 0xE8) {
      const std::uint32_t v = Load32(&region[i + 1]);
      relative.Add(v);
      absolute.Add(v + static_cast<std::uint32_t>(entry_offset + i));
      ++calls;
      i += 5;
    } else if (op == 0xE9) {
      i += 3;
    } else {
      ++i;
    }
  }
  // Code calls the same functions from many places; other data with E8 bytes shows no such
  // pattern either way. A clear margin keeps noise from flipping the choice.
  return calls >= 16 && absolute.repeats > relative.repeats + calls / 16;
}

void ApplyExeFilter(std::span<std::uint8_t> region, std::uint64_t entry_offset) {
  for (std::size_t i = 0; i + 4 < region.size();) {
    const std::uint8_t op = region[i];
    const std::uint32_t at = static_cast<std::uint32_t>(entry_offset + i);
    if (op == 0xE8) {
      const std::uint32_t v = Load32(&region[i + 1]) + at;
      for (int k = 0; k < 4; ++k) region[i + 1 + k] = static_cast<std::uint8_t>(v >> (8 * k));
      i += 5;
    } else if (op == 0xE9) {
      const std::uint16_t v = static_cast<std::uint16_t>((region[i + 1] | region[i + 2] << 8) + at);
      region[i + 1] = static_cast<std::uint8_t>(v);
      region[i + 2] = static_cast<std::uint8_t>(v >> 8);
      i += 3;
    } else {
      ++i;
    }
  }
}

}  // namespace orvex::ace
