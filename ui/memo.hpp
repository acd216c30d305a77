// A multi-line text box whose lines live in a StringList. Changes go to the list only (adding a
// line is amortised O(1), also with 100,000 lines). The edit control gets the text only when it
// must show it (before it paints, gets the focus or is shown); until then its text and line
// count are answered from the list (WM_GETTEXT, WM_GETTEXTLENGTH, EM_GETLINECOUNT), so a hidden
// memo never fills its edit control, which for 100,000 lines would take seconds. What the user
// types is read back into the list the next time the program looks at the lines.
#pragma once

#include "ui/control.hpp"
#include "ui/string_list.hpp"

namespace ui {

class Memo : public Control {
 public:
  explicit Memo(const ControlArgs& args);
  StringList& Lines();
  std::string Text();  // the lines joined with CR LF
  void SetText(std::string_view text) { Lines().SetText(text); }

  bool IsTabStop() const override { return true; }
  bool WantsReturn() const override { return true; }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnCommand(WORD notification) override;
  std::optional<Color> DefaultColor() const override { return colors::WindowBackground; }

 private:
  void WriteWindowText();
  const std::string& JoinedText();  // the window text the list makes, built once per change

  StringList lines_;
  bool list_newer_ = false;    // the window's text is out of date
  bool window_newer_ = false;  // the user has typed since the list was last read back
  bool syncing_ = false;
  std::string joined_;
  bool joined_valid_ = false;
};

}  // namespace ui
