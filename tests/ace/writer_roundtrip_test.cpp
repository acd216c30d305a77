// What the writer produces, the reader extracts byte for byte: stored and compressed, solid
// or not, single volume or split at many sizes (including inside an entry).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "ace_test_support.hpp"
#include "ace_writer.hpp"
#include "generated_data.hpp"
#include "filter_chooser.hpp"
#include "header_format.hpp"
#include "memory_io.hpp"

namespace orvex::ace::test {
namespace {

struct InputFile {
  std::string name;
  std::vector<std::uint8_t> bytes;
  bool directory = false;
};

std::vector<InputFile> SampleSet() {
  return {
      {"docs", {}, true},
      {"docs\\readme.txt", TextLike(40000, 1)},
      {"empty.dat", {}},
      {"noise.bin", Random(30000, 2)},
      {"zeros.bin", std::vector<std::uint8_t>(70000, 0)},
      {"docs\\more.txt", TextLike(90000, 3)},
      {"one.byte", {0x42}},
  };
}

MemoryVolumeTarget Write(const std::vector<InputFile>& files, const WriterOptions& options) {
  MemoryVolumeTarget target;
  Writer writer(target, options);
  for (const InputFile& f : files) {
    const Result r = f.directory ? writer.AddDirectory(f.name) : writer.AddFile(f.name, f.bytes);
    EXPECT_EQ(r, Result::Ok) << f.name;
  }
  EXPECT_EQ(writer.Finish(), Result::Ok);
  return target;
}

void ExpectSameFiles(const std::vector<InputFile>& files, const ExtractionLog& log) {
  ASSERT_EQ(log.open, Result::Ok);
  EXPECT_EQ(log.end, Result::EndOfArchive);
  ASSERT_EQ(log.entries.size(), files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].name);
    const ExtractedEntry& e = log.entries[i];
    EXPECT_EQ(e.info.name, files[i].name);
    EXPECT_EQ(e.info.is_directory, files[i].directory);
    EXPECT_EQ(e.result, Result::Ok) << Describe(e.result);
    EXPECT_EQ(e.info.unpacked_size, files[i].bytes.size());
    EXPECT_TRUE(e.bytes == files[i].bytes);
  }
}

struct Mode {
  const char* label;
  bool compress;
  bool solid;
  int level = 1;
  bool filters = false;
};

class WriterModes : public testing::TestWithParam<Mode> {};

TEST_P(WriterModes, ExtractsByteForByte) {
  const Mode m = GetParam();
  WriterOptions options;
  options.compress = m.compress;
  options.solid = m.solid;
  options.level = m.level;
  options.filters = m.filters;
  options.dictionary_bits = 15;  // small, so the encoder's window slides within the test
  const auto files = SampleSet();
  MemoryVolumeTarget target = Write(files, options);
  ASSERT_EQ(target.volumes.size(), 1u);
  MemoryVolumeSet volumes(target.volumes);
  const ExtractionLog log = ExtractAll(volumes);
  ExpectSameFiles(files, log);
  Reader reader(volumes);
  ASSERT_EQ(reader.Open(), Result::Ok);
  EXPECT_EQ(reader.Archive().solid, m.solid);
  if (m.compress) {
    // Compression really happened: the text entries shrink a lot.
    EXPECT_LT(target.volumes[0].size(), 120000u);
  }
}

INSTANTIATE_TEST_SUITE_P(ace_writer_roundtrip, WriterModes,
                         testing::Values(Mode{"stored", false, false}, Mode{"compressed", true, false},
                                         Mode{"compressed_solid", true, true},
                                         Mode{"stored_solid", false, true},
                                         Mode{"strongest", true, false, 5, false},
                                         Mode{"strongest_solid", true, true, 5, false},
                                         Mode{"strongest_filtered", true, false, 5, true},
                                         Mode{"strongest_filtered_solid", true, true, 5, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// Volumes of several sizes, down to a few hundred bytes; entries split where the limit falls.
class WriterVolumes : public testing::TestWithParam<std::uint64_t> {};

TEST_P(WriterVolumes, SplitSetExtractsByteForByte) {
  for (bool compress : {false, true}) {
    SCOPED_TRACE(compress ? "compressed" : "stored");
    WriterOptions options;
    options.compress = compress;
    options.solid = compress;
    options.volume_size = GetParam();
    const auto files = SampleSet();
    MemoryVolumeTarget target = Write(files, options);
    EXPECT_GT(target.volumes.size(), 1u);
    for (const auto& v : target.volumes) EXPECT_LE(v.size(), GetParam());
    MemoryVolumeSet volumes(target.volumes);
    const ExtractionLog log = ExtractAll(volumes);
    ExpectSameFiles(files, log);
    bool any_split = false;
    for (const auto& e : log.entries) any_split = any_split || e.info.is_split;
    EXPECT_TRUE(any_split);
  }
}

INSTANTIATE_TEST_SUITE_P(ace_writer_roundtrip, WriterVolumes,
                         testing::Values(200, 1000, 4099, 20000));

TEST(ace_writer_roundtrip, LargeEntryAcrossTheWholeDictionary) {
  // 6 MiB through a 1 MiB dictionary: the encoder slides its window several times.
  const std::vector<InputFile> files = {{"big.txt", TextLike(6 << 20, 9)}, {"after.txt", TextLike(5000, 10)}};
  WriterOptions options;
  options.solid = true;
  MemoryVolumeTarget target = Write(files, options);
  EXPECT_LT(target.volumes[0].size(), files[0].bytes.size() / 2);
  MemoryVolumeSet volumes(target.volumes);
  ExpectSameFiles(files, ExtractAll(volumes));
}

TEST(ace_writer_roundtrip, StrongestLevelSlidesItsWindowAndTreeAlike) {
  // 1.5 MiB through 64 KiB and 1 KiB dictionaries, solid and not: the match finder's tree
  // and the window move together many times, and copies never reach past the dictionary.
  const std::vector<InputFile> files = {{"big.txt", TextLike(1536 << 10, 11)}, {"code.bin", CallHeavyCode(200000, 12)},
                                        {"after.txt", TextLike(5000, 13)}};
  for (unsigned bits : {16u, 10u}) {
    for (bool solid : {false, true}) {
      SCOPED_TRACE(std::to_string(bits) + (solid ? " solid" : ""));
      WriterOptions options;
      options.level = 5;
      options.solid = solid;
      options.dictionary_bits = bits;
      MemoryVolumeTarget target = Write(files, options);
      EXPECT_LT(target.volumes[0].size(), files[0].bytes.size() / 2);
      MemoryVolumeSet volumes(target.volumes);
      ExpectSameFiles(files, ExtractAll(volumes));
    }
  }
}

TEST(ace_writer_roundtrip, StrongestLevelFiltersCodeWherePaysAndMarksTheNeededVersion) {
  // Several 64 KiB segments, so filtered regions start at entry offsets other than 0 and
  // opcodes fall on their edges; an entry shorter than a segment; text the filter leaves alone.
  const std::vector<InputFile> files = {{"code.exe", CallHeavyCode(300000, 4)},
                                        {"small.dll", CallHeavyCode(20000, 5)},
                                        {"readme.txt", TextLike(50000, 6)}};
  struct Case {
    const char* label;
    int level;
    bool filters;
    std::uint8_t version;
    std::uint8_t method;
  };
  const Case cases[] = {{"fast", 1, true, 10, 1}, {"strongest", 5, false, 10, 1}, {"strongest_filtered", 5, true, 20, 2}};
  std::size_t unfiltered_size = 0;
  for (const Case& c : cases) {
    for (bool solid : {false, true}) {
      SCOPED_TRACE(std::string(c.label) + (solid ? " solid" : ""));
      WriterOptions options;
      options.level = c.level;
      options.filters = c.filters;
      options.solid = solid;
      MemoryVolumeTarget target = Write(files, options);
      MemoryVolumeSet volumes(target.volumes);
      ExpectSameFiles(files, ExtractAll(volumes));
      Reader reader(volumes);
      ASSERT_EQ(reader.Open(), Result::Ok);
      EXPECT_EQ(reader.Archive().version_to_extract, c.version);
      EntryInfo entry;
      while (reader.NextEntry(entry) == Result::Ok) EXPECT_EQ(entry.method, c.method) << entry.name;
      if (c.level == 5 && !solid) {
        if (!c.filters) {
          unfiltered_size = target.volumes[0].size();
        } else {
          EXPECT_LT(target.volumes[0].size(), unfiltered_size) << "the x86 filter was not used on call-heavy code";
        }
      }
    }
  }
}

TEST(ace_writer_roundtrip, FilterChoiceFollowsTheContent) {
  struct Case {
    const char* label;
    std::vector<std::uint8_t> bytes;
    FilterChoice::Kind kind;
    unsigned delta_dist;
    int sound_mode;
    bool sound_allowed = true;
  };
  const Case cases[] = {
      {"text", TextLike(65536, 21), FilterChoice::Kind::None, 0, 0},
      {"noise", Random(65536, 22), FilterChoice::Kind::None, 0, 0},
      {"zeros", std::vector<std::uint8_t>(65536, 0), FilterChoice::Kind::None, 0, 0},
      {"code", CallHeavyCode(65536, 23), FilterChoice::Kind::Exe, 0, 0},
      {"table16", SlowTable16(65536, 24), FilterChoice::Kind::Delta, 2, 0},
      // SOUND_16 is the only SOUND mode written; it suits 8-bit samples too (two interleaved
      // channels of every other sample).
      {"wave8", Wave(65536, 8, 25), FilterChoice::Kind::Sound, 0, 4},
      {"wave16", Wave(65536, 16, 26), FilterChoice::Kind::Sound, 0, 4},
      {"wave16 inside an entry", Wave(65536, 16, 26), FilterChoice::Kind::Delta, 2, 0, false},
      {"too short to judge", Wave(1000, 8, 27), FilterChoice::Kind::None, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const FilterChoice choice = ChooseFilter(c.bytes, 0, c.sound_allowed);
    EXPECT_EQ(choice.kind, c.kind);
    EXPECT_EQ(choice.delta_dist, c.delta_dist);
    EXPECT_EQ(choice.sound_mode, c.sound_mode);
  }
}

TEST(ace_writer_roundtrip, StrongestLevelFiltersTablesAndSamples) {
  // Several segments each; sizes that end one to three bytes past a group of four (no SOUND
  // for those) or inside a DELTA record; text between them, so the coder switches back and
  // forth; 16-bit samples of whole groups (one SOUND region); a wave short enough for one
  // segment.
  const std::vector<InputFile> files = {{"table.dat", SlowTable16(200001, 31)}, {"wave8.raw", Wave(150001, 8, 32)},
                                        {"text.txt", TextLike(30000, 33)},     {"wave16.raw", Wave(140000, 16, 34)},
                                        {"wave8b.raw", Wave(65539, 8, 35)},    {"short.raw", Wave(3000, 8, 36)}};
  for (bool solid : {false, true}) {
    std::size_t sizes[2] = {};
    for (bool filters : {false, true}) {
      SCOPED_TRACE(std::string(solid ? "solid" : "not solid") + (filters ? " filtered" : ""));
      WriterOptions options;
      options.level = 5;
      options.solid = solid;
      options.filters = filters;
      MemoryVolumeTarget target = Write(files, options);
      MemoryVolumeSet volumes(target.volumes);
      ExpectSameFiles(files, ExtractAll(volumes));
      sizes[filters] = target.volumes[0].size();
    }
    // Clearly smaller: the filters were used, and paid.
    EXPECT_LT(sizes[1], sizes[0] * 9 / 10);
  }
}

TEST(ace_writer_roundtrip, StrongestLevelStoresSmallEntriesThatDoNotShrink) {
  // Code tables alone outweigh a few bytes, and noise never shrinks: those go stored.
  const std::vector<InputFile> files = {
      {"tiny.txt", {'a', 'b', 'c'}}, {"noise.bin", Random(30000, 14)}, {"text.txt", TextLike(30000, 15)}};
  WriterOptions options;
  options.level = 5;
  MemoryVolumeTarget target = Write(files, options);
  MemoryVolumeSet volumes(target.volumes);
  ExpectSameFiles(files, ExtractAll(volumes));
  Reader reader(volumes);
  ASSERT_EQ(reader.Open(), Result::Ok);
  const std::uint8_t expected_methods[] = {0, 0, 2};
  EntryInfo entry;
  for (std::uint8_t method : expected_methods) {
    ASSERT_EQ(reader.NextEntry(entry), Result::Ok);
    EXPECT_EQ(entry.method, method) << entry.name;
  }
}

TEST(ace_writer_roundtrip, HeadersCarryTheExpectedFields) {
  // A one-entry stored archive has the layout of the smallest real archives.
  WriterOptions options;
  options.compress = false;
  MemoryVolumeTarget target;
  Writer writer(target, options);
  const std::string text = "wow .ace";
  ASSERT_EQ(writer.AddFile("ace.txt", std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                           0x49240C40),
            Result::Ok);
  ASSERT_EQ(writer.Finish(), Result::Ok);
  const auto& v = target.volumes.at(0);
  // main header (4 + 27) + file header (4 + 31 + 7) + 8 data bytes
  ASSERT_EQ(v.size(), 31u + 42u + 8u);
  EXPECT_EQ(std::string(v.begin() + 7, v.begin() + 14), "**ACE**");
  const std::uint8_t* f = v.data() + 31;
  EXPECT_EQ(f[4], kFileHeader32);
  EXPECT_EQ(f[7] | f[8] << 8, 8);                        // packed size
  EXPECT_EQ(f[11] | f[12] << 8, 8);                      // original size
  EXPECT_EQ(f[23] | f[24] << 8 | f[25] << 16 | f[26] << 24, 0xECA042C7u);  // ACE CRC-32 of the data
  EXPECT_EQ(f[27], 0);                                   // stored
  EXPECT_EQ(std::string(v.end() - 8, v.end()), text);
}

TEST(ace_writer_roundtrip, RefusesBadArguments) {
  MemoryVolumeTarget target;
  Writer writer(target, WriterOptions{});
  EXPECT_EQ(writer.AddDirectory(""), Result::InvalidArgument);
  EXPECT_EQ(writer.AddDirectory(std::string("a\0b", 3)), Result::InvalidArgument);
  EXPECT_EQ(writer.AddDirectory(std::string(2000, 'n')), Result::InvalidArgument);
  const std::vector<std::uint8_t> data(10, 1);
  MemorySource short_source(data);
  EXPECT_EQ(writer.AddFile("short", 11, short_source), Result::InvalidArgument);
  // The half-written entry makes the archive unusable; the writer says so from then on.
  EXPECT_EQ(writer.Finish(), Result::InvalidArgument);

  MemoryVolumeTarget tiny_target;
  WriterOptions tiny;
  tiny.volume_size = 40;  // no room for a main header, a file header and a byte
  Writer tiny_writer(tiny_target, tiny);
  EXPECT_EQ(tiny_writer.AddFile("x", data), Result::InvalidArgument);
}

// Output that fails: the writer reports the target's own cause.
class FailingTarget : public MemoryVolumeTarget {
 public:
  explicit FailingTarget(Result failure) : failure_(failure) {}
  Result Append(std::span<const std::uint8_t> data) override {
    if (volumes.size() > 0 && volumes.back().size() + data.size() > 5000) return failure_;
    return MemoryVolumeTarget::Append(data);
  }

 private:
  Result failure_;
};

TEST(ace_writer_roundtrip, OutputFailuresKeepTheirCause) {
  for (Result failure : {Result::DiskFull, Result::WriteError}) {
    FailingTarget target(failure);
    WriterOptions options;
    options.compress = false;
    Writer writer(target, options);
    EXPECT_EQ(writer.AddFile("noise", Random(20000, 4)), failure);
    EXPECT_EQ(writer.Finish(), failure);
  }
}

}  // namespace
}  // namespace orvex::ace::test
