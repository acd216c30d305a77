// Entries of 2 GiB and more through the header record's 32-bit size: what the field reads, and
// what the setup program's bar and failure rule make of it.
#include "size_field.hpp"

#include <gtest/gtest.h>

#include <cstdint>

#include "rules/extraction_progress.hpp"

namespace orvex::unace {
namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr std::uint64_t kGiB = 1024 * kMiB;
constexpr std::int32_t kLargest = 2'147'483'647;

TEST(UnpackedSizeField, SizesFromTwoGiBOnReadAsTheLargestValue) {
  const struct {
    std::uint64_t size;
    std::int32_t field;
  } cases[] = {{0, 0},
               {1, 1},
               {2 * kGiB - 2, kLargest - 1},
               {2 * kGiB - 1, kLargest},
               {2 * kGiB, kLargest},            // cut to 32 bits: negative
               {2 * kGiB + kGiB / 2, kLargest},
               {4 * kGiB, kLargest},            // cut to 32 bits: 0, an "empty file"
               {4 * kGiB + kGiB / 2, kLargest},  // cut to 32 bits: 512 MiB
               {~std::uint64_t{0}, kLargest}};
  for (const auto& c : cases) EXPECT_EQ(UnpackedSizeField(c.size), c.field) << c.size;
}

// The bar of a 4.5 GiB entry reported a MiB at a time: it rises with the first 2 GiB, never goes
// back, and stays full to the end; a failure of such an entry stops the run like any other.
TEST(UnpackedSizeField, ALargeEntrysBarFillsOnceAndAFailureStillStopsTheRun) {
  for (const std::uint64_t size : {2 * kGiB, 4 * kGiB, 4 * kGiB + kGiB / 2}) {
    rules::ExtractionProgress run(1);
    run.BeginEntry(UnpackedSizeField(size));
    int last = 0;
    for (std::uint64_t done = kMiB; done <= size; done += kMiB) {
      const int bar = run.OnData(static_cast<std::int64_t>(kMiB));
      ASSERT_GE(bar, last) << "at " << done;
      ASSERT_LE(bar, 100);
      if (done == kGiB) {
        EXPECT_EQ(bar, 50);
      }
      last = bar;
    }
    EXPECT_EQ(last, 100);
    EXPECT_TRUE(rules::StopsRun(9, run.CurFileSize())) << size;
  }
}

}  // namespace
}  // namespace orvex::unace
