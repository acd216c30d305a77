#include "delta_filter.hpp"

#include <vector>

namespace orvex::ace {

void ApplyDeltaFilter(std::span<std::uint8_t> block, unsigned dist, std::uint8_t& previous) {
  const std::size_t rows = block.size() / dist;
  std::vector<std::uint8_t> planar(block.size());
  for (std::size_t k = 0; k < dist; ++k) {
    for (std::size_t j = 0; j < rows; ++j) planar[k * rows + j] = block[j * dist + k];
  }
  for (std::size_t i = 0; i < planar.size(); ++i) {
    block[i] = static_cast<std::uint8_t>(planar[i] - previous);
    previous = planar[i];
  }
}

}  // namespace orvex::ace
