#include "nfo/nfo_file_search_win.hpp"

#include <windows.h>

#include "rules/paths.hpp"
#include "ui/application.hpp"

namespace {

constexpr char kNfoFileName[] = "orvex.nfo";

std::string ProgramDirectory() { return std::string(orvex::rules::DirectoryPart(ui::Application::ExeName())); }

}  // namespace

// The directory is listed rather than the name opened, so that the file is found whatever the
// case of its name, also where the file system tells cases apart.
std::optional<std::string> FindNfoFileNextToProgram() {
  const std::string directory = ProgramDirectory();
  WIN32_FIND_DATAA found{};
  const HANDLE search = FindFirstFileA((directory + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return std::nullopt;
  std::optional<std::string> result;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && lstrcmpiA(found.cFileName, kNfoFileName) == 0) {
      result = directory + found.cFileName;
      break;
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return result;
}
