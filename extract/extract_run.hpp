// The installation run's own operations, shared by the files of extract/. The wizard reaches the
// run through extract/install_run.hpp; nothing else here is public.
#pragma once

#include <cstdint>
#include <string>

#include "extract/install_run.hpp"
#include "rules/message.hpp"
#include "rules/uninstall_list.hpp"
#include "session/extractor_state.hpp"
#include "session/rules_message_win.hpp"  // ShowRulesMessage, for the run's messages
#include "session/temp_files.hpp"
#include "unace_binding_win.hpp"

// ---- The extractor for the installation -----------------------------------------------------

// The four entry points the installation run calls, looked up when it loads the extractor
// (InitExtractingEngine) and cleared before it is unloaded.
extern orvex::unace::Operations ExtractAceEntries;
// Clears the entry points, then unloads the extractor.
void FreeExtractingEngine();

// ---- The extraction run's state (one run per program life; never reset) -----------------------

// Volumes counted next to the archive (the .ace file and every stem + ".c*" name).
extern std::int32_t VolumeCount;
// The uninstall list: what UnInstall.dat will name. The wizard's hidden memo shows the same lines.
extern orvex::rules::UninstallList UninstallLines;

// The extractor's two callbacks.
int __stdcall VolumeCallback(const char* volume_path, int mode);
int __stdcall DataCallback(const void* ignored, int size);

// ---- Outcomes: each ends the installation -----------------------------------------------------

void ShowOpenError(InstallView& view, std::int32_t code, const std::string& archive_path);
void ShowExtractError(InstallView& view, std::int32_t code);
void FinishExtraction(InstallView& view, std::int32_t code);

// ---- After a complete extraction --------------------------------------------------------------

// The game's shortcut, and with Uninstall Support the uninstaller's and its two list lines.
void CreateShortCuts(InstallView& view);
// UnInstall.dat in `install_dir` written from the uninstall list, and the uninstaller copied from
// the workspace. Raises "Cannot create file <path>" when the record cannot be created.
void WriteUninstallRecord(const std::string& install_dir);
