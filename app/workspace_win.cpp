// PrepareWorkspace and UnpackPayload: the payload unpacked into a temporary workspace, and the
// release description read from it.
#include <windows.h>

#include <string>
#include <vector>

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

// The workspace: a folder named after a unique temporary file ("orx1A2B.tmp" gives
// "orx1A2B"), made new by this run. The temporary folder is shared with every other program of
// the user and may be writable by others: a folder or a link already there under that name
// could hold files this run would then take for its own, so it is passed over and the next
// unique name tried. The unique files stay until the folder is made, so none is given twice.
std::string MakeWorkspace(const std::string& temp_dir) {
  constexpr int kAttempts = 16;
  std::vector<std::string> names;
  std::string made;
  for (int attempt = 0; attempt < kAttempts && made.empty(); ++attempt) {
    const std::string name = NewTempFile(temp_dir, "orx");
    if (name.empty()) break;
    names.push_back(name);
    const std::string folder = orvex::startup::WorkDirFromTempName(temp_dir, name);
    if (!folder.empty() && CreateDirectoryA(folder.c_str(), nullptr)) made = folder;
  }
  for (const std::string& name : names) DeleteFileA(name.c_str());
  return made;
}

}  // namespace

void PrepareWorkspace() {
  ReleaseInfo.WorkDir = MakeWorkspace(TemporaryFolder());
  // Without a workspace nothing is unpacked or read, so nothing outside the temporary folder is
  // touched (every field then reads "ERROR").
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
