#include "rules/wizard_texts.hpp"

#include <gtest/gtest.h>

namespace orvex::rules {
namespace {

TEST(WizardTexts, CreationTextsNameTheGame) {
  EXPECT_EQ(WelcomeText("Dune"),
            "Welcome to the Dune Setup program.\rThis program will install Dune on your computer.");
  EXPECT_EQ(GameFilesCaption("Dune"), "Dune Game Files");
  EXPECT_EQ(GameFilesDescription("Dune"), "Everything you need to play Dune.");
  EXPECT_EQ(DestinationBoxCaption("Dune"), "Dune Destination Directory");
  EXPECT_EQ(NowInstallingText("Dune"), "Dune is now installing.");
  EXPECT_EQ(DefaultDestination("Westwood", "Dune"), "C:\\Westwood\\Dune");
}

TEST(WizardTexts, EmptyReleaseStringsStillBuild) {
  EXPECT_EQ(WelcomeText(""),
            "Welcome to the  Setup program.\rThis program will install  on your computer.");
  EXPECT_EQ(DefaultDestination("", ""), "C:\\\\");
  const std::vector<std::string> summary = SettingsSummary({});
  ASSERT_EQ(summary.size(), 11u);
  EXPECT_EQ(summary[2], " Game Files");
  EXPECT_EQ(summary[8], "    ");
  EXPECT_EQ(summary[10], "    ");
}

TEST(WizardTexts, SummaryHasElevenExactLines) {
  const std::vector<std::string> summary = SettingsSummary({.game_name = "Dune",
                                                            .publisher = "Westwood",
                                                            .disk_space = "400 MB",
                                                            .destination = "D:\\Games\\Dune"});
  const std::vector<std::string> expected = {
      "Components",
      "",
      "Dune Game Files",
      "    Destination Directory:",
      "        D:\\Games\\Dune",
      "    Disk Space Required: 400 MB",
      "",
      "Company Name:",
      "    Westwood",
      "Product Name:",
      "    Dune",
  };
  EXPECT_EQ(summary, expected);
}

// A file system of fakes that notes every question it is asked.
struct FakeDirectories {
  FakeDirectories(bool exists, bool can_create) : exists(exists), can_create(can_create) {}

  bool exists;
  bool can_create;
  std::vector<std::string> calls;

  bool Ensure(std::string_view destination) {
    return EnsureDestination(
        destination,
        [&](std::string_view p) { calls.push_back("exists " + std::string(p)); return exists; },
        [&](std::string_view p) { calls.push_back("create " + std::string(p)); return can_create; });
  }
};

TEST(WizardDestination, ExistingIsAcceptedMissingIsCreatedEmptyIsRefused) {
  FakeDirectories existing(/*exists=*/true, /*can_create=*/true);
  EXPECT_TRUE(existing.Ensure("C:\\Games"));
  EXPECT_EQ(existing.calls, (std::vector<std::string>{"exists C:\\Games"}));

  FakeDirectories missing(/*exists=*/false, /*can_create=*/true);
  EXPECT_TRUE(missing.Ensure("C:\\Games\\New"));
  EXPECT_EQ(missing.calls, (std::vector<std::string>{"exists C:\\Games\\New", "create C:\\Games\\New"}));

  FakeDirectories refused(/*exists=*/false, /*can_create=*/false);
  EXPECT_FALSE(refused.Ensure("Q:\\x"));

  FakeDirectories empty(/*exists=*/true, /*can_create=*/true);
  EXPECT_FALSE(empty.Ensure(""));
  EXPECT_TRUE(empty.calls.empty());
}

TEST(WizardDestination, AWholeDriveIsRefused) {
  for (const char* whole : {"D:\\", "d:", "D:/", "D:\\\\", "\\\\server\\share", "\\\\server\\share\\", "//server/share/"}) {
    EXPECT_TRUE(IsWholeDrive(whole)) << whole;
  }
  for (const char* folder : {"D:\\Games", "D:\\G", "\\\\server\\share\\Games", "", "Games", "1:\\"}) {
    EXPECT_FALSE(IsWholeDrive(folder)) << folder;
  }
  EXPECT_EQ(WholeDriveMessage("D:\\"),
            (Message{"Cannot Install Into A Whole Drive\rD:\\\rChoose a folder on it instead.", "Error",
                     MessageIcon::Warning}));
}

TEST(WizardDestination, FailureMessageBreaksTheLineWithACarriageReturn) {
  EXPECT_EQ(CannotCreateDirectoryMessage("Q:\\x"),
            (Message{"Cannot Create Directory\rQ:\\x", "Error", MessageIcon::Warning}));
  EXPECT_EQ(CannotCreateDirectoryMessage("").text, "Cannot Create Directory\r");
}

}  // namespace
}  // namespace orvex::rules
