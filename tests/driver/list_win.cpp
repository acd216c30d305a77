// List and combo boxes: their items, the selection, and choosing an item.
#include "driver.hpp"
#include "text_win.hpp"

#include <cctype>

namespace orvex::driver {
namespace {

struct ListMessages {
  UINT count, text_length, text, get_selection, set_selection;
  WORD selection_changed;
};
constexpr ListMessages kListBox = {LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT, LB_GETCURSEL, LB_SETCURSEL, LBN_SELCHANGE};
constexpr ListMessages kComboBox = {CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_GETCURSEL, CB_SETCURSEL,
                                    CBN_SELCHANGE};

const ListMessages& MessagesFor(const Window& w) {
  std::string cls = w.ClassName();
  for (char& c : cls) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return cls.find("combo") != std::string::npos ? kComboBox : kListBox;
}

}  // namespace

LONG Window::Style() const { return hwnd_ ? GetWindowLongW(hwnd_, GWL_STYLE) : 0; }
LONG Window::ExStyle() const { return hwnd_ ? GetWindowLongW(hwnd_, GWL_EXSTYLE) : 0; }

std::vector<std::string> Window::Items() const {
  const ListMessages& m = MessagesFor(*this);
  std::vector<std::string> items;
  const LRESULT count = Send(m.count).value_or(0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = Send(m.text_length, i).value_or(-1);
    if (length < 0) break;
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied = Send(m.text, i, reinterpret_cast<LPARAM>(text.data())).value_or(-1);
    if (copied < 0) break;
    text.resize(static_cast<size_t>(copied));
    items.push_back(Narrow(text));
  }
  return items;
}

int Window::Selection() const { return static_cast<int>(Send(MessagesFor(*this).get_selection).value_or(-1)); }

bool Window::Select(int index) const {
  const ListMessages& m = MessagesFor(*this);
  if (!Send(m.set_selection, static_cast<WPARAM>(index))) return false;
  // Setting the selection by message tells nobody; a user's choice notifies the parent.
  return Parent().Post(WM_COMMAND, MAKEWPARAM(Id(), m.selection_changed), reinterpret_cast<LPARAM>(hwnd_));
}

}  // namespace orvex::driver
