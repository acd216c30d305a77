#include "install_session_win.hpp"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <fstream>
#include <stdexcept>

#include "ace_writer.hpp"
#include "fake_install_win.hpp"
#include "memory_io.hpp"
#include "setup_variants_win.hpp"
#include "setup_windows_win.hpp"

namespace extract_test {

namespace fs = std::filesystem;
using orvex::uninstall_test::RemoveTree;
using startup_test::FindForm;
using startup_test::FindNamed;

Bytes SampleBytes(std::size_t count, std::uint32_t seed) {
  Bytes bytes(count);
  std::uint32_t state = seed * 2654435761u + 1;
  for (std::size_t i = 0; i < count; ++i) {
    // Runs of repeated words with a few random bytes between them: the LZ77 coder has work.
    if (i % 64 < 8) {
      state = state * 1664525u + 1013904223u;
      bytes[i] = static_cast<std::uint8_t>(state >> 24);
    } else {
      bytes[i] = static_cast<std::uint8_t>("orvex-test-data "[i % 16] + (seed & 3));
    }
  }
  return bytes;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::vector<Bytes> PackVolumes(const std::vector<GameFile>& files, std::uint64_t volume_size, bool compress) {
  return PackVolumes(files, {.compress = compress, .volume_size = volume_size});
}

std::vector<Bytes> PackVolumes(const std::vector<GameFile>& files, const orvex::ace::WriterOptions& options) {
  orvex::ace::MemoryVolumeTarget target;
  orvex::ace::Writer writer(target, options);
  for (const GameFile& file : files) {
    const auto result = file.directory ? writer.AddDirectory(file.name, file.dos_time)
                                       : writer.AddFile(file.name, file.data, file.dos_time, file.attributes);
    if (result != orvex::ace::Result::Ok) throw std::runtime_error("cannot add " + file.name);
  }
  if (writer.Finish() != orvex::ace::Result::Ok) throw std::runtime_error("cannot write the release archive");
  return target.volumes;
}

namespace {

std::string SetupIni(const Release& release) {
  return "[Release_Info]\r\nGame_Name=" + release.game + "\r\nPublisher=" + release.publisher +
         "\r\nDiskSpace=1 MB\r\nModAuth_1=Tune One\r\nModAuth_2=Tune Two\r\nModAuth_3=Tune Three\r\nGameEXEFile=" +
         release.exe_file + "\r\n";
}

void WriteAll(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

Window WaitForm(DWORD pid, const std::string& name, Duration timeout) {
  Window found;
  WaitUntil([&] {
    found = FindForm(pid, name);
    return found && found.Visible();
  }, timeout);
  return found && found.Visible() ? found : Window{};
}

fs::path FreshFolder(const fs::path& dir) {
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  fs::create_directories(dir);
  return dir;
}

}  // namespace

Install::Install(Report& r, const fs::path& dir, Release release)
    : r_(r), dir_(FreshFolder(dir)), release_(std::move(release)), temp_(dir / "temp") {
  RemoveTree(Destination());
  RemoveTree("C:\\" + release_.publisher);
  RemoveTree(ShortcutFolder());
  const Bytes bare = startup_test::ReadBytes(WindowsPath(ORVEX_BARE_SETUP));
  startup_test::WriteBytes(dir_ / "setup.exe", startup_test::WithPayload(bare, {{"setup.ini", Text(SetupIni(release_))},
                                                                                {"setup_1.mod", Text("tune one")},
                                                                                {"setup_2.mod", Text("tune two")},
                                                                                {"setup_3.mod", Text("tune three")},
                                                                                {"UnInstall.exe", release_.uninstaller}}));
}

void Install::WriteVolumes(const std::string& name, const std::vector<Bytes>& volumes) {
  for (std::size_t i = 0; i < volumes.size(); ++i) {
    char suffix[8];
    if (i == 0) std::snprintf(suffix, sizeof suffix, ".ace");
    else std::snprintf(suffix, sizeof suffix, ".c%02u", static_cast<unsigned>(i - 1));
    WriteAll(dir_ / (name + suffix), volumes[i]);
  }
}

void Install::WriteBeside(const std::string& file_name, const Bytes& bytes) { WriteAll(dir_ / file_name, bytes); }

std::string Install::Destination() const { return "C:\\" + release_.publisher + "\\" + release_.game; }

std::string Install::ShortcutFolder() const {
  return orvex::uninstall_test::ShellProgramsFolder() + "\\" + release_.publisher;
}

std::string Install::RegistryPrograms() const {
  return orvex::uninstall_test::RegistryStartMenu() + "\\Programs\\" + release_.publisher;
}

Window Install::StartAndInstall(const Choices& choices) {
  const Window wizard = StartToSummary(choices);
  if (wizard) FindNamed(wizard, "NextButton").Click();
  return wizard;
}

Window Install::StartToSummary(const Choices& choices) {
  // UTF-8, as the driver takes paths: the release folder's name may hold any letter.
  const std::u8string exe = (dir_ / "setup.exe").u8string();
  app_ = r_.Launch("setup.exe starts", {.path = std::string(exe.begin(), exe.end())});
  if (!app_.started()) return {};
  // The preparation gauge takes a few seconds before the wizard is handed over.
  const Window wizard = WaitForm(app_.pid(), "Settings", std::chrono::seconds(60));
  if (!r_.Check("wizard shown", bool(wizard), "visible", DescribeWindowsOf(app_.pid()))) return {};
  const Window next = FindNamed(wizard, "NextButton");
  next.Click();
  r_.WaitTrue("on Select Components", [&] { return FindNamed(wizard, "Setup_2").Visible(); }, "Setup_2 shown",
              [&] { return wizard.Text(); }, wizard);
  for (const auto& [box_name, wanted] : {std::pair{"ShortCut_Check", choices.shortcut}, {"UnInstall_Check", choices.uninstall}}) {
    const Window box = FindNamed(wizard, box_name);
    if ((box.Check() == CheckState::Checked) != wanted) box.Click();
    r_.WaitEqual(std::string(box_name) + " as chosen", [&] { return box.Check() == CheckState::Checked; }, wanted, wizard);
  }
  if (!choices.destination.empty()) {
    FindNamed(wizard, "BrowseButton").Click();
    const Window browse = WaitForm(app_.pid(), "Browse", kDefaultTimeout);
    if (!r_.Check("directory chooser shown", bool(browse), "visible", DescribeWindowsOf(app_.pid()))) return {};
    FindNamed(browse, "PathChosen").SetText(choices.destination);
    FindNamed(browse, "OKButton").Click();
    r_.WaitEqual("destination chosen", [&] { return FindNamed(wizard, "Install_Dir_Label").Text(); }, choices.destination, wizard);
  }
  next.Click();
  if (!r_.WaitTrue("on Start Copying Files", [&] { return FindNamed(wizard, "Setup_3").Visible(); }, "Setup_3 shown",
                   [&] { return wizard.Text(); }, wizard))
    return {};
  return wizard;
}

std::string Seen(const MessageBoxInfo& box) { return Expected(box.caption, box.text, box.icon); }

std::string Expected(const std::string& caption, const std::string& text, IconKind icon) {
  std::string shown;
  for (char c : text) shown += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
  return caption + " | " + shown + " | " + ToText(icon);
}

std::string Success() {
  return Expected("Installation Successful",
                  "Installation successful.\r\rRemember, to read the NFO for further information.\r\rIf you like this "
                  "game, please buy it.\rQuality software companies deserve your support.",
                  IconKind::Information);
}

std::vector<BarSample> FollowFileBar(Install& install, Window wizard, Duration timeout) {
  const Window bar = FindNamed(wizard, "CurrentFileBar");
  const Window label = FindNamed(wizard, "CurrentFileLabel");
  std::vector<BarSample> samples;
  WaitUntil([&] {
    const std::string before = label.Text();
    const std::string text = bar.Text();
    const bool answered = !text.empty() && bar.Exists() && label.Exists();
    const int value = startup_test::GaugeValue(text);
    if (answered && before == label.Text() &&
        (samples.empty() || samples.back().label != before || samples.back().bar != value)) {
      samples.push_back({before, value});
    }
    return bool(FindWindowOf(install.pid(), {.class_name = "#32770", .visible = true})) || !install.app().Running();
  }, timeout);
  return samples;
}

bool BarsSensible(const std::vector<BarSample>& samples, std::string& seen) {
  bool sensible = !samples.empty();
  for (std::size_t i = 0; i < samples.size(); ++i) {
    seen += samples[i].label + " " + std::to_string(samples[i].bar) + "; ";
    if (samples[i].bar < 0 || samples[i].bar > 100) sensible = false;
    if (i > 0 && samples[i].label == samples[i - 1].label && samples[i].bar < samples[i - 1].bar) sensible = false;
  }
  return sensible;
}

Window NextMessageBox(Process& app, Duration timeout) {
  Window box;
  WaitUntil([&] {
    box = FindWindowOf(app.pid(), {.class_name = "#32770", .visible = true});
    return bool(box) || !app.Running();
  }, timeout);
  return box;
}

std::vector<std::string> AnswerUntilExit(Report& r, Process& app, Duration timeout) {
  std::vector<std::string> seen;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (app.Running() && std::chrono::steady_clock::now() < deadline) {
    const Window box = NextMessageBox(app, Duration(2000));
    if (!box) continue;
    // The icon is drawn a moment after the box appears: read until it is known.
    MessageBoxInfo info = ReadMessageBox(box);
    WaitUntil([&] {
      info = ReadMessageBox(box);
      return info.icon != IconKind::None;
    }, Duration(3000));
    seen.push_back(Seen(info));
    FindChild(box, {.class_name = "Button", .caption = "OK"}).Click();
    WaitUntil([&] { return !box.Visible(); });
  }
  r.Check("program ended", !app.Running(), "ended", "still running");
  return seen;
}

LinkSeen ReadLink(const std::string& path) {
  LinkSeen seen;
  const HRESULT com = CoInitialize(nullptr);
  IShellLinkA* link = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&link)))) {
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      std::wstring wide(path.begin(), path.end());
      if (SUCCEEDED(file->Load(wide.c_str(), STGM_READ))) {
        seen.loaded = true;
        char text[MAX_PATH * 2] = {};
        if (SUCCEEDED(link->GetPath(text, sizeof text, nullptr, SLGP_RAWPATH))) seen.target = text;
        text[0] = 0;
        if (SUCCEEDED(link->GetWorkingDirectory(text, sizeof text))) seen.working_dir = text;
        text[0] = 0;
        if (SUCCEEDED(link->GetDescription(text, sizeof text))) seen.description = text;
        int show = -1;
        if (SUCCEEDED(link->GetShowCmd(&show))) seen.show = show;
      }
      file->Release();
    }
    link->Release();
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return seen;
}

Bytes ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Tree(const std::string& root) { return orvex::uninstall_test::Listing(root); }

bool IsPartialName(const std::string& relative) {
  const std::string name = relative.substr(relative.find_last_of('\\') + 1);
  return name.size() > 7 && _strnicmp(name.c_str(), "ace", 3) == 0 &&
         _stricmp(name.c_str() + name.size() - 4, ".tmp") == 0;
}

std::string RecordBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

}  // namespace extract_test
