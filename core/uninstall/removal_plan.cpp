#include "uninstall/removal_plan.hpp"

#include "rules/text_1252.hpp"

namespace orvex::uninstall {
namespace {

constexpr std::string_view kLinkExtension = ".lnk";

// The deepest Programs folder holding path, if any.
const WinPath* ProgramsFolderOf(const WinPath& path, const Places& places) {
  const WinPath* found = nullptr;
  for (const WinPath& folder : places.programs_folders) {
    if (IsInside(path, folder) && (!found || folder.parts.size() > found->parts.size())) {
      found = &folder;
    }
  }
  return found;
}

PlannedEntry Classify(const RecordLine& line, const Places& places, const DiskView* disk) {
  PlannedEntry entry;
  entry.line = line;
  ParsedPath parsed = ParseAbsolutePath(line.text);
  if (!parsed.ok()) {
    entry.problem = parsed.problem;
    return entry;
  }
  entry.path = disk ? disk->LongForm(parsed.path) : std::move(parsed.path);
  if (SamePath(entry.path, places.own_exe) || SamePath(entry.path, RecordPath(places))) {
    entry.kind = EntryKind::OwnFile;
  } else if (IsInside(entry.path, places.own_folder)) {
    entry.kind = EntryKind::InstalledFile;
    entry.stop_folder = places.own_folder;
  } else if (const WinPath* programs = ProgramsFolderOf(entry.path, places);
             programs && rules::EndsWithIgnoringCase(entry.path.parts.back(), kLinkExtension)) {
    entry.kind = EntryKind::Shortcut;
    entry.stop_folder = *programs;
  } else {
    entry.kind = EntryKind::Outside;
  }
  // A file that is gone is simply gone; one that really lies elsewhere is not ours to remove.
  if (disk && (entry.kind == EntryKind::InstalledFile || entry.kind == EntryKind::Shortcut)) {
    const Reach reach = FileReach(entry.path, entry.stop_folder, *disk);
    if (reach == Reach::Outside) entry.kind = EntryKind::ThroughLink;
    if (reach == Reach::Unknown) entry.kind = EntryKind::Unjudged;
  }
  return entry;
}

bool InOrAt(const WinPath& path, const WinPath& folder) {
  return SamePath(path, folder) || IsInside(path, folder);
}

}  // namespace

std::optional<Places> MakePlaces(std::string_view own_exe,
                                 const std::vector<std::string>& programs_folders) {
  ParsedPath exe = ParseAbsolutePath(own_exe);
  // A whole drive is never one installation: its "inside" would be every file on it.
  if (!exe.ok() || exe.path.IsRoot() || exe.path.Parent().IsRoot()) return std::nullopt;
  Places places;
  places.own_folder = exe.path.Parent();
  places.own_exe = std::move(exe.path);
  for (const std::string& text : programs_folders) {
    ParsedPath folder = ParseAbsolutePath(text);
    if (!folder.ok()) continue;
    bool known = false;
    for (const WinPath& seen : places.programs_folders) known = known || SamePath(seen, folder.path);
    if (!known) places.programs_folders.push_back(std::move(folder.path));
  }
  return places;
}

WinPath RecordPath(const Places& places) {
  WinPath record = places.own_folder;
  record.parts.emplace_back("UnInstall.dat");
  return record;
}

std::optional<WinPath> RootOf(const WinPath& path, const Places& places) {
  if (IsInside(path, places.own_folder)) return places.own_folder;
  if (const WinPath* programs = ProgramsFolderOf(path, places)) return *programs;
  return std::nullopt;
}

Reach FileReach(const WinPath& path, const WinPath& root, const DiskView& disk) {
  const Location real_root = disk.Locate(root);
  Location where = disk.Locate(path);
  if (where.exists) {
    if (!where.real || !real_root.real) return Reach::Unknown;
    return IsInside(*where.real, *real_root.real) ? Reach::Inside : Reach::Outside;
  }
  // Nothing there: only its folder can still lead elsewhere (and to an emptied folder that is
  // not ours).
  where = disk.Locate(path.Parent());
  if (!where.exists) return Reach::Missing;
  if (!where.real || !real_root.real) return Reach::Unknown;
  return InOrAt(*where.real, *real_root.real) ? Reach::Missing : Reach::Outside;
}

bool ShortcutStartsTheInstallation(const std::optional<std::string>& target, const Places& places) {
  if (!target) return false;
  const ParsedPath parsed = ParseAbsolutePath(*target);
  return parsed.ok() && IsInside(parsed.path, places.own_folder);
}

std::optional<NotRemoved> LeftAlone(const PlannedEntry& entry) {
  switch (entry.kind) {
    case EntryKind::InstalledFile:
    case EntryKind::Shortcut:
    case EntryKind::OwnFile: return std::nullopt;
    case EntryKind::Outside: return NotRemoved{entry.line.text, std::string(kOutsideReason)};
    case EntryKind::ThroughLink: return NotRemoved{entry.line.text, std::string(kThroughLinkReason)};
    case EntryKind::Unjudged: return NotRemoved{entry.line.text, std::string(kUnjudgedReason), true};
    case EntryKind::BadLine:
      return NotRemoved{BadLineLabel(entry.line.number, entry.line.text), ProblemReason(entry.problem)};
  }
  return std::nullopt;
}

bool FolderMayGo(const WinPath& folder, const WinPath& root, const DiskView& disk) {
  const WinPath named = disk.LongForm(folder);
  if (!IsInside(named, root)) return false;
  const Location self = disk.Locate(named);
  const Location parent = disk.Locate(named.Parent());
  const Location real_root = disk.Locate(root);
  if (!self.real || !parent.real || !real_root.real) return false;
  // A link's real place is its target's, not its own name in its parent.
  WinPath where_named = *parent.real;
  where_named.parts.push_back(named.parts.back());
  return SamePath(*self.real, where_named) && InOrAt(*parent.real, *real_root.real);
}

std::vector<PlannedEntry> PlanRemoval(const std::vector<RecordLine>& lines, const Places& places) {
  std::vector<PlannedEntry> plan;
  plan.reserve(lines.size());
  for (const RecordLine& line : lines) plan.push_back(Classify(line, places, nullptr));
  return plan;
}

std::vector<PlannedEntry> PlanRemoval(const std::vector<RecordLine>& lines, const Places& places,
                                      const DiskView& disk) {
  std::vector<PlannedEntry> plan;
  plan.reserve(lines.size());
  for (const RecordLine& line : lines) plan.push_back(Classify(line, places, &disk));
  return plan;
}

std::string InstallationName(const std::vector<PlannedEntry>& plan, const Places& places) {
  for (const PlannedEntry& entry : plan) {
    if (entry.kind != EntryKind::Shortcut) continue;
    const std::string& file = entry.path.parts.back();
    if (rules::StartsWithIgnoringCase(file, "UnInstall ")) continue;
    const std::string name = file.substr(0, file.size() - kLinkExtension.size());
    if (!name.empty()) return name;
  }
  return places.own_folder.IsRoot() ? places.own_folder.drive : places.own_folder.parts.back();
}

}  // namespace orvex::uninstall
