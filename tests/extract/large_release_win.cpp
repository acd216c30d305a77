#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "crc32.hpp"
#include "scenarios.hpp"
#include "setup_windows_win.hpp"

namespace extract_test {

namespace fs = std::filesystem;

namespace {

// One line of the release's manifest: "size crc32 name", the CRC in zlib's form, in hex.
struct ManifestEntry {
  std::string name;
  std::uint64_t size = 0;
  std::uint32_t crc = 0;
};

std::vector<ManifestEntry> ReadManifest(const fs::path& file) {
  std::vector<ManifestEntry> entries;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    ManifestEntry entry;
    if (fields >> entry.size >> std::hex >> entry.crc >> std::ws && std::getline(fields, entry.name)) {
      entries.push_back(entry);
    }
  }
  return entries;
}

struct FileFacts {
  bool found = false;
  std::uint64_t size = 0;
  std::uint32_t crc = 0;
};

// Size and zlib CRC-32 of a file, read a MiB at a time (the files are larger than this 32-bit
// program could hold).
FileFacts FactsOf(const std::string& path) {
  FileFacts facts;
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return facts;
  facts.found = true;
  std::vector<std::uint8_t> buffer(1 << 20);
  std::uint32_t reg = orvex::ace::kCrcInit;
  DWORD got = 0;
  while (ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) && got > 0) {
    reg = orvex::ace::UpdateCrc32(reg, std::span(buffer.data(), got));
    facts.size += got;
  }
  CloseHandle(file);
  facts.crc = ~reg;
  return facts;
}

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(value));
  return text;
}

// Puts a volume beside setup.exe without copying gigabytes where the file system allows a link.
bool PlaceBeside(const fs::path& from, const fs::path& to) {
  return CreateHardLinkA(to.string().c_str(), from.string().c_str(), nullptr) ||
         CopyFileA(from.string().c_str(), to.string().c_str(), FALSE);
}

}  // namespace

void LargeRelease(Report& r, const fs::path& dir) {
  const char* prepared = std::getenv("ORVEX_LARGE_RELEASE");
  if (prepared == nullptr || *prepared == '\0') {
    r.Check("skipped: ORVEX_LARGE_RELEASE names no prepared release (tests/large/large_release.sh makes one)", true);
    return;
  }
  const fs::path source(prepared);
  const std::vector<ManifestEntry> manifest = ReadManifest(source / "manifest.txt");
  r.Require(r.Check("manifest read", !manifest.empty(), "entries", "none in " + (source / "manifest.txt").string()));

  Install install(r, dir, {});
  const std::string destination = install.Destination();
  int volumes = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("game.", 0) != 0) continue;
    r.Require(r.Check("volume placed beside setup.exe: " + name, PlaceBeside(entry.path(), install.Beside(name))));
    ++volumes;
  }
  r.Check("the release has several volumes", volumes > 1, "> 1", std::to_string(volumes));

  const Window wizard = install.StartAndInstall();
  r.Require(bool(wizard));
  // The file bar as it changes, until the outcome: within 0..100, rising within each entry, and
  // full at the end of every entry that has data (the large ones fill over their first 2 GiB).
  const std::vector<BarSample> samples = FollowFileBar(install, wizard, std::chrono::minutes(30));
  std::string seen;
  const bool sensible = BarsSensible(samples, seen);
  r.Check("file bar within 0..100 and rising within each entry", sensible, "sensible", seen);
  for (const char* large : {"huge.bin", "big.bin"}) {
    const bool filled = std::any_of(samples.begin(), samples.end(),
                                    [&](const BarSample& s) { return s.label == large && s.bar == 100; });
    const bool moved = std::any_of(samples.begin(), samples.end(),
                                   [&](const BarSample& s) { return s.label == large && s.bar > 0 && s.bar < 100; });
    r.Check(std::string("file bar of ") + large + " rose and filled", filled && moved, "seen between 0 and 100, then 100",
            seen);
  }
  r.Equal("messages", std::vector<std::string>{Success()}, AnswerUntilExit(r, install.app(), std::chrono::minutes(5)));

  std::vector<std::string> record;
  for (const ManifestEntry& entry : manifest) {
    const std::string path = destination + "\\" + entry.name;
    const FileFacts facts = FactsOf(path);
    r.Check("file " + entry.name + " installed whole", facts.found && facts.size == entry.size && facts.crc == entry.crc,
            std::to_string(entry.size) + " bytes, CRC " + Hex(entry.crc),
            facts.found ? std::to_string(facts.size) + " bytes, CRC " + Hex(facts.crc) : "missing");
    record.push_back(path);
  }
  record.push_back(install.RegistryPrograms() + "\\" + install.release().game + ".lnk");
  record.push_back(install.RegistryPrograms() + "\\UnInstall " + install.release().game + ".lnk");
  const Bytes written = ReadFileBytes(destination + "\\UnInstall.dat");
  r.Equal("UnInstall.dat byte for byte", RecordBytes(record), std::string(written.begin(), written.end()));
  r.WaitTrue("temporary folder clean", [&] { return install.temp().List().empty(); }, "empty",
             [&] { return install.temp().Describe(); });
}

}  // namespace extract_test
