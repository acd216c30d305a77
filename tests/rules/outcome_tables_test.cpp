#include "rules/outcome_tables.hpp"

#include <gtest/gtest.h>

namespace orvex::rules {
namespace {

constexpr std::string_view kPath = "D:\\Release\\game.ace";

TEST(OutcomeTables, OpenErrorsNameTheArchive) {
  struct Case { std::int32_t code; const char* text; };
  const Case cases[] = {
      {1, "Not enough memory"},
      {3, "File D:\\Release\\game.ace not found"},
      {5, "Cannot open D:\\Release\\game.ace"},
      {6, "Cannot read D:\\Release\\game.ace"},
      {9, "Archive D:\\Release\\game.ace has header broken"},
      {128, "D:\\Release\\game.ace is not ACE archive"},
      {130, "Wrong constant"},
  };
  ASSERT_EQ(OpenErrorTable().size(), std::size(cases));
  for (const Case& c : cases) {
    EXPECT_EQ(OpenErrorMessage(c.code, kPath), (Message{c.text, "Error", MessageIcon::Error}))
        << c.code;
  }
  EXPECT_EQ(OpenErrorMessage(3, "")->text, "File  not found");  // no archive was taken
  for (std::int32_t unlisted : {0, 2, 4, 129, 255}) {
    EXPECT_FALSE(OpenErrorMessage(unlisted, kPath)) << unlisted;
  }
}

TEST(OutcomeTables, EntryErrors) {
  struct Case { std::int32_t code; const char* text; const char* caption; };
  const Case cases[] = {
      {4, "Write error: disk is full", "Error"},
      {5, "Open file error", "Error"},
      {6, "Read error", "Error"},
      {7, "Write error", "Error"},
      {9, "CRC error", "Error"},
      {11, "Write error: Cannot Overwrite Existing File", "Error"},
      {129, "Invalid handle", "Error"},
      {130, "Wrong constant", "Error"},
      {131, "Sorry this File Is Encrypted", "Error"},
      {132, "Arghh Shit This Aint An ACE File!", "Error"},
      {255, "Installation Aborted", "Error : Installation Aborted"},
  };
  ASSERT_EQ(ExtractErrorTable().size(), std::size(cases));
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractErrorMessage(c.code), (Message{c.text, c.caption, MessageIcon::Error}))
        << c.code;
  }
  for (std::int32_t unlisted : {0, 1, 3, 128, 254}) EXPECT_FALSE(ExtractErrorMessage(unlisted));
}

TEST(OutcomeTables, OnlyTheEndOfTheArchiveIsSuccess) {
  const FinalOutcome end = FinishExtraction(128);
  EXPECT_TRUE(end.success);
  EXPECT_FALSE(end.message);

  struct Case { std::int32_t code; const char* text; };
  const Case listed[] = {{5, "Open file error"}, {6, "Read error"}, {9, "CRC error"},
                         {129, "Invalid handle"}};
  ASSERT_EQ(FinalStatusTable().size(), std::size(listed));
  for (const Case& c : listed) {
    const FinalOutcome failed = FinishExtraction(c.code);
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(failed.message, (Message{c.text, "Error", MessageIcon::Error})) << c.code;
  }
  for (std::int32_t unlisted : {0, 1, 4, 130, 255}) {
    const FinalOutcome silent = FinishExtraction(unlisted);
    EXPECT_FALSE(silent.success) << unlisted;
    EXPECT_FALSE(silent.message) << unlisted;
  }
}

TEST(OutcomeTables, SuccessMessage) {
  EXPECT_EQ(SuccessMessage(),
            (Message{"Installation successful.\r\rRemember, to read the NFO for further "
                     "information.\r\rIf you like this game, please buy it.\rQuality software "
                     "companies deserve your support.",
                     "Installation Successful", MessageIcon::Information}));
}

}  // namespace
}  // namespace orvex::rules
