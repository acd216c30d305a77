#include "uninstaller_boxes_win.hpp"

#include "fake_install_win.hpp"

namespace orvex::uninstall_test {

using namespace orvex::driver;

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

Run Start(Report& r, const std::string& check, const std::string& folder) {
  Run run{r.Launch(check + ": starts", {.path = folder + "\\UnInstall.exe", .working_dir = "C:\\"}), {}};
  r.Require(run.process.started());
  run.box = r.ExpectWindow(check + ": message box", run.process.pid(), {.class_name = "#32770", .visible = true});
  r.Require(bool(run.box));
  return run;
}

void Press(Report& r, const std::string& check, Window box, const std::string& button) {
  Window found = FindChild(box, {.class_name = "Button", .caption = button, .caption_match = CaptionMatch::IgnoreAccel});
  r.Check(check + ": button " + button, bool(found), button, "missing", box);
  r.Require(bool(found));
  found.Click();
  r.ExpectGone(check + ": box closed", box);
}

Window NextBox(Report& r, const std::string& check, const Run& run) {
  Window box = r.ExpectWindow(check, run.process.pid(), {.class_name = "#32770", .visible = true});
  r.Require(bool(box));
  return box;
}

void ExpectBox(Report& r, const std::string& check, Window box, const std::string& caption,
               const std::string& text, IconKind icon) {
  r.WaitEqual(check + ": caption", [&] { return ReadMessageBox(box).caption; }, caption, box);
  r.WaitEqual(check + ": text", [&] { return ReadMessageBox(box).text; }, text, box);
  r.WaitEqual(check + ": icon", [&] { return ReadMessageBox(box).icon; }, icon, box);
}

void ExpectGoneFromDisk(Report& r, const std::string& check, const std::string& path) {
  r.WaitTrue(check, [&] { return !Exists(path); }, "not there", [&] { return path + " still there"; });
}

}  // namespace orvex::uninstall_test
