// The demo release maker: its NFO suits an 80-column DOS viewer and the installer's viewer,
// setup.ini states the game's real size, the content is the same on every run, and the game
// packs into the several volumes the installer's tests need.
#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include "cp437.hpp"
#include "demo_release_folder.hpp"
#include "nfo_document.hpp"
#include "pack_release.hpp"
#include "payload/payload_fields.hpp"
#include "release_fixture.hpp"

namespace orvex::pack::testing {
namespace {

using demo::NfoFacts;

NfoFacts sample_facts() {
  NfoFacts facts;
  facts.game_name = "Orvex Demo Quest";
  facts.publisher = "Orvex Demo Team";
  facts.disk_space = "7 MB";
  facts.game_exe = "game.exe";
  facts.file_count = 316;
  facts.tune_authors = {"One", "Two", "Three"};
  return facts;
}

TEST(DemoNfo, ConvertsToCodePage437) {
  EXPECT_EQ(demo::Utf8ToCp437("█▀▄░▒▓═║╔·\x1b[1;36mA"),
            std::string("\xDB\xDF\xDC\xB0\xB1\xB2\xCD\xBA\xC9\xFA\x1b[1;36mA"));
  EXPECT_FALSE(demo::Utf8ToCp437("price: 5 €"));  // not in the code page
  EXPECT_FALSE(demo::Utf8ToCp437("\xE2\x96"));     // cut UTF-8 sequence
}

TEST(DemoNfo, LinesFitTheViewerAndSetTheirColoursInFull) {
  const auto lines = demo::NfoLines(sample_facts());
  EXPECT_GT(lines.size(), 35u) << "long enough to scroll in the installer's NFO window";
  for (const std::string& line : lines) {
    EXPECT_LE(demo::VisibleWidth(line), demo::kNfoWidth) << line;
    ASSERT_FALSE(line.empty());
    // The installer's viewer carries the bold flag from line to line in drawing order, so each
    // line resets it first; a colour command is never "ESC[m" (which, followed by a blank, B or
    // F, the viewer reads as a music sequence).
    EXPECT_EQ(line.rfind("\x1b[0", 0), 0u) << line;
    for (std::size_t at = line.find('\x1b'); at != std::string::npos; at = line.find('\x1b', at + 1)) {
      ASSERT_LT(at + 2, line.size());
      EXPECT_EQ(line[at + 1], '[');
      EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(line[at + 2]))) << line;
    }
    EXPECT_NE(line.front(), ':');  // the viewer draws lines starting with ':' or '>' as quotes
  }
  const std::string nfo = demo::RenderNfo(sample_facts());
  EXPECT_NE(nfo.find("Orvex Demo Quest"), std::string::npos);
  EXPECT_NE(nfo.find("Three"), std::string::npos);
  EXPECT_EQ(nfo.substr(nfo.size() - 2), "\r\n");
}

TEST(DemoRelease, DiskSpaceIsWholeMebibytesRoundedUp) {
  const std::map<std::uint64_t, std::string> cases = {
      {1, "1 MB"}, {1'048'576, "1 MB"}, {1'048'577, "2 MB"}, {7'000'000, "7 MB"}};
  for (const auto& [bytes, text] : cases) EXPECT_EQ(demo::DiskSpaceText(bytes), text) << bytes;
}

class DemoFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    write(f.root / "in" / "game.exe", BytesOf("MZ demo game"));
    write(f.root / "in" / "uninstall.exe", BytesOf("MZ stub"));
    for (const char* tune : {"setup_1.mod", "setup_2.mod", "setup_3.mod"}) {
      write(f.root / "in" / "tunes" / tune, noise(3000, tune[6]));
    }
    options.output = f.root / "demo";
    options.game_exe = f.root / "in" / "game.exe";
    options.uninstaller = f.root / "in" / "uninstall.exe";
    options.tunes = f.root / "in" / "tunes";
  }

  std::map<std::string, std::vector<std::uint8_t>> snapshot() {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(options.output)) {
      if (entry.is_regular_file()) {
        files[fs::relative(entry.path(), options.output).string()] = read(entry.path());
      }
    }
    return files;
  }

  ReleaseFixture f;
  demo::DemoOptions options;
};

TEST_F(DemoFolder, HoldsAFewHundredFilesAndStatesTheirSize) {
  const demo::DemoSummary summary = demo::MakeDemoReleaseFolder(options);
  std::uint64_t bytes = 0;
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(options.output / "game")) {
    if (entry.is_regular_file()) bytes += entry.file_size(), ++files;
  }
  EXPECT_GE(files, 300u);
  EXPECT_GE(bytes, 5'000'000u);
  EXPECT_EQ(summary.file_count, files);
  EXPECT_EQ(summary.game_bytes, bytes);
  EXPECT_TRUE(fs::is_directory(options.output / "game" / "saves"));
  EXPECT_EQ(read(options.output / "game" / "game.exe"), BytesOf("MZ demo game"));
  EXPECT_EQ(read(options.output / "UnInstall.exe"), BytesOf("MZ stub"));

  const auto ini = read(options.output / "setup.ini");
  const std::string text(ini.begin(), ini.end());
  EXPECT_NE(text.find("DiskSpace=" + demo::DiskSpaceText(bytes) + "\r\n"), std::string::npos);
  for (const char* key : {"[Release_Info]\r\n", "Game_Name=", "Publisher=", "ModAuth_1=",
                          "ModAuth_2=", "ModAuth_3=", "GameEXEFile=game.exe\r\n"}) {
    EXPECT_NE(text.find(key), std::string::npos) << key;
  }
}

TEST_F(DemoFolder, IsTheSameOnEveryRunAndOnlyReplacesItsOwnFolder) {
  demo::MakeDemoReleaseFolder(options);
  const auto first = snapshot();
  write(options.output / "game" / "stray.txt", BytesOf("left from an edit"));
  demo::MakeDemoReleaseFolder(options);
  EXPECT_EQ(snapshot(), first);

  const fs::path foreign = f.root / "someone-elses";
  write(foreign / "keep.txt", BytesOf("keep"));
  options.output = foreign;
  EXPECT_THROW(demo::MakeDemoReleaseFolder(options), demo::DemoError);
  EXPECT_EQ(read(foreign / "keep.txt"), BytesOf("keep"));
}

TEST_F(DemoFolder, AMissingTuneIsNamedAndTheOldFolderStays) {
  demo::MakeDemoReleaseFolder(options);
  fs::remove(options.tunes / "setup_2.mod");
  try {
    demo::MakeDemoReleaseFolder(options);
    ADD_FAILURE() << "a missing tune was accepted";
  } catch (const demo::DemoError& error) {
    EXPECT_NE(std::string(error.what()).find("setup_2.mod"), std::string::npos) << error.what();
  }
  EXPECT_TRUE(fs::exists(options.output / "setup_2.mod"));
}

TEST_F(DemoFolder, PacksIntoAtLeastThreeVolumesOfOneMebibyte) {
  demo::MakeDemoReleaseFolder(options);
  PackOptions pack;
  pack.release_folder = options.output;
  pack.template_exe = f.templ;
  pack.output_folder = f.root / "release";
  pack.archive_name = "orvexdemo";
  pack.volume_size = 1024 * 1024;
  const PackReport report = PackRelease(pack);
  EXPECT_TRUE(fs::exists(pack.output_folder / "orvexdemo.c01"));
  EXPECT_EQ(read(pack.output_folder / "orvex.nfo"), read(options.output / "orvex.nfo"));
  EXPECT_LE(report.payload_length, payload::kPayloadBufferBytes);
  EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();  // setup.ini suits the game
}

}  // namespace
}  // namespace orvex::pack::testing
