// Message boxes (caption, text, icon, buttons, owner) and a modal dialog, each closed a
// different way: a button click, a posted key, a typed key.
#include "selftest.hpp"

namespace orvex::driver::selftest {
namespace {

struct BoxCase {
  int button_id;
  const char* caption;
  const char* text;
  IconKind icon;
  const char* status_after;
};

}  // namespace

void CheckMessageBoxes(Report& r, Target& t) {
  const Window status = FindChild(t.main, {.id = kStatusId});
  const BoxCase cases[] = {
      {kShowErrorId, "Error", "Something failed.\rSee the log.", IconKind::Error, "Error box closed"},
      {kShowWarningId, "Warning", "Disk space is low.", IconKind::Warning, "Warning box closed"},
      {kShowInfoId, "Setup", "All done.", IconKind::Information, "Info box closed"},
  };
  int n = 0;
  for (const BoxCase& c : cases) {
    const std::string name = std::string(c.caption) + " box: ";
    FindChild(t.main, {.id = c.button_id}).Click();
    const Window box = r.ExpectWindow(name + "opens, owned by the main window", t.process.pid(),
                                      {.class_name = "#32770", .owner = t.main, .visible = true});
    if (!box) continue;
    const MessageBoxInfo info = ReadMessageBox(box);
    r.Equal(name + "caption", std::string(c.caption), info.caption, box);
    r.Equal(name + "text", std::string(c.text), info.text, box);
    r.Equal(name + "icon", c.icon, info.icon, box);
    r.Equal(name + "one OK button", std::string("OK"), info.buttons.size() == 1 ? info.buttons[0] : "?", box);
    r.Check(name + "the main window is disabled under it", !t.main.Enabled());
    switch (n++) {
      case 0: FindChild(box, {.class_name = "Button", .caption = "OK"}).Click(); break;
      case 1: PostKey(box.Focus(), VK_ESCAPE); break;
      default: TypeKey(box, VK_RETURN); break;
    }
    r.ExpectGone(name + "closes", box);
    r.WaitEqual(name + "the program goes on after it", [&] { return status.Text(); }, std::string(c.status_after),
                t.main);
  }
  r.Check("the main window is enabled again", t.main.Enabled());
}

void CheckModalDialog(Report& r, Target& t) {
  const Window status = FindChild(t.main, {.id = kStatusId});
  FindChild(t.main, {.caption = "Options...", .caption_match = CaptionMatch::IgnoreAccel}).Click();
  const Window dialog = r.ExpectWindow("options dialog opens", t.process.pid(),
                                       {.class_name = "#32770", .caption = "Options", .owner = t.main, .visible = true});
  r.Require(static_cast<bool>(dialog));
  const Window name = r.ExpectChild("its name edit", dialog, {.class_name = "Edit", .id = kDialogNameId});
  r.WaitEqual("the first tab stop has the focus", [&] { return dialog.Focus(); }, name, dialog);
  PostText(name, "Orvex");
  r.WaitEqual("the name is typed", [&] { return name.Text(); }, std::string("Orvex"), dialog);
  const Window enabled = FindChild(dialog, {.caption = "Enabled", .caption_match = CaptionMatch::IgnoreAccel});
  enabled.Click();
  r.WaitEqual("its check box is ticked", [&] { return enabled.Check(); }, CheckState::Checked, dialog);
  r.Equal("OK is the default button", LONG{BS_DEFPUSHBUTTON},
          FindChild(dialog, {.caption = "OK"}).Style() & BS_TYPEMASK);
  // Enter in the edit goes through the dialog's own loop to its default button.
  PostKey(name, VK_RETURN);
  r.ExpectGone("Enter closes the dialog", dialog);
  r.WaitEqual("the dialog's result reaches the program", [&] { return status.Text(); },
              std::string("Options: Orvex, enabled"), t.main);

  FindChild(t.main, {.id = kOptionsId}).Click();
  const Window again = r.ExpectWindow("options dialog opens again", t.process.pid(),
                                      {.class_name = "#32770", .caption = "Options", .visible = true});
  if (again) again.Close();
  r.WaitEqual("closing the dialog cancels it", [&] { return status.Text(); }, std::string("Options cancelled"),
              t.main);
}

}  // namespace orvex::driver::selftest
