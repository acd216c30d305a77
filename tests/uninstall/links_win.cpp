#include "links_win.hpp"

#include <windows.h>
#include <winioctl.h>

#include <cstring>
#include <vector>

#include "driver.hpp"
#include "fake_install_win.hpp"

namespace orvex::uninstall_test {
namespace {

using CreateSymbolicLinkProc = BOOLEAN(WINAPI*)(LPCSTR, LPCSTR, DWORD);
constexpr DWORD kLinkToFolder = 0x1;             // SYMBOLIC_LINK_FLAG_DIRECTORY
constexpr DWORD kLinkWithoutPrivilege = 0x2;     // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE

std::string FirstBytes(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  char bytes[64] = {};
  DWORD read = 0;
  ReadFile(file, bytes, sizeof bytes, &read, nullptr);
  CloseHandle(file);
  return std::string(bytes, read);
}

bool SymbolicLink(const std::string& link, const std::string& target, DWORD flags) {
  const auto create = reinterpret_cast<CreateSymbolicLinkProc>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "CreateSymbolicLinkA")));
  return create && (create(link.c_str(), target.c_str(), flags | kLinkWithoutPrivilege) ||
                    create(link.c_str(), target.c_str(), flags));
}

// A mount-point reparse point (a junction) on a new empty folder.
bool Junction(const std::string& link, const std::string& target) {
  if (!CreateDirectoryA(link.c_str(), nullptr)) return false;
  HANDLE folder = CreateFileA(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  bool made = false;
  if (folder != INVALID_HANDLE_VALUE) {
    const std::wstring substitute = L"\\??\\" + std::wstring(target.begin(), target.end());
    const std::wstring print(target.begin(), target.end());
    const auto substitute_bytes = static_cast<WORD>(substitute.size() * sizeof(wchar_t));
    const auto print_bytes = static_cast<WORD>(print.size() * sizeof(wchar_t));
    // REPARSE_DATA_BUFFER, mount point: tag, data length, reserved, then four offsets and
    // lengths, then both names, each followed by a terminator.
    const WORD data_bytes = static_cast<WORD>(8 + substitute_bytes + 2 + print_bytes + 2);
    std::vector<BYTE> buffer(8 + data_bytes, 0);
    const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
    const WORD header[4] = {0, substitute_bytes, static_cast<WORD>(substitute_bytes + 2), print_bytes};
    std::memcpy(buffer.data(), &tag, 4);
    std::memcpy(buffer.data() + 4, &data_bytes, 2);
    std::memcpy(buffer.data() + 8, header, sizeof header);
    std::memcpy(buffer.data() + 16, substitute.data(), substitute_bytes);
    std::memcpy(buffer.data() + 16 + substitute_bytes + 2, print.data(), print_bytes);
    DWORD returned = 0;
    made = DeviceIoControl(folder, FSCTL_SET_REPARSE_POINT, buffer.data(), static_cast<DWORD>(buffer.size()),
                           nullptr, 0, &returned, nullptr) != 0;
    CloseHandle(folder);
  }
  if (!made) RemoveDirectoryA(link.c_str());
  return made;
}

// Waits for the link to appear; the caller checks that it leads where it should.
bool UnixSymbolicLink(const std::string& link, const std::string& target) {
  const std::string unix_link = driver::UnixPath(link);
  const std::string unix_target = driver::UnixPath(target);
  return !unix_link.empty() && !unix_target.empty() &&
         driver::StartUnixCommand({"/bin/ln", "-s", unix_target, unix_link}) &&
         driver::WaitUntil([&] { return Exists(link); });
}

template <class Works>
LinkResult FirstWayThatWorks(const std::string& link, bool folder, const std::string& target, Works works) {
  LinkResult result;
  const auto attempt = [&](const char* way, bool made) {
    if (result.made) return;
    if (made && works()) {
      result = {true, way};
      return;
    }
    if (made) RemoveLink(link);
    result.how += std::string(result.how.empty() ? "" : "; ") + way + (made ? ": made but not followed" : ": refused");
  };
  attempt("CreateSymbolicLinkA", SymbolicLink(link, target, folder ? kLinkToFolder : 0));
  if (folder) attempt("junction (FSCTL_SET_REPARSE_POINT)", !result.made && Junction(link, target));
  attempt("Unix symbolic link (/bin/ln -s)", !result.made && UnixSymbolicLink(link, target));
  return result;
}

}  // namespace

LinkResult MakeFolderLink(const std::string& link, const std::string& target, const std::string& probe_name) {
  return FirstWayThatWorks(link, true, target, [&] { return Exists(link + "\\" + probe_name); });
}

LinkResult MakeFileLink(const std::string& link, const std::string& target) {
  const std::string expected = FirstBytes(target);
  return FirstWayThatWorks(link, false, target, [&] { return !expected.empty() && FirstBytes(link) == expected; });
}

bool RemoveLink(const std::string& link) {
  const DWORD attributes = GetFileAttributesA(link.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) RemoveDirectoryA(link.c_str());
    else DeleteFileA(link.c_str());
  }
  // Under Wine a Unix link looks like what it leads to, and one whose target is gone is not seen
  // at all; find's "-type l" looks at the name itself, so only a link is deleted. A marker file
  // tells when the command has run.
  const std::string unix_link = driver::UnixPath(link);
  const std::string marker = link + ".removed";
  if (!unix_link.empty() &&
      driver::StartUnixCommand({"/bin/sh", "-c", "find \"$0\" -maxdepth 0 -type l -delete; touch \"$1\"", unix_link,
                                driver::UnixPath(marker)})) {
    driver::WaitUntil([&] { return Exists(marker); }, std::chrono::seconds(5));
    DeleteFileA(marker.c_str());
  }
  return !Exists(link);
}

}  // namespace orvex::uninstall_test
