// unace.dll bound at run time, the one way every caller does it: loaded by its full path (never
// through the search path), its four operations looked up by name, and open records made with the
// values the library insists on.
#pragma once

#include <windows.h>

#include <string>

#include "unace.h"

namespace orvex::unace {

struct Operations {
  AceOpenArchiveProc OpenArchive = nullptr;
  AceCloseArchiveProc CloseArchive = nullptr;
  AceReadHeaderProc ReadHeader = nullptr;
  AceProcessFileProc ProcessFile = nullptr;
  // A library without all four cannot be used: calling a missing one would crash the caller.
  bool Complete() const { return OpenArchive && CloseArchive && ReadHeader && ProcessFile; }
};

// The library at `path`, a full path; null when it cannot be loaded (an empty path loads nothing).
HMODULE LoadUnace(const std::string& path);

// The operations of a loaded library; those it lacks (or all, for a null module) stay null.
Operations LookUpOperations(HMODULE library);

// An open record for reading and extracting `archive`, with the two callbacks (either may be null).
AceOpenRecord MakeOpenRecord(const char* archive, AceVolumeProc volume, AceDataProc data);

}  // namespace orvex::unace
