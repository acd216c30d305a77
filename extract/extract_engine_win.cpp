// InitExtractingEngine and FreeExtractingEngine: the extractor written out at start-up, loaded
// again for the installation run into the same module handle.
#include <windows.h>

#include "extract/extract_run.hpp"
#include "ui/ui.hpp"
#include "wizard/SettingsSRC.hpp"
#include "wizard/install_run.hpp"

TAceEntries ExtractAceEntries;

void InitExtractingEngine() {
  // By its full path, as at start-up: the search path never comes into it.
  UnaceModule = orvex::unace::LoadUnace(UnaceLibFile);
  ExtractAceEntries = orvex::unace::LookUpOperations(UnaceModule);
  // A library without all four operations cannot run the installation either: calling a missing
  // one would crash the program instead of saying why it stops.
  if (!UnaceModule || !ExtractAceEntries.Complete()) {
    ui::ShowMessageBox("Cannot Initialise Extracting Engine", "Error", MB_OK | MB_ICONERROR);
    FreeExtractingEngine();
    ui::Application::Get().Terminate();
    // No close handler runs on this way out: the music library is released and the temporary
    // files removed here, or they would stay behind.
    Settings->MUSIC_Stop();
    Settings->Music.FreeBassLib();
    RemoveTempFiles();
  }
}

void FreeExtractingEngine() {
  ExtractAceEntries = {};
  if (UnaceModule) FreeLibrary(UnaceModule);
  UnaceModule = nullptr;
}
