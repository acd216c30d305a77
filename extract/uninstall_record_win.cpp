// UnInstall.dat and the uninstaller's copy in the destination, after a complete extraction with
// Uninstall Support checked.
#include <windows.h>

#include <string>

#include "extract/extract_run.hpp"
#include "extract/record_protection_win.hpp"
#include "session/release_info.hpp"
#include "ui/ui.hpp"

void WriteUninstallRecord(const std::string& install_dir) {
  const std::string record = orvex::rules::UninstallRecordPath(install_dir);
  DeleteFileA(record.c_str());  // a record that cannot go is found out by the creation below

  // Made new with its descriptor from the start: a file someone else put there in between is not
  // written into (it fails the creation, which reports it).
  UninstallFileDescriptor record_descriptor(false);
  const HANDLE file = CreateFileA(record.c_str(), GENERIC_WRITE, 0,
                                  record_descriptor.attributes(), CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw ui::Error(orvex::rules::CannotCreateFileText(record));
  const std::string bytes = UninstallLines.FileBytes();
  DWORD written = 0;
  const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  // A record cut short (a full disk) would make the uninstaller leave files behind unannounced.
  if (!ok || written != bytes.size()) throw ui::Error("Stream write error");

  // A copy that fails is not reported: the record stays usable by hand.
  const std::string uninstaller = orvex::rules::UninstallerTarget(install_dir);
  if (CopyFileA(orvex::rules::UninstallerSource(ReleaseInfo.WorkDir).c_str(), uninstaller.c_str(), FALSE)) {
    // Set right after the copy (CopyFileA takes no descriptor); nothing to report on a file
    // system that keeps none (FAT).
    UninstallFileDescriptor(true).ApplyTo(uninstaller);
  }
}
