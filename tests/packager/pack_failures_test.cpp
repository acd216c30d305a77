// Bad input gets a clear message naming what is wrong, and a failed run changes nothing in the
// output folder: no half-written release, no temporary files, earlier files intact.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>

#include "pack_error.hpp"
#include "pack_release.hpp"
#include "release_fixture.hpp"
#include "staged_output.hpp"

namespace orvex::pack::testing {
namespace {

PackOptions options_for(const ReleaseFixture& f) {
  PackOptions options;
  options.release_folder = f.release;
  options.template_exe = f.templ;
  options.output_folder = f.output;
  options.archive_name = "game";
  options.volume_size = 40 * 1024;
  return options;
}

struct Failure {
  PackErrorKind kind;
  std::string message;
};

Failure failure_of(const PackOptions& options) {
  try {
    PackRelease(options);
  } catch (const PackError& error) {
    return {error.kind(), error.what()};
  }
  ADD_FAILURE() << "packaging succeeded";
  return {};
}

TEST(PackFailures, BadInputIsRefusedWithTheCauseAndTheNameInvolved) {
  struct Case {
    const char* what;
    std::function<void(ReleaseFixture&, PackOptions&)> spoil;
    PackErrorKind kind;
    const char* message_part;
  };
  const std::string offset_tag = "@ORVEX-PAYLOAD-OFFSET@";
  const Case cases[] = {
      {"missing module", [](auto& f, auto&) { fs::remove(f.release / "setup_2.mod"); },
       PackErrorKind::MissingInput, "setup_2.mod"},
      {"missing uninstaller", [](auto& f, auto&) { fs::remove(f.release / "UnInstall.exe"); },
       PackErrorKind::MissingInput, "UnInstall.exe"},
      {"missing NFO", [](auto& f, auto&) { fs::remove(f.release / "orvex.nfo"); },
       PackErrorKind::MissingInput, "orvex.nfo"},
      {"missing game folder", [](auto& f, auto&) { fs::remove_all(f.release / "game"); },
       PackErrorKind::MissingInput, "game"},
      {"missing release folder", [](auto& f, auto& o) { o.release_folder = f.root / "nowhere"; },
       PackErrorKind::MissingInput, "nowhere"},
      {"missing template", [](auto& f, auto& o) { o.template_exe = f.root / "none.exe"; },
       PackErrorKind::MissingInput, "none.exe"},
      {"template is a folder", [](auto& f, auto& o) { o.template_exe = f.release; },
       PackErrorKind::UnreadableInput, "release"},
      {"template without fields",
       [](auto& f, auto&) { write(f.templ, BytesOf("MZ some other program")); },
       PackErrorKind::BadTemplate, "@ORVEX-PAYLOAD-OFFSET@"},
      {"template with a field twice",
       [&](auto& f, auto&) {
         auto bytes = FakeTemplate();
         const auto extra = BytesOf(offset_tag + "00000000");
         bytes.insert(bytes.end(), extra.begin(), extra.end());
         write(f.templ, bytes);
       },
       PackErrorKind::BadTemplate, "more than once"},
      {"module names differing in case only",
       [](auto& f, auto&) { write(f.release / "SETUP_3.MOD", BytesOf("x")); },
       PackErrorKind::BadInput, "setup_3.mod"},
      {"game file name Windows cannot hold",
       [](auto& f, auto&) { write(f.release / "game" / "what?.txt", BytesOf("x")); },
       PackErrorKind::BadInput, "what?.txt"},
      {"game folder without files",
       [](auto& f, auto&) {
         fs::remove_all(f.release / "game");
         fs::create_directories(f.release / "game" / "empty");
       },
       PackErrorKind::MissingInput, "holds no files"},
      {"archive named setup", [](auto&, auto& o) { o.archive_name = "Setup"; },
       PackErrorKind::BadArguments, "setup.ace"},
      {"archive name with a path", [](auto&, auto& o) { o.archive_name = "../game"; },
       PackErrorKind::BadArguments, "../game"},
      {"another archive in the output folder",
       [](auto& f, auto&) { write(f.output / "other.ace", BytesOf("x")); },
       PackErrorKind::OutputConflict, "other.ace"},
      {"a file the installer would count as a volume",
       [](auto& f, auto&) { write(f.output / "game.cfg", BytesOf("x")); },
       PackErrorKind::OutputConflict, "game.cfg"},
      {"output folder inside the game folder",
       [](auto& f, auto& o) { o.output_folder = f.release / "game" / "data" / ".." / "out"; },
       PackErrorKind::BadArguments, "inside the game folder"},
      {"output folder below a file",
       [](auto& f, auto& o) { o.output_folder = f.templ / "out"; },
       PackErrorKind::OutputNotWritable, "out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReleaseFixture f;
    PackOptions options = options_for(f);
    c.spoil(f, options);
    const Failure failure = failure_of(options);
    EXPECT_EQ(failure.kind, c.kind);
    EXPECT_NE(failure.message.find(c.message_part), std::string::npos) << failure.message;
    if (fs::exists(f.output)) {
      EXPECT_TRUE(LeftoverTemporaries(f.output).empty());
    }
    EXPECT_FALSE(fs::exists(f.output / "setup.exe"));
  }
}

TEST(PackFailures, AFailedRunLeavesTheEarlierReleaseAsItWas) {
  ReleaseFixture f;
  write(f.output / "setup.exe", BytesOf("earlier setup"));
  write(f.output / "game.ace", BytesOf("earlier archive"));
  write(f.release / "setup_1.mod", noise(1'000'001, 3));  // compresses to more than the buffer

  const Failure failure = failure_of(options_for(f));
  EXPECT_EQ(failure.kind, PackErrorKind::LayoutRefused);
  EXPECT_NE(failure.message.find("buffer of 1000000 bytes"), std::string::npos) << failure.message;
  EXPECT_EQ(read(f.output / "setup.exe"), BytesOf("earlier setup"));
  EXPECT_EQ(read(f.output / "game.ace"), BytesOf("earlier archive"));
  EXPECT_TRUE(LeftoverTemporaries(f.output).empty());
}

TEST(PackFailures, AWriteFailureHalfwayRemovesEverythingWrittenSoFar) {
  ReleaseFixture f;
  fs::create_directories(f.output);
  // Block the second volume's temporary name: setup.exe and game.ace are then already written.
  const std::string blocked = ".orvex-pack-" + std::to_string(::getpid()) + "-game.c00.part";
  fs::create_directories(f.output / blocked / "inside");

  const Failure failure = failure_of(options_for(f));
  EXPECT_EQ(failure.kind, PackErrorKind::OutputNotWritable);
  EXPECT_NE(failure.message.find("game.c00"), std::string::npos) << failure.message;
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(f.output)) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{blocked});
}

TEST(PackFailures, AnOutputFolderTheRunCreatedIsRemovedWhenNothingWasCommitted) {
  ReleaseFixture f;
  const fs::path folder = f.output / "new" / "release";
  {
    StagedOutput output(folder);
    write(output.stage("setup.exe"), BytesOf("half"));
    EXPECT_TRUE(fs::exists(folder));
  }
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_FALSE(fs::exists(f.output));
  EXPECT_TRUE(fs::exists(f.root)) << "folders that were there before stay";
}

}  // namespace
}  // namespace orvex::pack::testing
