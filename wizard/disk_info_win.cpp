#include "wizard/disk_info_win.hpp"

#include <windows.h>

#include "rules/disk_space.hpp"

void TDiskInfo::SetDrive(std::string_view drive) {
  if (drive.empty()) return;
  const char letter = drive.front();
  const std::string root = std::string(1, letter) + ":\\";
  const DWORD attributes = GetFileAttributesA(root.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  ULARGE_INTEGER free_to_caller{}, total{}, free_total{};
  // The space this user may fill, which is what an installation can use.
  if (!GetDiskFreeSpaceExA(root.c_str(), &free_to_caller, &total, &free_total)) return;
  drive_ = letter;
  free_space_ = orvex::rules::FreeSpaceText(free_to_caller.QuadPart);
}
