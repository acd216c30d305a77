#include "stream_builder.hpp"

#include "crc32.hpp"
#include "header_format.hpp"
#include "huffman.hpp"
#include "tree_writer.hpp"

namespace orvex::ace::test {

StreamBuilder& StreamBuilder::Literal(std::uint8_t byte) {
  items_.push_back({byte, -1, 0, 0});
  return *this;
}

StreamBuilder& StreamBuilder::Literals(const std::vector<std::uint8_t>& bytes) {
  for (auto b : bytes) Literal(b);
  return *this;
}

StreamBuilder& StreamBuilder::Copy(std::uint32_t d, std::uint32_t length) {
  int b = 0;
  while ((d >> b) != 0) ++b;
  const std::uint32_t base = d <= 255 ? 2 : d <= 8191 ? 3 : 4;
  items_.push_back({260 + b, static_cast<int>(length - base), b >= 2 ? d - (1u << (b - 1)) : 0, b >= 2 ? b - 1 : 0});
  return *this;
}

StreamBuilder& StreamBuilder::Switch(std::uint8_t mode) {
  items_.push_back({283, -1, mode, 8});
  return *this;
}

StreamBuilder& StreamBuilder::Bits(std::uint32_t value, int n) {
  items_.push_back({-1, -1, value, n});
  return *this;
}

std::vector<std::uint8_t> StreamBuilder::Build(int main_alphabet) const {
  std::vector<std::uint32_t> main_freqs(main_alphabet, 0);
  std::vector<std::uint32_t> length_freqs(256, 0);
  std::uint32_t count = 0;
  for (const Item& i : items_) {
    if (i.main >= 0) {
      ++main_freqs[i.main];
      ++count;
    }
    if (i.length >= 0) ++length_freqs[i.length];
  }
  BitWriter out;
  const auto main_widths = WriteCodeWidths(out, BuildWidths(main_freqs, 11));
  const auto length_widths = WriteCodeWidths(out, BuildWidths(length_freqs, 11));
  std::vector<std::uint16_t> main_codes;
  std::vector<std::uint16_t> length_codes;
  AssignCodes(main_widths, 11, main_codes);
  AssignCodes(length_widths, 11, length_codes);
  out.Put(count, 15);
  for (const Item& i : items_) {
    if (i.main >= 0) out.Put(main_codes[i.main], main_widths[i.main]);
    if (i.main == 283) {
      out.Put(i.bits, i.nbits);  // the mode number follows the switch symbol
      continue;
    }
    if (i.main >= 0 && i.nbits > 0) out.Put(i.bits, i.nbits);  // distance bits
    if (i.length >= 0) out.Put(length_codes[i.length], length_widths[i.length]);
    if (i.main < 0) out.Put(i.bits, i.nbits);
  }
  out.PadToWord();
  return out.bytes();
}

std::vector<std::uint8_t> OneEntryArchive(std::uint8_t method, const std::vector<std::uint8_t>& original,
                                          const std::vector<std::uint8_t>& packed,
                                          std::uint16_t dictionary_code) {
  MainHeader main;
  main.version_to_extract = 20;
  main.version_created = 20;
  main.host_os = 2;
  std::vector<std::uint8_t> out = BuildMainHeader(main);
  FileHeader file;
  file.name = "entry.bin";
  file.packed_size = packed.size();
  file.original_size = original.size();
  file.attributes = 0x20;
  file.crc32 = Crc32(original);
  file.method = method;
  file.parameters = dictionary_code;
  const auto header = BuildFileHeader(file);
  out.insert(out.end(), header.begin(), header.end());
  out.insert(out.end(), packed.begin(), packed.end());
  return out;
}

}  // namespace orvex::ace::test
