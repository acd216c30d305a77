#include "filter_chooser.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "exe_filter.hpp"
#include "sound_encoder.hpp"

namespace orvex::ace {
namespace {

constexpr std::size_t kSample = 8 * 1024;
constexpr unsigned kDeltaDistances[] = {1, 2, 3, 4};
constexpr int kSound16 = 4;
// A filter must promise this fraction of the plain estimate or less: estimates on a sample
// are rough, and a wrong filter costs more than a missed one.
constexpr double kMargin = 0.85;
constexpr double kCopyBits = 24;  // a copy's rough price
constexpr std::size_t kMinCopy = 4;

// Bits for `bytes` under a greedy pass of copies found through a hash of four bytes, with
// the remaining literals at their order-0 entropy (at least a bit each, as with any code).
double EstimateLzBits(std::span<const std::uint8_t> bytes) {
  constexpr int kHashBits = 12;
  std::vector<std::int32_t> head(std::size_t{1} << kHashBits, -1);
  std::array<std::uint32_t, 256> literals{};
  std::uint32_t literal_count = 0;
  std::uint32_t copies = 0;
  const auto hash = [&](std::size_t i) {
    std::uint32_t v;
    std::memcpy(&v, bytes.data() + i, 4);
    return (v * 2654435761u) >> (32 - kHashBits);
  };
  for (std::size_t i = 0; i < bytes.size();) {
    if (i + kMinCopy <= bytes.size()) {
      const std::uint32_t h = hash(i);
      const std::int32_t from = head[h];
      head[h] = static_cast<std::int32_t>(i);
      if (from >= 0) {
        std::size_t length = 0;
        while (i + length < bytes.size() && bytes[from + length] == bytes[i + length]) ++length;
        if (length >= kMinCopy) {
          ++copies;
          i += length;
          continue;
        }
      }
    }
    ++literals[bytes[i++]];
    ++literal_count;
  }
  double bits = copies * kCopyBits;
  for (std::uint32_t n : literals) {
    if (n > 0) bits += n * std::max(1.0, -std::log2(static_cast<double>(n) / literal_count));
  }
  return bits;
}

// Bits for `bytes` at their order-0 entropy: what a filter must beat where copies are rare.
double EstimateOrder0Bits(std::span<const std::uint8_t> bytes) {
  std::array<std::uint32_t, 256> counts{};
  for (std::uint8_t b : bytes) ++counts[b];
  double bits = 0;
  for (std::uint32_t n : counts) {
    if (n > 0) bits += n * std::max(1.0, -std::log2(static_cast<double>(n) / bytes.size()));
  }
  return bits;
}

// Each byte minus the one `dist` before it: what DELTA leaves inside each plane.
std::vector<std::uint8_t> Differences(std::span<const std::uint8_t> bytes, unsigned dist) {
  std::vector<std::uint8_t> out(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out[i] = static_cast<std::uint8_t>(bytes[i] - (i >= dist ? bytes[i - dist] : 0));
  }
  return out;
}

// The DELTA or SOUND filter that promises the fewest bits for `sample`, if any beats the bytes
// as they are by the margin.
FilterChoice ChooseOnSample(std::span<const std::uint8_t> sample, bool sound_allowed) {
  // A filter must beat the bytes as they are both with copies and without: either estimate
  // alone is fooled (text differences repeat where text does; order 0 misses repeats).
  const double plain_copies = EstimateLzBits(sample) * kMargin;
  const double plain_order0 = EstimateOrder0Bits(sample) * kMargin;
  FilterChoice best;
  double best_bits = plain_copies;
  for (unsigned dist : kDeltaDistances) {
    const std::vector<std::uint8_t> differences = Differences(sample, dist);
    const double bits = EstimateLzBits(differences);
    if (bits < best_bits && EstimateOrder0Bits(differences) < plain_order0) {
      best_bits = bits;
      best = {FilterChoice::Kind::Delta, dist};
    }
  }
  if (sound_allowed) {
    const double bits = EstimateSoundBits(sample.first(sample.size() & ~std::size_t{3}), kSound16);
    if (bits < best_bits && bits < plain_order0) {
      best_bits = bits;
      best = {FilterChoice::Kind::Sound, 0, kSound16};
    }
  }
  return best;
}

bool operator==(const FilterChoice& a, const FilterChoice& b) {
  return a.kind == b.kind && a.delta_dist == b.delta_dist && a.sound_mode == b.sound_mode;
}

}  // namespace

FilterChoice ChooseFilter(std::span<const std::uint8_t> segment, std::uint64_t entry_offset, bool sound_allowed) {
  if (ExeFilterPays(segment, entry_offset)) return {FilterChoice::Kind::Exe};
  const std::span<const std::uint8_t> sample = segment.first(std::min(segment.size(), kSample));
  if (sample.size() < 1024) return {};  // too little to judge, and to pay for a switch
  const FilterChoice choice = ChooseOnSample(sample, sound_allowed);
  // Tables and samples look alike from start to end of a segment; code and text that only
  // resemble them at the start do not. A second sample from the end must choose the same.
  if (choice.kind == FilterChoice::Kind::None || segment.size() < 2 * kSample) return choice;
  return ChooseOnSample(segment.last(kSample), sound_allowed) == choice ? choice : FilterChoice{};
}

}  // namespace orvex::ace
