// The defence against DLL planting: a setup program is usually started from a downloads folder,
// where a stranger's DLL named like a system one could wait to be loaded. Before anything else,
// the search for DLLs is limited to the system folder; the program's own engines are loaded by
// their full paths and are not affected.
#pragma once

void RestrictDllSearchToSystemFolder();
