// The installation run's own operations, shared by the files of extract/. The wizard reaches the
// run through wizard/install_run.hpp and its TSettings methods; nothing else here is public.
#pragma once

#include <cstdint>
#include <string>

#include "app/SetupSRC.hpp"
#include "rules/message.hpp"
#include "rules/uninstall_list.hpp"
#include "wizard/rules_message_win.hpp"  // ShowRulesMessage, for the run's messages

// ---- The extractor for the installation -----------------------------------------------------

// The four entry points the installation run calls, looked up when it loads the extractor
// (InitExtractingEngine) and cleared before it is unloaded.
extern TAceEntries ExtractAceEntries;
// Clears the entry points, then unloads the extractor.
void FreeExtractingEngine();

// ---- The extraction run's state (one run per program life; never reset) -----------------------

// Volumes counted next to the archive (the .ace file and every stem + ".c*" name).
extern std::int32_t VolumeCount;
// The uninstall list: what UnInstall.dat will name. The wizard's hidden memo FilesText shows
// the same lines.
extern orvex::rules::UninstallList UninstallLines;

// The extractor's two callbacks.
int __stdcall VolumeCallback(const char* volume_path, int mode);
int __stdcall DataCallback(const void* ignored, int size);

// ---- Outcomes: each ends the installation -----------------------------------------------------

void ShowOpenError(std::int32_t code, const std::string& archive_path);
void ShowExtractError(std::int32_t code);
void FinishExtraction(std::int32_t code);

// ---- After a complete extraction --------------------------------------------------------------

// The game's shortcut, and with Uninstall Support the uninstaller's and its two list lines.
void CreateShortCuts();
// UnInstall.dat written from the uninstall list and the uninstaller copied from the workspace.
// Raises "Cannot create file <path>" when the record cannot be created.
void WriteUninstallRecord();

