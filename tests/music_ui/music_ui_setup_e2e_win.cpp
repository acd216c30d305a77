// The music in the setup program itself, end to end: the demo release's setup.exe under Wine with
// an ALSA null device in HOME, so that the music really plays. The program's music is observed
// from outside: the music DLL is the module loaded from a "bas*.tmp" file of the temporary folder,
// and a tune plays exactly while a thread that started inside that module (the DLL's mixer) runs.
//
// Wine, like Windows, refuses to delete the file of a loaded library, and the mixer holds its own
// reference to the DLL while it plays; so a "bas*.tmp" removed when the program has ended shows
// that the wizard stopped the music and released the library before the temporary files went.
//
// Arguments: setup.exe of the release, the release folder's setup.ini, a private temporary folder.
#include <windows.h>
#include <tlhelp32.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "driver.hpp"
#include "ui/inspect.hpp"

using namespace orvex::driver;
namespace fs = std::filesystem;

namespace {

Window Named(Window form, const std::string& name) {
  for (Window w : DescendantsOf(form)) {
    if (ui::IsComponentNamed(w.hwnd(), name)) return w;
  }
  return {};
}

bool IsMusicLibraryFile(const std::string& name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.rfind("bas", 0) == 0 && lower.size() > 4 && lower.substr(lower.size() - 4) == ".tmp";
}

// The music DLL's image in the program: the module loaded from a "bas*.tmp" file.
struct MusicModule {
  const BYTE* begin = nullptr;
  const BYTE* end = nullptr;
  std::string path;
};

MusicModule FindMusicModule(DWORD pid) {
  MusicModule found;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid);
  if (snapshot == INVALID_HANDLE_VALUE) return found;
  MODULEENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Module32First(snapshot, &entry); more; more = Module32Next(snapshot, &entry)) {
    if (IsMusicLibraryFile(entry.szModule)) {
      found = {entry.modBaseAddr, entry.modBaseAddr + entry.modBaseSize, entry.szExePath};
      break;
    }
  }
  CloseHandle(snapshot);
  return found;
}

// Running threads of the program that started inside the music DLL: its mixer, while a tune plays.
int MixerThreads(DWORD pid) {
  const MusicModule music = FindMusicModule(pid);
  if (!music.begin) return 0;
  using QueryThread = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  constexpr int kThreadStartAddress = 9;  // ThreadQuerySetWin32StartAddress
  const auto query = reinterpret_cast<QueryThread>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationThread")));
  if (!query) return -1;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  int count = 0;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID != pid) continue;
    HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID);
    const BYTE* start = nullptr;
    DWORD code = 0;
    if (thread && query(thread, kThreadStartAddress, &start, sizeof start, nullptr) == 0 && start >= music.begin &&
        start < music.end && GetExitCodeThread(thread, &code) && code == STILL_ACTIVE) {
      ++count;
    }
    if (thread) CloseHandle(thread);
  }
  CloseHandle(snapshot);
  return count;
}

std::string Author(const std::string& setup_ini, int n) {
  char value[256] = "";
  GetPrivateProfileStringA("Release_Info", ("ModAuth_" + std::to_string(n)).c_str(), "ERROR", value, sizeof value,
                           setup_ini.c_str());
  return value;
}

std::string Listing(const fs::path& folder) {
  std::string text;
  std::error_code error;
  for (const auto& item : fs::directory_iterator(folder, error)) text += item.path().filename().string() + " ";
  return text.empty() ? "(empty)" : text;
}

}  // namespace

int main(int argc, char** argv) {
  return RunTest("music_ui_setup", [&](Report& r) {
    r.Require(r.Check("arguments given", argc > 3, "setup.exe, setup.ini, temporary folder", "too few"));
    const std::string setup_exe = WindowsPath(argv[1]);
    const std::string setup_ini = WindowsPath(argv[2]);
    const fs::path temp = WindowsPath(argv[3]);
    std::error_code ignored;
    fs::remove_all(temp, ignored);
    fs::create_directories(temp);
    // The program's temporary files go to a folder of this test's own (GetTempPath reads TMP).
    SetEnvironmentVariableA("TMP", temp.string().c_str());
    SetEnvironmentVariableA("TEMP", temp.string().c_str());

    Process app = r.Launch("setup starts", {.path = setup_exe, .working_dir = fs::path(setup_exe).parent_path().string()});
    r.Require(app.started());
    Window wizard = r.ExpectWindow("wizard shown", app.pid(), {.caption = "Welcome", .visible = true}, Duration{30000});
    r.Require(bool(wizard));
    const DWORD pid = app.pid();
    const MusicModule music = FindMusicModule(pid);
    r.Check("the music DLL is loaded from its temporary file", music.begin != nullptr, "a bas*.tmp module",
            "none loaded");
    r.WaitEqual("tune 1 plays while the wizard is open", [&] { return MixerThreads(pid); }, 1, wizard);

    // ---- The options window acts on the wizard's music -------------------------------------------
    Named(wizard, "ChangeMusicButton").Click();
    Window options = r.ExpectWindow("music options shown", pid, {.caption = "Music Options", .visible = true});
    r.Require(bool(options));
    for (int n = 1; n <= 3; ++n) {
      const std::string name = "SelectTune" + std::to_string(n);
      r.Equal(name + " names the author of setup.ini", "Tune " + std::to_string(n) + " by " + Author(setup_ini, n),
              Named(options, name).Text(), options);
    }
    Named(options, "NoMusic").Click();
    r.WaitEqual("No Music stops the music", [&] { return MixerThreads(pid); }, 0, options);
    Named(options, "SelectTune2").Click();
    r.WaitEqual("tune 2 plays", [&] { return MixerThreads(pid); }, 1, options);
    options.Close();
    r.ExpectGone("options closed", options);
    r.Equal("closing the options leaves the music playing", 1, MixerThreads(pid));

    // ---- Exit Setup: music stopped and library released before the temporary files go ---------
    Named(wizard, "CancelButton").Click();
    Window exit_query = r.ExpectWindow("exit confirmation", pid, {.caption = "Exit Setup", .visible = true});
    r.Require(bool(exit_query));
    Named(exit_query, "CancelButton").Click();
    r.ExpectExit("the program ends", app, 0, Duration{20000});
    r.Check("the music DLL's file is removed", !music.path.empty() && !fs::exists(music.path), "gone",
            music.path + " left; temporary folder: " + Listing(temp));
  });
}
