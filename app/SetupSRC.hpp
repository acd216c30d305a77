// The preparation window and the start-up behind it. While the window is created (before any
// other window exists) the start-up copies the payload appended to setup.exe into a temporary
// file, writes the two engine DLLs out of the program's resources, unpacks the payload into a
// temporary workspace through the extractor DLL and reads setup.ini into ReleaseInfo. The window
// then fills its gauge, hides itself, shows the backdrop and runs the wizard modally from inside
// its timer event. Closing it removes the temporary files and ends the program.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>

#include "session/extractor_state.hpp"
#include "session/temp_files.hpp"
#include "ui/ui.hpp"
#include "unace_binding_win.hpp"

// ---- Start-up procedures, in the order the window's creation runs them ----------------------

// The payload buffer: the payload is read in one read and written in one write through it.
inline constexpr std::size_t kPayloadBufferSize = 1'000'000;

// Copies the payload (PayloadLength bytes at PayloadOffset of the running executable) into a new
// "set" temporary file, PayloadFile. Raises "Cannot open file %s", "Cannot create file %s",
// "Stream read error" (the executable ends before the payload does) or "Stream write error" (the
// temporary folder's drive took only part of it).
void CopyPayload(std::span<std::uint8_t> PayloadBuffer);
// Writes the resources ENGINE/UNACE and ENGINE/MUSIC to new "ace" and "bas" temporary files and
// loads the extractor from its file. When it cannot be loaded: says "Cannot Initialise
// Extracting Engine", removes what was written and ends the program.
void PrepareEngines();
// Names the workspace after a fresh "orx" temporary name, unpacks the payload into it and reads
// setup.ini into ReleaseInfo.
void PrepareWorkspace();
// Extracts every entry of the ACE archive `archive` into `destination` through the loaded
// extractor. Failures are passed over: a file that is missing shows where it is used.
void UnpackPayload(const std::string& archive, const std::string& destination);
// Forgets the start-up's entry points and unloads the extractor; its file stays for the install.
void FreeBootEngine();

// ---- The extractor as the start-up loads it --------------------------------------------------

// The extractor's four operations, as looked up in the loaded library (UnaceModule).
using TAceEntries = orvex::unace::Operations;
extern TAceEntries BootAceEntries;

// ---- The preparation window -------------------------------------------------------------------

class TSetup : public ui::Form {
 public:
  TSetup();
  void PTimerTimer();

 protected:
  void FormCreate() override;
  void FormClose(ui::CloseAction& action) override;

 private:
  ui::Image& IconPic = Get<ui::Image>("IconPic");
  ui::Label& InfoLabel = Get<ui::Label>("InfoLabel");
  ui::Gauge& ProgressBar = Get<ui::Gauge>("ProgressBar");
  ui::Timer& PTimer = Get<ui::Timer>("PTimer");

  int PrepCounter = 0;
};

extern TSetup* Setup;
