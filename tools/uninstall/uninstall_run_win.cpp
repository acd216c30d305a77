#include "uninstall_run_win.hpp"

#include <windows.h>

#include "disk_view_win.hpp"
#include "places_win.hpp"
#include "whole_file_win.hpp"
#include "removal_win.hpp"
#include "self_removal_win.hpp"
#include "shortcut_target_win.hpp"
#include "uninstall/exit_codes.hpp"
#include "uninstall/folder_order.hpp"
#include "uninstall/removal_plan.hpp"
#include "uninstall/report_texts.hpp"

namespace orvex::uninstall {
namespace {

// One hidden window owns every message box of a run. Under Wine 10 with X11, an owner-less box
// that replaced another died with an X error (BadWindow on X_UnmapWindow: Wine unmapped the first
// box's X window after destroying it); boxes that share a living owner do not.
HWND BoxOwner() {
  static const HWND owner = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                            GetModuleHandleA(nullptr), nullptr);
  return owner;
}

int ShowBox(const std::string& text, const std::string& caption, UINT style) {
  return MessageBoxA(BoxOwner(), text.c_str(), caption.c_str(), style);
}

// Removes the listed files and shortcuts; collects what was handled for the folder pass.
void RemoveFiles(const std::vector<PlannedEntry>& plan, const Places& places, const DiskView& disk,
                 RunSummary& summary, std::vector<HandledEntry>& handled) {
  for (const PlannedEntry& entry : plan) {
    if (entry.kind != EntryKind::InstalledFile && entry.kind != EntryKind::Shortcut) {
      if (std::optional<NotRemoved> left = LeftAlone(entry)) summary.not_removed.push_back(*std::move(left));
      continue;  // the own files are the self-removal's
    }
    const std::string path = entry.path.Text();
    // A shortcut that is gone counts as gone; one that is there must start the installation.
    if (entry.kind == EntryKind::Shortcut && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
        !ShortcutStartsTheInstallation(ShortcutTarget(path), places)) {
      summary.not_removed.push_back({entry.line.text, std::string(kForeignShortcutReason)});
      continue;
    }
    // Judged again at the deletion, against where the installation (or Programs) really is then.
    const std::optional<WinPath> real_root = disk.Locate(entry.stop_folder).real;
    if (!real_root) {
      summary.not_removed.push_back({entry.line.text, std::string(kUnjudgedReason), true});
      continue;
    }
    const FileRemovalResult removal = RemoveListedFile(entry.path, *real_root);
    switch (removal.outcome) {
      case FileRemoval::Removed: ++summary.files_removed; break;
      case FileRemoval::AlreadyGone: ++summary.already_gone; break;
      case FileRemoval::Unjudged:
        summary.not_removed.push_back({entry.line.text, std::string(kUnjudgedReason), true});
        continue;
      case FileRemoval::Elsewhere:
        summary.not_removed.push_back({entry.line.text, std::string(kThroughLinkReason)});
        continue;
      case FileRemoval::IsFolder:
        // A listed junction or symbolic link is left, and so is everything it leads to.
        if (!FolderMayGo(entry.path, entry.stop_folder, disk)) {
          summary.not_removed.push_back({entry.line.text, std::string(kLinkReason)});
          continue;
        }
        break;
      case FileRemoval::Failed:
        summary.not_removed.push_back({path, ErrorReason(removal.error), true});
        continue;
    }
    handled.push_back({entry.path, entry.stop_folder, removal.outcome == FileRemoval::IsFolder});
  }
}

}  // namespace

int RunUninstall() {
  const std::string own_exe = OwnExePath();
  const std::optional<Places> places = MakePlaces(own_exe, ProgramsFolders());
  if (!places) {
    ShowBox(UnusableOwnPathText(own_exe), CaptionText(""), MB_OK | MB_ICONERROR);
    return kExitNoRecord;
  }
  const std::string record_path = RecordPath(*places).Text();
  const FileBytes record = ReadWholeFile(record_path);
  const std::string folder_name = InstallationName({}, *places);
  if (record.error != 0) {
    ShowBox(RecordUnreadableText(record_path, ErrorReason(record.error)), CaptionText(folder_name),
            MB_OK | MB_ICONERROR);
    return kExitNoRecord;
  }

  const WindowsDisk disk;
  const std::vector<PlannedEntry> plan = PlanRemoval(SplitRecord(record.bytes), *places, disk);
  RunSummary summary{.name = InstallationName(plan, *places), .not_removed = {}};
  const std::string caption = CaptionText(summary.name);
  if (ShowBox(ConfirmText(summary.name), caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
    return kExitDeclined;
  }

  std::vector<HandledEntry> handled;
  RemoveFiles(plan, *places, disk, summary, handled);
  for (const WinPath& folder : FoldersToTry(handled)) {
    // A folder that is a link, or lies behind one, may lead outside: it stays.
    const std::optional<WinPath> root = RootOf(folder, *places);
    if (!root || !FolderMayGo(folder, *root, disk)) continue;
    const std::optional<WinPath> real_root = disk.Locate(*root).real;
    if (real_root && RemoveEmptyFolder(folder, *real_root)) {
      ++summary.folders_removed;
    }
  }
  // The record stays as long as something it names could not be removed, so that another run
  // can finish the job.
  if (!summary.Incomplete() && !DeleteFileA(record_path.c_str())) {
    summary.not_removed.push_back({record_path, ErrorReason(GetLastError()), true});
  }
  const bool incomplete = summary.Incomplete();
  ShowBox(ReportText(summary), caption, MB_OK | (incomplete ? MB_ICONWARNING : MB_ICONINFORMATION));
  if (incomplete) return kExitIncomplete;
  StartSelfRemoval(own_exe);
  return kExitRemoved;
}

}  // namespace orvex::uninstall
