#include "match_finder.hpp"

#include "common_prefix.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

namespace orvex::ace {
namespace {

}  // namespace

MatchFinder::MatchFinder(std::size_t dictionary, int depth)
    : cyclic_(dictionary),
      depth_(depth),
      hash_bits_(std::clamp(static_cast<int>(std::bit_width(dictionary)) - 1, 16, 20)),
      head3_(std::size_t{1} << hash_bits_, -1),
      head2_(std::size_t{1} << 16, -1),
      son_(2 * dictionary, -1) {}

void MatchFinder::FindAndInsert(const std::uint8_t* window, std::int32_t pos, std::int32_t oldest,
                                std::uint32_t max_length, std::vector<Match>& out) {
  if (max_length < 3) return;  // too close to the end to hash; never inserted
  const std::uint8_t* cur = window + pos;
  const std::uint32_t pair = std::uint32_t{cur[0]} << 8 | cur[1];
  const std::uint32_t three = std::uint32_t{cur[0]} | std::uint32_t{cur[1]} << 8 | std::uint32_t{cur[2]} << 16;
  const std::uint32_t h3 = (three * 2654435761u) >> (32 - hash_bits_);
  const std::int32_t limit_distance = static_cast<std::int32_t>(cyclic_);

  std::uint32_t best = 1;
  // A pair seen within 256 bytes: the only copy of length 2 the format allows.
  const std::int32_t near = head2_[pair];
  head2_[pair] = pos;
  if (near >= oldest && near >= 0 && pos - near <= 256) {
    best = CommonPrefixLength(window + near, cur, max_length, 2);
    out.push_back({best, static_cast<std::uint32_t>(pos - near)});
  }

  std::int32_t candidate = head3_[h3];
  head3_[h3] = pos;
  const std::size_t mask = cyclic_ - 1;
  std::int32_t* less = &son_[2 * (static_cast<std::size_t>(pos) & mask)];
  std::int32_t* greater = less + 1;
  std::uint32_t less_len = 0;
  std::uint32_t greater_len = 0;
  for (int depth = depth_;; --depth) {
    if (candidate < 0 || candidate < oldest || pos - candidate >= limit_distance || depth == 0) {
      *less = -1;
      *greater = -1;
      return;
    }
    std::int32_t* node = &son_[2 * (static_cast<std::size_t>(candidate) & mask)];
    const std::uint8_t* other = window + candidate;
    std::uint32_t len = std::min(less_len, greater_len);
    len = CommonPrefixLength(other, cur, max_length, len);
    if (len > best) {
      // The tree's order is only as good as the lengths it was built with: positions near an
      // entry's end were inserted with shorter ones. A reported length is therefore measured
      // in full; a copy that is not really there would corrupt the archive.
      const std::uint32_t real = CommonPrefixLength(other, cur, len);
      if (real > best) {
        best = real;
        out.push_back({real, static_cast<std::uint32_t>(pos - candidate)});
      }
    }
    if (len == max_length) {
      // The same string as far as we can see: the new position takes the old one's place.
      *less = node[0];
      *greater = node[1];
      return;
    }
    if (other[len] < cur[len]) {
      *less = candidate;
      less = node + 1;
      candidate = *less;
      less_len = len;
    } else {
      *greater = candidate;
      greater = node;
      candidate = *greater;
      greater_len = len;
    }
  }
}

void MatchFinder::Shift(std::int32_t by) {
  const auto shift = [by](std::vector<std::int32_t>& v) {
    for (auto& p : v) p = p >= by ? p - by : -1;
  };
  shift(head3_);
  shift(head2_);
  shift(son_);
}

}  // namespace orvex::ace
