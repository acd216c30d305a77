// The strongest level writes only the sub-mode structures that archives of the original tools
// show (core/ace/BLOCKED_GRAMMAR.md): the reader's mode trace of every member of -m5 archives of
// a mixed corpus must follow the grammar, and so must every real sample with the blocked method
// (which is where the grammar comes from).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "ace_test_support.hpp"
#include "ace_writer.hpp"
#include "exe_filter.hpp"
#include "file_source.hpp"
#include "generated_data.hpp"
#include "memory_io.hpp"

namespace orvex::ace::test {
namespace {

constexpr int kLz77 = 0;
constexpr int kDelta = 1;
constexpr int kExe = 2;
constexpr int kSound16 = 4;

struct Switch {
  std::uint64_t offset;
  int mode;
  unsigned first;
  unsigned second;
};

struct TracedEntry {
  std::string name;
  std::uint8_t method = 0;
  std::vector<Switch> switches;
  std::vector<std::uint8_t> bytes;
};

class Recorder : public ModeTrace {
 public:
  void OnModeSwitch(std::uint64_t entry_offset, int mode, unsigned first, unsigned second) override {
    switches.push_back({entry_offset, mode, first, second});
  }
  std::vector<Switch> switches;
};

std::vector<TracedEntry> Trace(VolumeSet& volumes) {
  std::vector<TracedEntry> out;
  Reader reader(volumes);
  Recorder recorder;
  reader.SetModeTrace(&recorder);
  EXPECT_EQ(reader.Open(), Result::Ok);
  EntryInfo info;
  while (reader.NextEntry(info) == Result::Ok) {
    if (info.is_directory) continue;
    recorder.switches.clear();
    VectorSink sink;
    EXPECT_EQ(reader.Extract(sink), Result::Ok) << info.name;
    out.push_back({info.name, info.method, recorder.switches, std::move(sink.bytes)});
  }
  return out;
}

// Every way `entry` departs from the grammar, one line each; empty when it follows it.
std::string Violations(const TracedEntry& entry) {
  std::ostringstream v;
  const std::vector<Switch>& s = entry.switches;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const std::uint64_t end = i + 1 < s.size() ? s[i + 1].offset : entry.bytes.size();
    const int next = i + 1 < s.size() ? s[i + 1].mode : -1;
    const int before = i > 0 ? s[i - 1].mode : kLz77;
    switch (s[i].mode) {
      case kLz77:
        if (before == kLz77) v << "LZ77 entered from LZ77 at " << s[i].offset << "\n";
        break;
      case kExe: {
        if (s[i].first != 1) v << "EXE with exe_mode " << s[i].first << "\n";
        if (next != kLz77 && next != -1) v << "EXE at " << s[i].offset << " followed by mode " << next << "\n";
        // The region as the LZ77 layer made it: filtering the output again gives it back.
        std::vector<std::uint8_t> region(entry.bytes.begin() + static_cast<std::ptrdiff_t>(s[i].offset),
                                         entry.bytes.begin() + static_cast<std::ptrdiff_t>(end));
        ApplyExeFilter(region, s[i].offset);
        const std::size_t tail = std::min<std::size_t>(4, region.size());
        if (std::any_of(region.end() - static_cast<std::ptrdiff_t>(tail), region.end(),
                        [](std::uint8_t b) { return b == 0xE8 || b == 0xE9; })) {
          v << "EXE region ending at " << end << " has E8/E9 in its last four bytes\n";
        }
        break;
      }
      case kDelta:
        if (s[i].first == 0 || s[i].second % s[i].first != 0) {
          v << "DELTA len " << s[i].second << " not a multiple of dist " << s[i].first << "\n";
        }
        break;
      case kSound16:
        if (s[i].offset != 0 || next != -1) {
          v << "SOUND_16 over [" << s[i].offset << ", " << end << ") of " << entry.bytes.size()
            << ", not the whole entry\n";
        }
        break;
      default:
        v << "mode " << s[i].mode << " at " << s[i].offset << "\n";
    }
  }
  return v.str();
}

std::string Sequence(const std::vector<Switch>& switches) {
  std::ostringstream out;
  for (const Switch& s : switches) out << s.offset << ":" << s.mode << "(" << s.first << "," << s.second << ") ";
  return out.str();
}

TEST(ace_writer_grammar, RealBlockedSamplesFollowTheGrammar) {
  ACE_REQUIRE_SAMPLES();
  std::size_t traced = 0;
  for (const char* name : {"unace2_dir2.ace", "sharpcompress_Ace.method2.ace", "sharpcompress_Ace.method2-solid.ace"}) {
    FileVolumeSet volumes(SamplesDir() / name);
    for (const TracedEntry& e : Trace(volumes)) {
      SCOPED_TRACE(std::string(name) + " " + e.name + ": " + Sequence(e.switches));
      EXPECT_EQ(Violations(e), "");
      traced += e.switches.size();
    }
  }
  EXPECT_GT(traced, 0u);
}

// A game folder's kinds of data, each in a member of its own.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MixedCorpus() {
  return {
      {"game.dll", CallHeavyCode(300000, 11)},
      {"small.exe", CallHeavyCode(40000, 12)},
      {"click.wav", WaveFile(90000, 8, 13)},
      {"music.wav", WaveFile(200000, 16, 14)},
      {"raw16.pcm", Wave(150000, 16, 15)},
      {"records.dat", Records32(160000, 16)},
      {"table16.dat", SlowTable16(100000, 17)},
      {"title.bmp", Picture24(256, 160, 18)},
      {"readme.txt", TextLike(80000, 19)},
      {"noise.bin", Random(50000, 20)},
      {"mixed.bin", Concatenation({TextLike(70000, 21), Wave(70000, 16, 22), CallHeavyCode(140000, 23)})},
  };
}

TEST(ace_writer_grammar, StrongestLevelWritesOnlyVerifiedStructures) {
  const auto corpus = MixedCorpus();
  for (const bool solid : {false, true}) {
    WriterOptions options;
    options.level = 5;
    options.solid = solid;
    options.dictionary_bits = 22;
    MemoryVolumeTarget target;
    {
      Writer writer(target, options);
      for (const auto& [name, bytes] : corpus) ASSERT_EQ(writer.AddFile(name, bytes), Result::Ok) << name;
      ASSERT_EQ(writer.Finish(), Result::Ok);
    }
    MemoryVolumeSet volumes(target.volumes);
    const std::vector<TracedEntry> traced = Trace(volumes);
    ASSERT_EQ(traced.size(), corpus.size());
    std::size_t exe_regions = 0;
    std::size_t sound_members = 0;
    for (std::size_t i = 0; i < traced.size(); ++i) {
      const TracedEntry& e = traced[i];
      SCOPED_TRACE(std::string(solid ? "solid " : "") + e.name + ": " + Sequence(e.switches));
      EXPECT_TRUE(e.bytes == corpus[i].second);
      EXPECT_EQ(Violations(e), "");
      for (const Switch& s : e.switches) {
        exe_regions += s.mode == kExe;
        sound_members += s.mode == kSound16;
      }
    }
    // The filters still work where they belong: code gets EXE, a 16-bit .wav SOUND_16.
    EXPECT_GT(exe_regions, 0u);
    EXPECT_GT(sound_members, 0u);
  }
}

}  // namespace
}  // namespace orvex::ace::test
