#include "release_fixture.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

#include "ace/ace_reader.hpp"
#include "ace/file_source.hpp"
#include "ace/memory_io.hpp"

namespace orvex::pack::testing {

std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> noise(std::size_t size, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> bytes(size);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

void write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::uint8_t> FakeTemplate() {
  std::string image = "MZ fake program image ";
  image += std::string(3000, '\x90');
  image += "@ORVEX-PAYLOAD-OFFSET@00000000";
  image += std::string(500, '\0');
  image += "@ORVEX-PAYLOAD-LENGTH@0000000";
  image += " end of image";
  return BytesOf(image);
}

static std::vector<ArchivedEntry> read_all(ace::VolumeSet& volumes) {
  std::vector<ArchivedEntry> entries;
  ace::Reader reader(volumes);
  EXPECT_EQ(reader.Open(), ace::Result::Ok);
  ace::EntryInfo info;
  ace::Result result;
  while ((result = reader.NextEntry(info)) == ace::Result::Ok) {
    ace::VectorSink sink;
    EXPECT_EQ(reader.Extract(sink), ace::Result::Ok) << info.name;
    entries.push_back({info.name, info.is_directory, std::move(sink.bytes)});
  }
  EXPECT_EQ(result, ace::Result::EndOfArchive);
  return entries;
}

std::vector<ArchivedEntry> ReadArchive(const fs::path& first_volume) {
  ace::FileVolumeSet volumes(first_volume);
  return read_all(volumes);
}

std::vector<ArchivedEntry> ReadArchive(std::vector<std::vector<std::uint8_t>> volumes) {
  ace::MemoryVolumeSet set(std::move(volumes));
  return read_all(set);
}

std::vector<std::string> LeftoverTemporaries(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(".orvex-pack-", 0) == 0) names.push_back(name);
  }
  return names;
}

ReleaseFixture::ReleaseFixture() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // A name of its own per run: two runs of the suite at once (or another user's folder of the
  // same name in the shared temporary folder) must not meet.
  root = fs::path(::testing::TempDir()) /
         ("orvex-pack-" + std::string(test->name()) + "-" + std::to_string(std::random_device{}()));
  fs::remove_all(root);
  release = root / "release";
  templ = root / "setup-template.exe";
  output = root / "out";

  write(templ, FakeTemplate());
  write(release / "setup.ini",
        BytesOf("[Release_Info]\r\nGame_Name=Demo\r\nPublisher=Orvex\r\nDiskSpace=1 MB\r\n"
                 "ModAuth_1=A\r\nModAuth_2=B\r\nModAuth_3=C\r\nGameEXEFile=game.exe\r\n"));
  write(release / "setup_1.mod", BytesOf(std::string(4000, 'a')));
  write(release / "setup_2.mod", BytesOf(std::string(3000, 'b')));
  write(release / "setup_3.mod", BytesOf(std::string(2000, 'c')));
  write(release / "UnInstall.exe", BytesOf("MZ uninstaller"));
  write(release / "orvex.nfo", BytesOf("\x1b[1;36m\xdb\xdb NFO \xdb\xdb\r\n"));
  write(release / "game" / "game.exe", BytesOf("MZ game"));
  write(release / "game" / "data" / "level1.dat", noise(60'000, 1));
  write(release / "game" / "data" / "level2.dat", noise(50'000, 2));
  write(release / "game" / "readme.txt", BytesOf(std::string(10'000, 'r')));
  fs::create_directories(release / "game" / "saves");
}

ReleaseFixture::~ReleaseFixture() {
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace orvex::pack::testing
