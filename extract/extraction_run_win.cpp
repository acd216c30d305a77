// RunExtraction and the extractor's two callbacks: the archive extracted entry by entry into the
// destination while the Copying Files page shows the volume, the entry and both bars, and the
// uninstall list collects every extracted file. Window events are let through once per entry and
// once per data report, so Cancel, Read .NFO, Change Music and About stay usable; a modal window
// opened then holds the extraction until it closes.
#include <windows.h>

#include <optional>
#include <string>

#include "extract/extract_run.hpp"
#include "rules/extraction_progress.hpp"
#include "ui/ui.hpp"

orvex::rules::UninstallList UninstallLines;

namespace {

// CurFileSize, CurFileProgress and VolumesDone of the one run.
std::optional<orvex::rules::ExtractionProgress> Progress;
// The window the run shows its progress in, for the callbacks, which carry no context.
InstallView* View = nullptr;

// The header record's names, which the library zero-terminates within their 260 bytes.
std::string_view EntryName() {
  return std::string_view(AceHeaderData.EntryName, strnlen(AceHeaderData.EntryName, sizeof AceHeaderData.EntryName));
}
std::string_view VolumeName() {
  return std::string_view(AceHeaderData.VolumeName, strnlen(AceHeaderData.VolumeName, sizeof AceHeaderData.VolumeName));
}

// A label is given its text on every data report; setting the text it already shows would
// only measure and repaint it again (thousands of times for a large entry), so that is skipped.
// Only the run writes these two labels (empty at first), so it remembers what each shows
// instead of reading the window text back on every report.
struct ShownLabel {
  std::string text;
  void Show(ui::Label& label, std::string_view wanted) {
    if (text == wanted) return;
    text = wanted;
    label.SetCaption(wanted);
  }
};
ShownLabel FileLabel;
ShownLabel ArchiveLabel;

void ShowEntryHeader(InstallView& view) {
  FileLabel.Show(view.FileLabel(), orvex::rules::FileLabelAtHeader(EntryName()));
  ArchiveLabel.Show(view.ArchiveLabel(), orvex::rules::ArchiveLabelText(VolumeName()));
  Progress->BeginEntry(AceHeaderData.UnpackedSize);
  view.FileBar().SetProgress(0);
}

// A new line of the uninstall list goes to the wizard's hidden memo too.
void LogEntry(InstallView& view) {
  const std::size_t before = UninstallLines.Count();
  UninstallLines.OnEntryData(view.UninstallChosen(), view.InstallDir(), EntryName());
  if (UninstallLines.Count() != before) view.UninstallListLines().Add(view.InstallDir() + std::string(EntryName()));
}

bool IsEmptyFile() {
  return AceHeaderData.UnpackedSize == 0 && (AceHeaderData.EntryFlags & ACE_ENTRY_DIRECTORY) == 0 &&
         (AceHeaderData.Attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

void RunExtraction(InstallView& view, const std::string& archive_path) {
  View = &view;
  Progress.emplace(VolumeCount);
  AceOpenData = orvex::unace::MakeOpenRecord(archive_path.c_str(), VolumeCallback, DataCallback);

  AceArchive = ExtractAceEntries.OpenArchive(&AceOpenData);
  if (AceOpenData.OpenStatus != 0) {
    ShowOpenError(view, AceOpenData.OpenStatus, archive_path);
    return;
  }
  AceReadResult = ExtractAceEntries.ReadHeader(AceArchive, &AceHeaderData);
  while (AceReadResult == 0) {
    ShowEntryHeader(view);
    ui::Application::Get().ProcessMessages();
    AceProcessResult = ExtractAceEntries.ProcessFile(AceArchive, ACE_EXTRACT, view.InstallDir().c_str());
    if (orvex::rules::StopsRun(AceProcessResult, Progress->CurFileSize())) {
      ExtractAceEntries.CloseArchive(AceArchive);
      ShowExtractError(view, AceProcessResult);
      return;
    }
    // An empty file gets no data report, yet it is installed like any other: it is listed too,
    // or the uninstaller would leave it (and so its folder) behind.
    if (AceProcessResult == ACE_OK && IsEmptyFile()) LogEntry(view);
    AceReadResult = ExtractAceEntries.ReadHeader(AceArchive, &AceHeaderData);
  }
  ExtractAceEntries.CloseArchive(AceArchive);
  FinishExtraction(view, AceReadResult);
}

// Nothing may leave a callback as an exception: it would unwind through the library. A failure
// here is reported and the library is asked to stop.
int __stdcall VolumeCallback(const char* volume_path, int mode) {
  try {
    const std::string path = volume_path ? volume_path : "";
    const orvex::rules::VolumeEvent event = orvex::rules::VolumeEventOf(mode);
    switch (event) {
      case orvex::rules::VolumeEvent::Advance:
        ArchiveLabel.Show(View->ArchiveLabel(), orvex::rules::ArchiveLabelText(path));
        View->TotalBar().SetProgress(Progress->OnVolume());
        break;
      case orvex::rules::VolumeEvent::Missing:
        ShowRulesMessage(orvex::rules::MissingVolumeMessage(path));
        break;
      case orvex::rules::VolumeEvent::Ignore:
        break;
    }
    return orvex::rules::VolumeCallbackResult(event);
  } catch (...) {
    ui::ReportCurrentException();
    return 0;
  }
}

int __stdcall DataCallback(const void*, int size) {
  try {
    InstallView& view = *View;
    LogEntry(view);
    FileLabel.Show(view.FileLabel(), orvex::rules::FileLabelOnData(EntryName()));
    view.FileBar().SetProgress(Progress->OnData(size));
    ui::Application::Get().ProcessMessages();
    return orvex::rules::DataCallbackResult(view.CancelRequested());
  } catch (...) {
    ui::ReportCurrentException();
    return 0;
  }
}
