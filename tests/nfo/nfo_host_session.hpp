// Drives nfo_host.exe (nfo_host_win.cpp) for the end-to-end tests of the NFO and About windows:
// starts a copy of it in a folder of its own (where the tests put "orvex.nfo"), finds its
// windows and reads the state its label shows.
#pragma once

#include <windows.h>

#include <map>
#include <string>

#include "driver.hpp"
#include "ui/inspect.hpp"

namespace nfo_test {

using namespace orvex::driver;

// The control whose layout name is `name` (ui/inspect.hpp).
inline Window Named(Window form, const std::string& name) {
  for (Window w : DescendantsOf(form)) {
    if (ui::IsComponentNamed(w.hwnd(), name)) return w;
  }
  return {};
}

// The label's fields: "n=12|font=C:\...|face=..." as a map.
inline std::map<std::string, std::string> ParseState(const std::string& text) {
  std::map<std::string, std::string> fields;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('|', start);
    if (end == std::string::npos) end = text.size();
    const std::string field = text.substr(start, end - start);
    const std::size_t equals = field.find('=');
    if (equals != std::string::npos) fields[field.substr(0, equals)] = field.substr(equals + 1);
    start = end + 1;
  }
  return fields;
}

inline bool FileExists(const std::string& path) {
  return !path.empty() && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline bool WriteBytes(const std::string& path, const std::string& bytes) {
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
  CloseHandle(file);
  return ok;
}

struct HostSession {
  Report& r;
  std::string folder;  // Windows path, ends in "\"
  Process app;
  Window host;
  Window state;

  // Copies the host program into `folder` (made afresh, emptied of NFO files) and starts it.
  HostSession(Report& report, const std::string& host_exe, const std::string& run_folder) : r(report) {
    folder = WindowsPath(run_folder);
    if (folder.back() != '\\') folder += '\\';
    CreateDirectoryA(folder.c_str(), nullptr);
    DeleteFileA((folder + "orvex.nfo").c_str());
    const std::string exe = folder + "nfo_host.exe";
    r.Check("host program copied", CopyFileA(WindowsPath(host_exe).c_str(), exe.c_str(), FALSE) != 0, exe, "copy failed");
    app = r.Launch("host starts", {.path = exe, .working_dir = folder});
    r.Require(app.started());
    host = r.ExpectWindow("host window", app.pid(), {.caption = "NFO host", .visible = true});
    r.Require(bool(host));
    state = Named(host, "State");
    r.Require(r.Check("state label found", bool(state), "State", "missing", host));
  }

  // The state as of a refresh that began after this call, so that everything the program was
  // asked to do before is in it (the label is refreshed on the program's own thread).
  std::map<std::string, std::string> FreshState() {
    const int seen = Refreshes();
    std::map<std::string, std::string> fields;
    WaitUntil([&] {
      fields = ParseState(state.Text());
      return fields.count("n") && std::atoi(fields["n"].c_str()) >= seen + 2;
    });
    return fields;
  }
  std::string Field(const std::string& name) { return FreshState()[name]; }
  int Refreshes() { return std::atoi(ParseState(state.Text())["n"].c_str()); }

  void ClickButton(const std::string& name) {
    Window button = Named(host, name);
    r.Require(r.Check("button " + name + " found", bool(button), name, "missing", host));
    button.Click();
  }
};

}  // namespace nfo_test
