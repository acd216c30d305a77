// InitExtractingEngine, FreeExtractingEngine and AbandonInstallation: the extractor written out at
// start-up, loaded again for the installation run into the same module slot, and released.
#include <windows.h>

#include "extract/extract_run.hpp"
#include "ui/ui.hpp"

orvex::unace::Operations ExtractAceEntries;

void InitExtractingEngine(InstallView& view) {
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
    view.ReleaseMusic();
    RemoveTempFiles();
  }
}

void FreeExtractingEngine() {
  ExtractAceEntries = {};
  if (UnaceModule) FreeLibrary(UnaceModule);
  UnaceModule = nullptr;
}

void AbandonInstallation() {
  FreeExtractingEngine();
  RemoveTempFiles();
}
