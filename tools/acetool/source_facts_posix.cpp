// Source facts on POSIX: the modification time in the local time zone, and read-only for a
// file that nobody may write (no write bit at all); the other DOS attributes have no POSIX
// counterpart.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "dos_attributes.hpp"
#include "dos_time.hpp"
#include "source_facts.hpp"

namespace acetool {
namespace {

std::uint32_t LocalDosTime(std::time_t when) {
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) return 0;
  return orvex::ace::EncodeDosTime(
      {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec});
}

}  // namespace

bool ReadSourceFacts(const std::filesystem::path& path, bool directory, SourceFacts& out, std::string& error) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    error = std::strerror(errno);
    return false;
  }
  out.dos_time = LocalDosTime(st.st_mtime);
  if (directory) {
    out.attributes = orvex::ace::kAttrDirectory;
  } else {
    out.attributes = orvex::ace::kAttrArchive | ((st.st_mode & 0222) == 0 ? orvex::ace::kAttrReadOnly : 0);
  }
  return true;
}

std::uint32_t DosTimeNow() { return LocalDosTime(std::time(nullptr)); }

}  // namespace acetool
