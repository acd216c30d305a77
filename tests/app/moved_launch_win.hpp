// Starts a program and moves its executable away before it runs a single instruction of its own,
// so that the program cannot open its own file any more: the way to test what an installer does
// when its file cannot be read. (A running program's file may be renamed, though not deleted.)
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

namespace startup_test {

class MovedLaunch {
 public:
  MovedLaunch(const std::filesystem::path& executable, const std::filesystem::path& moved_to);
  ~MovedLaunch();
  MovedLaunch(const MovedLaunch&) = delete;
  MovedLaunch& operator=(const MovedLaunch&) = delete;

  bool ok() const { return process_ != nullptr && moved_; }
  const std::string& error() const { return error_; }
  DWORD pid() const { return pid_; }
  std::optional<DWORD> WaitExit(DWORD milliseconds) const;

 private:
  HANDLE job_ = nullptr;
  HANDLE process_ = nullptr;
  DWORD pid_ = 0;
  bool moved_ = false;
  std::string error_;
};

}  // namespace startup_test
