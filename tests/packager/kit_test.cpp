// What the packager takes from the kit (the installation's share/orvex, or --kit): the
// template, the uninstaller and the tunes a release folder does not bring itself; and
// `init`, which starts a release folder from it.
#include <gtest/gtest.h>

#include "pack_error.hpp"
#include "pack_release.hpp"
#include "release_description_check.hpp"
#include "release_fixture.hpp"
#include "release_inputs.hpp"
#include "release_template.hpp"

namespace orvex::pack {
namespace {

using namespace testing;

// A kit folder as the installation lays it out, beside the fixture's release.
fs::path MakeKit(const ReleaseFixture& f) {
  const fs::path kit = f.root / "kit";
  write(kit / "setup.exe", FakeTemplate());
  write(kit / "UnInstall.exe", BytesOf("MZ kit uninstaller"));
  for (int i = 1; i <= 3; ++i) write(kit / "tunes" / ("setup_" + std::to_string(i) + ".mod"), BytesOf("kit tune " + std::to_string(i)));
  return kit;
}

TEST(PackerKit, SuppliesWhatTheReleaseFolderLacksAndNothingElse) {
  ReleaseFixture f;
  const KitFiles kit = KitFilesIn(MakeKit(f));
  fs::remove(f.release / "setup_2.mod");
  fs::remove(f.release / "UnInstall.exe");

  const ReleaseInputs inputs = FindReleaseInputs(f.release, {}, &kit);
  ASSERT_EQ(inputs.payload.size(), 5u);
  EXPECT_EQ(inputs.payload[1].source, f.release / "setup_1.mod");  // the release's own
  EXPECT_EQ(inputs.payload[2].source, kit.tunes[1]);
  EXPECT_EQ(inputs.payload[3].source, f.release / "setup_3.mod");
  EXPECT_EQ(inputs.payload[4].source, kit.uninstaller);
  EXPECT_EQ(inputs.from_kit, (std::vector<std::string>{"setup_2.mod", "UnInstall.exe"}));

  // Without a kit, and with a kit that lacks the file, the message names what is missing.
  try {
    FindReleaseInputs(f.release, {});
    ADD_FAILURE() << "accepted a release without setup_2.mod";
  } catch (const PackError& error) {
    EXPECT_NE(std::string(error.what()).find("has no setup_2.mod"), std::string::npos) << error.what();
  }
  fs::remove(kit.tunes[1]);
  try {
    FindReleaseInputs(f.release, {}, &kit);
    ADD_FAILURE() << "accepted a kit without its tune";
  } catch (const PackError& error) {
    EXPECT_NE(std::string(error.what()).find("the kit has none either"), std::string::npos) << error.what();
  }
}

TEST(PackerKit, PackagesWithTheKitsTemplateAndANameFromTheReleaseFolder) {
  ReleaseFixture f;
  fs::rename(f.release, f.root / "My Game 2");
  PackOptions options;
  options.release_folder = f.root / "My Game 2";
  options.output_folder = f.output;
  options.kit_folder = MakeKit(f);
  fs::remove(options.release_folder / "UnInstall.exe");

  const PackReport report = PackRelease(options);
  EXPECT_EQ(report.archive_name, "my_game_2");
  EXPECT_TRUE(fs::exists(f.output / "my_game_2.ace"));
  EXPECT_EQ(report.image_size, FakeTemplate().size());
  ASSERT_FALSE(report.notes.empty());
  EXPECT_NE(report.notes.back().find("UnInstall.exe from the kit"), std::string::npos) << report.notes.back();

  // No template and no kit: refused before anything is written, saying how to get one.
  options.kit_folder.clear();
  options.output_folder = f.root / "elsewhere";
  try {
    PackRelease(options);
    ADD_FAILURE() << "packaged without a template";
  } catch (const PackError& error) {
    EXPECT_EQ(error.kind(), PackErrorKind::BadArguments);
    EXPECT_NE(std::string(error.what()).find("--template"), std::string::npos) << error.what();
  }
  EXPECT_FALSE(fs::exists(options.output_folder));
}

TEST(PackerKit, ArchiveNamesFromFolderNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"My Game 2", "my_game_2"}, {"space-race_v1.2", "space-race_v1_2"}, {"  ", "release"},
      {"setup", "release"},       {"Ärger!", "rger"},                     {"dir/Sub Folder/", "sub_folder"},
  };
  for (const auto& [folder, name] : cases) EXPECT_EQ(ArchiveNameFor(folder), name) << folder;
}

TEST(PackerInit, WritesAReleaseFolderThatOnlyNeedsTheGame) {
  ReleaseFixture f;
  const KitFiles kit = KitFilesIn(MakeKit(f));
  const fs::path folder = f.root / "new";
  const std::vector<std::string> written = WriteReleaseTemplate(folder, kit);
  EXPECT_EQ(written, (std::vector<std::string>{"setup.ini", "orvex.nfo", "setup_1.mod", "setup_2.mod", "setup_3.mod", "game/"}));
  EXPECT_TRUE(fs::is_directory(folder / "game"));
  EXPECT_TRUE(fs::is_empty(folder / "game"));
  EXPECT_EQ(read(folder / "setup_3.mod"), read(kit.tunes[2]));

  // Every key is there and usable: only the shortcut's program is still missing from the game.
  const std::string ini = SetupIniTemplate();
  const DescriptionFindings empty_game = CheckReleaseDescription(ini, {}, 0);
  EXPECT_TRUE(empty_game.errors.empty()) << empty_game.errors.front();
  ASSERT_EQ(empty_game.warnings.size(), 1u);
  EXPECT_NE(empty_game.warnings[0].find("GameEXEFile 'game.exe'"), std::string::npos);
  EXPECT_TRUE(CheckReleaseDescription(ini, {{"game.exe", {}, false, 0}}, 1).warnings.empty());

  // The NFO: code page 437 box lines of 78 columns, CR LF, nothing beyond 7 bits but the box.
  const std::vector<std::uint8_t> nfo = read(folder / "orvex.nfo");
  ASSERT_FALSE(nfo.empty());
  EXPECT_EQ(nfo.front(), 0xC9);  // the box's corner
  std::size_t line_start = 0;
  for (std::size_t i = 0; i + 1 < nfo.size(); ++i) {
    if (nfo[i] == '\r') {
      EXPECT_EQ(nfo[i + 1], '\n');
      EXPECT_EQ(i - line_start, 78u);
      line_start = i + 2;
    }
  }

  // A folder that already holds something is never written into.
  try {
    WriteReleaseTemplate(folder, kit);
    ADD_FAILURE() << "wrote into a non-empty folder";
  } catch (const PackError& error) {
    EXPECT_EQ(error.kind(), PackErrorKind::OutputConflict);
  }
}

TEST(PackerInit, ThenPackagesOnceTheGameIsIn) {
  ReleaseFixture f;
  const fs::path kit = MakeKit(f);
  const fs::path folder = f.root / "Fresh Release";
  WriteReleaseTemplate(folder, KitFilesIn(kit));
  write(folder / "game" / "game.exe", BytesOf("MZ the game"));

  PackOptions options;
  options.release_folder = folder;
  options.output_folder = f.output;
  options.kit_folder = kit;
  const PackReport report = PackRelease(options);
  EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
  EXPECT_EQ(report.written, (std::vector<std::string>{"setup.exe", "fresh_release.ace", "orvex.nfo"}));
  const std::vector<ArchivedEntry> game = ReadArchive(f.output / "fresh_release.ace");
  ASSERT_EQ(game.size(), 1u);
  EXPECT_EQ(game[0].name, "game.exe");
}

}  // namespace
}  // namespace orvex::pack
