// CRC, bit order and Huffman code assignment, checked against the worked examples of the
// format and against each other (what the writer transmits, the reader rebuilds).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "bit_reader.hpp"
#include "crc32.hpp"
#include "huffman.hpp"
#include "tree_reader.hpp"
#include "tree_writer.hpp"

namespace orvex::ace::test {
namespace {

std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Feeds a fixed buffer to a BitReader, in pieces of `piece` bytes to cross refill boundaries.
class BufferInput : public PackedInput {
 public:
  BufferInput(std::vector<std::uint8_t> bytes, std::size_t piece = 1 << 20)
      : bytes_(std::move(bytes)), piece_(piece) {}
  Result Pull(std::span<std::uint8_t> out, std::size_t& got) override {
    got = std::min({out.size(), bytes_.size() - pos_, piece_});
    std::copy_n(bytes_.begin() + pos_, got, out.begin());
    pos_ += got;
    return Result::Ok;
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t piece_;
  std::size_t pos_ = 0;
};

TEST(ace_checksums, MatchTheFormatsTestVectors) {
  EXPECT_EQ(Crc32(Bytes("123456789")), 0x340BC6D9u);
  EXPECT_EQ(HeaderCrc16(Bytes("123456789")), 0xC6D9u);
  EXPECT_EQ(Crc32(Bytes("wow .ace")), 0xECA042C7u);
  EXPECT_EQ(Crc32({}), 0xFFFFFFFFu);
  // Continuing over pieces gives the same as one pass (the slicing path and the byte path).
  std::string text(1000, 'x');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(i * 7 + 3);
  const auto all = Crc32(Bytes(text));
  EXPECT_EQ(UpdateCrc32(UpdateCrc32(kCrcInit, Bytes(text.substr(0, 333))), Bytes(text.substr(333))), all);
}

// Long pieces take the carry-less-multiply path where the processor has one, short ones and
// tails the table: every length around the 16- and 64-byte steps, at odd offsets, must agree
// with the plain bit-at-a-time definition.
TEST(ace_checksums, EveryLengthAndOffsetMatchesTheBitwiseDefinition) {
  const auto bitwise = [](std::uint32_t reg, const std::uint8_t* p, std::size_t n) {
    while (n-- > 0) {
      reg ^= *p++;
      for (int k = 0; k < 8; ++k) reg = (reg & 1) ? (reg >> 1) ^ 0xEDB88320u : reg >> 1;
    }
    return reg;
  };
  std::vector<std::uint8_t> data(70000);
  std::uint32_t seed = 12345;
  for (auto& b : data) {
    seed = seed * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>(seed >> 24);
  }
  std::vector<std::size_t> lengths;
  for (std::size_t n = 0; n <= 200; ++n) lengths.push_back(n);
  for (std::size_t n : {255u, 256u, 1000u, 4095u, 65536u, 69990u}) lengths.push_back(n);
  for (std::size_t offset : {0u, 1u, 7u}) {
    for (std::size_t n : lengths) {
      const std::uint32_t start = n % 3 == 0 ? kCrcInit : static_cast<std::uint32_t>(n * 2654435761u);
      ASSERT_EQ(UpdateCrc32(start, std::span(data.data() + offset, n)), bitwise(start, data.data() + offset, n))
          << "length " << n << " at offset " << offset;
    }
  }
}

TEST(ace_bit_stream, WordsAreLittleEndianReadFromTheTopBit) {
  BufferInput input({0x87, 0xA2, 0x09, 0x03, 0x00, 0x00, 0x00, 0x68});
  BitReader bits(input);
  EXPECT_EQ(bits.Read(4), 0b0000u);
  EXPECT_EQ(bits.Read(4), 0b0011u);
  EXPECT_EQ(bits.Read(8), 0b00001001u);
  EXPECT_EQ(bits.Read(16), 0xA287u);
  EXPECT_EQ(bits.Read(8), 0x68u);
}

TEST(ace_bit_stream, ReadingFarPastTheEndFails) {
  BufferInput input({1, 2, 3, 4, 5, 6});
  BitReader bits(input);
  bits.Read(32);
  bits.Read(16);  // the zero-padded tail of the partial word
  EXPECT_FALSE(bits.Failed());
  for (int i = 0; i < 4; ++i) bits.Read(32);
  EXPECT_EQ(bits.Status(), Result::CorruptData);
}

std::string CodeString(std::uint16_t code, int width) {
  std::string s;
  for (int i = width - 1; i >= 0; --i) s += ((code >> i) & 1) ? '1' : '0';
  return s;
}

TEST(ace_huffman_codes, EqualWidthsFollowTheOriginalSortOrder) {
  struct Case {
    std::vector<std::uint8_t> widths;
    int max_width;
    std::vector<std::string> codes;  // per symbol, "" when unused
  };
  const Case cases[] = {
      {{3, 3, 2, 3, 3, 0, 2}, 11, {"101", "100", "00", "110", "111", "", "01"}},
      {{2, 1, 2, 0}, 7, {"10", "0", "11", ""}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint16_t> codes;
    ASSERT_TRUE(AssignCodes(c.widths, c.max_width, codes));
    for (std::size_t s = 0; s < c.widths.size(); ++s) {
      if (c.widths[s] == 0) continue;
      EXPECT_EQ(CodeString(codes[s], c.widths[s]), c.codes[s]) << "symbol " << s;
    }
  }
}

TEST(ace_huffman_codes, InvalidWidthListsAreRefused) {
  DecodeTable table;
  EXPECT_FALSE(BuildDecodeTable(std::vector<std::uint8_t>{1, 1, 1}, 11, table));  // over-subscribed
  EXPECT_FALSE(BuildDecodeTable(std::vector<std::uint8_t>{12, 1}, 11, table));    // too wide
  // Incomplete codes are accepted; the missing codes decode as invalid.
  ASSERT_TRUE(BuildDecodeTable(std::vector<std::uint8_t>{1, 2}, 2, table));
  EXPECT_EQ(table.entries[3], kInvalidCode);
}

TEST(ace_huffman_codes, DegenerateListUsesOneBitForItsSymbol) {
  DecodeTable table;
  ASSERT_TRUE(BuildDecodeTable(std::vector<std::uint8_t>{0, 0, 5}, 7, table));
  EXPECT_EQ(table.entries[0] >> 4, 2);
  EXPECT_EQ(table.entries[0] & 15, 1);
}

TEST(ace_huffman_codes, TransmittedWidthExampleDecodes) {
  BufferInput input({0x87, 0xA2, 0x09, 0x03, 0x00, 0x00, 0x00, 0x68});
  BitReader bits(input);
  DecodeTable got;
  ASSERT_EQ(ReadCodeTable(bits, 283, 11, got), Result::Ok);
  DecodeTable want;
  ASSERT_TRUE(BuildDecodeTable(std::vector<std::uint8_t>{3, 3, 2, 3, 3, 0, 2}, 11, want));
  EXPECT_EQ(got.entries, want.entries);
}

// Whatever the writer transmits, the reader rebuilds the same table; and the writer's codes
// decode to their own symbols through that table.
TEST(ace_huffman_codes, WriterTransmissionRoundTrips) {
  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    const int alphabet = round % 2 ? 283 : 256;
    std::vector<std::uint32_t> freqs(alphabet, 0);
    const int used = 1 + static_cast<int>(rng() % alphabet);
    for (int i = 0; i < used; ++i) freqs[rng() % alphabet] += 1 + (rng() % 4 == 0 ? rng() % 5000 : rng() % 5);
    const auto widths = round % 3 ? BuildTableWidths(freqs, 11) : BuildWidths(freqs, 11);
    BitWriter out;
    const auto sent = WriteCodeWidths(out, widths);
    ASSERT_EQ(out.BitCount(), CodeWidthsBits(widths)) << "round " << round;
    std::vector<std::uint16_t> codes;
    ASSERT_TRUE(AssignCodes(sent, 11, codes));
    for (std::size_t s = 0; s < sent.size(); ++s) {
      if (sent[s] != 0) out.Put(codes[s], sent[s]);
    }
    out.PadToWord();
    BufferInput input(out.bytes(), 3);
    BitReader bits(input);
    DecodeTable table;
    ASSERT_EQ(ReadCodeTable(bits, alphabet, 11, table), Result::Ok) << "round " << round;
    for (std::size_t s = 0; s < sent.size(); ++s) {
      if (sent[s] == 0) continue;
      ASSERT_EQ(bits.Decode(table), static_cast<int>(s)) << "round " << round;
    }
  }
}

// Sum of 2^-width over the used symbols, in units of 2^-limit: a complete code makes it 2^limit.
std::uint64_t KraftUnits(const std::vector<std::uint8_t>& widths, int limit) {
  std::uint64_t sum = 0;
  for (std::uint8_t w : widths) {
    if (w != 0) sum += std::uint64_t{1} << (limit - w);
  }
  return sum;
}

std::uint64_t DataBits(const std::vector<std::uint32_t>& freqs, const std::vector<std::uint8_t>& widths) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < freqs.size(); ++i) bits += std::uint64_t{freqs[i]} * widths[i];
  return bits;
}

// Where plain Huffman codes would be too long, the widths are the cheapest ones within the
// limit, and still a complete code.
TEST(ace_huffman_codes, LimitedWidthsAreTheCheapestCompleteCode) {
  struct Case {
    std::vector<std::uint32_t> freqs;
    int limit;
    std::vector<std::uint8_t> want;
  };
  const Case cases[] = {
      {{1, 1, 2, 4, 8}, 3, {3, 3, 3, 3, 1}},  // unlimited: 4, 4, 3, 2, 1
      {{1, 1, 2, 4, 8}, 4, {4, 4, 3, 2, 1}},  // the limit does not bind
      {{0, 5, 0, 5}, 7, {0, 1, 0, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildWidths(c.freqs, c.limit), c.want);

  std::vector<std::uint32_t> fibonacci(24);
  fibonacci[0] = fibonacci[1] = 1;
  for (std::size_t i = 2; i < fibonacci.size(); ++i) fibonacci[i] = fibonacci[i - 1] + fibonacci[i - 2];
  const auto widths = BuildWidths(fibonacci, 11);
  EXPECT_EQ(*std::max_element(widths.begin(), widths.end()), 11);
  EXPECT_EQ(KraftUnits(widths, 11), 1u << 11);
  for (std::uint8_t w : widths) EXPECT_GT(w, 0);
}

// The table widths never cost more than plain Huffman widths, list included, and keep every
// used symbol in a complete code.
TEST(ace_huffman_codes, TableWidthsCostNoMoreThanPlainOnes) {
  std::mt19937 rng(11);
  bool evened_won = false;
  for (int round = 0; round < 300; ++round) {
    std::vector<std::uint32_t> freqs(284, 0);
    const int used = 2 + static_cast<int>(rng() % 200);
    for (int i = 0; i < used; ++i) freqs[rng() % 100 + (i % 2 ? 0 : 150)] += 1 + rng() % (round % 2 ? 6 : 300);
    const auto plain = BuildWidths(freqs, 11);
    const auto table = BuildTableWidths(freqs, 11);
    const std::uint64_t plain_bits = CodeWidthsBits(plain) + DataBits(freqs, plain);
    const std::uint64_t table_bits = CodeWidthsBits(table) + DataBits(freqs, table);
    ASSERT_LE(table_bits, plain_bits) << "round " << round;
    evened_won = evened_won || table_bits < plain_bits;
    ASSERT_EQ(KraftUnits(table, 11), 1u << 11) << "round " << round;
    for (std::size_t s = 0; s < freqs.size(); ++s) {
      if (freqs[s] != 0) ASSERT_GT(table[s], 0) << "round " << round << " symbol " << s;
    }
  }
  EXPECT_TRUE(evened_won);  // the evened counts must pay somewhere, or they are dead weight
}

}  // namespace
}  // namespace orvex::ace::test
