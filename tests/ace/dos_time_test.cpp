// DOS packed times: the fields of the format's worked examples, the values that name no time,
// and what packing does at the edges of the range and with odd seconds.
#include <gtest/gtest.h>

#include <cstdint>

#include "dos_time.hpp"

namespace orvex::ace::test {
namespace {

TEST(ace_dos_time, UnpacksTheFields) {
  EXPECT_EQ(DecodeDosTime(0x298A686Fu), (CivilTime{2000, 12, 10, 13, 3, 30}));
  EXPECT_EQ(DecodeDosTime(0x49240C4Cu), (CivilTime{2016, 9, 4, 1, 34, 24}));
  EXPECT_EQ(DecodeDosTime(0x00210000u), (CivilTime{1980, 1, 1, 0, 0, 0}));
  EXPECT_EQ(DecodeDosTime(0xFF9FBF7Du), (CivilTime{2107, 12, 31, 23, 59, 58}));
  EXPECT_EQ(DecodeDosTime(EncodeDosTime({2024, 2, 29, 12, 0, 0})), (CivilTime{2024, 2, 29, 12, 0, 0}));
}

TEST(ace_dos_time, DamagedFieldsNameNoTime) {
  const struct {
    const char* what;
    std::uint32_t packed;
  } cases[] = {
      {"unset (zero)", 0},
      {"month 0", EncodeDosTime({2001, 1, 1, 0, 0, 0}) & ~(0xFu << 21)},
      {"month 13", (21u << 25) | (13u << 21) | (1u << 16)},
      {"day 0", (21u << 25) | (1u << 21)},
      {"31 April", (21u << 25) | (4u << 21) | (31u << 16)},
      {"29 February of a common year", (43u << 25) | (2u << 21) | (29u << 16)},
      {"hour 24", (21u << 25) | (1u << 21) | (1u << 16) | (24u << 11)},
      {"minute 60", (21u << 25) | (1u << 21) | (1u << 16) | (60u << 5)},
  };
  for (const auto& c : cases) EXPECT_FALSE(DecodeDosTime(c.packed).has_value()) << c.what;
}

// A real archive holds 15:50:60: an archiver that rounds to two seconds wrote it.
TEST(ace_dos_time, SixtySecondsCarryIntoTheNextMinute) {
  EXPECT_EQ(DecodeDosTime(0x55257E5Eu), (CivilTime{2022, 9, 5, 15, 51, 0}));
  EXPECT_EQ(DecodeDosTime(EncodeDosTime({2022, 9, 5, 15, 50, 0}) | 31u), (CivilTime{2022, 9, 5, 15, 51, 2}));
  EXPECT_EQ(DecodeDosTime(EncodeDosTime({2023, 12, 31, 23, 59, 0}) | 30u), (CivilTime{2024, 1, 1, 0, 0, 0}));
  EXPECT_EQ(DecodeDosTime(EncodeDosTime({2024, 2, 28, 23, 59, 0}) | 30u), (CivilTime{2024, 2, 29, 0, 0, 0}));
}

TEST(ace_dos_time, PackingRoundsOddSecondsDownAndClampsToTheRange) {
  EXPECT_EQ(EncodeDosTime({2000, 12, 10, 13, 3, 31}), 0x298A686Fu);  // 31 s is stored as 30 s
  EXPECT_EQ(EncodeDosTime({2000, 12, 10, 13, 3, 30}), 0x298A686Fu);
  EXPECT_EQ(EncodeDosTime({1979, 12, 31, 23, 59, 59}), 0x00210000u);  // 1980-01-01 00:00:00
  EXPECT_EQ(EncodeDosTime({1970, 1, 1, 0, 0, 0}), 0x00210000u);
  EXPECT_EQ(EncodeDosTime({2108, 1, 1, 0, 0, 0}), 0xFF9FBF7Du);  // 2107-12-31 23:59:58
  EXPECT_EQ(DecodeDosTime(EncodeDosTime({2023, 6, 30, 23, 59, 60})), (CivilTime{2023, 6, 30, 23, 59, 58}));
}

}  // namespace
}  // namespace orvex::ace::test
