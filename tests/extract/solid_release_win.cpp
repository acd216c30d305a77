#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "ace_writer.hpp"
#include "scenarios.hpp"
#include "setup_windows_win.hpp"

namespace extract_test {

namespace fs = std::filesystem;
using startup_test::FindNamed;

namespace {

// x86-like code: instructions between calls from many places to a few functions, the kind of
// bytes the strongest level's x86 filter takes.
Bytes CodeBytes(std::size_t count, std::uint32_t seed) {
  Bytes bytes;
  std::uint32_t state = seed * 2654435761u + 7;
  while (bytes.size() + 8 <= count) {
    state = state * 1664525u + 1013904223u;
    const std::uint32_t target = 0x1000 + (state >> 28) * 0x140;
    const std::uint32_t relative = target - static_cast<std::uint32_t>(bytes.size() + 5);
    bytes.push_back(0xE8);
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(relative >> (8 * k)));
    for (std::uint8_t op : {std::uint8_t{0x8B}, std::uint8_t{0x45}, static_cast<std::uint8_t>(state >> 20)}) bytes.push_back(op);
  }
  bytes.resize(count, 0xCC);
  return bytes;
}

// A game whose files refer to each other's bytes (b.dat repeats most of a.dat), as only a solid
// archive can code them; every file name part differs so the file label tells entries apart.
std::vector<GameFile> SolidGame() {
  const Bytes a = SampleBytes(1'500'000, 4);
  Bytes b(a.begin() + 1000, a.end());
  const Bytes tail = SampleBytes(200'000, 5);
  b.insert(b.end(), tail.begin(), tail.end());
  return {{"bin", {}, true},
          {"bin\\game.exe", CodeBytes(700'000, 1)},
          {"data\\a.dat", a},
          {"data\\b.dat", std::move(b)},
          {"empty.txt", {}},
          {"readme.txt", Text("Read me first.\r\n")}};
}

}  // namespace

void SolidStrongest(Report& r, const fs::path& dir) {
  Install install(r, dir, {});
  const std::string destination = install.Destination();
  const std::vector<GameFile> files = SolidGame();
  // What the packager writes by default: strongest level, solid, a 4 MiB dictionary.
  orvex::ace::WriterOptions options{.level = 5, .solid = true, .dictionary_bits = 22};
  const std::size_t whole = PackVolumes(files, options).front().size();
  options.volume_size = whole * 3 / 5;
  const std::vector<Bytes> volumes = PackVolumes(files, options);
  r.Equal("the release has two volumes", 2u, volumes.size());
  install.WriteVolumes("game", volumes);

  const Window wizard = install.StartAndInstall();
  r.Require(bool(wizard));
  std::string seen;
  const bool sensible = BarsSensible(FollowFileBar(install, wizard, std::chrono::seconds(120)), seen);
  r.Check("file bar within 0..100 and rising within each entry", sensible, "sensible", seen);
  const Window bar = FindNamed(wizard, "CurrentFileBar");
  r.Equal("file bar at the end", std::string("100 %"), bar.Text(), wizard);

  std::vector<std::string> record;
  for (const GameFile& file : files)
    if (!file.directory) record.push_back(destination + "\\" + file.name);
  record.push_back(install.RegistryPrograms() + "\\" + install.release().game + ".lnk");
  record.push_back(install.RegistryPrograms() + "\\UnInstall " + install.release().game + ".lnk");
  r.Equal("messages", std::vector<std::string>{Success()}, AnswerUntilExit(r, install.app()));
  for (const GameFile& file : files) {
    const std::string path = destination + "\\" + file.name;
    if (file.directory) r.Check("folder " + file.name, GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    else r.Check("file " + file.name + " as archived", ReadFileBytes(path) == file.data, "same bytes", "different or missing");
  }
  const Bytes written = ReadFileBytes(destination + "\\UnInstall.dat");
  r.Equal("UnInstall.dat byte for byte", RecordBytes(record), std::string(written.begin(), written.end()));
}

}  // namespace extract_test
