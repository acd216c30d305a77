// PrepareEngines and FreeBootEngine: the engine DLLs written out of the program's resources, and
// the extractor loaded for the start-up's own unpacking.
#include <windows.h>

#include "app/SetupSRC.hpp"
#include "app/temp_names_win.hpp"

TAceEntries BootAceEntries;

namespace {

// Writes the bytes of resource type/name of this program to `path`. A resource the program was
// built without writes nothing: the file stays empty and will not load (a missing music engine
// only means silence; a missing extractor is reported when it is loaded).
void SaveResourceToFile(const char* type, const char* name, const std::string& path) {
  const HMODULE self = GetModuleHandleA(nullptr);
  const HRSRC resource = FindResourceA(self, name, type);
  if (!resource) return;
  const HGLOBAL loaded = LoadResource(self, resource);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  const DWORD size = SizeofResource(self, resource);
  if (!bytes) return;
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw ui::Error("Cannot create file " + path);
  DWORD written = 0;
  const BOOL ok = WriteFile(file, bytes, size, &written, nullptr);
  CloseHandle(file);
  if (!ok || written != size) throw ui::Error("Stream write error");
}

}  // namespace

void PrepareEngines() {
  const std::string temp_dir = TemporaryFolder();
  UnaceLibFile = NewTempFile(temp_dir, "ace");
  SaveResourceToFile("ENGINE", "UNACE", UnaceLibFile);
  BassLibFile = NewTempFile(temp_dir, "bas");
  SaveResourceToFile("ENGINE", "MUSIC", BassLibFile);

  // By its full path: the search path never comes into it.
  UnaceModule = orvex::unace::LoadUnace(UnaceLibFile);
  if (!UnaceModule) {
    ui::ShowMessageBox("Cannot Initialise Extracting Engine", "Error", MB_OK | MB_ICONERROR);
    ui::Application::Get().Terminate();
    // The preparation window's close handler will not run on this way out: leave nothing behind.
    RemoveTempFiles();
    return;
  }
  BootAceEntries = orvex::unace::LookUpOperations(UnaceModule);
}

void FreeBootEngine() {
  BootAceEntries = {};
  if (UnaceModule) FreeLibrary(UnaceModule);
  UnaceModule = nullptr;
}
