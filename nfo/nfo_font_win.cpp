// The NFO font travels as the executable's resource ORVEX/FONT. The system's font table takes
// fonts only from files, so each showing of the NFO window writes it to a new "fon" temporary
// file and adds that; closing removes the font and deletes the file.
#include <windows.h>

#include <string>

#include "nfo/NFOView_SRC.hpp"
#include "ui/application.hpp"

std::string NfoFontFile;

namespace {

std::string LastErrorText() {
  char* text = nullptr;
  const DWORD code = GetLastError();
  FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = text ? text : "system error " + std::to_string(code);
  LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
    message.pop_back();
  return message;
}

// The resource's bytes, borrowed from the loaded executable image.
bool FindFontResource(const void*& data, DWORD& size) {
  const HMODULE self = GetModuleHandleA(nullptr);
  const HRSRC resource = FindResourceA(self, "FONT", "ORVEX");
  if (!resource) return false;
  const HGLOBAL loaded = LoadResource(self, resource);
  data = loaded ? LockResource(loaded) : nullptr;
  size = SizeofResource(self, resource);
  return data && size > 0;
}

bool WriteWholeFile(const std::string& path, const void* data, DWORD size) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, data, size, &written, nullptr) && written == size;
  const DWORD error = GetLastError();
  CloseHandle(file);
  SetLastError(error);
  return ok;
}

}  // namespace

void InstallNfoFont() {
  // A font still installed from an earlier showing (the window hidden without closing) goes
  // first, so that no temporary file is left behind.
  if (!NfoFontFile.empty()) RemoveNfoFont();

  char directory[MAX_PATH + 1] = {};
  if (!GetTempPathA(sizeof directory, directory))
    throw ui::Error("Cannot find the temporary directory for the NFO font: " + LastErrorText());
  char path[MAX_PATH + 1] = {};
  if (!GetTempFileNameA(directory, "fon", 0, path))
    throw ui::Error("Cannot create a temporary file for the NFO font in " + std::string(directory) + ": " + LastErrorText());
  const void* data = nullptr;
  DWORD size = 0;
  if (!FindFontResource(data, size)) {
    DeleteFileA(path);
    throw ui::Error("The NFO font is missing from the program's resources");
  }
  if (!WriteWholeFile(path, data, size)) {
    const std::string reason = LastErrorText();
    DeleteFileA(path);
    throw ui::Error("Cannot write the NFO font to " + std::string(path) + ": " + reason);
  }
  NfoFontFile = path;
  // A font the system refuses is no error: the text is then drawn in a substitute font.
  AddFontResourceA(NfoFontFile.c_str());
}

void RemoveNfoFont() {
  if (NfoFontFile.empty()) return;
  RemoveFontResourceA(NfoFontFile.c_str());
  DeleteFileA(NfoFontFile.c_str());
  NfoFontFile.clear();
}
