#include "uninstall/report_texts.hpp"

#include <gtest/gtest.h>

namespace orvex::uninstall {
namespace {

TEST(UninstallTexts, QuestionAndCaption) {
  EXPECT_EQ(ConfirmText("Demo Quest"), "Remove Demo Quest and all of its components?");
  EXPECT_EQ(CaptionText("Demo Quest"), "UnInstall Demo Quest");
}

TEST(UninstallTexts, ReportOfACompleteRun) {
  RunSummary summary{.name = "Demo Quest", .files_removed = 7, .already_gone = 1,
                     .folders_removed = 3, .not_removed = {}};
  summary.not_removed.push_back({"C:\\Games\\Demo2\\a.txt", std::string(kOutsideReason)});
  summary.not_removed.push_back({BadLineLabel(9, ""), ProblemReason(PathProblem::Empty)});
  summary.not_removed.push_back({BadLineLabel(10, "data\\b.txt"), ProblemReason(PathProblem::NotAbsolute)});
  EXPECT_FALSE(summary.Incomplete());
  EXPECT_EQ(ReportText(summary),
            "Demo Quest has been removed.\rFiles removed: 7\rFiles already gone: 1\r"
            "Folders removed: 3\r\rNot removed:\r"
            "C:\\Games\\Demo2\\a.txt (outside the installation)\r"
            "Line 9 (empty line)\r"
            "Line 10, data\\b.txt (not a full path with a drive letter)");
}

TEST(UninstallTexts, AFailedRemovalKeepsTheUninstallerAndSaysSo) {
  RunSummary summary{.name = "Demo", .files_removed = 2, .not_removed = {}};
  summary.not_removed.push_back({"C:\\Games\\Demo\\m2.map", ErrorReason(32), true});
  EXPECT_TRUE(summary.Incomplete());
  EXPECT_EQ(ReportText(summary),
            "Demo has been partly removed.\rFiles removed: 2\rFolders removed: 0\r\r"
            "Not removed:\rC:\\Games\\Demo\\m2.map (in use by another program)\r\r"
            "UnInstall.exe and UnInstall.dat were kept: close the programs using these files and "
            "run the uninstaller again.");
}

TEST(UninstallTexts, LongListsAndLongLinesAreCut) {
  RunSummary summary{.name = "Demo", .not_removed = {}};
  for (int i = 0; i < 15; ++i) {
    summary.not_removed.push_back({"C:\\x\\" + std::to_string(i), std::string(kOutsideReason)});
  }
  summary.not_removed[0].what = "C:\\" + std::string(300, 'a');
  const std::string text = ReportText(summary);
  EXPECT_NE(text.find("C:\\x\\11 (outside"), std::string::npos);
  EXPECT_EQ(text.find("C:\\x\\12 ("), std::string::npos);
  EXPECT_TRUE(text.ends_with("\r... and 3 more")) << text;
  EXPECT_NE(text.find("\rC:\\" + std::string(kMaxItemLength - 6, 'a') + "... (outside"),
            std::string::npos);
}

TEST(UninstallTexts, ABadLineCannotBreakTheReportsLines) {
  EXPECT_EQ(BadLineLabel(3, "C:\\G\\a\rC:\\Windows\tb"), "Line 3, C:\\G\\a?C:\\Windows?b");
  EXPECT_EQ(BadLineLabel(4, ""), "Line 4");
}

TEST(UninstallTexts, ErrorCodesInWords) {
  EXPECT_EQ(ErrorReason(5), "access denied");
  EXPECT_EQ(ErrorReason(32), "in use by another program");
  EXPECT_EQ(ErrorReason(1392), "error 1392");
  EXPECT_EQ(RecordUnreadableText("C:\\G\\UnInstall.dat", ErrorReason(2)),
            "The uninstall record cannot be read:\rC:\\G\\UnInstall.dat\r(not found)\r"
            "Nothing was removed.");
}

}  // namespace
}  // namespace orvex::uninstall
