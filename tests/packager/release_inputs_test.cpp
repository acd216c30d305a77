// Finding the release folder's files and listing the game's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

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

  const ReleaseInputs inputs = FindReleaseInputs(f.release, {});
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
  EXPECT_EQ(FindReleaseInputs(f.release, f.root / "elsewhere").game_folder, f.root / "elsewhere");
}

TEST(ReleaseInputs, ListsFoldersBeforeTheirContentsInByteOrder) {
  ReleaseFixture f;
  const fs::path game = f.root / "g";
  for (const char* file : {"b.txt", "A/z.bin", "A/Deep/x", "a.txt", "C/y"}) {
    write(game / file, BytesOf(file));
  }
  std::vector<std::string> names;
  for (const GameEntry& entry : ListGameEntries(game)) {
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
    write(game / "ok.txt", BytesOf("ok"));
    write(game / "sub" / name, BytesOf("bad"));
    EXPECT_THROW(ListGameEntries(game), PackError) << name;
  }
}

TEST(ReleaseInputs, RefusesSymbolicLinks) {
  ReleaseFixture f;
  const fs::path game = f.root / "g";
  write(game / "real.txt", BytesOf("x"));
  fs::create_symlink(game / "real.txt", game / "link.txt");
  EXPECT_THROW(ListGameEntries(game), PackError);
}

// Runs `body` with the process's time zone set to a POSIX TZ rule, then puts the old one back.
template <typename Body>
void InTimeZone(const char* rule, Body body) {
  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  setenv("TZ", rule, 1);
  tzset();
  body();
  if (old) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
  tzset();
}

TEST(ReleaseInputs, DosTimesAreThePackingMachinesLocalTimeClampedToTheFormatsRange) {
  using namespace std::chrono;
  auto at = [](sys_days day, seconds time) { return DosTimeOf(file_clock::from_sys(day + time)); };
  auto dos = [](unsigned y, unsigned mo, unsigned d, unsigned h, unsigned mi, unsigned s) {
    return ((y - 1980) << 9 | mo << 5 | d) << 16 | (h << 11 | mi << 5 | s / 2);
  };
  // Central European time: one hour ahead of UTC in winter, two in summer.
  InTimeZone("CET-1CEST,M3.5.0,M10.5.0/3", [&] {
    EXPECT_EQ(at(2026y / 12 / 12, hours(21) + minutes(30) + seconds(59)), dos(2026, 12, 12, 22, 30, 58));
    EXPECT_EQ(at(2026y / 7 / 1, hours(10)), dos(2026, 7, 1, 12, 0, 0));
    EXPECT_EQ(at(1970y / 1 / 1, seconds(0)), dos(1980, 1, 1, 0, 0, 0));  // before 1980
    EXPECT_EQ(at(2200y / 1 / 1, seconds(0)), 0xFF9FBF7Du);              // after 2107
  });
  InTimeZone("UTC0", [&] {
    EXPECT_EQ(at(2026y / 7 / 1, hours(10)), dos(2026, 7, 1, 10, 0, 0));
  });
}

}  // namespace
}  // namespace orvex::pack::testing
