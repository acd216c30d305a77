// The temporary files of one run of the program, named by the start-up as it makes them and
// removed when the program ends, whichever window ends it.
#pragma once

#include <string>

// Full paths, empty until made.
extern std::string PayloadFile;   // "set": the payload archive
extern std::string UnaceLibFile;  // "ace": the extractor DLL, loaded again by the install run
extern std::string BassLibFile;   // "bas": the music DLL, loaded by the wizard

// Deletes the temporary files and the workspace (ReleaseInfo.WorkDir, when empty after its known
// files went). Never reports anything.
void RemoveTempFiles();
