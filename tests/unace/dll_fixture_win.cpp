#include "dll_fixture_win.hpp"

#include <wincrypt.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace orvex::test {
namespace {

std::string ExeDirectory() {
  char path[MAX_PATH + 1] = {};
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string dir(path, n);
  return dir.substr(0, dir.find_last_of("\\/") + 1);
}

void Walk(const std::string& root, const std::string& relative, std::vector<std::string>& out) {
  WIN32_FIND_DATAA data;
  const std::string pattern = root + (relative.empty() ? "" : "\\" + relative) + "\\*";
  HANDLE find = FindFirstFileA(pattern.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = data.cFileName;
    if (name == "." || name == "..") continue;
    const std::string child = relative.empty() ? name : relative + "\\" + name;
    out.push_back(child);
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) Walk(root, child, out);
  } while (FindNextFileA(find, &data));
  FindClose(find);
}

void RemoveTree(const std::string& root) {
  std::vector<std::string> entries;
  Walk(root, "", entries);
  std::sort(entries.rbegin(), entries.rend());  // children before their parents
  for (const std::string& entry : entries) {
    const std::string full = root + "\\" + entry;
    SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!DeleteFileA(full.c_str())) RemoveDirectoryA(full.c_str());
  }
  RemoveDirectoryA(root.c_str());
}

}  // namespace

UnaceDll::UnaceDll() {
  module_ = orvex::unace::LoadUnace(ExeDirectory() + "unace.dll");
  const orvex::unace::Operations dll = orvex::unace::LookUpOperations(module_);
  open = dll.OpenArchive;
  close = dll.CloseArchive;
  read = dll.ReadHeader;
  process = dll.ProcessFile;
}

UnaceDll::~UnaceDll() {
  if (module_ != nullptr) FreeLibrary(module_);
}

ScratchDir::ScratchDir() {
  char temp[MAX_PATH + 1] = {};
  GetTempPathA(MAX_PATH, temp);
  char unique[MAX_PATH + 1] = {};
  GetTempFileNameA(temp, "ut", 0, unique);  // reserves a unique name; the directory replaces it
  DeleteFileA(unique);
  path_ = unique;
  CreateDirectoryA(path_.c_str(), nullptr);
}

ScratchDir::~ScratchDir() { RemoveTree(path_); }

AceOpenRecord MakeOpenRecord(const char* archive, AceVolumeProc volume, AceDataProc data) {
  AceOpenRecord record = orvex::unace::MakeOpenRecord(archive, volume, data);
  record.OpenStatus = -1;  // so that a test sees the library write it
  return record;
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return bytes;
  std::uint8_t buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  std::fclose(f);
  return bytes;
}

bool FileExists(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> ListTree(const std::string& root) {
  std::vector<std::string> out;
  Walk(root, "", out);
  std::sort(out.begin(), out.end());
  return out;
}

std::string Md5OfFile(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  if (bytes.empty() && !FileExists(path)) return "";
  HCRYPTPROV provider = 0;
  HCRYPTHASH hash = 0;
  std::string hex;
  if (CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT) &&
      CryptCreateHash(provider, CALG_MD5, 0, 0, &hash) &&
      CryptHashData(hash, bytes.data(), static_cast<DWORD>(bytes.size()), 0)) {
    BYTE digest[16];
    DWORD size = sizeof digest;
    if (CryptGetHashParam(hash, HP_HASHVAL, digest, &size, 0)) {
      char text[3];
      for (BYTE b : digest) {
        std::snprintf(text, sizeof text, "%02x", b);
        hex += text;
      }
    }
  }
  if (hash) CryptDestroyHash(hash);
  if (provider) CryptReleaseContext(provider, 0);
  return hex;
}

std::optional<ace::CivilTime> LocalModified(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  SYSTEMTIME utc = {};
  SYSTEMTIME local = {};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
      !FileTimeToSystemTime(&data.ftLastWriteTime, &utc) || !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) {
    return std::nullopt;
  }
  return ace::CivilTime{local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond};
}

namespace {

// Whether a file whose attributes were set to FILE_ATTRIBUTE_NORMAL reads back without the
// archive bit, tried once on a file in the temporary directory.
bool ArchiveBitCanBeCleared() {
  static const bool cleared = [] {
    char temp[MAX_PATH + 1] = {};
    char probe[MAX_PATH + 1] = {};
    GetTempPathA(MAX_PATH, temp);
    if (GetTempFileNameA(temp, "ab", 0, probe) == 0) return true;
    SetFileAttributesA(probe, FILE_ATTRIBUTE_NORMAL);
    const DWORD read_back = GetFileAttributesA(probe);
    DeleteFileA(probe);
    return read_back != INVALID_FILE_ATTRIBUTES && (read_back & FILE_ATTRIBUTE_ARCHIVE) == 0;
  }();
  return cleared;
}

}  // namespace

DWORD Restorable(DWORD attributes) {
  const DWORD archive = ArchiveBitCanBeCleared() ? FILE_ATTRIBUTE_ARCHIVE : 0;
  return attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | archive);
}

DWORD RestoredAttributesOf(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes == INVALID_FILE_ATTRIBUTES ? attributes : Restorable(attributes);
}

}  // namespace orvex::test
