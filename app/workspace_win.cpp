// PrepareWorkspace and UnpackPayload: the payload unpacked into a temporary workspace, and the
// release description read from it.
#include <windows.h>

#include "app/SetupSRC.hpp"
#include "app/startup_rules.hpp"
#include "app/temp_names_win.hpp"
#include "session/release_info.hpp"

namespace {

std::string ReadReleaseValue(const std::string& ini_path, const char* key) {
  if (ini_path.empty()) return orvex::startup::kMissing;
  char value[orvex::startup::kProfileBufferChars] = "";
  GetPrivateProfileStringA(orvex::startup::kReleaseSection, key, orvex::startup::kMissing, value, sizeof value,
                           ini_path.c_str());
  return value;
}

// setup.ini's seven keys, each "ERROR" when the file, the section or the key is missing.
void ReadReleaseDescription(const std::string& ini_path) {
  std::string* const fields[7] = {&ReleaseInfo.GameName, &ReleaseInfo.Publisher, &ReleaseInfo.DiskSpace,
                                  &ReleaseInfo.ModAuth1, &ReleaseInfo.ModAuth2,  &ReleaseInfo.ModAuth3,
                                  &ReleaseInfo.GameEXEFile};
  for (int i = 0; i < 7; ++i) *fields[i] = ReadReleaseValue(ini_path, orvex::startup::kReleaseKeys[i]);
}

}  // namespace

void PrepareWorkspace() {
  const std::string temp_dir = TemporaryFolder();
  const std::string name = NewTempFile(temp_dir, "orx");
  // Only the unique name is wanted; the directory is made by the first extracted entry.
  if (!name.empty()) DeleteFileA(name.c_str());
  ReleaseInfo.WorkDir = orvex::startup::WorkDirFromTempName(temp_dir, name);
  // Without a workspace name nothing is unpacked or read, so nothing outside the temporary
  // folder is touched (every field then reads "ERROR").
  if (ReleaseInfo.WorkDir.empty()) {
    ReadReleaseDescription("");
    return;
  }
  UnpackPayload(PayloadFile, ReleaseInfo.WorkDir);
  ReadReleaseDescription(ReleaseInfo.WorkDir + "\\setup.ini");
}

void UnpackPayload(const std::string& archive, const std::string& destination) {
  // An extractor without all four operations cannot unpack anything; calling a missing one
  // would crash the program.
  if (!BootAceEntries.Complete()) return;
  AceOpenData = orvex::unace::MakeOpenRecord(archive.c_str(), nullptr, nullptr);
  std::string target = destination;
  if (target.empty() || target.back() != '\\') target += '\\';

  // A payload that cannot be opened gives no handle; the extractor then answers every call
  // with an error, which ends the loop at once.
  AceArchive = BootAceEntries.OpenArchive(&AceOpenData);
  AceReadResult = BootAceEntries.ReadHeader(AceArchive, &AceHeaderData);
  while (AceReadResult == 0) {
    ui::Application::Get().ProcessMessages();
    AceProcessResult = BootAceEntries.ProcessFile(AceArchive, ACE_EXTRACT, target.c_str());
    AceReadResult = BootAceEntries.ReadHeader(AceArchive, &AceHeaderData);
  }
  BootAceEntries.CloseArchive(AceArchive);
  AceOpenData.ArchiveName = nullptr;  // pointed into this call's string
}
