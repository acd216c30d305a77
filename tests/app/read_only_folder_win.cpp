#include "read_only_folder_win.hpp"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "driver.hpp"

namespace startup_test {

namespace fs = std::filesystem;
using orvex::driver::StartUnixCommand;
using orvex::driver::WaitUntil;
using orvex::driver::UnixPath;

namespace {

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// True when a new file cannot be made in the folder (and none is left behind by trying).
bool Refuses(const fs::path& folder) {
  const fs::path probe = folder / "probe.tmp";
  const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return true;
  CloseHandle(file);
  DeleteFileW(probe.c_str());
  return false;
}

// Runs a shell command on `folder` ("$0" in it) and waits until it has ended: Wine hands back no
// handle to wait on, so the shell then makes a marker beside the folder. Probing the folder
// while the command may still run could leave the probe locked in it.
bool RunOn(const fs::path& folder, const std::string& command) {
  const fs::path marker = folder.parent_path() / (folder.filename().wstring() + L".done");
  std::error_code ignored;
  fs::remove(marker, ignored);
  if (!StartUnixCommand({"/bin/sh", "-c", command + "; touch \"$1\"", UnixPath(Utf8(folder)),
                         UnixPath(Utf8(folder.parent_path())) + "/" + Utf8(marker.filename())})) {
    return false;
  }
  const bool ended = WaitUntil([&] { return fs::exists(marker); }, std::chrono::seconds(5));
  fs::remove(marker, ignored);
  return ended;
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)), unix_path_(UnixPath(Utf8(folder_))) {
  if (unix_path_.empty()) {
    how_ = "no Unix path (not under Wine)";
    return;
  }
  for (const char* way : {"chmod a-w \"$0\"", "chattr +i \"$0\""}) {
    const bool ran = RunOn(folder_, way);
    if (ran && Refuses(folder_)) {
      ok_ = true;
      how_ = way;
      return;
    }
    how_ += std::string(how_.empty() ? "" : "; ") + way + (ran ? ": still writable" : ": did not run");
  }
}

ReadOnlyFolder::~ReadOnlyFolder() {
  if (!unix_path_.empty()) Unlock(folder_);
}

void ReadOnlyFolder::Unlock(const fs::path& root) {
  if (UnixPath(Utf8(root)).empty() || !fs::exists(root)) return;
  RunOn(root, "chattr -R -i \"$0\" 2>/dev/null; chmod -R u+w \"$0\"");
}

std::vector<AwkwardFolder> AwkwardReleaseFolders(const fs::path& dir) {
  // 231 characters in all where `dir` leaves room for that, and over 200 wherever it lies.
  const std::wstring long_name = L"Release folder with a long name " + std::wstring(200, L'x');
  const std::size_t prefix = dir.wstring().size() + 1;
  const std::size_t room = prefix <= 211 ? 231 - prefix : 20;
  return {{"non-ASCII name", dir / L"Spiele \u00C4rger \u00E9t\u00E9", false},
          {"path over 200 characters", dir / long_name.substr(0, room), false},
          {"read-only medium", dir / "read-only medium", true}};
}

std::vector<std::wstring> FolderNames(const fs::path& folder) {
  std::vector<std::wstring> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().wstring());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace startup_test
