// Volume sets: the observer hears of every volume as reading starts on it, a missing or
// foreign volume stops the reader with its own cause, and volume files are named and found
// on disk as the archiver names them.
#include <gtest/gtest.h>

#include <fstream>

#include "ace_test_support.hpp"
#include "ace_writer.hpp"
#include "file_source.hpp"
#include "memory_io.hpp"
#include "volume_name.hpp"

namespace orvex::ace::test {
namespace {

struct Event {
  VolumeEvent event;
  unsigned index;
  bool operator==(const Event&) const = default;
};

class RecordingObserver : public VolumeObserver {
 public:
  explicit RecordingObserver(int stop_at = -1) : stop_at_(stop_at) {}
  bool OnVolume(VolumeEvent event, unsigned index, const std::string& path) override {
    events.push_back({event, index});
    paths.push_back(path);
    return static_cast<int>(index) != stop_at_;
  }
  std::vector<Event> events;
  std::vector<std::string> paths;

 private:
  int stop_at_;
};

std::vector<std::vector<std::uint8_t>> SampleSet() {
  std::vector<std::vector<std::uint8_t>> v;
  for (const char* n : {"unace1_multivolume.ace", "unace1_multivolume.c00", "unace1_multivolume.c01"}) {
    v.push_back(ReadWholeFile(SamplesDir() / n));
  }
  return v;
}

TEST(ace_multivolume, ObserverHearsEachVolumeOnceInOrder) {
  ACE_REQUIRE_SAMPLES();
  FileVolumeSet volumes(SamplesDir() / "unace1_multivolume.ace");
  RecordingObserver observer;
  const ExtractionLog log = ExtractAll(volumes, &observer);
  EXPECT_EQ(log.end, Result::EndOfArchive);
  const std::vector<Event> want = {{VolumeEvent::Starting, 0}, {VolumeEvent::Starting, 1}, {VolumeEvent::Starting, 2}};
  EXPECT_EQ(observer.events, want);
  ASSERT_EQ(observer.paths.size(), 3u);
  EXPECT_NE(observer.paths[1].find("unace1_multivolume.c00"), std::string::npos);
  // Each entry names the volume its header is in.
  ASSERT_FALSE(log.entries.empty());
  EXPECT_EQ(log.entries.front().info.volume_index, 0u);
  EXPECT_EQ(log.entries.back().info.volume_index, 2u);
  EXPECT_EQ(log.entries.back().info.volume_path, observer.paths[2]);
}

TEST(ace_multivolume, MissingVolumeStopsWithItsCause) {
  ACE_REQUIRE_SAMPLES();
  auto set = SampleSet();
  set.pop_back();
  MemoryVolumeSet volumes(set);
  RecordingObserver observer;
  Reader reader(volumes, &observer);
  ASSERT_EQ(reader.Open(), Result::Ok);
  Result last = Result::Ok;
  EntryInfo entry;
  while ((last = reader.NextEntry(entry)) == Result::Ok) {
    VectorSink sink;
    last = reader.Extract(sink);
    if (last != Result::Ok) break;
  }
  EXPECT_EQ(last, Result::MissingVolume);
  EXPECT_EQ(observer.events.back(), (Event{VolumeEvent::Missing, 2}));
  EXPECT_EQ(reader.NextEntry(entry), Result::MissingVolume);  // and it stays stopped
}

TEST(ace_multivolume, ObserverCanStopTheReader) {
  ACE_REQUIRE_SAMPLES();
  MemoryVolumeSet volumes(SampleSet());
  RecordingObserver observer(1);
  const ExtractionLog log = ExtractAll(volumes, &observer);
  EXPECT_TRUE(log.end == Result::Cancelled ||
              (!log.entries.empty() && log.entries.back().result == Result::Cancelled));
  EXPECT_EQ(observer.events.size(), 2u);
}

TEST(ace_multivolume, VolumesOutOfOrderAreRefused) {
  ACE_REQUIRE_SAMPLES();
  auto set = SampleSet();
  std::swap(set[1], set[2]);
  MemoryVolumeSet volumes(set);
  const ExtractionLog log = ExtractAll(volumes);
  bool refused = log.end == Result::BadVolume;
  for (const auto& e : log.entries) refused = refused || e.result == Result::BadVolume;
  EXPECT_TRUE(refused);
}

TEST(ace_multivolume, VolumeNamesFollowTheArchiverScheme) {
  struct Case {
    const char* first;
    unsigned index;
    const char* want;
  };
  const Case cases[] = {
      {"game.ace", 0, "game.ace"},   {"game.ace", 1, "game.c00"},  {"game.ace", 100, "game.c99"},
      {"game.ace", 101, "game.100"}, {"dir/GAME.ACE", 2, "dir/GAME.C01"},
      {"GAME.Ace", 1, "GAME.c00"},   {"game.ACE", 1, "game.C00"},  {"dir.v2/game", 1, "dir.v2/game.c00"},
      {"C:\\rel.d\\Game.ace", 2, "C:\\rel.d\\Game.c01"},
  };
  // The codec's files and the extractor library name volumes through the same function.
  for (const Case& c : cases) {
    EXPECT_EQ(VolumeName(c.first, c.index), c.want) << c.first << " " << c.index;
  }
  EXPECT_EQ(VolumePath("dir/GAME.ACE", 2).generic_string(), "dir/GAME.C01");
}

TEST(ace_multivolume, FilesOnDiskRoundTripAndOtherCaseIsFound) {
  const auto dir = std::filesystem::path(testing::TempDir()) / "ace_multivolume_disk";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::vector<std::uint8_t> data(50000);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>((i * 31) ^ (i >> 7));
  {
    FileVolumeTarget target(dir / "set.ace");
    WriterOptions options;
    options.compress = false;
    options.volume_size = 20000;
    Writer writer(target, options);
    ASSERT_EQ(writer.AddFile("data.bin", data), Result::Ok);
    ASSERT_EQ(writer.Finish(), Result::Ok);
  }
  ASSERT_TRUE(std::filesystem::exists(dir / "set.c01"));
  std::filesystem::rename(dir / "set.c00", dir / "set.C00");  // as copied from a DOS disk

  FileVolumeSet volumes(dir / "set.ace");
  const ExtractionLog log = ExtractAll(volumes);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].result, Result::Ok) << Describe(log.entries[0].result);
  EXPECT_TRUE(log.entries[0].bytes == data);

  std::filesystem::remove(dir / "set.c01");
  const ExtractionLog missing = ExtractAll(volumes);
  ASSERT_EQ(missing.entries.size(), 1u);
  EXPECT_EQ(missing.entries[0].result, Result::MissingVolume);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orvex::ace::test
