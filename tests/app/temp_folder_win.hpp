// A scenario's own temporary folder: the setup programs it starts make their files there (TMP and
// TEMP point to it), and the test lists it before, during and after each run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace startup_test {

struct TempEntry {
  std::string name;
  bool directory = false;
  std::uintmax_t size = 0;            // files
  std::vector<std::string> contents;  // directories: the names inside, sorted
};

class TempFolder {
 public:
  // Empties (or makes) the folder and points TMP and TEMP of this process, and so of every
  // program it starts from now on, to it.
  explicit TempFolder(std::filesystem::path folder);

  const std::filesystem::path& Path() const { return folder_; }
  std::vector<TempEntry> List() const;
  // The entries whose names start with `prefix` (any case).
  std::vector<TempEntry> WithPrefix(const std::string& prefix) const;
  // One line per entry, for failure reports: "setab12.tmp (485 bytes), orxab15/ [setup.ini ...]".
  std::string Describe() const;

 private:
  std::filesystem::path folder_;
};

}  // namespace startup_test
