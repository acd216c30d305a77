// setup_startup_e2e SCENARIO: starts setup.exe under Wine with a temporary folder of its own and
// checks the start-up: the payload, engines and workspace in the temporary folder, the
// preparation window and its gauge, the hand-over to the backdrop and the wizard, every way the
// start-up can fail, a signed setup.exe, and what is left in the temporary folder when the
// program has ended.
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "driver.hpp"
#include "moved_launch_win.hpp"
#include "preparation_trace_win.hpp"
#include "read_only_folder_win.hpp"
#include "setup_variants_win.hpp"
#include "setup_windows_win.hpp"
#include "temp_folder_win.hpp"

using namespace orvex::driver;
using namespace startup_test;
namespace fs = std::filesystem;

namespace {

const std::string kGame = ORVEX_TEST_GAME_NAME;
const std::string kPublisher = ORVEX_TEST_PUBLISHER;
const std::string kCopyright = "\xC2\xA9";  // as the driver reads texts: UTF-8

const std::string kPreparationTail =
    "is preparing the ORVEX Install Wizard which will guide\r"
    "you though the rest of the setup process.  Please wait.";
const std::string kDesignTimeText =
    "Game-Name Setup\r\n"
    "is preparing the ORVEX Install Wizard which will guide\r\n"
    "you though the rest of the setup process.  Please wait.";

// The files the payload of the test release unpacks into the workspace, in byte order.
const std::vector<std::string> kWorkspaceFiles = {"UnInstall.exe", "setup.ini", "setup_1.mod", "setup_2.mod",
                                                  "setup_3.mod"};

fs::path Win(const char* unix_path) { return fs::path(WindowsPath(unix_path)); }

struct Inputs {
  fs::path packaged = Win(ORVEX_PACKAGED_SETUP);      // the test release's setup.exe
  fs::path bare = Win(ORVEX_BARE_SETUP);              // setup.exe as built, no payload
  fs::path without_unace = Win(ORVEX_SETUP_WITHOUT_UNACE);
  std::uintmax_t unace_size = fs::file_size(Win(ORVEX_UNACE_DLL));
  std::uintmax_t music_size = *ORVEX_MUSIC_DLL ? fs::file_size(Win(ORVEX_MUSIC_DLL)) : 0;
};

std::string ListNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : " ") + n;
  return text;
}

// Waits for the form named `name` of process `pid` to be visible (or, with visible false, to exist).
Window WaitForm(DWORD pid, const std::string& name, bool visible = true, Duration timeout = kDefaultTimeout) {
  Window found;
  WaitUntil([&] {
    found = FindForm(pid, name);
    return found && (!visible || found.Visible());
  }, timeout);
  return found && (!visible || found.Visible()) ? found : Window{};
}

Window WaitMessageBox(DWORD pid) {
  return WaitWindowOf(pid, {.class_name = "#32770", .visible = true});
}

bool PressOk(Window box) {
  return FindChild(box, {.class_name = "Button", .caption = "OK"}).Click();
}

// Waits for the form `name` to show, pressing OK on the reports that windows created after the
// preparation window may make meanwhile (the wizard reports release strings it cannot use).
Window WaitFormPastReports(DWORD pid, const std::string& name, Duration timeout = kDefaultTimeout) {
  Window found;
  WaitUntil([&] {
    found = FindForm(pid, name);
    if (found && found.Visible()) return true;
    if (const Window box = FindWindowOf(pid, {.class_name = "#32770", .visible = true})) PressOk(box);
    return false;
  }, timeout);
  return found && found.Visible() ? found : Window{};
}

// Closes the wizard by its close box and confirms the exit where the wizard asks for it.
void CloseWizard(Report& r, const Process& app) {
  FindForm(app.pid(), "Settings").Close();
  WaitUntil([&] {
    if (!app.Running()) return true;
    const Window query = FindForm(app.pid(), "ExitQuery");
    if (query.Visible()) FindNamed(query, "CancelButton").Click();
    return false;
  });
  r.ExpectExit("closing the wizard ends the program", app, 0);
}

// The payload, engines and workspace of one running start-up, as the temporary folder shows them.
void CheckWorkspace(Report& r, const std::string& when, const std::vector<TempEntry>& entries,
                    std::uint64_t payload_length, const Inputs& in, int programs = 1) {
  const auto with_prefix = [&](const char* prefix) {
    std::vector<TempEntry> found;
    for (const TempEntry& e : entries) {
      if (e.name.size() >= 3 && _strnicmp(e.name.c_str(), prefix, 3) == 0) found.push_back(e);
    }
    return found;
  };
  r.Equal(when + ": nothing but the four kinds of temporary files", static_cast<std::size_t>(4 * programs),
          entries.size());
  struct Expected {
    const char* prefix;
    std::uintmax_t size;
  } files[] = {{"set", payload_length}, {"ace", in.unace_size}, {"bas", in.music_size}};
  for (const Expected& f : files) {
    const auto found = with_prefix(f.prefix);
    r.Equal(when + ": " + f.prefix + " files", static_cast<std::size_t>(programs), found.size());
    for (const TempEntry& e : found) {
      r.Equal(when + ": " + e.name + " size", f.size, e.size);
      r.Check(when + ": " + e.name + " named prefix + hex digits + .tmp",
              !e.directory && e.name.size() > 7 && _stricmp(e.name.c_str() + e.name.size() - 4, ".tmp") == 0);
    }
  }
  const auto workspaces = with_prefix("orx");
  r.Equal(when + ": orx workspaces", static_cast<std::size_t>(programs), workspaces.size());
  for (const TempEntry& w : workspaces) {
    r.Check(when + ": " + w.name + " is a directory (the orx file itself is gone)", w.directory);
    r.Equal(when + ": " + w.name + " holds the payload's files", ListNames(kWorkspaceFiles), ListNames(w.contents));
  }
}

void CheckEmptyAfter(Report& r, const TempFolder& temp) {
  r.WaitTrue("temporary folder empty after the end", [&] { return temp.List().empty(); }, "(empty)",
             [&] { return temp.Describe(); });
}

// The backdrop and the wizard after the hand-over.
void CheckHandedOver(Report& r, DWORD pid, const std::string& game, const std::string& publisher,
                     const std::string& screenshot) {
  const Window backdrop = WaitForm(pid, "Main");
  r.Check("backdrop shown", static_cast<bool>(backdrop), "visible", DescribeWindowsOf(pid));
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const RECT rect = backdrop.Rect();
  r.Check("backdrop covers the screen", EqualRect(&rect, &screen) != 0,
          "0,0-" + std::to_string(screen.right) + "," + std::to_string(screen.bottom),
          std::to_string(rect.left) + "," + std::to_string(rect.top) + "-" + std::to_string(rect.right) + "," +
              std::to_string(rect.bottom),
          backdrop);
  r.Check("backdrop has no caption or frame", (backdrop.Style() & (WS_CAPTION | WS_THICKFRAME)) == 0);
  r.Equal("backdrop text", " " + game + "\r " + kCopyright + " " + publisher,
          FindNamed(backdrop, "InfoLabel").Text(), backdrop);
  // The gradient: navy in the first band, the button highlight (white) in the last, right of the text.
  const int x = screen.right - 4;
  r.WaitEqual("backdrop navy at the top", [&] { return PixelAt(backdrop, x, 1).value_or(CLR_INVALID); },
              static_cast<COLORREF>(RGB(0, 0, 128)), backdrop);
  r.WaitEqual("backdrop white at the bottom",
              [&] { return PixelAt(backdrop, x, screen.bottom - 1).value_or(CLR_INVALID); },
              static_cast<COLORREF>(GetSysColor(COLOR_BTNHIGHLIGHT)), backdrop);

  const Window wizard = WaitForm(pid, "Settings");
  r.Check("wizard shown modally in front", static_cast<bool>(wizard), "visible", DescribeWindowsOf(pid));
  r.Equal("wizard caption", std::string("Welcome"), wizard.Text());
  const SIZE client = wizard.ClientSize();
  r.Equal("wizard client size", std::string("473x333"), std::to_string(client.cx) + "x" + std::to_string(client.cy));
  r.Check("backdrop disabled while the wizard runs", !backdrop.Enabled());
  if (!screenshot.empty()) SaveScreenshot({}, screenshot);
}

// ---- Scenarios ----------------------------------------------------------------------------------

// The normal run: payload copied, engines written, workspace unpacked, gauge filled, hand-over,
// and everything removed when the wizard closes.
void Handover(Report& r, const Inputs& in, const fs::path& dir) {
  const TempFolder temp(dir / "temp");
  const Bytes packaged = ReadBytes(in.packaged);
  const PayloadPlace payload = StoredPayloadPlace(packaged);
  const fs::path exe = dir / "setup.exe";
  WriteBytes(exe, packaged);
  r.Check("temporary folder empty before the start", temp.List().empty(), "(empty)", temp.Describe());

  Process app = r.Launch("setup.exe starts", {.path = exe.string()});
  const Window setup = WaitForm(app.pid(), "Setup");
  r.Check("preparation window shown", static_cast<bool>(setup), "visible", DescribeWindowsOf(app.pid()));
  r.Require(static_cast<bool>(setup));
  r.Equal("its caption", std::string("Setup"), setup.Text());
  const SIZE client = setup.ClientSize();
  r.Equal("its client size", std::string("347x108"), std::to_string(client.cx) + "x" + std::to_string(client.cy));
  r.Check("no minimize or maximize box", (setup.Style() & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) == 0);
  r.Equal("its three lines", kGame + " Setup\r" + kPreparationTail, FindNamed(setup, "InfoLabel").Text(), setup);
  // The program's icon beside the text: the yellow arrow at the top of the picture.
  r.WaitEqual("its icon shown", [&] { return PixelAt(setup, 14 + 15, 17 + 4).value_or(CLR_INVALID); },
              static_cast<COLORREF>(RGB(255, 255, 0)), setup);

  // The eight windows exist from the start, each with its own caption.
  const std::map<std::string, std::string> captions = {
      {"Setup", "Setup"},          {"Settings", "Welcome"}, {"ExitQuery", "Exit Setup"},
      {"Browse", "Choose Directory"}, {"ChangeMusicForm", "Music Options"}};
  for (const auto& [name, caption] : captions) r.Equal(name + " caption", caption, FindForm(app.pid(), name).Text());
  for (const char* name : {"Main", "NFOView", "About"})
    r.Check(std::string(name) + " created", static_cast<bool>(FindForm(app.pid(), name)));

  // The payload file holds exactly the bytes appended to setup.exe.
  const auto set_files = temp.WithPrefix("set");
  if (r.Equal("one payload file", std::size_t{1}, set_files.size())) {
    const Bytes copied = ReadBytes(temp.Path() / set_files.front().name);
    const Bytes expected(packaged.begin() + payload.offset, packaged.begin() + payload.offset + payload.length);
    r.Check("payload file equals the appended payload", copied == expected);
  }

  const PreparationTrace trace = FollowPreparation(app.pid(), setup, temp, "preparation-window");
  CheckWorkspace(r, "while counting", trace.temp_while_counting, payload.length, in);
  std::string seen;
  for (int v : trace.gauge) seen += std::to_string(v) + " ";
  r.Check("gauge values rise as 1..49, 51, 53..99, 100", IsPreparationSequence(trace.gauge), "such a sequence", seen);
  r.Check("gauge ends at 100 %", !trace.gauge.empty() && trace.gauge.back() == 100, "100", seen);
  r.Check("gauge seen moving", trace.gauge.size() >= 10, "at least 10 values", seen);
  r.Check("preparation window hidden at the hand-over", trace.handed_over);
  r.Check("backdrop not shown before the hand-over", !trace.backdrop_before_handover);
  const auto pause = std::chrono::duration_cast<std::chrono::milliseconds>(trace.hidden - trace.last_before_full);
  r.Check("full gauge stays about a second", pause.count() >= 900, ">= 900 ms", std::to_string(pause.count()) + " ms");

  CheckHandedOver(r, app.pid(), kGame, kPublisher, "backdrop-and-wizard");
  r.Check("preparation window stays hidden", !setup.Visible());
  CheckWorkspace(r, "while the wizard runs", temp.List(), payload.length, in);

  CloseWizard(r, app);
  CheckEmptyAfter(r, temp);
}

// The close box while the gauge fills: temporary files removed, no backdrop, no wizard.
void CloseWhileCounting(Report& r, const Inputs& in, const fs::path& dir) {
  const TempFolder temp(dir / "temp");
  const fs::path exe = dir / "setup.exe";
  WriteBytes(exe, ReadBytes(in.packaged));
  Process app = r.Launch("setup.exe starts", {.path = exe.string()});
  const Window setup = WaitForm(app.pid(), "Setup");
  r.Require(static_cast<bool>(setup));
  const Window gauge = FindNamed(setup, "ProgressBar");
  int value = -1;
  r.Check("gauge starts filling", WaitUntil([&] { value = GaugeValue(gauge.Text()); return value >= 5; }));
  r.Check("still counting when closed", value < 100, "< 100", std::to_string(value));
  CheckWorkspace(r, "while counting", temp.List(), StoredPayloadPlace(ReadBytes(exe)).length, in);
  setup.Close();
  r.ExpectExit("the close box ends the program", app, 0);
  CheckEmptyAfter(r, temp);
}

// Waits for the preparation window left by a failed payload copy and checks what it shows.
void CheckStoppedPreparation(Report& r, DWORD pid, const std::string& screenshot) {
  const Window setup = WaitFormPastReports(pid, "Setup");
  r.Check("preparation window shown after the report", static_cast<bool>(setup), "visible", DescribeWindowsOf(pid));
  r.Require(static_cast<bool>(setup));
  const Window gauge = FindNamed(setup, "ProgressBar");
  r.Equal("its design-time text", kDesignTimeText, FindNamed(setup, "InfoLabel").Text(), setup);
  r.Equal("gauge at 0 %", std::string("0 %"), gauge.Text(), setup);
  r.Check("gauge stays at 0 %", !WaitUntil([&] { return gauge.Text() != "0 %"; }, Duration(600)), "0 %", gauge.Text());
  // The later windows were made with empty release strings.
  const Window backdrop = FindForm(pid, "Main");
  r.Equal("backdrop text without release strings", " \r " + kCopyright + " ", FindNamed(backdrop, "InfoLabel").Text());
  r.Check("no backdrop", !backdrop.Visible());
  r.Check("no wizard", !FindForm(pid, "Settings").Visible());
  SaveScreenshot(setup, screenshot);
  setup.Close();
}

// setup.exe one byte shorter than its payload's end: "Stream read error".
void StreamReadError(Report& r, const Inputs& in, const fs::path& dir) {
  const TempFolder temp(dir / "temp");
  Bytes bytes = ReadBytes(in.packaged);
  const PayloadPlace payload = StoredPayloadPlace(bytes);
  bytes.resize(payload.offset + payload.length - 1);
  const fs::path exe = dir / "setup.exe";
  WriteBytes(exe, bytes);

  Process app = r.Launch("truncated setup.exe starts", {.path = exe.string()});
  const Window box = WaitMessageBox(app.pid());
  r.Check("error reported", static_cast<bool>(box), "a message box", DescribeWindowsOf(app.pid()));
  r.Require(static_cast<bool>(box));
  const MessageBoxInfo info = ReadMessageBox(box);
  r.Equal("report caption", std::string("Setup"), info.caption, box);
  r.Equal("report text", std::string("Stream read error."), info.text, box);
  r.WaitEqual("report icon", [&] { return ReadMessageBox(box).icon; }, IconKind::Error, box);
  const auto entries = temp.List();
  r.Check("only an empty payload file so far",
          entries.size() == 1 && _strnicmp(entries[0].name.c_str(), "set", 3) == 0 && entries[0].size == 0,
          "one empty set*.tmp", temp.Describe());
  PressOk(box);
  CheckStoppedPreparation(r, app.pid(), "stream-read-error");
  r.ExpectExit("the close box ends the program", app, 0);
  CheckEmptyAfter(r, temp);
}

// No temporary folder: the payload file cannot be made, "Cannot create file <the folder>".
void TempFolderMissing(Report& r, const Inputs& in, const fs::path& dir) {
  const fs::path missing = dir / "missing";
  SetEnvironmentVariableW(L"TMP", missing.wstring().c_str());
  SetEnvironmentVariableW(L"TEMP", missing.wstring().c_str());
  const fs::path exe = dir / "setup.exe";
  WriteBytes(exe, ReadBytes(in.packaged));
  Process app = r.Launch("setup.exe starts", {.path = exe.string()});
  const Window box = WaitMessageBox(app.pid());
  r.Require(r.Check("error reported", static_cast<bool>(box), "a message box", DescribeWindowsOf(app.pid())));
  const MessageBoxInfo info = ReadMessageBox(box);
  r.Equal("report caption", std::string("Setup"), info.caption, box);
  r.Equal("report text", "Cannot create file " + missing.string() + "\\.", info.text, box);
  PressOk(box);
  CheckStoppedPreparation(r, app.pid(), "temp-folder-missing");
  r.ExpectExit("the close box ends the program", app, 0);
  r.Check("nothing made in its place", !fs::exists(missing));
}

// A temporary folder nothing can be made in: "Cannot create file <the folder>", and nothing is
// left anywhere.
void TempFolderReadOnly(Report& r, const Inputs& in, const fs::path& dir) {
  const TempFolder temp(dir / "temp");
  const fs::path exe = dir / "setup.exe";
  WriteBytes(exe, ReadBytes(in.packaged));
  const ReadOnlyFolder locked(temp.Path());
  r.Require(r.Check("the temporary folder is read-only", locked.ok(), "read-only", locked.how()));
  Process app = r.Launch("setup.exe starts", {.path = exe.string()});
  const Window box = WaitMessageBox(app.pid());
  r.Require(r.Check("error reported", static_cast<bool>(box), "a message box", DescribeWindowsOf(app.pid())));
  const MessageBoxInfo info = ReadMessageBox(box);
  r.Equal("report caption", std::string("Setup"), info.caption, box);
  r.Equal("report text", "Cannot create file " + temp.Path().string() + "\\.", info.text, box);
  r.WaitEqual("report icon", [&] { return ReadMessageBox(box).icon; }, IconKind::Error, box);
  PressOk(box);
  CheckStoppedPreparation(r, app.pid(), "temp-folder-read-only");
  r.ExpectExit("the close box ends the program", app, 0);
  r.Check("nothing made in the temporary folder", temp.List().empty(), "(empty)", temp.Describe());
}

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// setup.exe started from release folders of awkward kinds: a name with letters of the system's
// code page beyond ASCII, a path of over 200 characters, a folder nothing can be written to
// (a read-only medium). Each starts, unpacks, hands over to the wizard and, closed, leaves
// nothing in the temporary folder, and nothing beside itself.
void ReleaseFolders(Report& r, const Inputs& in, const fs::path& dir) {
  const Bytes packaged = ReadBytes(in.packaged);
  int number = 0;
  for (const AwkwardFolder& c : AwkwardReleaseFolders(dir)) {
    const std::string what = c.what;
    const TempFolder temp(dir / ("temp-" + std::to_string(++number)));
    fs::create_directories(c.folder);
    const fs::path exe = c.folder / "setup.exe";
    WriteBytes(exe, packaged);
    std::optional<ReadOnlyFolder> locked;
    if (c.read_only) {
      locked.emplace(c.folder);
      r.Require(r.Check(what + ": the release folder is read-only", locked->ok(), "read-only", locked->how()));
    }
    const std::vector<std::wstring> before = FolderNames(c.folder);
    Process app = r.Launch(what + ": setup.exe starts", {.path = Utf8(exe)});
    const Window wizard = WaitFormPastReports(app.pid(), "Settings", std::chrono::seconds(30));
    r.Check(what + ": hands over to the wizard", static_cast<bool>(wizard), "wizard shown", DescribeWindowsOf(app.pid()));
    r.Require(static_cast<bool>(wizard));
    r.Equal(what + ": the payload read from its own file names the game", kGame + " Setup\r" + kPreparationTail,
            FindNamed(FindForm(app.pid(), "Setup"), "InfoLabel").Text());
    CheckWorkspace(r, what + ": while the wizard runs", temp.List(), StoredPayloadPlace(packaged).length, in);
    CloseWizard(r, app);
    CheckEmptyAfter(r, temp);
    r.Check(what + ": nothing written beside setup.exe", FolderNames(c.folder) == before);
  }
}

// The ways setup.ini may be written: section and key in any case, blanks and quotation marks
// around a value, a value longer than the 2047 characters that are read.
void SetupIniForms(Report& r, const Inputs& in, const fs::path& dir) {
  const TempFolder temp(dir / "temp");
  const std::string ini = "[release_info]\r\ngame_name =  \"Quoted Game\"  \r\nPUBLISHER=" + std::string(3000, 'p') + "\r\n";
  const fs::path exe = dir / "setup.exe";
  WriteBytes(exe, WithPayload(ReadBytes(in.bare), {{"setup.ini", TextBytes(ini)},
                                                   {"setup_1.mod", TextBytes("one")},
                                                   {"setup_2.mod", TextBytes("two")},
                                                   {"setup_3.mod", TextBytes("three")},
                                                   {"UnInstall.exe", TextBytes("MZ")}}));
  Process app = r.Launch("setup.exe starts", {.path = exe.string()});
  const Window setup = WaitFormPastReports(app.pid(), "Setup");
  r.Require(r.Check("preparation window shown", static_cast<bool>(setup), "visible", DescribeWindowsOf(app.pid())));
  r.Equal("game name without blanks and quotation marks", "Quoted Game Setup\r" + kPreparationTail,
          FindNamed(setup, "InfoLabel").Text(), setup);
  r.Equal("publisher cut to 2047 characters", " Quoted Game\r " + kCopyright + " " + std::string(2047, 'p'),
          FindNamed(FindForm(app.pid(), "Main"), "InfoLabel").Text());
  setup.Close();
  r.ExpectExit("the close box ends the program", app, 0);
  CheckEmptyAfter(r, temp);
}

// setup.exe moved away as it starts: "Cannot open file <its path>".
void CannotOpen(Report& r, const Inputs& in, const fs::path& dir) {
  const TempFolder temp(dir / "temp");
  const fs::path exe = dir / "setup.exe";
  WriteBytes(exe, ReadBytes(in.packaged));
  const MovedLaunch app(exe, dir / "setup-moved.exe");
  r.Check("setup.exe starts and its file moves away", app.ok(), "started and moved", app.error());
  r.Require(app.ok());
  const Window box = WaitMessageBox(app.pid());
  r.Require(r.Check("error reported", static_cast<bool>(box), "a message box", DescribeWindowsOf(app.pid())));
  const MessageBoxInfo info = ReadMessageBox(box);
  r.Equal("report caption", std::string("Setup"), info.caption, box);
  r.Equal("report text", "Cannot open file " + exe.string() + ".", info.text, box);
  r.WaitEqual("report icon", [&] { return ReadMessageBox(box).icon; }, IconKind::Error, box);
  PressOk(box);
  CheckStoppedPreparation(r, app.pid(), "cannot-open");
  const std::optional<DWORD> code = app.WaitExit(10000);
  r.Check("the close box ends the program", code == 0u, "exit code 0", code ? std::to_string(*code) : "still running");
  CheckEmptyAfter(r, temp);
}

// A setup.exe built without its extractor: "Cannot Initialise Extracting Engine", then the end.
void NoExtractor(Report& r, const Inputs& in, const fs::path& dir) {
  const TempFolder temp(dir / "temp");
  const fs::path exe = dir / "setup.exe";
  const Bytes packaged = ReadBytes(in.packaged);
  const PayloadPlace payload = StoredPayloadPlace(packaged);
  // The same payload as the test release, behind the program that lacks the extractor.
  const Bytes archive(packaged.begin() + payload.offset, packaged.begin() + payload.offset + payload.length);
  WriteBytes(exe, WithPayloadArchive(ReadBytes(in.without_unace), archive));

  Process app = r.Launch("setup.exe without its extractor starts", {.path = exe.string()});
  const Window box = WaitMessageBox(app.pid());
  r.Require(r.Check("message shown", static_cast<bool>(box), "a message box", DescribeWindowsOf(app.pid())));
  const MessageBoxInfo info = ReadMessageBox(box);
  r.Equal("message caption", std::string("Error"), info.caption, box);
  r.Equal("message text", std::string("Cannot Initialise Extracting Engine"), info.text, box);
  r.WaitEqual("message icon", [&] { return ReadMessageBox(box).icon; }, IconKind::Error, box);
  const auto ace = temp.WithPrefix("ace");
  r.Check("the extractor's file is empty", ace.size() == 1 && ace[0].size == 0, "one empty ace*.tmp", temp.Describe());
  r.Check("no workspace", temp.WithPrefix("orx").empty(), "no orx entry", temp.Describe());
  SaveScreenshot({}, "no-extractor");
  PressOk(box);
  bool shown = false;
  WaitUntil([&] {
    for (const char* name : {"Setup", "Main", "Settings"}) shown = shown || FindForm(app.pid(), name).Visible();
    return !app.Running();
  });
  r.ExpectExit("the program ends", app, 0);
  r.Check("neither the preparation window, the backdrop nor the wizard shown", !shown);
  CheckEmptyAfter(r, temp);
}

// A payload without setup.ini (and with a file nobody knows): "ERROR" everywhere, a running
// wizard, and at the end only the workspace with the unknown file left.
void NoSetupIni(Report& r, const Inputs& in, const fs::path& dir) {
  const TempFolder temp(dir / "temp");
  const fs::path exe = dir / "setup.exe";
  WriteBytes(exe, WithPayload(ReadBytes(in.bare), {{"setup_1.mod", TextBytes("one")},
                                                   {"setup_2.mod", TextBytes("two")},
                                                   {"setup_3.mod", TextBytes("three")},
                                                   {"UnInstall.exe", TextBytes("MZ")},
                                                   {"readme.txt", TextBytes("not known to the clean-up")}}));
  Process app = r.Launch("setup.exe starts", {.path = exe.string()});
  const Window setup = WaitFormPastReports(app.pid(), "Setup");
  r.Require(r.Check("preparation window shown", static_cast<bool>(setup), "visible", DescribeWindowsOf(app.pid())));
  r.Equal("its first line names the game ERROR", "ERROR Setup\r" + kPreparationTail,
          FindNamed(setup, "InfoLabel").Text(), setup);
  const PreparationTrace trace = FollowPreparation(app.pid(), setup, temp, "preparation-error");
  r.Check("hand-over", trace.handed_over);
  CheckHandedOver(r, app.pid(), "ERROR", "ERROR", "backdrop-error");
  CloseWizard(r, app);
  r.WaitTrue("only the workspace with the unknown file stays",
             [&] {
               const auto entries = temp.List();
               return entries.size() == 1 && entries[0].directory &&
                      _strnicmp(entries[0].name.c_str(), "orx", 3) == 0 &&
                      entries[0].contents == std::vector<std::string>{"readme.txt"};
             },
             "orx*/ [readme.txt]", [&] { return temp.Describe(); });
}

// Two setup programs at once (one with bytes after its payload, which are ignored): each makes
// its own temporary files, both hand over, both clean up, one ended through its wizard and one
// through its backdrop.
void TwoAtOnce(Report& r, const Inputs& in, const fs::path& dir) {
  const TempFolder temp(dir / "temp");
  const Bytes packaged = ReadBytes(in.packaged);
  const PayloadPlace payload = StoredPayloadPlace(packaged);
  fs::create_directories(dir / "a");
  fs::create_directories(dir / "b");
  WriteBytes(dir / "a" / "setup.exe", packaged);
  Bytes longer = packaged;
  longer.insert(longer.end(), 4096, 0x5A);
  WriteBytes(dir / "b" / "setup.exe", longer);

  Process first = r.Launch("first setup.exe starts", {.path = (dir / "a" / "setup.exe").string()});
  Process second = r.Launch("second setup.exe starts", {.path = (dir / "b" / "setup.exe").string()});
  const Window setup1 = WaitForm(first.pid(), "Setup");
  const Window setup2 = WaitForm(second.pid(), "Setup");
  r.Require(r.Check("both preparation windows shown", setup1 && setup2, "two windows",
                    DescribeWindowsOf(first.pid()) + DescribeWindowsOf(second.pid())));
  CheckWorkspace(r, "both running", temp.List(), payload.length, in, 2);
  r.Equal("the longer setup.exe names the game", kGame + " Setup\r" + kPreparationTail,
          FindNamed(setup2, "InfoLabel").Text(), setup2);
  for (const Process* app : {&first, &second}) {
    const Window wizard = WaitForm(app->pid(), "Settings", true, std::chrono::seconds(30));
    r.Check("wizard of process " + std::to_string(app->pid()) + " shown", static_cast<bool>(wizard));
  }
  CloseWizard(r, first);
  CheckWorkspace(r, "second still running", temp.List(), payload.length, in, 1);
  // Closing the backdrop ends the program whatever is in front of it. The wizard is then left
  // without its own close handler, so a music DLL it loaded is still in use while the files go:
  // only that file may stay behind.
  FindForm(second.pid(), "Main").Close();
  r.ExpectExit("closing the backdrop ends the second", second, 0);
  r.WaitTrue("nothing left but perhaps the music DLL's file",
             [&] {
               const auto entries = temp.List();
               return entries.empty() || (entries.size() == 1 && _strnicmp(entries[0].name.c_str(), "bas", 3) == 0);
             },
             "(empty) or one bas*.tmp", [&] { return temp.Describe(); });
}

// Fills the drive of `folder` with one file until no more than `leave` bytes are free.
class DriveFiller {
 public:
  DriveFiller(const fs::path& folder, std::uint64_t leave) : file_(folder / "filler.bin") {
    ULARGE_INTEGER free{};
    if (!GetDiskFreeSpaceExA(folder.string().c_str(), &free, nullptr, nullptr)) return;
    const HANDLE out = CreateFileA(file_.string().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (out == INVALID_HANDLE_VALUE) return;
    const std::vector<char> block(4096, 'x');
    for (std::uint64_t left = free.QuadPart > leave ? free.QuadPart - leave : 0; left >= block.size(); left -= block.size()) {
      DWORD written = 0;
      if (!WriteFile(out, block.data(), static_cast<DWORD>(block.size()), &written, nullptr) || written == 0) break;
    }
    CloseHandle(out);
    GetDiskFreeSpaceExA(folder.string().c_str(), &free, nullptr, nullptr);
    free_ = free.QuadPart;
  }
  ~DriveFiller() { DeleteFileA(file_.string().c_str()); }
  std::uint64_t free() const { return free_; }

 private:
  fs::path file_;
  std::uint64_t free_ = ~std::uint64_t{0};
};

// The temporary folder's drive full while the start-up writes its files: with no room at all the
// payload is cut, with room for the payload only the extractor's file is; either way "Stream
// write error" in the general report, the stopped preparation window, and nothing left behind.
void TempFolderFull(Report& r, const Inputs& in, const fs::path& dir) {
  const fs::path tiny = Win(ORVEX_TINY_DISK);
  if (!fs::exists(tiny / ".tiny-disk")) {
    std::printf("SKIP: no tiny drive could be mounted at %s (needs the right to mount a tmpfs)\n", tiny.string().c_str());
    r.Check("skipped: no tiny drive", true);
    return;
  }
  const fs::path exe = dir / "setup.exe";
  WriteBytes(exe, ReadBytes(in.packaged));
  const std::uint64_t payload = StoredPayloadPlace(ReadBytes(exe)).length;
  r.Require(r.Check("the extractor does not fit the tiny drive", in.unace_size > 256 * 1024 - payload - 8192,
                    "over the drive's room", std::to_string(in.unace_size)));
  // What the temporary folder holds when the report shows: the start-up stopped at the file that
  // did not fit.
  const struct {
    const char* what;
    std::uint64_t leave;
    const char* files;
  } cases[] = {{"no room at all", 0, "set"}, {"room for the payload only", payload + 8192, "ace set"}};
  for (const auto& c : cases) {
    const TempFolder temp(tiny / "temp");
    const DriveFiller filler(tiny, c.leave);
    // The filler writes whole 4 KiB blocks.
    r.Check(std::string(c.what) + ": drive filled", filler.free() < c.leave + 4096,
            "< " + std::to_string(c.leave + 4096) + " free", std::to_string(filler.free()) + " free");
    Process app = r.Launch(std::string(c.what) + ": setup.exe starts", {.path = exe.string()});
    const Window box = WaitMessageBox(app.pid());
    r.Require(r.Check(std::string(c.what) + ": error reported", static_cast<bool>(box), "a message box",
                      DescribeWindowsOf(app.pid())));
    const MessageBoxInfo info = ReadMessageBox(box);
    r.Equal(std::string(c.what) + ": report", std::string("Setup | Stream write error."), info.caption + " | " + info.text,
            box);
    std::string kinds;
    for (const TempEntry& entry : temp.List()) kinds += (kinds.empty() ? "" : " ") + entry.name.substr(0, 3);
    r.Equal(std::string(c.what) + ": temporary files at the report", std::string(c.files), kinds, box);
    PressOk(box);
    CheckStoppedPreparation(r, app.pid(), std::string("temp-folder-full-") + (c.leave == 0 ? "empty" : "payload"));
    r.ExpectExit(std::string(c.what) + ": the close box ends the program", app, 0);
    CheckEmptyAfter(r, temp);
  }
}

// setup.exe signed, re-signed with a nested signature, grown by a blob added to its signature,
// and given a detached signature (make_signed_setups.sh): each certificate table lies after the
// payload, which the start-up reads as from the unsigned file, and the wizard takes over.
void SignedSetups(Report& r, const Inputs& in, const fs::path& dir) {
  const fs::path made = Win(ORVEX_SIGNED_SETUPS);
  if (!fs::exists(made / "signed.exe")) {
    std::printf("SKIP: no signed setup.exe in %s (make_signed_setups.sh needs osslsigncode and openssl)\n",
                made.string().c_str());
    r.Check("skipped: no signed setup.exe", true);
    return;
  }
  const Bytes packaged = ReadBytes(in.packaged);
  const PayloadPlace payload = StoredPayloadPlace(packaged);
  const Bytes appended(packaged.begin() + payload.offset, packaged.begin() + payload.offset + payload.length);
  for (const std::string name : {"signed", "nested", "blob", "attached"}) {
    const Bytes bytes = ReadBytes(made / (name + ".exe"));
    r.Check(name + ": a certificate table follows the payload", bytes.size() > packaged.size(),
            "over " + std::to_string(packaged.size()) + " bytes", std::to_string(bytes.size()) + " bytes");
    r.Check(name + ": the payload's place is unchanged", StoredPayloadPlace(bytes).offset == payload.offset &&
                                                             StoredPayloadPlace(bytes).length == payload.length);
    const TempFolder temp(dir / ("temp-" + name));
    fs::create_directories(dir / name);
    const fs::path exe = dir / name / "setup.exe";
    WriteBytes(exe, bytes);
    Process app = r.Launch(name + ": setup.exe starts", {.path = exe.string()});
    const Window wizard = WaitFormPastReports(app.pid(), "Settings", std::chrono::seconds(30));
    r.Require(r.Check(name + ": hands over to the wizard", static_cast<bool>(wizard), "wizard shown",
                      DescribeWindowsOf(app.pid())));
    const auto set_files = temp.WithPrefix("set");
    r.Check(name + ": the payload file holds the payload and nothing of the signature",
            set_files.size() == 1 && ReadBytes(temp.Path() / set_files.front().name) == appended, "the payload",
            temp.Describe());
    CheckWorkspace(r, name + ": while the wizard runs", temp.List(), payload.length, in);
    CloseWizard(r, app);
    CheckEmptyAfter(r, temp);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::map<std::string, void (*)(Report&, const Inputs&, const fs::path&)> scenarios = {
      {"handover", Handover},        {"close_while_counting", CloseWhileCounting},
      {"stream_read_error", StreamReadError}, {"cannot_open", CannotOpen},
      {"no_extractor", NoExtractor}, {"no_setup_ini", NoSetupIni},
      {"two_at_once", TwoAtOnce},    {"temp_folder_missing", TempFolderMissing},
      {"setup_ini_forms", SetupIniForms},
      {"temp_folder_read_only", TempFolderReadOnly}, {"release_folders", ReleaseFolders},
      {"temp_folder_full", TempFolderFull},          {"signed_setups", SignedSetups},
  };
  const auto found = argc == 2 ? scenarios.find(argv[1]) : scenarios.end();
  if (found == scenarios.end()) {
    std::fprintf(stderr, "usage: setup_startup_e2e SCENARIO (handover, close_while_counting, ...)\n");
    return 2;
  }
  return RunTest(std::string("setup start-up: ") + found->first, [&](Report& r) {
    const Inputs in;
    const fs::path dir = Win(ORVEX_SCENARIO_ROOT) / found->first;
    std::error_code ignored;
    ReadOnlyFolder::Unlock(dir);  // what an earlier run that ended early left locked
    fs::remove_all(dir, ignored);
    fs::create_directories(dir);
    found->second(r, in, dir);
  });
}
