// Test support on the Windows side: unace.dll loaded from the test's own directory (as the
// setup program loads it, by full path and GetProcAddress), scratch directories inside the
// Wine prefix's temporary directory, and small file helpers.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dos_time.hpp"
#include "unace_binding_win.hpp"

namespace orvex::test {

class UnaceDll {
 public:
  UnaceDll();
  ~UnaceDll();
  bool loaded() const { return module_ != nullptr && open && close && read && process; }

  AceOpenArchiveProc open = nullptr;
  AceCloseArchiveProc close = nullptr;
  AceReadHeaderProc read = nullptr;
  AceProcessFileProc process = nullptr;

 private:
  HMODULE module_ = nullptr;
};

// A fresh directory under the temporary directory, removed with everything in it.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  const std::string& path() const { return path_; }  // no trailing separator
  std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

AceOpenRecord MakeOpenRecord(const char* archive, AceVolumeProc volume = nullptr, AceDataProc data = nullptr);
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadBytes(const std::string& path);
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Every file and directory below `root`, relative, "\" separated, sorted.
std::vector<std::string> ListTree(const std::string& root);
// Lower-case hex MD5 of a file, "" when it cannot be read.
std::string Md5OfFile(const std::string& path);
// A file's or directory's modification time read as local wall-clock time under the
// daylight-saving rule of its date (as the extractor writes it), nothing when unreadable.
std::optional<ace::CivilTime> LocalModified(const std::string& path);
// Of `attributes`, those extraction restores and the file system can show: read-only, hidden,
// system, and archive where it can be cleared (Wine reports it on every file whatever was set).
DWORD Restorable(DWORD attributes);
// Restorable() of the attributes `path` has; INVALID_FILE_ATTRIBUTES when it does not exist.
DWORD RestoredAttributesOf(const std::string& path);

}  // namespace orvex::test
