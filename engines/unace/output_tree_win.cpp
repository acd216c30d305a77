// The output tree on Windows, through the ANSI file functions (paths come from the caller as
// ANSI strings and are used unchanged).
#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dos_attributes.hpp"
#include "dos_time.hpp"
#include "output_tree.hpp"

namespace orvex::unace {
namespace {

// The recorded wall-clock time as an instant, under the daylight-saving rule the local time zone
// has for that date (TzSpecificLocalTimeToSystemTime), not under the bias of the day of
// extraction as LocalFileTimeToFileTime would: the instant then does not depend on the season
// the release is installed in. A time in the hour skipped in spring or repeated in autumn
// takes the instant the system chooses, at most an hour from the intended one.
std::optional<FILETIME> RecordedTime(std::uint32_t dos_time) {
  const std::optional<ace::CivilTime> civil = ace::DecodeDosTime(dos_time);
  if (!civil) return std::nullopt;
  SYSTEMTIME local = {};
  local.wYear = static_cast<WORD>(civil->year);
  local.wMonth = static_cast<WORD>(civil->month);
  local.wDay = static_cast<WORD>(civil->day);
  local.wHour = static_cast<WORD>(civil->hour);
  local.wMinute = static_cast<WORD>(civil->minute);
  local.wSecond = static_cast<WORD>(civil->second);
  SYSTEMTIME utc = {};
  FILETIME when = {};
  if (!TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc) || !SystemTimeToFileTime(&utc, &when)) {
    return std::nullopt;
  }
  return when;
}

// Creation and access times stay the moment of extraction; the modification time is recorded.
void SetRecordedTime(HANDLE handle, std::uint32_t dos_time) {
  const std::optional<FILETIME> when = RecordedTime(dos_time);
  if (when) SetFileTime(handle, nullptr, nullptr, &*when);
}

DWORD FileAttributesOf(std::uint32_t recorded) {
  const DWORD kept = recorded & ace::kRestoredAttributes;
  return kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDirectory(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string Joined(const std::string& folder, const std::string& name) {
  return folder + (!folder.empty() && IsSeparator(folder.back()) ? "" : "\\") + name;
}

using FinalPathProc = DWORD(WINAPI*)(HANDLE, LPSTR, DWORD, DWORD);

// Vista's function, looked up so that the library still loads on Windows XP (which has no
// symbolic links; its junctions show in the attributes).
FinalPathProc FinalPathFunction() {
  static const FinalPathProc function = reinterpret_cast<FinalPathProc>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetFinalPathNameByHandleA")));
  return function;
}

// Where the handle's file really is, every link resolved; empty when the system cannot say.
std::string FinalPath(HANDLE handle) {
  const FinalPathProc final_path = FinalPathFunction();
  if (!final_path) return {};
  std::string text(MAX_PATH + 8, '\0');
  DWORD length = final_path(handle, text.data(), static_cast<DWORD>(text.size()), 0);
  if (length >= text.size()) {  // the size it needs, terminator included
    text.assign(length + 1, '\0');
    length = final_path(handle, text.data(), static_cast<DWORD>(text.size()), 0);
  }
  if (length == 0 || length >= text.size()) return {};
  text.resize(length);
  return text;
}

bool SamePath(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

// An open handle closed however the function ends.
class Handle {
 public:
  explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  Handle(Handle&& other) noexcept : handle_(other.handle_) { other.handle_ = INVALID_HANDLE_VALUE; }
  Handle& operator=(Handle&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  HANDLE get() const { return handle_; }
  bool ok() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

// A folder below the destination, reached without passing a link, and every folder on the way
// held open without delete sharing, so that none of them can be renamed away or replaced by a
// link while an entry is written there.
struct FolderChain {
  std::string path;        // as the caller named it, joined with "\"
  std::string final_path;  // where the last folder really is (empty where the system cannot say)
  std::vector<Handle> held;
};

// Opens a folder to look at it, not at what a reparse point in its place leads to.
Handle OpenFolderItself(const std::string& path, DWORD access) {
  return Handle(CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

// The destination and its missing parents, made as the caller named them (links followed: the
// destination is the caller's choice).
bool MakeDestination(const std::string& path) {
  if (IsDirectory(path)) return true;
  // Create each prefix after the root ("C:\", "\\server\share\") in turn; CreateDirectory on a
  // prefix that exists fails with ERROR_ALREADY_EXISTS, which is fine when it is a directory.
  for (size_t pos = 1; pos <= path.size(); ++pos) {
    if (pos != path.size() && !IsSeparator(path[pos])) continue;
    const std::string prefix = path.substr(0, pos);
    if (prefix.back() == ':' || IsDirectory(prefix)) continue;
    if (!CreateDirectoryA(prefix.c_str(), nullptr) && !IsDirectory(prefix)) {
      // Parts of a UNC root ("\\server", "\\server\share") cannot be created; go on to the next.
      if (prefix.size() >= 2 && IsSeparator(prefix[0]) && IsSeparator(prefix[1])) continue;
      return false;
    }
  }
  return IsDirectory(path);
}

// Walks from the destination down `place.below`, making missing folders when `make` is set.
// Each one must be a plain folder: no reparse point in its attributes (symbolic links and
// junctions of Windows), and found where its name puts it (a link the attributes do not show,
// such as a Unix link under Wine, leads elsewhere).
OutputStatus OpenChain(const TreePlace& place, bool make, FolderChain& chain) {
  chain.path = place.destination.empty() ? std::string(".") : place.destination;
  if (make && !MakeDestination(chain.path)) return OutputStatus::CannotCreate;
  {
    Handle destination(CreateFileA(chain.path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!destination.ok()) return OutputStatus::CannotCreate;
    chain.final_path = FinalPath(destination.get());
    chain.held.push_back(std::move(destination));
  }
  for (const std::string& name : place.below) {
    chain.path = Joined(chain.path, name);
    if (make && !CreateDirectoryA(chain.path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
      return OutputStatus::CannotCreate;
    }
    // Listing access, not attributes alone: sharing is only enforced against a handle that
    // holds more than attribute access.
    Handle folder = OpenFolderItself(chain.path, FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES);
    BY_HANDLE_FILE_INFORMATION info = {};
    if (!folder.ok() || !GetFileInformationByHandle(folder.get(), &info)) {
      // A link whose target is gone cannot be opened; its name is still there.
      const DWORD attributes = GetFileAttributesA(chain.path.c_str());
      return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
                 ? OutputStatus::PassesLink
                 : OutputStatus::CannotCreate;
    }
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return OutputStatus::PassesLink;
    if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return OutputStatus::CannotCreate;
    const std::string expected = chain.final_path.empty() ? std::string() : Joined(chain.final_path, name);
    chain.final_path = FinalPath(folder.get());
    if (!expected.empty() && !chain.final_path.empty() && !SamePath(expected, chain.final_path)) {
      return OutputStatus::PassesLink;
    }
    chain.held.push_back(std::move(folder));
  }
  return OutputStatus::Ok;
}

class WinOutputFile final : public OutputFile {
 public:
  WinOutputFile(FolderChain folder, HANDLE handle, std::string temp_path, std::string final_path)
      : folder_(std::move(folder)), handle_(handle), temp_path_(std::move(temp_path)),
        final_path_(std::move(final_path)) {}

  ~WinOutputFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    if (!committed_) {
      // A read-only temporary file (its rename failed) cannot be deleted as it is.
      SetFileAttributesA(temp_path_.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileA(temp_path_.c_str());
    }
  }

  OutputStatus Write(std::span<const std::uint8_t> data) override {
    while (!data.empty()) {
      DWORD written = 0;
      if (!WriteFile(handle_, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) || written == 0) {
        const DWORD error = GetLastError();
        return (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) ? OutputStatus::DiskFull
                                                                              : OutputStatus::WriteError;
      }
      data = data.subspan(written);
    }
    return OutputStatus::Ok;
  }

  OutputStatus Commit(const EntryStamp& stamp) override {
    SetRecordedTime(handle_, stamp.dos_time);
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    if (!CloseHandle(handle)) return OutputStatus::WriteError;
    // A read-only file or a directory under the final name stays as it is. Windows' MoveFileEx
    // refuses to replace either; Wine's replaces a read-only file, so it is checked first. A
    // link to a file is replaced itself (the rename acts on the name), never written through.
    const DWORD existing = GetFileAttributesA(final_path_.c_str());
    if (existing != INVALID_FILE_ATTRIBUTES &&
        (existing & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
      return OutputStatus::CannotReplace;
    }
    // Set on the complete file before it takes its name, so that the name never shows a file
    // without them; a read-only file can still be renamed.
    SetFileAttributesA(temp_path_.c_str(), FileAttributesOf(stamp.attributes));
    if (!MoveFileExA(temp_path_.c_str(), final_path_.c_str(), MOVEFILE_REPLACE_EXISTING)) {
      return Exists(final_path_) ? OutputStatus::CannotReplace : OutputStatus::CannotCreate;
    }
    committed_ = true;
    return OutputStatus::Ok;
  }

 private:
  FolderChain folder_;  // held until the file has its name
  HANDLE handle_;
  std::string temp_path_;
  std::string final_path_;
  bool committed_ = false;
};

// Clears a temporary name without following what lies there: nothing, or a partial file of a
// killed run (its read-only flag cleared only on a plain file of one name that is really
// there, not on what a second hard link shares), or a Windows link (DeleteFile removes the link
// itself). A folder, or a link Wine shows only as what it leads to (deleting it would delete its
// target), is left alone: false, and the caller takes another name.
bool ClearTemporaryName(const FolderChain& folder, const std::string& path, const std::string& name) {
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return true;  // CREATE_NEW tells the rest
  Handle left(CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  BY_HANDLE_FILE_INFORMATION info = {};
  if (!left.ok() || !GetFileInformationByHandle(left.get(), &info)) return false;
  const bool link = (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  if (!link) {
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
    const std::string real = FinalPath(left.get());
    if (!folder.final_path.empty() && !real.empty() && !SamePath(real, Joined(folder.final_path, name))) return false;
  }
  left = Handle();
  if (DeleteFileA(path.c_str())) return true;
  if (link || GetLastError() != ERROR_ACCESS_DENIED || info.nNumberOfLinks != 1) return false;
  return SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL) && DeleteFileA(path.c_str());
}

class WinOutputTree final : public OutputTree {
 public:
  OutputStatus MakeDirectories(const TreePlace& folder) override {
    FolderChain chain;
    return OpenChain(folder, true, chain);
  }

  OutputStatus CreateTemporary(const TreePlace& folder, const std::string& temporary_name,
                               const std::string& final_name, std::unique_ptr<OutputFile>& out) override {
    FolderChain chain;
    const OutputStatus status = OpenChain(folder, false, chain);
    if (status != OutputStatus::Ok) return status;
    // The temporary file lies in the target folder, so the rename at the end stays on one volume.
    // It is made new: whatever took its name in between makes the entry fail, and a reparse
    // point created under the name in that moment is not followed.
    const std::string temp = Joined(chain.path, temporary_name);
    if (!ClearTemporaryName(chain, temp, temporary_name)) return OutputStatus::NameTaken;
    const HANDLE handle = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      // Taken in the meantime, or a link Wine does not show because its target is gone.
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return OutputStatus::NameTaken;
      return error == ERROR_DISK_FULL ? OutputStatus::DiskFull : OutputStatus::CannotCreate;
    }
    const std::string final_path = Joined(chain.path, final_name);
    out = std::make_unique<WinOutputFile>(std::move(chain), handle, temp, final_path);
    return OutputStatus::Ok;
  }

  void StampDirectory(const TreePlace& folder, const EntryStamp& stamp) override {
    FolderChain chain;
    if (OpenChain(folder, false, chain) != OutputStatus::Ok) return;
    // The folder itself, not what a reparse point put there since would lead to; writing its
    // attributes is all that is asked.
    Handle handle = OpenFolderItself(chain.path, FILE_WRITE_ATTRIBUTES);
    if (handle.ok()) SetRecordedTime(handle.get(), stamp.dos_time);
    // Read-only on a directory protects nothing on Windows: Explorer takes it as the mark of a
    // customised folder and reads its desktop.ini. Set from an archive it would only send
    // Explorer looking for one, and tools that take it for protection astray. Hidden, system
    // and archive are kept.
    SetFileAttributesA(chain.path.c_str(), FileAttributesOf(stamp.attributes & ~ace::kAttrReadOnly));
  }
};

}  // namespace

std::unique_ptr<OutputTree> MakeFileSystemOutputTree() { return std::make_unique<WinOutputTree>(); }

}  // namespace orvex::unace
