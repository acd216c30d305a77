#pragma once
// A small release folder and a fake setup.exe template in a fresh temporary folder, and helpers
// to read back what the packager wrote.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orvex::pack::testing {

namespace fs = std::filesystem;

std::vector<std::uint8_t> BytesOf(const std::string& text);
std::vector<std::uint8_t> noise(std::size_t size, std::uint32_t seed);  // incompressible
void write(const fs::path& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> read(const fs::path& path);

// Program bytes with the two payload fields among them, as the installer's build has them.
std::vector<std::uint8_t> FakeTemplate();

struct ArchivedEntry {
  std::string name;
  bool is_directory = false;
  std::vector<std::uint8_t> bytes;
};
// Every entry of the archive whose first volume is `first_volume` (files) or of `volumes` (memory).
std::vector<ArchivedEntry> ReadArchive(const fs::path& first_volume);
std::vector<ArchivedEntry> ReadArchive(std::vector<std::vector<std::uint8_t>> volumes);

// Names in `folder` that start with the packager's temporary prefix.
std::vector<std::string> LeftoverTemporaries(const fs::path& folder);

class ReleaseFixture {
 public:
  ReleaseFixture();
  ~ReleaseFixture();

  fs::path root;
  fs::path release;   // root/release: the release folder with its game folder
  fs::path templ;     // root/setup-template.exe
  fs::path output;    // root/out (not created)
};

}  // namespace orvex::pack::testing
