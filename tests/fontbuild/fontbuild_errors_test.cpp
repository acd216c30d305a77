// The font builder on bad input: a clear message naming the cause, a failing exit status, and no
// font file left behind for the build to pick up.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int status = -1;
  std::string output;
};

ToolRun RunTool(const fs::path& source, const fs::path& output) {
  const std::string command = std::string("'") + ORVEX_FONTBUILD_TOOL + "' '" + source.string() + "' '" +
                              output.string() + "' 2>&1";
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string Decompressed(const char* path) {
  gzFile file = gzopen(path, "rb");
  std::string bytes;
  char buffer[65536];
  for (int got; file && (got = gzread(file, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(got));
  if (file) gzclose(file);
  return bytes;
}

class FontbuildErrors : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("fontbuild_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  fs::path dir_;
};

struct BadSource {
  const char* name;
  std::string bytes;  // empty: the file does not exist
  const char* message;
};

TEST_F(FontbuildErrors, BadSourceFailsWithItsCauseAndWritesNothing) {
  const std::string pcf = Decompressed(ORVEX_NFO_FONT_SOURCE);
  ASSERT_GT(pcf.size(), 4096u);
  const BadSource cases[] = {
      {"missing", "", "cannot open"},
      {"text", "this is not a font\n", "not a PCF font file"},
      {"truncated", pcf.substr(0, 4096), "truncated"},
  };
  for (const BadSource& c : cases) {
    const fs::path source = c.bytes.empty() ? dir_ / "absent.pcf.gz" : Write(std::string(c.name) + ".pcf", c.bytes);
    const fs::path output = dir_ / (std::string(c.name) + ".fon");
    const ToolRun run = RunTool(source, output);
    EXPECT_EQ(run.status, 1) << c.name << ": " << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.name << ": " << run.output;
    EXPECT_NE(run.output.find(source.string()), std::string::npos) << c.name << ": names the file";
    EXPECT_FALSE(fs::exists(output)) << c.name;
  }
}

// An uncompressed PCF works as well as the shipped .pcf.gz, and gives the same font.
TEST_F(FontbuildErrors, UncompressedSourceGivesTheSameFont) {
  const fs::path plain = Write("8x13.pcf", Decompressed(ORVEX_NFO_FONT_SOURCE));
  const ToolRun from_plain = RunTool(plain, dir_ / "plain.fon");
  const ToolRun from_gz = RunTool(ORVEX_NFO_FONT_SOURCE, dir_ / "gz.fon");
  ASSERT_EQ(from_plain.status, 0) << from_plain.output;
  ASSERT_EQ(from_gz.status, 0) << from_gz.output;
  std::ifstream a(dir_ / "plain.fon", std::ios::binary), b(dir_ / "gz.fon", std::ios::binary);
  const std::string fa{std::istreambuf_iterator<char>(a), {}}, fb{std::istreambuf_iterator<char>(b), {}};
  EXPECT_FALSE(fa.empty());
  EXPECT_EQ(fa, fb);
}

}  // namespace
