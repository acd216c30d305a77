// How the installation ends: each of the run's three ends turns the library's result into its
// message (rules/outcome_tables.hpp), a complete extraction finishes the installation, and then
// the extractor is released and the backdrop closed, which ends the program. The wizard's music
// is not stopped: it plays under the final message until the program ends.
#include <windows.h>

#include "extract/extract_run.hpp"
#include "rules/outcome_tables.hpp"
#include "session/program_end.hpp"
#include "ui/ui.hpp"

namespace {

void EndInstallation(InstallView& view) {
  // An exit confirmed during the extraction has already run the close chain, whose clean-up
  // could not delete the extractor's file while it was loaded: it goes now.
  const bool closed_already = ui::Application::Get().Terminated();
  FreeExtractingEngine();
  if (closed_already) RemoveTempFiles();
  // The music played under the final message; the program ends now, and the music library is
  // released first so that the clean-up can delete its file too (a loaded library's file cannot
  // be deleted, and would stay in the temporary folder after every installation).
  view.ReleaseMusic();
  CloseBackdrop();
}

void ShowIfAny(const std::optional<orvex::rules::Message>& message) {
  if (message) ShowRulesMessage(*message);
}

}  // namespace

void ShowOpenError(InstallView& view, std::int32_t code, const std::string& archive_path) {
  ShowIfAny(orvex::rules::OpenErrorMessage(code, archive_path));
  EndInstallation(view);
}

void ShowExtractError(InstallView& view, std::int32_t code) {
  ShowIfAny(orvex::rules::ExtractErrorMessage(code));
  EndInstallation(view);
}

void FinishExtraction(InstallView& view, std::int32_t code) {
  const orvex::rules::FinalOutcome outcome = orvex::rules::FinishExtraction(code);
  if (outcome.success) {
    view.TotalBar().SetProgress(100);
    if (view.ShortcutsChosen()) CreateShortCuts(view);
    // An UnInstall.dat that cannot be created raises the error report from here: no success
    // message, and the wizard waits on this page for Cancel. The extractor is no longer needed
    // and is released first, so that the clean-up after that Cancel can delete its file.
    if (view.UninstallChosen()) {
      try {
        WriteUninstallRecord(view.InstallDir());
      } catch (...) {
        FreeExtractingEngine();
        throw;
      }
    }
    ShowRulesMessage(orvex::rules::SuccessMessage());
  } else {
    ShowIfAny(outcome.message);
  }
  EndInstallation(view);
}
