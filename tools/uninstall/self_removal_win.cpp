#include "self_removal_win.hpp"

#include <windows.h>

#include <cstdint>
#include <cstdlib>

#include "places_win.hpp"
#include "whole_file_win.hpp"
#include "rules/paths.hpp"

namespace orvex::uninstall {
namespace {

// After the original process has ended Windows may hold its image file a moment longer.
constexpr int kDeleteAttempts = 100;
constexpr DWORD kDeleteRetryMs = 100;

std::string FolderOf(const std::string& path) {
  std::string folder(rules::DirectoryPart(path));
  if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();  // keep "C:\" for a root
  return folder;
}

void MarkForDeletionAtRestart(const std::string& own_exe) {
  MoveFileExA(own_exe.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
  // Folders are deleted at restart only when empty, after the file queued before them.
  MoveFileExA(FolderOf(own_exe).c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

bool SameFileBytes(const std::string& a, const std::string& b) {
  const FileBytes first = ReadWholeFile(a);
  const FileBytes second = ReadWholeFile(b);
  return first.error == 0 && second.error == 0 && first.bytes == second.bytes;
}

bool DeleteWithRetries(const std::string& path) {
  for (int attempt = 0; attempt < kDeleteAttempts; ++attempt) {
    if (DeleteFileA(path.c_str())) return true;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return true;
    Sleep(kDeleteRetryMs);
  }
  return false;
}

}  // namespace

void StartSelfRemoval(const std::string& own_exe) {
  char temp_dir[MAX_PATH] = {};
  char copy[MAX_PATH] = {};
  HANDLE self = nullptr;
  const DWORD temp_length = GetTempPathA(MAX_PATH, temp_dir);
  const bool copied = temp_length > 0 && temp_length < MAX_PATH &&
                      GetTempFileNameA(temp_dir, "uni", 0, copy) != 0 &&
                      CopyFileA(own_exe.c_str(), copy, FALSE);
  if (copied && DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self,
                                SYNCHRONIZE, TRUE, 0)) {
    std::string command = "\"" + std::string(copy) + "\" " + kFinishSwitch + " " +
                          std::to_string(reinterpret_cast<std::uintptr_t>(self)) + " \"" +
                          own_exe + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessA(copy, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        temp_dir, &startup, &process);
    CloseHandle(self);
    if (started) {
      CloseHandle(process.hThread);
      CloseHandle(process.hProcess);
      return;
    }
  }
  if (copied) DeleteFileA(copy);
  MarkForDeletionAtRestart(own_exe);
}

int RunFinishStep(const std::string& handle_text, const std::string& original_exe) {
  const auto original = reinterpret_cast<HANDLE>(std::strtoul(handle_text.c_str(), nullptr, 10));
  if (original == nullptr || WaitForSingleObject(original, INFINITE) != WAIT_OBJECT_0) return 1;
  CloseHandle(original);
  const std::string self = OwnExePath();
  int result = 1;
  if (!self.empty() && SameFileBytes(self, original_exe) && DeleteWithRetries(original_exe)) {
    RemoveDirectoryA(FolderOf(original_exe).c_str());
    result = 0;
  }
  MoveFileExA(self.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
  return result;
}

}  // namespace orvex::uninstall
