// The clean-up order of the temporary files, and what a start-up that stopped early leaves alone.
#include <gtest/gtest.h>

#include <vector>

#include "rules/temp_cleanup.hpp"

using namespace orvex::rules;

TEST(Cleanup, RemovesInItsOrderAndTheWorkspaceOnlyAfterItsFiles) {
  using K = CleanupStep::Kind;
  const TempFiles files{"T\\set1.tmp", "T\\ace2.tmp", "T\\bas3.tmp", "T\\orx4."};
  const std::vector<CleanupStep> expected = {
      {K::DeleteFile, "T\\ace2.tmp"},
      {K::DeleteFile, "T\\orx4.\\setup_1.mod"},
      {K::DeleteFile, "T\\orx4.\\setup_2.mod"},
      {K::DeleteFile, "T\\orx4.\\setup_3.mod"},
      {K::DeleteFile, "T\\orx4.\\setup.ini"},
      {K::DeleteFile, "T\\orx4.\\UnInstall.exe"},
      {K::RemoveEmptyDirectory, "T\\orx4."},
      {K::DeleteFile, "T\\set1.tmp"},
      {K::DeleteFile, "T\\bas3.tmp"},
  };
  EXPECT_EQ(CleanupPlan(files), expected);
}

TEST(Cleanup, AStartupThatStoppedEarlyTouchesOnlyWhatItMade) {
  using K = CleanupStep::Kind;
  // The payload copy failed: only its file exists, and no path is built from an empty workspace
  // (which would name "\setup.ini" at the root of the drive).
  EXPECT_EQ(CleanupPlan({"T\\set1.tmp", "", "", ""}),
            (std::vector<CleanupStep>{{K::DeleteFile, "T\\set1.tmp"}}));
  EXPECT_TRUE(CleanupPlan({}).empty());
}
