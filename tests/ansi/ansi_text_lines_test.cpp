// Splitting file contents into the view's lines, and loading them from disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ansi/text_lines.hpp"

namespace orvex::ansi {
namespace {

struct SplitCase {
  const char* name;
  std::string bytes;
  TextLines lines;
};

const SplitCase kSplitCases[] = {
    {"line feeds", "one\ntwo\n\nfour\n", {"one", "two", "", "four"}},
    {"carriage returns", "one\rtwo\r\rfour\r", {"one", "two", "", "four"}},
    {"CR LF pairs", "one\r\ntwo\r\n\r\nfour\r\n", {"one", "two", "", "four"}},
    {"LF CR is two endings", "one\n\rtwo", {"one", "", "two"}},
    {"last line without ending", "one\ntwo", {"one", "two"}},
    {"single ending only", "\n", {""}},
    {"empty file", "", {}},
    {"NUL ends the text", std::string("one\ntw\0o\nthree\n", 15), {"one", "tw"}},
    {"NUL right after an ending adds no line", std::string("one\n\0two", 8), {"one"}},
    {"bytes stay as they are", "\x1b[31m\xdb\xb0\t\x0c\n", {"\x1b[31m\xdb\xb0\t\x0c"}},
};

TEST(AnsiTextLines, SplitsAtEveryKindOfLineEnding) {
  for (const SplitCase& c : kSplitCases) EXPECT_EQ(SplitLines(c.bytes), c.lines) << c.name;
}

TEST(AnsiTextLines, MaxLineLengthCountsEscapeSequences) {
  EXPECT_EQ(MaxLineLength({}), 0u);
  EXPECT_EQ(MaxLineLength({"abc", "\x1b[1;31mab", ""}), 9u);
}

class AnsiLoadFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("ansi_load_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
};

TEST_F(AnsiLoadFile, ReadsAndSplitsTheWholeFile) {
  const std::filesystem::path file = dir_ / "release.nfo";
  std::string bytes = "\xdb\xdb\r\n";
  bytes += std::string(100000, 'x');  // longer than any stream buffer
  bytes += "\r\nlast";
  std::ofstream(file, std::ios::binary) << bytes;

  const LoadedText loaded = LoadLinesFromFile(file);
  ASSERT_TRUE(loaded.ok) << loaded.error;
  ASSERT_EQ(loaded.lines.size(), 3u);
  EXPECT_EQ(loaded.lines[0], "\xdb\xdb");
  EXPECT_EQ(loaded.lines[1].size(), 100000u);
  EXPECT_EQ(loaded.lines[2], "last");
}

TEST_F(AnsiLoadFile, MissingFileAndDirectoryAreErrorsWithNoLines) {
  for (const std::filesystem::path& path : {dir_ / "missing.nfo", dir_}) {
    const LoadedText loaded = LoadLinesFromFile(path);
    EXPECT_FALSE(loaded.ok) << path;
    EXPECT_TRUE(loaded.lines.empty()) << path;
    EXPECT_NE(loaded.error.find(path.string()), std::string::npos) << loaded.error;
  }
}

}  // namespace
}  // namespace orvex::ansi
