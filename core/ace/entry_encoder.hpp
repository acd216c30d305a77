// What the writer needs of a compressor: entries in, packed bytes out, the history kept from
// one entry to the next when the archive is solid.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "ace_result.hpp"

namespace orvex::ace {

class EntryEncoder {
 public:
  // Receives packed bytes as they are completed.
  using Output = std::function<Result(std::span<const std::uint8_t>)>;

  virtual ~EntryEncoder() = default;
  // Starts an entry of `size` bytes; `keep_history` lets it refer to the bytes of earlier
  // entries.
  virtual void BeginEntry(bool keep_history, std::uint64_t size) = 0;
  // Compresses the next piece of the entry.
  virtual Result Feed(std::span<const std::uint8_t> data, const Output& out) = 0;
  // Compresses what is left and writes the entry's final block and padding.
  virtual Result EndEntry(const Output& out) = 0;
};

}  // namespace orvex::ace
