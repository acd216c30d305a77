#include "wizard_session_win.hpp"

#include <windows.h>

#include "setup_variants_win.hpp"
#include "setup_windows_win.hpp"
#include "ui/inspect.hpp"

namespace wizard_test {

namespace fs = std::filesystem;
using startup_test::TextBytes;

std::string DefaultDestination(const Release& release) { return "C:\\" + release.publisher + "\\" + release.game; }

namespace {

std::string SetupIni(const Release& release) {
  std::string ini = "[Release_Info]\r\nGame_Name=" + release.game + "\r\nPublisher=" + release.publisher + "\r\n";
  if (!release.disk_space.empty()) ini += "DiskSpace=" + release.disk_space + "\r\n";
  ini += "ModAuth_1=Tune One\r\nModAuth_2=Tune Two\r\nModAuth_3=Tune Three\r\nGameEXEFile=game.exe\r\n";
  return ini;
}

}  // namespace

Session::Session(Report& r, const fs::path& dir, const Release& release)
    : r_(r), release_(release), exe_(dir / "setup.exe"), temp_(dir / "temp") {
  const auto bare = startup_test::ReadBytes(WindowsPath(ORVEX_BARE_SETUP));
  startup_test::WriteBytes(exe_, startup_test::WithPayload(bare, {{"setup.ini", TextBytes(SetupIni(release))},
                                                                  {"setup_1.mod", TextBytes("tune one")},
                                                                  {"setup_2.mod", TextBytes("tune two")},
                                                                  {"setup_3.mod", TextBytes("tune three")},
                                                                  {"UnInstall.exe", TextBytes("MZ")}}));
}

bool Session::Start() {
  app_ = r_.Launch("setup.exe starts", {.path = exe_.string()});
  return app_.started();
}

Window Session::WaitWizard() {
  // The preparation gauge takes about three seconds before the hand-over.
  const Window wizard = WaitShown(app_.pid(), "Settings", std::chrono::seconds(40));
  r_.Check("wizard shown", static_cast<bool>(wizard), "visible", DescribeWindowsOf(app_.pid()));
  return wizard;
}

Window Form(DWORD pid, const std::string& name) { return startup_test::FindForm(pid, name); }

Window Named(Window form, const std::string& name) { return startup_test::FindNamed(form, name); }

Window WaitShown(DWORD pid, const std::string& name, Duration timeout) {
  Window found;
  WaitUntil([&] {
    found = Form(pid, name);
    return found && found.Visible();
  }, timeout);
  return found && found.Visible() ? found : Window{};
}

bool WaitHidden(Window form, Duration timeout) {
  return WaitUntil([&] { return !form.Visible(); }, timeout);
}

Window WaitMessageBox(DWORD pid, Duration timeout) {
  return WaitWindowOf(pid, {.class_name = "#32770", .visible = true}, timeout);
}

bool PressButton(Window box, const std::string& caption) {
  return FindChild(box, {.class_name = "Button", .caption = caption, .caption_match = CaptionMatch::IgnoreAccel}).Click();
}

int TagOf(Window control) { return static_cast<int>(GetWindowLongPtrA(control.hwnd(), GWLP_USERDATA)); }

COLORREF FontColorOf(Window control) {
  return static_cast<COLORREF>(control.Send(ui::InspectMessage(), static_cast<WPARAM>(ui::Inspect::FontColor)).value_or(CLR_INVALID));
}

int FontWeightOf(Window control) {
  return static_cast<int>(control.Send(ui::InspectMessage(), static_cast<WPARAM>(ui::Inspect::FontWeight)).value_or(-1));
}

std::string PanelsShown(Window wizard) {
  std::string shown = wizard.Text() + ":";
  for (const char* panel : {"Setup_1", "Setup_2", "Setup_3", "Setup_4"}) {
    if (Named(wizard, panel).Visible()) shown += std::string(" ") + panel;
  }
  return shown;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string FreeSpaceText(char drive) {
  const std::string root = std::string(1, drive) + ":\\";
  ULARGE_INTEGER free_to_caller{}, total{}, free_total{};
  if (!GetDiskFreeSpaceExA(root.c_str(), &free_to_caller, &total, &free_total)) return "";
  return std::to_string(free_to_caller.QuadPart / (1024 * 1024)) + " MB";
}

long long FigureOf(const std::string& text) {
  if (text.size() < 4 || text.substr(text.size() - 3) != " MB") return -1;
  long long value = 0;
  for (std::size_t i = 0; i + 3 < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

void ExitSetup(Report& r, Session& s, Window wizard) {
  Named(wizard, "CancelButton").Click();
  const Window query = WaitShown(s.pid(), "ExitQuery");
  r.Require(r.Check("exit confirmation shown", static_cast<bool>(query), "visible", DescribeWindowsOf(s.pid())));
  Named(query, "CancelButton").Click();
  r.ExpectExit("Exit Setup ends the program", s.app(), 0);
}

}  // namespace wizard_test
