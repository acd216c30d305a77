// Builds small blocked-method (and LZ77) streams symbol by symbol, and wraps packed data in a
// one-entry archive, so tests can state a fixture as a short list of commented symbols.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvex::ace::test {

class StreamBuilder {
 public:
  StreamBuilder& Literal(std::uint8_t byte);
  StreamBuilder& Literals(const std::vector<std::uint8_t>& bytes);
  // A new distance of d + 1 bytes with the given copy length.
  StreamBuilder& Copy(std::uint32_t d, std::uint32_t length);
  // Mode switch symbol (283) followed by raw bits: the 8-bit mode and its parameters.
  StreamBuilder& Switch(std::uint8_t mode);
  StreamBuilder& Bits(std::uint32_t value, int n);
  // The packed bytes: one block with every main symbol, zero-padded to a whole word.
  std::vector<std::uint8_t> Build(int main_alphabet = 284) const;

 private:
  struct Item {
    int main = -1;  // main symbol, or -1 for raw bits only
    int length = -1;
    std::uint32_t bits = 0;
    int nbits = 0;
  };
  std::vector<Item> items_;
};

// A complete single-volume archive with one entry holding `packed` (CRC computed over
// `original`).
// `dictionary_code` is the header's dictionary field: 2^(10 + code) bytes.
std::vector<std::uint8_t> OneEntryArchive(std::uint8_t method, const std::vector<std::uint8_t>& original,
                                          const std::vector<std::uint8_t>& packed,
                                          std::uint16_t dictionary_code = 10);

}  // namespace orvex::ace::test
