// The installation run, as the install wizard starts it when Next leaves Start Copying Files
// (after the Copying Files page is shown), in this order:
//
//   InitExtractingEngine(view);    // load the extractor; when it cannot be loaded it says so
//                                  // and asks the program to end (Application Terminated)
//   FindReleaseArchive();          // the release archive next to the program
//   CountReleaseVolumes(...);      // its volumes; then, unless the program is ending,
//   RunExtraction(view, archive);  // extract; returns when the installation has ended
//
// The wizard's TSettings methods GetSettings, CountFiles and ExtractRelease are these calls. The
// run sees the wizard window only through InstallView.
#pragma once

#include <string>

#include "rules/archive_discovery.hpp"
#include "ui/ui.hpp"

// What the installation run reads and writes of the window it runs in.
class InstallView {
 public:
  // The Copying Files page: the volume and entry being extracted, the entry's bar and the total.
  virtual ui::Label& ArchiveLabel() = 0;
  virtual ui::Label& FileLabel() = 0;
  virtual ui::Gauge& FileBar() = 0;
  virtual ui::Gauge& TotalBar() = 0;
  // The hidden memo that shows the uninstall list as it grows.
  virtual ui::StringList& UninstallListLines() = 0;
  // The choices of Select Components, and the destination (ending in "\" once the run starts).
  virtual bool ShortcutsChosen() const = 0;
  virtual bool UninstallChosen() const = 0;
  virtual const std::string& InstallDir() const = 0;
  // Cancel was pressed (and the exit not withdrawn).
  virtual bool CancelRequested() const = 0;
  // Stops the music and releases its library, so that the clean-up can delete the library's file.
  virtual void ReleaseMusic() = 0;

 protected:
  ~InstallView() = default;
};

// Loads the extractor written out at start-up, by its full path. When it cannot be loaded (or
// lacks one of its four operations): says "Cannot Initialise Extracting Engine", releases the
// music and the temporary files and asks the program to end.
void InitExtractingEngine(InstallView& view);

// The release archive in the directory setup.exe runs from (every name listed, in the file
// system's order; rules/archive_discovery.hpp decides which counts).
orvex::rules::ArchiveDiscovery FindReleaseArchive();

// Counts the archive's volumes next to it, into the run's volume count, letting window events
// through while the directory is listed. True when the archive is an ACE archive.
bool CountReleaseVolumes(const std::string& archive_path, const std::string& archive_stem);

// Nothing is installed after all (an exit was confirmed while the volumes were counted): the
// extractor is released and the temporary files removed.
void AbandonInstallation();

// Extracts the archive into view.InstallDir() while the view shows the progress, then ends the
// installation with its message and ends the program.
void RunExtraction(InstallView& view, const std::string& archive_path);
