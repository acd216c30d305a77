#include "rules/paths.hpp"
#include "rules/text_1252.hpp"

#include <gtest/gtest.h>

namespace orvex::rules {
namespace {

TEST(Paths, FileNameAndDirectoryParts) {
  struct Case { const char* path; const char* dir; const char* name; };
  const Case cases[] = {
      {"D:\\Release\\game.c01", "D:\\Release\\", "game.c01"},
      {"game.ace", "", "game.ace"},
      {"C:game.ace", "C:", "game.ace"},
      {"data\\maps\\", "data\\maps\\", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DirectoryPart(c.path), c.dir) << c.path;
    EXPECT_EQ(FileNamePart(c.path), c.name) << c.path;
  }
}

TEST(Paths, TrailingBackslashAddedOnlyWhenMissing) {
  EXPECT_EQ(WithTrailingBackslash("C:\\Games\\Dune"), "C:\\Games\\Dune\\");
  EXPECT_EQ(WithTrailingBackslash("C:\\Games\\Dune\\"), "C:\\Games\\Dune\\");
  EXPECT_EQ(WithTrailingBackslash("C:\\"), "C:\\");
  EXPECT_EQ(WithTrailingBackslash(""), "\\");
}

TEST(Paths, ChangeFileExtLooksAtTheFileNameOnly) {
  EXPECT_EQ(ChangeFileExt("Dune.lnk", ".lnk"), "Dune.lnk");
  EXPECT_EQ(ChangeFileExt("Dune", ".lnk"), "Dune.lnk");
  EXPECT_EQ(ChangeFileExt("Dune 2.5", ".lnk"), "Dune 2.lnk");
  EXPECT_EQ(ChangeFileExt("v1.0\\Dune", ".lnk"), "v1.0\\Dune.lnk");
}

TEST(NameCase, Windows1252LettersFoldTheFileSystemsWay) {
  EXPECT_TRUE(EqualsIgnoringCase("SETUP.ACE", "setup.ace"));
  EXPECT_TRUE(EqualsIgnoringCase("\xC0\xDE\x8A\x9F", "\xE0\xFE\x9A\xFF"));
  EXPECT_FALSE(EqualsIgnoringCase("\xD7", "\xF7"));  // multiplication and division signs differ
  EXPECT_FALSE(EqualsIgnoringCase("[", "{"));         // not letters: no case
  EXPECT_FALSE(EqualsIgnoringCase("ab", "abc"));
  EXPECT_TRUE(EndsWithIgnoringCase("GAME.ACE", ".ace"));
  EXPECT_FALSE(EndsWithIgnoringCase("ce", ".ace"));
}

}  // namespace
}  // namespace orvex::rules
