// Hand-made blocked-method streams: each sub-mode's filter on the format's worked examples,
// and each rule a safe decoder enforces, with the exact cause it reports.
#include <gtest/gtest.h>

#include <algorithm>

#include "ace_test_support.hpp"
#include "memory_io.hpp"
#include "stream_builder.hpp"

namespace orvex::ace::test {
namespace {

ExtractedEntry DecodeOne(std::uint8_t method, const std::vector<std::uint8_t>& original,
                         const std::vector<std::uint8_t>& packed) {
  MemoryVolumeSet volumes({OneEntryArchive(method, original, packed)});
  ExtractionLog log = ExtractAll(volumes);
  EXPECT_EQ(log.open, Result::Ok);
  EXPECT_EQ(log.entries.size(), 1u);
  return log.entries.empty() ? ExtractedEntry{} : log.entries[0];
}

TEST(ace_blocked_modes, DeltaBlockIsSummedAndInterleaved) {
  // dist 2, len 8: LZ77 bytes 0A 02 02 02 B8 01 01 01 -> sums 0A 0C 0E 10 C8 C9 CA CB.
  const std::vector<std::uint8_t> want = {0x0A, 0xC8, 0x0C, 0xC9, 0x0E, 0xCA, 0x10, 0xCB};
  StreamBuilder s;
  s.Switch(1).Bits(2, 8).Bits(8, 17).Literals({0x0A, 0x02, 0x02, 0x02, 0xB8, 0x01, 0x01, 0x01});
  const ExtractedEntry e = DecodeOne(2, want, s.Build());
  EXPECT_EQ(e.result, Result::Ok) << Describe(e.result);
  EXPECT_EQ(e.bytes, want);
}

TEST(ace_blocked_modes, ExeFilterRestoresRelativeCalls) {
  // At entry offset 0x1000: E8 with absolute target 0x2010 becomes 0x2010 - 0x1001 = 0x100F.
  std::vector<std::uint8_t> prefix(0x1000, 0x90);
  const std::vector<std::uint8_t> filtered = {0x90, 0xE8, 0x10, 0x20, 0x00, 0x00, 0x90, 0x90, 0x90, 0x90, 0x90};
  const std::vector<std::uint8_t> restored = {0x90, 0xE8, 0x0F, 0x10, 0x00, 0x00, 0x90, 0x90, 0x90, 0x90, 0x90};
  StreamBuilder s;
  s.Literal(0x90);
  for (std::uint32_t left = 0x1000 - 1; left > 0;) {  // repeat the byte, at most 257 at a time
    const std::uint32_t n = std::min<std::uint32_t>(left, 257);
    s.Copy(0, n);
    left -= n;
  }
  s.Switch(2).Bits(1, 8).Literals(filtered);
  std::vector<std::uint8_t> want = prefix;
  want.insert(want.end(), restored.begin(), restored.end());
  const ExtractedEntry e = DecodeOne(2, want, s.Build());
  EXPECT_EQ(e.result, Result::Ok) << Describe(e.result);
  EXPECT_EQ(e.bytes, want);
}

TEST(ace_blocked_modes, ExeOpcodesInTheLastFourBytesStayUntouched) {
  // 16-bit mode: E9 (and E8) carry 2-byte operands; the E8 near the region's end stays.
  const std::vector<std::uint8_t> filtered = {0x90, 0xE9, 0x05, 0x00, 0x90, 0xE8, 0x01, 0x02};
  const std::vector<std::uint8_t> restored = {0x90, 0xE9, 0x04, 0x00, 0x90, 0xE8, 0x01, 0x02};
  StreamBuilder s;
  s.Switch(2).Bits(0, 8).Literals(filtered);
  const ExtractedEntry e = DecodeOne(2, restored, s.Build());
  // E9 at offset 1: 5 - 1 = 4. E8 at offset 5: 5 + 4 is not below the region length 8.
  EXPECT_EQ(e.result, Result::Ok) << Describe(e.result);
  EXPECT_EQ(e.bytes, restored);
}

TEST(ace_blocked_modes, PicRowsAndModeSwitchBack) {
  // PIC with width 3, one plane; one row whose residuals are all 0 gives a zero row; then a 0
  // flag switches back to LZ77 for one literal.
  StreamBuilder s;
  s.Switch(7)
      .Bits(3, 12).Bits(0, 1)   // width: GR(12) = 3
      .Bits(1, 2).Bits(0, 1)    // planes: GR(2) = 1
      .Bits(1, 1)               // a row follows
      .Bits(0, 4).Bits(0, 4).Bits(0, 4)  // three residuals of 0 with k = 3 (bits 000, stop bit 0)
      .Bits(0, 1).Bits(0, 8)    // switch back to LZ77
      .Literal('z');
  const std::vector<std::uint8_t> want = {0, 0, 0, 'z'};
  const ExtractedEntry e = DecodeOne(2, want, s.Build());
  EXPECT_EQ(e.result, Result::Ok) << Describe(e.result);
  EXPECT_EQ(e.bytes, want);
}

// Regression: a copy from almost a whole window back overlaps its destination in the ring
// buffer (the source sits just ahead of it), so it must not be done as one block move.
TEST(ace_blocked_modes, CopyFromNearlyAWholeWindowBack) {
  // With a 256 KiB dictionary (code 8) the decoder's ring is 512 KiB.
  constexpr std::uint32_t kWindow = 512 * 1024 - 64;
  constexpr std::uint32_t kPeriod = 251;
  StreamBuilder s;
  std::vector<std::uint8_t> want;
  for (std::uint32_t i = 0; i < kPeriod; ++i) {
    s.Literal(static_cast<std::uint8_t>(i));
    want.push_back(static_cast<std::uint8_t>(i));
  }
  while (want.size() < kWindow) {
    const std::uint32_t n = std::min<std::uint32_t>(257, kWindow - static_cast<std::uint32_t>(want.size()));
    s.Copy(kPeriod - 1, n);
    for (std::uint32_t i = 0; i < n; ++i) want.push_back(want[want.size() - kPeriod]);
  }
  const std::uint32_t distance = kWindow - 10;
  s.Copy(distance - 1, 200);
  for (int i = 0; i < 200; ++i) want.push_back(want[want.size() - distance]);
  const ExtractedEntry e = [&] {
    MemoryVolumeSet volumes({OneEntryArchive(2, want, s.Build(), 8)});
    ExtractionLog log = ExtractAll(volumes);
    return log.entries.at(0);
  }();
  EXPECT_EQ(e.result, Result::Ok) << Describe(e.result);
  EXPECT_TRUE(e.bytes == want);
}

// The entry's size ends the decoding, wherever it falls: after a copy, further literals in
// the block are not decoded, in the plain LZ77 mode and at the end of a DELTA block alike.
TEST(ace_blocked_modes, DecodingStopsAtTheEntrysLastByteAfterACopy) {
  const std::vector<std::uint8_t> plain = {'a', 'a', 'a', 'a', 'a', 'b'};
  StreamBuilder lz;
  lz.Literal('a').Copy(0, 4).Literals({'b', 'c', 'd', 'e'});
  ExtractedEntry e = DecodeOne(2, plain, lz.Build());
  EXPECT_EQ(e.result, Result::Ok) << Describe(e.result);
  EXPECT_EQ(e.bytes, plain);

  // dist 1, len 4: the running sum of 01 00 00 00 is 01 01 01 01; the block ends there.
  const std::vector<std::uint8_t> summed = {1, 1, 1, 1};
  StreamBuilder delta;
  delta.Switch(1).Bits(1, 8).Bits(4, 17).Literal(1).Literal(0).Copy(0, 2).Literals({7, 7, 7});
  e = DecodeOne(2, summed, delta.Build());
  EXPECT_EQ(e.result, Result::Ok) << Describe(e.result);
  EXPECT_EQ(e.bytes, summed);
}

// Streams a safe decoder must refuse, each with its one cause.
struct Refusal {
  const char* label;
  std::uint8_t method;
  std::size_t size;
  StreamBuilder stream;
  Result cause;
};

std::vector<Refusal> Refusals() {
  std::vector<Refusal> r;
  r.push_back({"distance_before_history", 2, 5, StreamBuilder().Literal('a').Copy(2, 4), Result::CorruptData});
  r.push_back({"copy_past_entry_end", 2, 4, StreamBuilder().Literal('a').Copy(0, 10), Result::CorruptData});
  r.push_back({"unknown_mode", 2, 4, StreamBuilder().Switch(9), Result::Unsupported});
  r.push_back({"delta_distance_zero", 2, 8, StreamBuilder().Switch(1).Bits(0, 8).Bits(8, 17), Result::CorruptData});
  r.push_back({"delta_length_not_multiple", 2, 8, StreamBuilder().Switch(1).Bits(3, 8).Bits(8, 17), Result::CorruptData});
  r.push_back({"delta_block_cut_by_switch", 2, 8,
               StreamBuilder().Switch(1).Bits(2, 8).Bits(8, 17).Literals({1, 2, 3}).Switch(0), Result::CorruptData});
  r.push_back({"pic_plane_kind_3", 2, 4,
               StreamBuilder().Switch(7).Bits(2, 12).Bits(0, 1).Bits(2, 2).Bits(0, 1).Bits(1, 1)
                   .Bits(0, 4).Bits(3, 2),
               Result::CorruptData});
  r.push_back({"stream_runs_out", 2, 5000, StreamBuilder().Literal('a'), Result::CorruptData});
  r.push_back({"method_unknown", 7, 4, StreamBuilder().Literal('a'), Result::Unsupported});
  return r;
}

TEST(ace_blocked_modes, InvalidStreamsAreRefusedWithTheirCause) {
  for (const Refusal& r : Refusals()) {
    SCOPED_TRACE(r.label);
    const std::vector<std::uint8_t> original(r.size, 'a');
    const ExtractedEntry e = DecodeOne(r.method, original, r.stream.Build());
    EXPECT_EQ(e.result, r.cause) << Describe(e.result);
  }
}

}  // namespace
}  // namespace orvex::ace::test
