// The extractor as the start-up and the installation run share it: the module loaded from
// UnaceLibFile (by the start-up, freed, then loaded again by the installation run into the same
// slot) and the records and results of the archive being read.
#pragma once

#include <windows.h>

#include "unace.h"

extern HMODULE UnaceModule;
extern AceOpenRecord AceOpenData;
extern AceHeaderRecord AceHeaderData;
extern AceHandle AceArchive;
extern int AceReadResult;
extern int AceProcessResult;
