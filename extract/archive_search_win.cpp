// GetSettings and CountFiles: the release archive found in the installer's directory, its volumes
// counted, and the extraction started. The directory is listed here (every name, in the file
// system's order); which names count is decided by rules/archive_discovery.hpp.
#include <windows.h>

#include <string>
#include <vector>

#include "extract/extract_run.hpp"
#include "rules/archive_discovery.hpp"
#include "rules/paths.hpp"
#include "rules/wizard_pages.hpp"
#include "ui/ui.hpp"
#include "wizard/SettingsSRC.hpp"

std::int32_t VolumeCount = 0;

namespace {

// The directory setup.exe runs from, ending in "\".
std::string InstallerDirectory() { return std::string(orvex::rules::DirectoryPart(ui::Application::ExeName())); }

// Every name in `directory` (files and folders alike, hidden and system ones included), in the
// order the file system lists them. `between` runs before each further name is asked for.
template <class Between>
std::vector<std::string> ListDirectory(const std::string& directory, Between between) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA((directory + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
    between();
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

// The steps the wizard takes back to Start Copying Files when there is no archive to install.
class StepBack : public orvex::rules::PageActions {
 public:
  explicit StepBack(TSettings& wizard) : w_(wizard) {}
  bool EnsureDestination() override { return true; }
  void TakeInstallDir() override {}
  void SetCaption(std::string_view) override {}
  void RebuildSummary() override {}
  void SetNowInstalling() override {}
  void SetNextButtonVisible(bool visible) override { w_.NextButton.SetVisible(visible); }
  void SetBackButtonVisible(bool visible) override { w_.BackButton.SetVisible(visible); }
  void SetPanelVisible(orvex::rules::PagePanel panel, bool visible) override {
    using orvex::rules::PagePanel;
    switch (panel) {
      case PagePanel::kWelcome: w_.Setup_1.SetVisible(visible); break;
      case PagePanel::kSelectComponents: w_.Setup_2.SetVisible(visible); break;
      case PagePanel::kStartCopying: w_.Setup_3.SetVisible(visible); break;
      case PagePanel::kCopyingFiles: w_.Setup_4.SetVisible(visible); break;
    }
  }
  void StartInstallation() override {}

 private:
  TSettings& w_;
};

}  // namespace

void TSettings::GetSettings() {
  const std::string directory = InstallerDirectory();
  const std::vector<std::string> listing = ListDirectory(directory, [] {});
  const orvex::rules::ArchiveDiscovery found = orvex::rules::GetSettings(directory, listing);
  switch (found.result) {
    case orvex::rules::ArchiveSearch::kFound:
      ArchivePath = found.ArchivePath;
      ArchiveStem = found.ArchiveStem;
      break;
    case orvex::rules::ArchiveSearch::kNoArchive: {
      ShowRulesMessage(orvex::rules::ArchiveNotFoundMessage());
      StepBack steps(*this);
      orvex::rules::StepBackAfterMissingArchive(PageIndex, steps);
      break;
    }
    case orvex::rules::ArchiveSearch::kOnlySetupArchive:
      break;  // nothing taken and nothing said: the open of an empty name reports it
  }
}

void TSettings::CountFiles() {
  const std::string directory = InstallerDirectory();
  // The window stays responsive while a large directory is listed (and the exit confirmation
  // can be answered).
  const std::vector<std::string> listing =
      ListDirectory(directory, [] { ui::Application::Get().ProcessMessages(); });
  const orvex::rules::VolumeCountResult counted = orvex::rules::CountFiles(ArchivePath, ArchiveStem, listing);
  if (counted.IsAce) IsAce = 1;
  VolumeCount += counted.VolumeCount;
  SetCancelRequest(0);
  // An exit confirmed while the volumes were counted has already closed the wizard and asked the
  // program to end; the confirmation told the user nothing would be installed, so nothing is.
  if (ui::Application::Get().Terminated()) {
    FreeExtractingEngine();
    RemoveTempFiles();
    return;
  }
  ExtractRelease();
}
