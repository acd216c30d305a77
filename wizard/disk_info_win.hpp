// The disk information the Select Components page shows: a drive letter and its free space as
// text, whole mebibytes followed by " MB". Assigning a drive that can be used recomputes the
// text at once; a letter that names no usable drive (its root cannot be entered) changes
// nothing, and until a usable drive has been assigned the text is empty.
#pragma once

#include <string>
#include <string_view>

class TDiskInfo {
 public:
  // Only the first character of drive counts.
  void SetDrive(std::string_view drive);
  char Drive() const { return drive_; }
  const std::string& DiskFreeSpace() const { return free_space_; }

 private:
  char drive_ = 0;
  std::string free_space_;
};
