// The wizard's side of the installation run: Next from Start Copying Files loads the extractor,
// finds the archive, counts its volumes and extracts, each step a call into extract/ with this
// window lent as the run's view.
#include "extract/install_run.hpp"
#include "rules/archive_discovery.hpp"
#include "rules/paths.hpp"
#include "session/rules_message_win.hpp"
#include "ui/ui.hpp"
#include "wizard/SettingsSRC.hpp"
#include "wizard/run_view_win.hpp"

namespace rules = orvex::rules;

void TSettings::StartInstallation() {
  InitExtractingEngine(*run_view_);
  // The extractor could not be loaded: it has said so and the program is ending.
  if (ui::Application::Get().Terminated()) return;
  GetSettings();
  CountFiles();
}

void TSettings::GetSettings() {
  const rules::ArchiveDiscovery found = FindReleaseArchive();
  switch (found.result) {
    case rules::ArchiveSearch::Found:
      ArchivePath = found.ArchivePath;
      ArchiveStem = found.ArchiveStem;
      break;
    case rules::ArchiveSearch::NoArchive:
      ShowRulesMessage(rules::ArchiveNotFoundMessage());
      StepBackAfterMissingArchive();
      break;
    case rules::ArchiveSearch::OnlySetupArchive:
      break;  // nothing taken and nothing said: the open of an empty name reports it
  }
}

void TSettings::CountFiles() {
  if (CountReleaseVolumes(ArchivePath, ArchiveStem)) IsAce = 1;
  SetCancelRequest(0);
  // An exit confirmed while the volumes were counted has already closed the wizard and asked the
  // program to end; the confirmation told the user nothing would be installed, so nothing is.
  if (ui::Application::Get().Terminated()) {
    AbandonInstallation();
    return;
  }
  ExtractRelease();
}

void TSettings::ExtractRelease() {
  InstallDir = rules::WithTrailingBackslash(InstallDir);
  RunExtraction(*run_view_, ArchivePath);
}
