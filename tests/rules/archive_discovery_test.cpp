#include "rules/archive_discovery.hpp"

#include <vector>

#include <gtest/gtest.h>

namespace orvex::rules {
namespace {

using Listing = std::vector<std::string>;
constexpr std::string_view kDir = "D:\\Release\\";

TEST(ArchiveDiscovery, TakesTheFirstArchiveUnlessItIsSetupAce) {
  struct Case { Listing listing; const char* taken; };
  const Case cases[] = {
      {{"game.ace"}, "game.ace"},
      {{"setup.exe", "orvex.nfo", "game.ace", "game.c00"}, "game.ace"},
      {{"setup.ace", "game.ace"}, "game.ace"},
      {{"game.ace", "setup.ace"}, "game.ace"},
      {{"SETUP.ACE", "Game.Ace"}, "Game.Ace"},  // skipped in any case; the name is kept as listed
      {{"setup.ace", "setup.ace.ace"}, "setup.ace.ace"},  // the second match is taken unexamined
      {{"a.ace", "b.ace", "c.ace"}, "a.ace"},
      {{"setup.ace", "b.ace", "c.ace"}, "b.ace"},
      {{"game.acex", "my.game.ace"}, "my.game.ace"},
  };
  for (const Case& c : cases) {
    const ArchiveDiscovery found = FindArchive(kDir, c.listing);
    ASSERT_EQ(found.result, ArchiveSearch::Found) << c.taken;
    EXPECT_EQ(found.ArchivePath, std::string(kDir) + c.taken);
    EXPECT_EQ(found.ArchiveStem, std::string(c.taken).substr(0, std::string(c.taken).size() - 4));
  }
}

TEST(ArchiveDiscovery, NothingTakenWithoutARealArchive) {
  const ArchiveDiscovery none = FindArchive(kDir, Listing{"setup.exe", "game.c00", "ace"});
  EXPECT_EQ(none.result, ArchiveSearch::NoArchive);
  EXPECT_EQ(none.ArchivePath, "");

  const ArchiveDiscovery only_setup = FindArchive(kDir, Listing{"setup.exe", "Setup.ace"});
  EXPECT_EQ(only_setup.result, ArchiveSearch::OnlySetupArchive);
  EXPECT_EQ(only_setup.ArchivePath, "");
  EXPECT_EQ(only_setup.ArchiveStem, "");

  EXPECT_EQ(ArchiveNotFoundMessage(),
            (Message{"Archive to unpack cannot be found!", "Fatal Error", MessageIcon::Warning}));
}

TEST(ArchiveVolumes, CountTheArchiveAndEveryStemDotCName) {
  struct Case { Listing listing; std::int32_t count; };
  const Case cases[] = {
      {{"game.ace"}, 1},
      {{"game.ace", "game.c00", "game.c01"}, 3},
      {{"game.ace", "GAME.C00", "Game.c01"}, 3},            // any case
      {{"game.ace", "game.cfg", "game.c", "game.c00.bak"}, 4},  // ".c" and anything
      {{"game.ace", "game.d00", "game2.c00", "gam.c00", "game.txt"}, 1},
      {{"game.ace", "other.ace", "other.c00"}, 1},
  };
  for (const Case& c : cases) {
    const VolumeCountResult counted = CountVolumes("D:\\Release\\game.ace", "game", c.listing);
    EXPECT_TRUE(counted.IsAce);
    EXPECT_EQ(counted.VolumeCount, c.count) << c.listing.size() << " names";
  }
}

TEST(ArchiveVolumes, NoArchiveTakenCountsNothing) {
  const Listing listing{"game.c00", ".c00"};
  EXPECT_EQ(CountVolumes("", "", listing).VolumeCount, 0);
  EXPECT_FALSE(CountVolumes("", "", listing).IsAce);
  EXPECT_FALSE(IsAcePath("ce"));
  EXPECT_TRUE(IsAcePath("X:\\GAME.ACE"));
  EXPECT_FALSE(IsAcePath("X:\\game.zip"));
}

TEST(ArchiveVolumes, AccentedNamesMatchInEitherCase) {
  // Windows-1252: 0xC9 is E acute, 0xE9 e acute.
  const Listing listing{"\xC9t\xE9.ace", "\xE9T\xC9.C00"};
  const ArchiveDiscovery found = FindArchive(kDir, listing);
  ASSERT_EQ(found.result, ArchiveSearch::Found);
  EXPECT_EQ(CountVolumes(found.ArchivePath, found.ArchiveStem, listing).VolumeCount, 2);
}

}  // namespace
}  // namespace orvex::rules
