// Runs the native acetool binary in a scratch folder of the build tree and captures its exit
// code and output; small file-tree helpers for comparing what it wrote.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace orvex::test {

struct ToolRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// A fresh folder for one test, named after it, under the build tree.
std::filesystem::path ScratchFor(const std::string& test_name);

// Runs acetool with `args` (each passed as one argument).
ToolRun RunAcetool(const std::vector<std::string>& args);

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);

// Every file (with its bytes) and directory (with "/" appended, no bytes) below `root`.
std::map<std::string, std::vector<std::uint8_t>> Snapshot(const std::filesystem::path& root);

}  // namespace orvex::test
