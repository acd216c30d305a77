// acetool (native build): create/list/test/extract round trips, the real samples, hostile
// names, and one exit code per failure.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ace_fixture.hpp"
#include "acetool_runner.hpp"
#include "temporary_name.hpp"

namespace orvex::test {
namespace {

namespace fs = std::filesystem;

std::string TestName() {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
}

Bytes NoiseBytes(size_t count, std::uint32_t seed) {
  Bytes out(count);
  std::uint32_t x = seed | 1;
  for (auto& b : out) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<std::uint8_t>(x);
  }
  return out;
}

Bytes TextBytes(size_t lines) {
  std::string text;
  for (size_t i = 0; i < lines; ++i) text += "line " + std::to_string(i) + ": the quick brown fox jumps over the lazy dog\n";
  return Bytes(text.begin(), text.end());
}

// A small release-like tree: nested and empty directories, spaces in names, an empty file,
// text that compresses, noise that does not, and a long run of zeros.
void MakeTree(const fs::path& root) {
  WriteFile(root / "game" / "readme.txt", TextBytes(400));
  WriteFile(root / "game" / "data" / "level 1.dat", NoiseBytes(300000, 7));
  WriteFile(root / "game" / "data" / "zeros.bin", Bytes(500000, 0));
  WriteFile(root / "game" / "empty.txt", {});
  fs::create_directories(root / "game" / "saves");
  WriteFile(root / "top.txt", TextBytes(3));
}

// ---- Round trips ---------------------------------------------------------------------------

struct CreateCase {
  const char* label;
  std::vector<std::string> options;
};

class AcetoolRoundTrip : public testing::TestWithParam<CreateCase> {};

TEST_P(AcetoolRoundTrip, CreateListTestExtractGiveBackTheTree) {
  const fs::path dir = ScratchFor(TestName());
  const fs::path source = dir / "source";
  MakeTree(source);
  const std::string archive = (dir / "release.ace").string();

  std::vector<std::string> args = {"a"};
  args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
  args.insert(args.end(), {archive, (source / "game").string(), (source / "top.txt").string()});
  const ToolRun created = RunAcetool(args);
  ASSERT_EQ(created.exit_code, 0) << created.err;

  const ToolRun listed = RunAcetool({"l", archive});
  EXPECT_EQ(listed.exit_code, 0) << listed.err;
  for (const char* name : {"game\\data\\level 1.dat", "game\\saves\\", "game\\empty.txt", "top.txt"}) {
    EXPECT_NE(listed.out.find(name), std::string::npos) << name << " missing from:\n" << listed.out;
  }
  EXPECT_NE(listed.out.find("8 entries"), std::string::npos) << listed.out;

  const ToolRun tested = RunAcetool({"t", archive});
  EXPECT_EQ(tested.exit_code, 0) << tested.err;

  const fs::path dest = dir / "dest";
  const ToolRun extracted = RunAcetool({"x", archive, dest.string()});
  EXPECT_EQ(extracted.exit_code, 0) << extracted.err;
  EXPECT_TRUE(Snapshot(dest) == Snapshot(source)) << "the extracted tree differs from the source";
}

INSTANTIATE_TEST_SUITE_P(Options, AcetoolRoundTrip,
                         testing::Values(CreateCase{"stored", {"-m0"}}, CreateCase{"compressed", {}},
                                         CreateCase{"solid", {"-s"}},
                                         CreateCase{"small_dictionary", {"-m1", "-s", "-d", "12"}},
                                         CreateCase{"strongest", {"-m5"}},
                                         CreateCase{"strongest_solid", {"-m5", "-s", "-d", "22"}},
                                         CreateCase{"strongest_volumes", {"-m5", "-s", "-v", "64k"}},
                                         CreateCase{"volumes", {"-v", "64k"}},
                                         CreateCase{"strongest_three_threads", {"-m5", "-j", "3", "-v", "64k"}},
                                         CreateCase{"stored_volumes", {"-m0", "-s", "-v", "100k"}}),
                         [](const testing::TestParamInfo<CreateCase>& info) { return std::string(info.param.label); });

TEST(AcetoolCreate, VolumesKeepToTheirSizeAndAreNamedInSequence) {
  const fs::path dir = ScratchFor(TestName());
  WriteFile(dir / "in" / "noise.bin", NoiseBytes(200000, 3));
  ASSERT_EQ(RunAcetool({"a", "-m0", "-v", "64k", (dir / "set.ace").string(), (dir / "in").string()}).exit_code, 0);
  for (const char* name : {"set.ace", "set.c00", "set.c01"}) {
    ASSERT_TRUE(fs::exists(dir / name)) << name;
    EXPECT_LE(fs::file_size(dir / name), 65536u) << name;
  }
  EXPECT_FALSE(fs::exists(dir / "set.c03"));
}

TEST(AcetoolCreate, RerunningExtractionReplacesFiles) {
  const fs::path dir = ScratchFor(TestName());
  WriteFile(dir / "in" / "a.txt", TextBytes(10));
  const std::string archive = (dir / "a.ace").string();
  ASSERT_EQ(RunAcetool({"a", archive, (dir / "in" / "a.txt").string()}).exit_code, 0);
  WriteFile(dir / "out" / "a.txt", Bytes(100000, 'x'));
  EXPECT_EQ(RunAcetool({"x", archive, (dir / "out").string()}).exit_code, 0);
  EXPECT_EQ(ReadFile(dir / "out" / "a.txt"), TextBytes(10));
}

// An entry is written under a name of its own until complete. What a killed run left there is
// replaced, not left beside the release; a link put there is removed, never written through.
TEST(AcetoolCreate, WhatLiesUnderAnEntrysTemporaryNameIsReplacedNotFollowed) {
  const fs::path dir = ScratchFor(TestName());
  WriteFile(dir / "in" / "a.txt", TextBytes(10));
  const std::string archive = (dir / "a.ace").string();
  ASSERT_EQ(RunAcetool({"a", archive, (dir / "in" / "a.txt").string()}).exit_code, 0);
  const fs::path out = dir / "out";
  const fs::path temp = out / unace::TemporaryNameFor("a.txt");
  const fs::path victim = dir / "victim.txt";
  WriteFile(victim, Bytes(4, 'k'));
  const struct {
    const char* what;
    std::function<void()> leave;
  } cases[] = {
      {"partial file", [&] { WriteFile(temp, Bytes(5000, 'p')); }},
      {"link to a file elsewhere", [&] { fs::create_symlink(victim, temp); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(out);
    fs::create_directories(out);
    c.leave();
    const ToolRun run = RunAcetool({"x", archive, out.string()});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(ReadFile(out / "a.txt"), TextBytes(10));
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
    EXPECT_EQ(ReadFile(victim), Bytes(4, 'k'));
  }
}

// ---- Real archives -------------------------------------------------------------------------

TEST(AcetoolSamples, RealArchivesExtractToTheExpectedChecksums) {
  const fs::path samples = ORVEX_SAMPLES_DIR;
  if (!fs::is_directory(samples)) GTEST_SKIP() << "sample archives not found at " << samples;
  const fs::path dir = ScratchFor(TestName());
  const std::pair<const char*, const char*> cases[] = {
      {"unace1_onefile.ace", "unace1_onefile.md5"}, {"unace1_Patch_comments.ace", "unace1_Patch.md5"},
      {"unace1_zdir.ace", "unace1_zdir.md5"},       {"unace2_dir2.ace", "unace2_dir2.md5"},
      {"unace1_multivolume.ace", "unace1_multivolume.md5"}};
  for (const auto& [archive, list] : cases) {
    const fs::path dest = dir / archive;
    const ToolRun run = RunAcetool({"x", (samples / archive).string(), dest.string()});
    EXPECT_EQ(run.exit_code, 0) << archive << ": " << run.err;
    const std::string check = "cd '" + dest.string() + "' && md5sum --quiet -c '" + (samples / "expected" / list).string() + "'";
    EXPECT_EQ(std::system(check.c_str()), 0) << archive;
  }
}

// ---- Times and attributes ----------------------------------------------------------------

// Sets TZ for this process and the acetool runs it starts, for one test.
class LocalZone {
 public:
  explicit LocalZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~LocalZone() {
    if (old_) setenv("TZ", old_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

std::time_t Utc(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return timegm(&t);
}

void SetModified(const fs::path& path, std::time_t when) {
  const timespec times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

struct stat StatOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st;
}

// A path's modification time as local "YYYY-MM-DD hh:mm:ss", the form acetool l lists.
std::string LocalModified(const fs::path& path) {
  const std::time_t when = StatOf(path).st_mtime;
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// acetool l's lines: stored name (a directory without its trailing "\") -> listed time.
std::map<std::string, std::string> ListedTimes(const std::string& listing) {
  std::map<std::string, std::string> times;
  std::istringstream lines(listing);
  std::string line;
  while (std::getline(lines, line)) {
    // "%12lld  YYYY-MM-DD hh:mm:ss  name"; the summary line has no time there.
    if (line.size() < 36 || line[18] != '-' || line[27] != ':') continue;
    std::string name = line.substr(35);
    if (!name.empty() && name.back() == '\\') name.pop_back();
    times[name] = line.substr(14, 19);
  }
  return times;
}

fs::path Extracted(const fs::path& dest, std::string stored) {
  std::replace(stored.begin(), stored.end(), '\\', '/');
  return dest / stored;
}

// A tree with chosen times, in a zone with daylight saving: each file and directory comes back
// with its time to the format's two seconds, whatever the season of that time; directories
// with contents too; a file nobody may write stays so.
TEST(AcetoolTimes, RoundTripKeepsTimesAndReadOnly) {
  const LocalZone zone("Europe/Berlin");
  const fs::path dir = ScratchFor(TestName());
  const fs::path game = dir / "source" / "game";
  struct Stamp {
    const char* path;  // below game/; "" is game itself
    std::time_t when;
    std::time_t expected;  // the odd second is stored as the even one before it
  };
  const Stamp stamps[] = {
      {"summer.txt", Utc(2021, 7, 1, 10, 0, 0), Utc(2021, 7, 1, 10, 0, 0)},
      {"winter.txt", Utc(2021, 1, 15, 10, 0, 0), Utc(2021, 1, 15, 10, 0, 0)},
      {"odd second.txt", Utc(2019, 3, 10, 12, 34, 57), Utc(2019, 3, 10, 12, 34, 56)},
      {"locked.txt", Utc(2005, 5, 5, 5, 5, 4), Utc(2005, 5, 5, 5, 5, 4)},
      {"data/level.dat", Utc(2016, 11, 30, 23, 59, 58), Utc(2016, 11, 30, 23, 59, 58)},
      {"data", Utc(2017, 3, 3, 3, 3, 4), Utc(2017, 3, 3, 3, 3, 4)},
      {"data/saves", Utc(2018, 2, 2, 2, 2, 2), Utc(2018, 2, 2, 2, 2, 2)},
      {"", Utc(2015, 6, 6, 6, 6, 6), Utc(2015, 6, 6, 6, 6, 6)},
  };
  for (const char* file : {"summer.txt", "winter.txt", "odd second.txt", "locked.txt", "data/level.dat"}) {
    WriteFile(game / file, TextBytes(3));
  }
  fs::create_directories(game / "data" / "saves");
  chmod((game / "locked.txt").c_str(), 0444);
  for (const Stamp& s : stamps) SetModified(game / s.path, s.when);

  const std::string archive = (dir / "dated.ace").string();
  ASSERT_EQ(RunAcetool({"a", archive, game.string()}).exit_code, 0);
  // Listed as the wall clock read then: summer time in July, standard time in January.
  const std::map<std::string, std::string> listed = ListedTimes(RunAcetool({"l", archive}).out);
  EXPECT_EQ(listed.at("game\\summer.txt"), "2021-07-01 12:00:00");
  EXPECT_EQ(listed.at("game\\winter.txt"), "2021-01-15 11:00:00");
  EXPECT_EQ(listed.at("game\\odd second.txt"), "2019-03-10 13:34:56");

  const fs::path dest = dir / "dest";
  const ToolRun extracted = RunAcetool({"x", archive, dest.string()});
  ASSERT_EQ(extracted.exit_code, 0) << extracted.err;
  for (const Stamp& s : stamps) {
    EXPECT_EQ(StatOf(dest / "game" / s.path).st_mtime, s.expected) << "game/" << s.path;
  }
  EXPECT_EQ(StatOf(dest / "game" / "locked.txt").st_mode & 0222, 0u) << "read-only kept";
  EXPECT_NE(StatOf(dest / "game" / "summer.txt").st_mode & 0200, 0u) << "others writable";
  EXPECT_NE(StatOf(dest / "game" / "data").st_mode & 0200, 0u);
}

// Headers written by hand: a damaged time leaves the time of extraction without an error; a
// directory listed before its contents still gets its own time; attributes with the DOS
// version's garbage in the high word still give read-only.
TEST(AcetoolTimes, CraftedHeadersAreAppliedOrPassedOver) {
  const LocalZone zone("UTC");
  const fs::path dir = ScratchFor(TestName());
  FixtureMember unset{"unset.txt", PatternBytes(10)};
  unset.dos_time = 0;
  FixtureMember april31{"april31.txt", PatternBytes(10)};
  april31.dos_time = (45u << 25) | (4u << 21) | (31u << 16);
  FixtureMember hour24{"hour24.txt", PatternBytes(10)};
  hour24.dos_time = kFixtureDosTime | (24u << 11);
  FixtureMember folder{"folder", {}, true};
  folder.dos_time = 0x298A686F;  // 2000-12-10 13:03:30
  FixtureMember dos_made{"folder\\dos made.txt", PatternBytes(10)};
  dos_made.attributes = 0x298A0021;  // read-only and archive under a garbage high word
  const fs::path archive = dir / "crafted.ace";
  WriteFile(archive, BuildArchive({unset, april31, hour24, folder, dos_made}));

  const ToolRun listed = RunAcetool({"l", archive.string()});
  EXPECT_NE(listed.out.find("---------- --:--:--  unset.txt"), std::string::npos) << listed.out;

  const std::time_t before = std::time(nullptr);
  const ToolRun run = RunAcetool({"x", archive.string(), (dir / "dest").string()});
  const std::time_t after = std::time(nullptr);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  for (const char* name : {"unset.txt", "april31.txt", "hour24.txt"}) {
    const std::time_t modified = StatOf(dir / "dest" / name).st_mtime;
    EXPECT_TRUE(modified >= before - 1 && modified <= after + 1) << name << " dated " << modified;
  }
  EXPECT_EQ(StatOf(dir / "dest" / "folder").st_mtime, Utc(2000, 12, 10, 13, 3, 30));
  EXPECT_EQ(StatOf(dir / "dest" / "folder" / "dos made.txt").st_mtime, Utc(2025, 4, 12, 12, 0, 0));
  EXPECT_EQ(StatOf(dir / "dest" / "folder" / "dos made.txt").st_mode & 0222, 0u);
}

// The times the real archives list are the times their extracted files and directories carry.
TEST(AcetoolSamples, ExtractedEntriesCarryTheListedTimes) {
  const fs::path samples = ORVEX_SAMPLES_DIR;
  if (!fs::is_directory(samples)) GTEST_SKIP() << "sample archives not found at " << samples;
  const fs::path dir = ScratchFor(TestName());
  for (const char* archive : {"unace1_zdir.ace", "unace2_dir2.ace", "unace1_multivolume.ace",
                              "sharpcompress_Ace.method2-solid.ace", "sflock_ace_plain.ace"}) {
    const fs::path dest = dir / archive;
    const std::map<std::string, std::string> listed = ListedTimes(RunAcetool({"l", (samples / archive).string()}).out);
    ASSERT_EQ(RunAcetool({"x", (samples / archive).string(), dest.string()}).exit_code, 0) << archive;
    EXPECT_FALSE(listed.empty()) << archive;
    for (const auto& [name, time] : listed) EXPECT_EQ(LocalModified(Extracted(dest, name)), time) << archive << ": " << name;
  }
}

// ---- Safety --------------------------------------------------------------------------------

TEST(AcetoolSafety, HostileNamesAreRefusedAndNothingOutsideIsTouched) {
  const fs::path dir = ScratchFor(TestName());
  WriteFile(dir / "sentinel.txt", Bytes(3, 's'));
  const std::string absolute = (dir / "absolute.txt").string();
  const std::vector<FixtureMember> members = {
      {"../sentinel.txt", PatternBytes(40)},   {"..\\sentinel.txt", PatternBytes(40)},
      {"sub\\..\\..\\sentinel.txt", PatternBytes(40)}, {absolute, PatternBytes(40)},
      {"c:\\c:\\sentinel.txt", PatternBytes(40)},      {"NUL", PatternBytes(40)},
      {"good\\kept.txt", PatternBytes(40)},
  };
  const fs::path archive = dir / "evil.ace";
  WriteFile(archive, BuildArchive(members));
  const auto before = Snapshot(dir);

  const ToolRun run = RunAcetool({"x", archive.string(), (dir / "dest").string()});
  EXPECT_EQ(run.exit_code, 7) << run.err;
  EXPECT_NE(run.err.find("'..'"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFile(dir / "sentinel.txt"), Bytes(3, 's'));
  EXPECT_FALSE(fs::exists(absolute));

  // The one ordinary member is extracted; nothing else appears anywhere under the scratch folder.
  auto after = Snapshot(dir);
  EXPECT_EQ(after.erase("dest/"), 1u);
  EXPECT_EQ(after.erase("dest/good/"), 1u);
  EXPECT_EQ(after.erase("dest/good/kept.txt"), 1u);
  EXPECT_TRUE(after == before);
}

// Links already in the destination, as another local user could plant them: none below the
// destination is followed, whatever lies under the member's path. A member whose folder passes a
// link is refused as a name leading outside would be; a link or a second hard link under the
// final or the temporary name is replaced, never written through. The destination itself may be
// a link. Nothing outside changes, its times included.
TEST(AcetoolSafety, LinksBelowTheDestinationAreNeverFollowed) {
  const fs::path dir = ScratchFor(TestName());
  const fs::path outside = dir / "outside";
  const fs::path dest = dir / "dest";
  const std::string temp_of_y = unace::TemporaryNameFor("y.txt");
  struct Case {
    const char* what;
    std::vector<FixtureMember> members;
    std::function<void()> plant;
    bool refused;                 // the member fails as one leading outside
    const char* extracted_name;   // otherwise found in the destination with its data
  };
  const std::vector<Case> cases = {
      {"link to a file outside under the final name",
       {{"f.txt", PatternBytes(50)}},
       [&] { fs::create_symlink("../outside/victim.txt", dest / "f.txt"); }, false, "f.txt"},
      {"link to a folder outside",
       {{"sub\\pwn.txt", PatternBytes(50)}},
       [&] { fs::create_symlink("../outside", dest / "sub"); }, true, nullptr},
      {"dangling link",
       {{"sub\\pwn.txt", PatternBytes(50)}},
       [&] { fs::create_symlink("../outside/missing", dest / "sub"); }, true, nullptr},
      {"link in the middle of the chain",
       {{"a\\b\\deeper\\x.txt", PatternBytes(50)}},
       [&] {
         fs::create_directories(dest / "a");
         fs::create_symlink("../../outside", dest / "a" / "b");
       },
       true, nullptr},
      {"link in the place of a directory entry",
       {{"d", {}, true}},
       [&] { fs::create_symlink("../outside/odir", dest / "d"); }, true, nullptr},
      {"link at the temporary name",
       {{"y.txt", PatternBytes(50)}},
       [&] { fs::create_symlink("../outside/victim.txt", dest / temp_of_y); }, false, "y.txt"},
      {"hard link at the temporary name",
       {{"y.txt", PatternBytes(50)}},
       [&] { fs::create_hard_link(outside / "victim.txt", dest / temp_of_y); }, false, "y.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    WriteFile(outside / "victim.txt", Bytes(4, 'v'));
    WriteFile(outside / "odir" / "kept.txt", Bytes(4, 'k'));
    // Old times outside: a stamp through a link would change them.
    const timespec old_times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (outside / "odir").c_str(), old_times, 0), 0);
    ASSERT_EQ(utimensat(AT_FDCWD, outside.c_str(), old_times, 0), 0);
    fs::create_directories(dest);
    c.plant();
    const fs::path archive = dir / "links.ace";
    WriteFile(archive, BuildArchive(c.members));
    const auto outside_before = Snapshot(outside);

    const ToolRun run = RunAcetool({"x", archive.string(), dest.string()});
    EXPECT_EQ(Snapshot(outside), outside_before);
    struct stat st {};
    ASSERT_EQ(stat((outside / "odir").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
    ASSERT_EQ(stat(outside.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
    if (c.refused) {
      EXPECT_EQ(run.exit_code, 8) << run.err;
      EXPECT_NE(run.err.find(c.members[0].name + ": cannot create"), std::string::npos) << run.err;
    } else {
      EXPECT_EQ(run.exit_code, 0) << run.err;
      EXPECT_FALSE(fs::is_symlink(dest / c.extracted_name));
      EXPECT_EQ(ReadFile(dest / c.extracted_name), c.members[0].data);
      EXPECT_FALSE(fs::exists(fs::symlink_status(dest / temp_of_y)));
    }
  }
}

TEST(AcetoolSafety, TheDestinationItselfMayBeALink) {
  const fs::path dir = ScratchFor(TestName());
  fs::create_directories(dir / "real");
  fs::create_symlink("real", dir / "dest");
  const fs::path archive = dir / "a.ace";
  WriteFile(archive, BuildArchive({{"sub\\ok.txt", PatternBytes(30)}}));
  const ToolRun run = RunAcetool({"x", archive.string(), (dir / "dest").string()});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(ReadFile(dir / "real" / "sub" / "ok.txt"), PatternBytes(30));
}

// A member named like another member's temporary file (or a folder of that name) is not lost to
// it and does not make it fail: everything is extracted.
TEST(AcetoolSafety, AMemberNamedLikeATemporaryFileIsKept) {
  const fs::path dir = ScratchFor(TestName());
  const std::string temp_of_y = unace::TemporaryNameFor("y.txt");
  const std::vector<std::vector<FixtureMember>> archives = {
      {{temp_of_y, PatternBytes(40, 1)}, {"y.txt", PatternBytes(60, 2)}},
      {{temp_of_y + "\\inner.txt", PatternBytes(40, 1)}, {"y.txt", PatternBytes(60, 2)}},
  };
  for (const auto& members : archives) {
    SCOPED_TRACE(members[0].name);
    fs::remove_all(dir);
    const fs::path archive = dir / "collision.ace";
    WriteFile(archive, BuildArchive(members));
    const ToolRun run = RunAcetool({"x", archive.string(), (dir / "dest").string()});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    auto tree = Snapshot(dir / "dest");
    std::string first = members[0].name;
    std::replace(first.begin(), first.end(), '\\', '/');
    EXPECT_EQ(tree[first], PatternBytes(40, 1));
    EXPECT_EQ(tree["y.txt"], PatternBytes(60, 2));
    EXPECT_EQ(tree.size(), first.find('/') == std::string::npos ? 2u : 3u) << "no temporary file is left";
  }
}

// ---- Exit codes ----------------------------------------------------------------------------

TEST(AcetoolExitCodes, EachFailureHasItsOwnCode) {
  const fs::path dir = ScratchFor(TestName());
  const std::string good = (dir / "good.ace").string();
  WriteFile(good, BuildArchive({{"a.txt", PatternBytes(100)}}));
  WriteFile(dir / "text.ace", TextBytes(20));
  Bytes broken_header = BuildArchive({{"a.txt", PatternBytes(100)}});
  broken_header[20] ^= 0xFF;
  WriteFile(dir / "broken.ace", broken_header);
  WriteFile(dir / "crc.ace", BuildArchive({{"bad.txt", PatternBytes(100), false, false, 0x1234}}));
  FixtureMember secret{"secret.txt", PatternBytes(100)};
  secret.encrypted = true;
  WriteFile(dir / "encrypted.ace", BuildArchive({secret}));
  WriteFile(dir / "lost.ace", BuildSplitArchive({"a.txt", PatternBytes(10)}, {"b.bin", PatternBytes(5000)}, 1000)[0]);
  WriteFile(dir / "blocker", Bytes(1, 'b'));  // a file where the destination directory should go

  struct Case {
    std::vector<std::string> args;
    int exit_code;
    const char* message;
  };
  const Case cases[] = {
      {{}, 1, "no command"},
      {{"q", good}, 1, "unknown command"},
      {{"x", good}, 1, "usage"},
      {{"a", "-v", "lots", "o.ace", "x"}, 1, "not a size"},
      {{"a", "-d", "40", "o.ace", "x"}, 1, "10 to 22"},
      {{"a", "-j", "0", "o.ace", "x"}, 1, "1 to 256"},
      {{"l", (dir / "missing.ace").string()}, 2, "not found"},
      {{"a", (dir / "new.ace").string(), (dir / "no-such-input").string()}, 2, "no such file"},
      {{"t", (dir / "text.ace").string()}, 4, "not an ACE archive"},
      {{"t", (dir / "broken.ace").string()}, 5, "header is broken"},
      {{"x", (dir / "crc.ace").string(), (dir / "crc-out").string()}, 5, "CRC error"},
      {{"x", (dir / "encrypted.ace").string(), (dir / "enc-out").string()}, 6, "encrypted"},
      {{"x", good, (dir / "blocker").string()}, 8, "cannot create"},
      {{"t", (dir / "lost.ace").string()}, 9, "lost.c00"},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunAcetool(c.args);
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    EXPECT_EQ(run.exit_code, c.exit_code) << shown << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << shown << "\nstderr: " << run.err;
  }
  EXPECT_FALSE(fs::exists(dir / "crc-out" / "bad.txt")) << "a damaged member leaves nothing behind";
  EXPECT_TRUE(!fs::exists(dir / "enc-out") || fs::is_empty(dir / "enc-out"));
}

// A real full disk: a 256 KiB tmpfs mounted for the test (needs root; skipped otherwise).
TEST(AcetoolExitCodes, FullDiskIsReportedAndLeavesNoPartialFile) {
  // A run that died while the disk was mounted left it mounted; the scratch folder is cleared below it.
  umount((fs::path(ACETOOL_SCRATCH_DIR) / TestName() / "tiny").c_str());
  const fs::path dir = ScratchFor(TestName());
  const fs::path disk = dir / "tiny";
  fs::create_directories(disk);
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0) GTEST_SKIP() << "cannot mount a small tmpfs here (not root)";
  WriteFile(dir / "in" / "small.txt", TextBytes(5));
  WriteFile(dir / "in" / "big.bin", NoiseBytes(600000, 9));
  const std::string archive = (dir / "big.ace").string();
  const ToolRun created = RunAcetool({"a", "-m0", archive, (dir / "in").string()});
  const ToolRun run = RunAcetool({"x", archive, disk.string()});
  const auto tree = Snapshot(disk);
  umount(disk.c_str());
  ASSERT_EQ(created.exit_code, 0) << created.err;
  EXPECT_EQ(run.exit_code, 8) << run.err;
  EXPECT_NE(run.err.find("disk is full"), std::string::npos) << run.err;
  EXPECT_EQ(tree.count("in/big.bin"), 0u);
  EXPECT_EQ(tree.count("in/small.txt"), 1u);
  for (const auto& [name, bytes] : tree) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST(AcetoolHelp, DocumentsCommandsOptionsAndEveryExitCode) {
  const ToolRun run = RunAcetool({"--help"});
  EXPECT_EQ(run.exit_code, 0);
  for (const char* text : {"acetool l ARCHIVE", "acetool t ARCHIVE", "acetool x ARCHIVE DESTDIR", "-m0", "-s", "-v SIZE",
                           "-d BITS"}) {
    EXPECT_NE(run.out.find(text), std::string::npos) << text;
  }
  for (int code = 0; code <= 12; ++code) {
    EXPECT_NE(run.out.find("\n  " + std::to_string(code) + " "), std::string::npos) << "exit code " << code;
  }
}

}  // namespace
}  // namespace orvex::test
