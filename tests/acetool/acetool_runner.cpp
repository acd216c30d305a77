#include "acetool_runner.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace orvex::test {
namespace fs = std::filesystem;

namespace {

std::string Quote(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

fs::path ScratchFor(const std::string& test_name) {
  const fs::path dir = fs::path(ACETOOL_SCRATCH_DIR) / test_name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

ToolRun RunAcetool(const std::vector<std::string>& args) {
  // ctest runs test cases in parallel processes: each process captures into files of its own.
  const std::string id = std::to_string(getpid());
  const fs::path out = fs::path(ACETOOL_SCRATCH_DIR) / ("last-" + id + ".out");
  const fs::path err = fs::path(ACETOOL_SCRATCH_DIR) / ("last-" + id + ".err");
  std::string command = Quote(ACETOOL_PATH);
  for (const std::string& arg : args) command += " " + Quote(arg);
  command += " >" + Quote(out.string()) + " 2>" + Quote(err.string()) + " </dev/null";
  ToolRun run;
  const int status = std::system(command.c_str());
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = Slurp(out);
  run.err = Slurp(err);
  return run;
}

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::map<std::string, std::vector<std::uint8_t>> Snapshot(const fs::path& root) {
  std::map<std::string, std::vector<std::uint8_t>> tree;
  if (!fs::exists(root)) return tree;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const std::string relative = fs::relative(entry.path(), root).generic_string();
    if (entry.is_directory()) {
      tree[relative + "/"] = {};
    } else {
      tree[relative] = ReadFile(entry.path());
    }
  }
  return tree;
}

}  // namespace orvex::test
