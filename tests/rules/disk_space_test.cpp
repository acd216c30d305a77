#include "rules/disk_space.hpp"

#include <gtest/gtest.h>

namespace orvex::rules {
namespace {

TEST(DiskSpaceFigures, CutTheLastThreeCharactersWhateverTheyAre) {
  EXPECT_EQ(DiskFigure("400 MB").value(), 400);
  EXPECT_EQ(DiskFigure("400MB").value(), 40);  // the unit is assumed: the cut takes the last digit
  EXPECT_EQ(DiskFigure(" 12 MB").value(), 12);
  EXPECT_EQ(WithoutUnit("MB"), "");
  EXPECT_EQ(WithoutUnit(""), "");
  EXPECT_EQ(WithoutUnit("1 MB"), "1");
  EXPECT_EQ(DiskFigure("ERROR").error().text, "ER");
  EXPECT_EQ(DiskFigure("").error().text, "");
  EXPECT_EQ(DiskFigure("1.2 GB").error().text, "1.2");
}

TEST(DiskSpaceFigures, FreeSpaceIsWholeMebibytes) {
  struct Case { std::uint64_t bytes; const char* text; };
  const Case cases[] = {
      {0, "0 MB"},
      {1'048'575, "0 MB"},         // the remainder is dropped, never rounded up
      {1'048'576, "1 MB"},
      {419'430'400, "400 MB"},
      {5'000'000'000'000, "4768371 MB"},  // beyond 32 bits
  };
  for (const Case& c : cases) EXPECT_EQ(FreeSpaceText(c.bytes), c.text) << c.bytes;
  EXPECT_EQ(DiskFigure(FreeSpaceText(419'430'400)).value(), 400);
}

TEST(DiskSpaceComparison, EqualIsNotEnough) {
  struct Case { const char* required; const char* available; AvailableStyle style; };
  const Case cases[] = {
      {"400 MB", "400 MB", AvailableStyle::BoldRed},
      {"400 MB", "401 MB", AvailableStyle::NormalBlack},
      {"400 MB", "399 MB", AvailableStyle::BoldRed},
      {"400MB", "41 MB", AvailableStyle::NormalBlack},  // required read as 40
      {"0 MB", "0 MB", AvailableStyle::BoldRed},
  };
  for (const Case& c : cases) {
    const DiskSpaceCheck check = CheckDiskSpace(c.required, c.available);
    ASSERT_FALSE(check.error) << c.required << " / " << c.available;
    EXPECT_EQ(check.style, c.style) << c.required << " / " << c.available;
  }
}

TEST(DiskSpaceComparison, TheRequiredTextFailsFirst) {
  const DiskSpaceCheck both_bad = CheckDiskSpace("ERROR", "");
  EXPECT_FALSE(both_bad.style);
  ASSERT_TRUE(both_bad.error);
  EXPECT_EQ(both_bad.error->Message(), "'ER' is not a valid integer value");

  const DiskSpaceCheck no_drive = CheckDiskSpace("400 MB", "");  // no usable drive: empty text
  EXPECT_FALSE(no_drive.style);
  ASSERT_TRUE(no_drive.error);
  EXPECT_EQ(no_drive.error->Message(), "'' is not a valid integer value");
}

TEST(DiskSpaceDrive, OnlyALeadingLetterNamesADrive) {
  EXPECT_EQ(DriveLetterOf("D:\\Games\\X"), 'D');
  EXPECT_EQ(DriveLetterOf("c:\\"), 'c');
  EXPECT_EQ(DriveLetterOf("\\\\server\\share"), std::nullopt);
  EXPECT_EQ(DriveLetterOf(""), std::nullopt);
  EXPECT_EQ(DriveLetterOf("1games"), std::nullopt);
}

}  // namespace
}  // namespace orvex::rules
