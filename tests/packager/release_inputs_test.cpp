// Finding the release folder's files and listing the game's files.
#include <gtest/gtest.h>

#include <chrono>

#include "release_fixture.hpp"
#include "pack_error.hpp"
#include "release_inputs.hpp"

namespace orvex::pack::testing {
namespace {

TEST(ReleaseInputs, FindsFilesWhateverTheCaseAndStoresTheInstallersNames) {
  ReleaseFixture f;
  fs::rename(f.release / "setup.ini", f.release / "Setup.INI");
  fs::rename(f.release / "UnInstall.exe", f.release / "uninstall.EXE");
  fs::rename(f.release / "game", f.release / "Game");

  const ReleaseInputs inputs = find_release_inputs(f.release, {});
  ASSERT_EQ(inputs.payload.size(), 5u);
  EXPECT_EQ(inputs.payload[0].stored_name, "setup.ini");
  EXPECT_EQ(inputs.payload[0].source.filename(), "Setup.INI");
  EXPECT_EQ(inputs.payload[4].stored_name, "UnInstall.exe");
  EXPECT_EQ(inputs.payload[4].source.filename(), "uninstall.EXE");
  EXPECT_EQ(inputs.game_folder.filename(), "Game");
}

TEST(ReleaseInputs, AGameFolderMayLieElsewhere) {
  ReleaseFixture f;
  fs::rename(f.release / "game", f.root / "elsewhere");
  EXPECT_EQ(find_release_inputs(f.release, f.root / "elsewhere").game_folder, f.root / "elsewhere");
}

TEST(ReleaseInputs, ListsFoldersBeforeTheirContentsInByteOrder) {
  ReleaseFixture f;
  const fs::path game = f.root / "g";
  for (const char* file : {"b.txt", "A/z.bin", "A/Deep/x", "a.txt", "C/y"}) {
    write(game / file, bytes_of(file));
  }
  std::vector<std::string> names;
  for (const GameEntry& entry : list_game_entries(game)) {
    names.push_back(entry.stored_name + (entry.is_directory ? "\\" : ""));
  }
  const std::vector<std::string> expected = {"A\\", "A\\Deep\\", "A\\Deep\\x", "A\\z.bin",
                                             "C\\", "C\\y", "a.txt", "b.txt"};
  EXPECT_EQ(names, expected);
}

TEST(ReleaseInputs, RefusesNamesWindowsCannotHoldOrTheExtractorRefuses) {
  for (const char* name : {"a:b", "tab\there", "trailing.", "trailing ", "caf\xc3\xa9", "x|y",
                           "AUX.txt", "com1", "nul.dat"}) {
    ReleaseFixture f;
    const fs::path game = f.root / "g";
    write(game / "ok.txt", bytes_of("ok"));
    write(game / "sub" / name, bytes_of("bad"));
    EXPECT_THROW(list_game_entries(game), PackError) << name;
  }
}

TEST(ReleaseInputs, RefusesSymbolicLinks) {
  ReleaseFixture f;
  const fs::path game = f.root / "g";
  write(game / "real.txt", bytes_of("x"));
  fs::create_symlink(game / "real.txt", game / "link.txt");
  EXPECT_THROW(list_game_entries(game), PackError);
}

TEST(ReleaseInputs, DosTimesAreUtcAndClampedToTheFormatsRange) {
  using namespace std::chrono;
  auto at = [](sys_days day, seconds time) {
    return dos_time_of(file_clock::from_sys(day + time));
  };
  // 2026-12-12 21:30:58: date (46 << 9 | 12 << 5 | 12), time (21 << 11 | 30 << 5 | 29)
  EXPECT_EQ(at(2026y / 12 / 12, hours(21) + minutes(30) + seconds(58)),
            (46u << 9 | 12u << 5 | 12u) << 16 | (21u << 11 | 30u << 5 | 29u));
  EXPECT_EQ(at(1970y / 1 / 1, seconds(0)), (1u << 5 | 1u) << 16);
  EXPECT_EQ(at(2200y / 1 / 1, seconds(0)), 0xFF9FBF7Du);
}

}  // namespace
}  // namespace orvex::pack::testing
