// Members compressed on several threads make the very archive one thread makes: same volumes,
// byte for byte, whatever the number of threads, the memory limit or the scratch files, and a
// member's packed form does not depend on what its encoder compressed before it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "ace_test_support.hpp"
#include "ace_writer.hpp"
#include "file_source.hpp"
#include "member_encoding.hpp"
#include "memory_io.hpp"
#include "parallel_packing.hpp"
#include "thread_platform.hpp"

namespace orvex::ace::test {
namespace {

namespace fs = std::filesystem;

struct Member {
  std::string name;
  std::vector<std::uint8_t> bytes;
  bool directory = false;
};

std::vector<std::uint8_t> Repetitive(std::size_t size, unsigned seed) {
  static const char* words[] = {"level ", "sound ", "texture ", "map ", "\r\n", "the ", "0042 "};
  std::mt19937 rng(seed);
  std::vector<std::uint8_t> out;
  while (out.size() < size) {
    const char* w = words[rng() % 7];
    out.insert(out.end(), w, w + std::strlen(w));
  }
  out.resize(size);
  return out;
}

std::vector<std::uint8_t> Noise(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint8_t> out(size);
  for (auto& b : out) b = static_cast<std::uint8_t>(rng());
  return out;
}

// Directories, an empty file, small files that compress and one that does not (stored at the
// strongest level), and files of several read pieces.
std::vector<Member> Release() {
  return {
      {"data", {}, true},
      {"data\\empty.txt", {}},
      {"data\\small.txt", Repetitive(3000, 1)},
      {"data\\noise.bin", Noise(20000, 2)},
      {"data\\level1.dat", Repetitive(300000, 3)},
      {"music", {}, true},
      {"music\\track.raw", Noise(120000, 4)},
      {"readme.txt", Repetitive(70000, 5)},
      {"level2.dat", Repetitive(100000, 6)},
  };
}

std::vector<std::vector<std::uint8_t>> WriteInOrder(const std::vector<Member>& members, const WriterOptions& options) {
  MemoryVolumeTarget target;
  Writer writer(target, options);
  for (const Member& m : members) {
    const Result r = m.directory ? writer.AddDirectory(m.name, 7) : writer.AddFile(m.name, m.bytes, 7);
    EXPECT_EQ(r, Result::Ok) << m.name;
  }
  EXPECT_EQ(writer.Finish(), Result::Ok);
  return target.volumes;
}

std::vector<PackJob> JobsOf(const std::vector<Member>& members) {
  std::vector<PackJob> jobs;
  for (const Member& m : members) {
    PackJob job;
    job.stored_name = m.name;
    job.directory = m.directory;
    job.size = m.bytes.size();
    job.dos_time = 7;
    job.attributes = m.directory ? 0x10 : 0x20;
    const std::vector<std::uint8_t>* bytes = &m.bytes;
    job.open = [bytes](std::unique_ptr<ByteSource>& out) {
      out = std::make_unique<MemorySource>(*bytes);
      return Result::Ok;
    };
    jobs.push_back(std::move(job));
  }
  return jobs;
}

struct Packed {
  Result result = Result::Ok;
  std::size_t failed_job = 0;
  std::vector<std::vector<std::uint8_t>> volumes;
  std::uint64_t bytes_read = 0;
};

Packed PackWithThreads(const std::vector<PackJob>& jobs, const WriterOptions& options, ParallelPacking packing) {
  Packed packed;
  MemoryVolumeTarget target;
  Writer writer(target, options);
  packing::ThreadPlatform platform;
  packing.read = [&packed](std::uint64_t n) { packed.bytes_read += n; };
  packed.result = PackInParallel(writer, options, jobs, platform, packing, packed.failed_job);
  if (packed.result == Result::Ok) packed.result = writer.Finish();
  packed.volumes = target.volumes;
  return packed;
}

WriterOptions Options(int level, std::uint64_t volume_size) {
  WriterOptions options;
  options.level = level;
  options.volume_size = volume_size;
  options.dictionary_bits = 17;
  return options;
}

TEST(ParallelPacking, SameVolumesAsOneThreadForEveryThreadCountLevelAndVolumeSize) {
  const std::vector<Member> members = Release();
  const std::vector<PackJob> jobs = JobsOf(members);
  std::uint64_t total = 0;
  for (const Member& m : members) total += m.bytes.size();
  for (const int level : {1, 5}) {
    // Volumes of 60,000 bytes end inside members, so the split segments' CRCs count too.
    for (const std::uint64_t volume_size : {std::uint64_t{0}, std::uint64_t{60000}}) {
      const WriterOptions options = Options(level, volume_size);
      const auto expected = WriteInOrder(members, options);
      if (volume_size != 0) {
        ASSERT_GT(expected.size(), 2u);
      }
      for (const unsigned threads : {1u, 2u, 5u}) {
        SCOPED_TRACE("level " + std::to_string(level) + ", volumes " + std::to_string(volume_size) + ", " +
                     std::to_string(threads) + " threads");
        ParallelPacking packing;
        packing.threads = threads;
        const Packed packed = PackWithThreads(jobs, options, packing);
        ASSERT_EQ(packed.result, Result::Ok);
        EXPECT_TRUE(packed.volumes == expected);
        EXPECT_EQ(packed.bytes_read, total);
      }
      MemoryVolumeSet set(expected);
      const ExtractionLog log = ExtractAll(set);
      ASSERT_EQ(log.entries.size(), members.size());
      for (std::size_t i = 0; i < members.size(); ++i) EXPECT_EQ(log.entries[i].bytes, members[i].bytes) << i;
    }
  }
}

TEST(ParallelPacking, MembersBeyondTheMemoryLimitWaitInScratchFilesOrForTheirTurn) {
  const std::vector<Member> members = Release();
  const std::vector<PackJob> jobs = JobsOf(members);
  const WriterOptions options = Options(1, 60000);
  const auto expected = WriteInOrder(members, options);
  const fs::path folder = fs::temp_directory_path() / ("orvex-scratch-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  FolderScratchSpace scratch(folder);
  for (ScratchSpace* space : {static_cast<ScratchSpace*>(&scratch), static_cast<ScratchSpace*>(nullptr)}) {
    SCOPED_TRACE(space ? "scratch files" : "no scratch space");
    ParallelPacking packing;
    packing.threads = 3;
    packing.memory_limit = 1000;
    packing.members_ahead = 2;
    packing.scratch = space;
    const Packed packed = PackWithThreads(jobs, options, packing);
    ASSERT_EQ(packed.result, Result::Ok);
    EXPECT_TRUE(packed.volumes == expected);
  }
  EXPECT_TRUE(fs::is_empty(folder)) << "scratch files left behind";
  fs::remove_all(folder);
}

TEST(ParallelPacking, ReportsTheJobThatFailedAndWritesNothingAfterIt) {
  std::vector<Member> members = Release();
  std::vector<PackJob> jobs = JobsOf(members);
  const struct {
    const char* what;
    std::size_t job;
    std::function<void(PackJob&)> damage;
    Result expected;
  } cases[] = {
      {"cannot open", 4, [](PackJob& j) { j.open = [](std::unique_ptr<ByteSource>&) { return Result::ReadError; }; }, Result::ReadError},
      {"shorter than announced", 6, [](PackJob& j) { j.size += 1; }, Result::InvalidArgument},
      {"longer than announced", 8, [](PackJob& j) { j.size -= 1; }, Result::InvalidArgument},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<PackJob> damaged = jobs;
    c.damage(damaged[c.job]);
    ParallelPacking packing;
    packing.threads = 2;
    const Packed packed = PackWithThreads(damaged, Options(1, 0), packing);
    EXPECT_EQ(packed.result, c.expected);
    EXPECT_EQ(packed.failed_job, c.job);
  }
}

TEST(ParallelPacking, RefusesSolidArchives) {
  WriterOptions options = Options(1, 0);
  options.solid = true;
  ParallelPacking packing;
  EXPECT_EQ(PackWithThreads(JobsOf(Release()), options, packing).result, Result::InvalidArgument);
}

// What a member packs to, with an encoder that may have packed others first.
class Collect final : public PackedSink {
 public:
  Result Start(std::uint8_t method, std::uint8_t) override {
    bytes.push_back(method);
    return Result::Ok;
  }
  Result Put(std::span<const std::uint8_t> packed, std::uint32_t) override {
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    return Result::Ok;
  }
  Result End(std::uint32_t) override { return Result::Ok; }
  std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> PackAlone(const WriterOptions& options, EntryEncoder& encoder, const std::vector<std::uint8_t>& data) {
  MemorySource source(data);
  std::vector<std::uint8_t> buffer;
  Collect sink;
  EXPECT_EQ(EncodeMember(options, &encoder, false, data.size(), source, buffer, sink), Result::Ok);
  return sink.bytes;
}

TEST(ParallelPacking, AMembersPackedFormDoesNotDependOnTheMembersItsEncoderPackedBefore) {
  const std::vector<std::uint8_t> before = Repetitive(300000, 11);
  const std::vector<std::uint8_t> member = Repetitive(300000, 12);
  for (const int level : {1, 5}) {
    SCOPED_TRACE("level " + std::to_string(level));
    const WriterOptions options = Options(level, 0);
    const auto fresh = MakeEncoder(options);
    const auto used = MakeEncoder(options);
    PackAlone(options, *used, before);
    PackAlone(options, *used, Noise(70000, 13));
    EXPECT_TRUE(PackAlone(options, *used, member) == PackAlone(options, *fresh, member));
  }
}

}  // namespace
}  // namespace orvex::ace::test
