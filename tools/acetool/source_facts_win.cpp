// Source facts on Windows: the last-write time in the local time zone under the daylight-saving
// rule of its own date (the reverse of what the extractor does), and the read-only, hidden,
// system and archive attributes.
#include <windows.h>

#include "dos_attributes.hpp"
#include "dos_time.hpp"
#include "source_facts.hpp"

namespace acetool {
namespace {

std::uint32_t LocalDosTime(const FILETIME& when) {
  SYSTEMTIME utc = {};
  SYSTEMTIME local = {};
  if (!FileTimeToSystemTime(&when, &utc) || !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) return 0;
  return orvex::ace::EncodeDosTime(
      {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond});
}

}  // namespace

bool ReadSourceFacts(const std::filesystem::path& path, bool directory, SourceFacts& out, std::string& error) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
    error = "cannot read its time and attributes (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  out.dos_time = LocalDosTime(data.ftLastWriteTime);
  out.attributes = (data.dwFileAttributes & orvex::ace::kRestoredAttributes) |
                   (directory ? orvex::ace::kAttrDirectory : 0);
  return true;
}

std::uint32_t DosTimeNow() {
  FILETIME now = {};
  GetSystemTimeAsFileTime(&now);
  return LocalDosTime(now);
}

}  // namespace acetool
