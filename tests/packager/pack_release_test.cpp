// What a successful run writes: setup.exe with its payload and fields, the release archive in
// volumes, and the NFO file.
#include <gtest/gtest.h>

#include <string_view>

#include "pack_release.hpp"
#include "payload/payload_fields.hpp"
#include "payload/payload_image.hpp"
#include "release_fixture.hpp"

namespace orvex::pack::testing {
namespace {

PackOptions options_for(const ReleaseFixture& f, std::uint64_t volume_size = 0) {
  PackOptions options;
  options.release_folder = f.release;
  options.template_exe = f.templ;
  options.output_folder = f.output;
  options.archive_name = "game";
  options.volume_size = volume_size;
  return options;
}

std::uint32_t field_value(const std::vector<std::uint8_t>& image, std::size_t at,
                          payload::FieldSpec field) {
  return *payload::ParseField(
      field, std::string_view(reinterpret_cast<const char*>(image.data()) + at, field.digits));
}

TEST(PackRelease, SetupExeIsTheTemplateFollowedByThePayloadItsFieldsDescribe) {
  ReleaseFixture f;
  const PackReport report = PackRelease(options_for(f));

  const auto setup = read(f.output / "setup.exe");
  const auto templ = FakeTemplate();
  ASSERT_GT(setup.size(), templ.size());
  const auto found = payload::LocateFields(setup);
  ASSERT_EQ(found.error, payload::LocateError::None);
  const std::uint32_t offset = field_value(setup, found.positions.offset_digits, payload::kOffsetField);
  const std::uint32_t length = field_value(setup, found.positions.length_digits, payload::kLengthField);
  EXPECT_EQ(offset, templ.size());
  EXPECT_EQ(offset + length, setup.size());
  EXPECT_EQ(report.image_size, offset);
  EXPECT_EQ(report.payload_length, length);

  // Apart from the digits, the program image is the template unchanged.
  std::vector<std::uint8_t> image(setup.begin(), setup.begin() + offset);
  payload::WriteFields(image, found.positions, 0, 0);
  EXPECT_EQ(image, templ);

  const std::vector<std::uint8_t> payload(setup.begin() + offset, setup.end());
  const auto entries = ReadArchive({payload});
  const std::vector<std::string> expected_names = {"setup.ini", "setup_1.mod", "setup_2.mod",
                                                   "setup_3.mod", "UnInstall.exe"};
  ASSERT_EQ(entries.size(), expected_names.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].name, expected_names[i]);
    EXPECT_EQ(entries[i].bytes, read(f.release / expected_names[i])) << expected_names[i];
  }
  EXPECT_LT(payload.size(), 4000u) << "the payload is compressed";
}

TEST(PackRelease, GameFilesGoIntoVolumesOfTheChosenSizeInAStableOrder) {
  ReleaseFixture f;
  const PackReport report = PackRelease(options_for(f, 40 * 1024));

  const std::vector<std::string> expected_files = {"setup.exe", "game.ace", "game.c00", "game.c01",
                                                   "orvex.nfo"};
  EXPECT_EQ(report.written, expected_files);
  for (const char* volume : {"game.ace", "game.c00", "game.c01"}) {
    EXPECT_LE(fs::file_size(f.output / volume), 40u * 1024) << volume;
  }
  EXPECT_FALSE(fs::exists(f.output / "game.c02"));

  const auto entries = ReadArchive(f.output / "game.ace");
  const std::vector<std::pair<std::string, bool>> expected = {
      {"data", true}, {"data\\level1.dat", false}, {"data\\level2.dat", false},
      {"game.exe", false}, {"readme.txt", false}, {"saves", true}};
  ASSERT_EQ(entries.size(), expected.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].name, expected[i].first);
    EXPECT_EQ(entries[i].is_directory, expected[i].second);
    if (!entries[i].is_directory) {
      std::string path = entries[i].name;
      std::replace(path.begin(), path.end(), '\\', '/');
      EXPECT_EQ(entries[i].bytes, read(f.release / "game" / path)) << path;
    }
  }
  EXPECT_EQ(read(f.output / "orvex.nfo"), read(f.release / "orvex.nfo"));
  EXPECT_TRUE(LeftoverTemporaries(f.output).empty());
}

TEST(PackRelease, ANonSolidReleaseIsTheSameArchiveOnOneThreadOrSeveral) {
  // One release folder for both, so that its files' times are the same.
  ReleaseFixture f;
  std::vector<std::vector<std::vector<std::uint8_t>>> releases;
  for (const unsigned threads : {1u, 3u}) {
    PackOptions options = options_for(f, 40 * 1024);
    options.output_folder = f.root / ("out-" + std::to_string(threads));
    options.solid = false;
    options.threads = threads;
    const PackReport report = PackRelease(options);
    std::vector<std::vector<std::uint8_t>> files;
    for (const std::string& name : report.written) files.push_back(read(options.output_folder / name));
    releases.push_back(files);
    EXPECT_GT(files.size(), 3u) << "the archive ends in several volumes";
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(options.output_folder)) names.push_back(item.path().filename().string());
    EXPECT_EQ(names.size(), report.written.size()) << "nothing else is left in the output folder";
  }
  EXPECT_TRUE(releases[0] == releases[1]);
}

TEST(PackRelease, PackagingAPackagedSetupReplacesItsPayloadInsteadOfStacking) {
  ReleaseFixture f;
  PackRelease(options_for(f));
  const auto first = read(f.output / "setup.exe");

  PackOptions again = options_for(f);
  again.template_exe = f.root / "packaged-setup.exe";
  write(again.template_exe, first);
  again.output_folder = f.root / "out2";
  const PackReport report = PackRelease(again);

  EXPECT_EQ(read(again.output_folder / "setup.exe"), first);
  ASSERT_EQ(report.notes.size(), 1u);
  EXPECT_NE(report.notes[0].find("packaged before"), std::string::npos);
}

TEST(PackRelease, RunningAgainWithFewerVolumesRemovesTheStaleOnes) {
  ReleaseFixture f;
  PackRelease(options_for(f, 16 * 1024));
  ASSERT_TRUE(fs::exists(f.output / "game.c04"));

  const PackReport report = PackRelease(options_for(f, 40 * 1024));
  EXPECT_TRUE(fs::exists(f.output / "game.c01"));
  EXPECT_FALSE(fs::exists(f.output / "game.c02"));
  EXPECT_FALSE(fs::exists(f.output / "game.c04"));
  EXPECT_FALSE(report.notes.empty());
  EXPECT_EQ(ReadArchive(f.output / "game.ace").size(), 6u);
}

}  // namespace
}  // namespace orvex::pack::testing
