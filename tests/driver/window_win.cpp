// Reading and poking one window of another process. Reads go through SendMessageTimeout so that
// a busy or hung program cannot block the driver; actions are posted.
#include "driver.hpp"

#include <algorithm>

#include "text_win.hpp"

namespace orvex::driver {
namespace {

constexpr Duration kReadTimeout{2000};

std::optional<LRESULT> SendTimeout(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                   Duration timeout) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(hwnd, message, wparam, lparam, SMTO_ABORTIFHUNG,
                           static_cast<UINT>(timeout.count()), &result)) {
    return std::nullopt;
  }
  return static_cast<LRESULT>(result);
}

GUITHREADINFO ThreadInfo(DWORD thread_id) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  if (!thread_id || !GetGUIThreadInfo(thread_id, &info)) return GUITHREADINFO{};
  return info;
}

}  // namespace

bool Window::Exists() const { return hwnd_ && IsWindow(hwnd_); }

std::string Window::Text() const {
  if (!Exists()) return {};
  const auto length = SendTimeout(hwnd_, WM_GETTEXTLENGTH, 0, 0, kReadTimeout);
  if (!length || *length <= 0) return {};
  // WM_GETTEXTLENGTH may overestimate (it may count bytes of an ANSI window); the copy says how many.
  // Room to spare: a text that grows between the two messages ("9 %" becoming "10 %") would
  // otherwise come back cut.
  std::wstring buffer(static_cast<size_t>(*length) + 64, L'\0');
  const auto copied = SendTimeout(hwnd_, WM_GETTEXT, buffer.size(),
                                  reinterpret_cast<LPARAM>(buffer.data()), kReadTimeout);
  if (!copied) return {};
  buffer.resize(static_cast<size_t>(*copied));
  return Narrow(buffer);
}

std::string Window::TextStart(std::size_t count) const {
  if (!Exists() || count == 0) return {};
  std::wstring buffer(count + 1, L'\0');
  const auto copied = SendTimeout(hwnd_, WM_GETTEXT, buffer.size(),
                                  reinterpret_cast<LPARAM>(buffer.data()), kReadTimeout);
  if (!copied) return {};
  buffer.resize(std::min(count, static_cast<size_t>(*copied)));
  return Narrow(buffer);
}

std::string Window::Line(int index) const {
  if (!Exists()) return {};
  // EM_GETLINE finds the buffer's size in its first WORD; the copy has no terminating zero.
  std::wstring buffer(0xFFFF, L'\0');
  buffer[0] = static_cast<wchar_t>(buffer.size());
  const auto copied = SendTimeout(hwnd_, EM_GETLINE, static_cast<WPARAM>(index),
                                  reinterpret_cast<LPARAM>(buffer.data()), kReadTimeout);
  if (!copied) return {};
  buffer.resize(std::min(buffer.size(), static_cast<size_t>(*copied)));
  return Narrow(buffer);
}

std::string Window::Caption() const {
  if (!Exists()) return {};
  // For another process's window GetWindowText answers from the window system's copy.
  std::wstring buffer(1024, L'\0');
  const int copied = GetWindowTextW(hwnd_, buffer.data(), static_cast<int>(buffer.size()));
  buffer.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return Narrow(buffer);
}

std::string Window::ClassName() const {
  wchar_t name[256] = {};
  if (!hwnd_ || !GetClassNameW(hwnd_, name, 256)) return {};
  return Narrow(name);
}

int Window::Id() const { return hwnd_ ? GetDlgCtrlID(hwnd_) : 0; }
bool Window::Visible() const { return hwnd_ && IsWindowVisible(hwnd_); }
bool Window::Enabled() const { return Exists() && IsWindowEnabled(hwnd_); }

RECT Window::Rect() const {
  RECT r = {};
  if (hwnd_) GetWindowRect(hwnd_, &r);
  return r;
}

SIZE Window::ClientSize() const {
  RECT r = {};
  if (hwnd_) GetClientRect(hwnd_, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

CheckState Window::Check() const {
  if (!Exists()) return CheckState::Unknown;
  const auto state = SendTimeout(hwnd_, BM_GETCHECK, 0, 0, kReadTimeout);
  if (!state) return CheckState::Unknown;
  switch (*state) {
    case BST_UNCHECKED: return CheckState::Unchecked;
    case BST_CHECKED: return CheckState::Checked;
    case BST_INDETERMINATE: return CheckState::Indeterminate;
    default: return CheckState::Unknown;
  }
}

Window Window::Owner() const { return Window(hwnd_ ? GetWindow(hwnd_, GW_OWNER) : nullptr); }

Window Window::Parent() const {
  if (!hwnd_) return {};
  HWND parent = GetAncestor(hwnd_, GA_PARENT);
  return Window(parent == GetDesktopWindow() ? nullptr : parent);
}

DWORD Window::ProcessId() const {
  DWORD pid = 0;
  if (hwnd_) GetWindowThreadProcessId(hwnd_, &pid);
  return pid;
}

DWORD Window::ThreadId() const { return hwnd_ ? GetWindowThreadProcessId(hwnd_, nullptr) : 0; }

Window Window::Focus() const { return Window(ThreadInfo(ThreadId()).hwndFocus); }
Window Window::Active() const { return Window(ThreadInfo(ThreadId()).hwndActive); }

bool Window::Post(UINT message, WPARAM wparam, LPARAM lparam) const {
  return hwnd_ && PostMessageW(hwnd_, message, wparam, lparam);
}

std::optional<LRESULT> Window::Send(UINT message, WPARAM wparam, LPARAM lparam, Duration timeout) const {
  if (!Exists()) return std::nullopt;
  return SendTimeout(hwnd_, message, wparam, lparam, timeout);
}

bool Window::Click() const { return Post(BM_CLICK); }
bool Window::Close() const { return Post(WM_CLOSE); }

bool Window::SetText(std::string_view text) const {
  const std::wstring wide = Widen(text);
  const auto result = Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()), kReadTimeout);
  return result && *result;
}

bool Window::ClickAt(int x, int y) const {
  const LPARAM at = MAKELPARAM(x, y);
  return Post(WM_LBUTTONDOWN, MK_LBUTTON, at) && Post(WM_LBUTTONUP, 0, at);
}

}  // namespace orvex::driver
