#include "unace_binding_win.hpp"

namespace orvex::unace {
namespace {

template <class Proc>
Proc LookUp(HMODULE library, const char* name) {
  return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

}  // namespace

HMODULE LoadUnace(const std::string& path) { return path.empty() ? nullptr : LoadLibraryA(path.c_str()); }

Operations LookUpOperations(HMODULE library) {
  if (library == nullptr) return {};
  return {LookUp<AceOpenArchiveProc>(library, "ACEOpenArchive"), LookUp<AceCloseArchiveProc>(library, "ACECloseArchive"),
          LookUp<AceReadHeaderProc>(library, "ACEReadHeader"), LookUp<AceProcessFileProc>(library, "ACEProcessFile")};
}

AceOpenRecord MakeOpenRecord(const char* archive, AceVolumeProc volume, AceDataProc data) {
  AceOpenRecord record = {};
  record.ArchiveName = archive;
  record.AccessMode = 1;
  record.FixedZero = 0;
  record.FixedFour = 4;
  record.VolumeProc = volume;
  record.DataProc = data;
  return record;
}

}  // namespace orvex::unace
