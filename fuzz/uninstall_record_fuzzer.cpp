// UnInstall.dat as someone may have edited it, read as the uninstaller reads it, with the
// uninstaller's own place and the Programs folders also taken from the input. The property that
// matters: nothing outside the installation is ever planned for removal except shortcut files
// below a Programs folder, no folder is tried at or above its stop folder, and the uninstaller's
// own files are left to its self-removal.
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz_check.hpp"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "uninstall/folder_order.hpp"
#include "uninstall/record.hpp"
#include "uninstall/removal_plan.hpp"
#include "uninstall/windows_path.hpp"

namespace {

using namespace orvex::uninstall;

bool ends_with_lnk(const WinPath& path) {
  if (path.parts.empty()) return false;
  std::string name = path.parts.back();
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name.size() >= 4 && name.compare(name.size() - 4, 4, ".lnk") == 0;  // ".lnk" alone counts
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // Japanese systems read the same bytes as other characters: trail bytes 0x5C and letters.
  const AnsiCodePage page = input.ConsumeBool() ? AnsiCodePage::Japanese932() : AnsiCodePage::SingleByte();
  SetSystemAnsiCodePage(page);
  const std::string own_exe = input.ConsumeBool() ? "C:\\Games\\Publisher\\Game\\UnInstall.exe"
                                                  : input.ConsumeRandomLengthString(300);
  std::vector<std::string> programs = {"C:\\Users\\user\\Start Menu\\Programs"};
  if (input.ConsumeBool()) programs.push_back(input.ConsumeRandomLengthString(300));
  const std::string record = input.ConsumeRemainingBytesAsString();

  const std::vector<RecordLine> lines = SplitRecord(record);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    FUZZ_CHECK(lines[i].number == i + 1);
    FUZZ_CHECK(lines[i].text.find('\n') == std::string::npos);  // a lone CR is part of a name
  }
  const std::optional<Places> places = MakePlaces(own_exe, programs);
  if (!places) return 0;

  for (const RecordLine& line : lines) {
    // An accepted path holds whole characters and reads back as itself.
    const ParsedPath parsed = ParseAbsolutePath(line.text);
    if (!parsed.ok()) continue;
    for (const std::string& part : parsed.path.parts) FUZZ_CHECK(page.IsWhole(part));
    const ParsedPath again = ParseAbsolutePath(parsed.path.Text());
    FUZZ_CHECK(again.ok() && again.path.parts == parsed.path.parts);
  }

  const std::vector<PlannedEntry> plan = PlanRemoval(lines, *places);
  FUZZ_CHECK(plan.size() == lines.size());
  std::vector<HandledEntry> handled;
  for (const PlannedEntry& entry : plan) {
    switch (entry.kind) {
      case EntryKind::InstalledFile:
        FUZZ_CHECK(IsInside(entry.path, places->own_folder));
        FUZZ_CHECK(!SamePath(entry.path, places->own_exe) && !SamePath(entry.path, RecordPath(*places)));
        FUZZ_CHECK(SamePath(entry.stop_folder, places->own_folder));
        break;
      case EntryKind::Shortcut: {
        FUZZ_CHECK(ends_with_lnk(entry.path));
        const bool below_programs = std::any_of(places->programs_folders.begin(), places->programs_folders.end(),
                                                [&](const WinPath& p) { return IsInside(entry.path, p); });
        FUZZ_CHECK(below_programs && IsInside(entry.path, entry.stop_folder));
        break;
      }
      case EntryKind::OwnFile:
      case EntryKind::Outside:
      case EntryKind::ThroughLink:  // only with a disk to ask
      case EntryKind::Unjudged:     // likewise
      case EntryKind::BadLine:
        continue;
    }
    handled.push_back({entry.path, entry.stop_folder, false});
  }
  for (const WinPath& folder : FoldersToTry(handled)) {
    // Only folders strictly below a stop folder, never the installation or a Programs folder.
    const bool below_a_stop = std::any_of(handled.begin(), handled.end(), [&](const HandledEntry& h) {
      return IsInside(folder, h.stop_folder) && IsInside(h.path, folder);
    });
    FUZZ_CHECK(below_a_stop);
  }
  (void)InstallationName(plan, *places);
  return 0;
}
