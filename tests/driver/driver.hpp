// End-to-end test driver: starts a Windows GUI program, finds its windows and controls, reads
// their state, clicks and types, waits with timeouts, takes screenshots, and records named checks.
//
// The driver runs as its own process (under Wine, in the same prefix and display as the program
// under test), so every read goes through messages with a timeout and every action is posted,
// never sent: a click that opens a modal window must not block the driver. Nothing here sleeps a
// fixed time: waits poll every 15 ms until a condition holds or a timeout runs out.
//
// Texts are UTF-8 in this interface; the driver talks to windows through the wide-character API.
// See README.md beside this file for a short example.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvex::driver {

using Duration = std::chrono::milliseconds;

// Long enough for a loaded 2-core machine running Wine; a wait that succeeds returns at once.
inline constexpr Duration kDefaultTimeout{10000};
// How often waits look again.
inline constexpr Duration kPollInterval{15};

// ---------------------------------------------------------------------------------------------
// Processes

struct LaunchOptions {
  std::string path{};               // the program; a Unix path is converted when running under Wine
  std::vector<std::string> args{};  // quoted as needed on the command line
  std::string working_dir{};        // empty: the driver's own working directory
};

// A started program inside a job object that kills it when the last handle closes: when this
// object is destroyed, when Kill() is called, or when the driver itself dies. Move-only.
class Process {
 public:
  Process() = default;
  static Process Start(const LaunchOptions& options);
  Process(Process&& other) noexcept;
  Process& operator=(Process&& other) noexcept;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();

  bool started() const { return process_ != nullptr; }
  const std::string& error() const { return error_; }  // why Start failed
  DWORD pid() const { return pid_; }
  HANDLE handle() const { return process_; }

  bool Running() const;
  // The exit code once the process has ended, or nothing when it is still running at the timeout.
  std::optional<DWORD> WaitExit(Duration timeout = kDefaultTimeout) const;
  // Ends the process (and anything it started) at once; waits until it is gone.
  void Kill();

 private:
  void Close();
  HANDLE job_ = nullptr;
  HANDLE process_ = nullptr;
  DWORD pid_ = 0;
  std::string error_;
};

// Holds every thread of a process still while it lives, so that several posted messages reach
// the program's queue before it handles any of them, however the machine schedules the test, or
// so that a running program can be looked at (Window::Caption, its files) one moment at a time.
// Every thread has stopped when the constructor returns.
class PausedProcess {
 public:
  explicit PausedProcess(DWORD pid);
  ~PausedProcess();
  PausedProcess(const PausedProcess&) = delete;
  PausedProcess& operator=(const PausedProcess&) = delete;
  bool paused() const { return !threads_.empty(); }
  // Lets the threads run for a moment (a fraction of a millisecond), then holds them again.
  void Step() const;

 private:
  void WaitStopped() const;
  std::vector<HANDLE> threads_;
};

// ---------------------------------------------------------------------------------------------
// Windows

enum class CheckState { Unchecked, Checked, Indeterminate, Unknown };
enum class IconKind { None, Error, Warning, Information, Question, Other };

// A non-owning handle to a window of any process. Every read has a timeout; a window that has
// gone reads as empty / false / Unknown. A null Window is "not found".
class Window {
 public:
  Window() = default;
  explicit Window(HWND hwnd) : hwnd_(hwnd) {}
  HWND hwnd() const { return hwnd_; }
  explicit operator bool() const { return hwnd_ != nullptr; }
  bool operator==(const Window&) const = default;

  bool Exists() const;                  // IsWindow
  // WM_GETTEXT through SendMessageTimeout. Wine 10 copies no text of a million characters or
  // more between processes (it answers 0): read such a text with TextStart and Line.
  std::string Text() const;
  std::string TextStart(std::size_t count) const;  // its first `count` characters at most (WM_GETTEXT)
  std::string Line(int index) const;    // one line of an edit control (EM_GETLINE), up to 64 K characters
  // The text the window system keeps for a window of another process (set by WM_SETTEXT), read
  // without a message: it works while that process is paused, and costs it nothing.
  std::string Caption() const;
  std::string ClassName() const;
  int Id() const;                       // control id (GetDlgCtrlID)
  bool Visible() const;                 // IsWindowVisible: it and all its parents are shown
  bool Enabled() const;
  RECT Rect() const;                    // screen coordinates
  SIZE ClientSize() const;
  CheckState Check() const;             // BM_GETCHECK
  Window Owner() const;                 // GW_OWNER
  Window Parent() const;                // GetAncestor(GA_PARENT); null for top-level windows
  DWORD ProcessId() const;
  DWORD ThreadId() const;
  // The keyboard focus and active window of this window's thread (GetGUIThreadInfo), or null.
  Window Focus() const;
  Window Active() const;
  // The system icon a static control shows (STM_GETICON, then STM_GETIMAGE); under Wine
  // recognised by its pixels, which may take a moment on a window that has just appeared.
  IconKind Icon() const;
  LONG Style() const;    // GWL_STYLE, e.g. BS_DEFPUSHBUTTON, ES_READONLY
  LONG ExStyle() const;  // GWL_EXSTYLE
  // The items and the selected index (-1: none) of a list box, or of a combo box when the class
  // name contains "combo"; the strings of the standard controls, read with LB_/CB_ messages.
  std::vector<std::string> Items() const;
  int Selection() const;

  // Posts the message; returns false when the window is gone.
  bool Post(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) const;
  // Sends with a timeout; nothing when the window is gone or did not answer in time.
  std::optional<LRESULT> Send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0,
                              Duration timeout = Duration{2000}) const;
  // Posts BM_CLICK: the click runs in the program's own message loop, so a modal window it
  // opens does not block the driver. Follow it with a wait for the expected state.
  bool Click() const;
  // Asks the window to close (posts WM_CLOSE).
  bool Close() const;
  // Replaces the text (WM_SETTEXT, sent with a timeout); an edit control then reports EN_CHANGE.
  bool SetText(std::string_view text) const;
  // Posts a left click (WM_LBUTTONDOWN + WM_LBUTTONUP) at client coordinates.
  bool ClickAt(int x, int y) const;
  // Selects a list or combo box item and tells the parent as a user's choice would
  // (LBN_SELCHANGE / CBN_SELCHANGE, posted).
  bool Select(int index) const;

 private:
  HWND hwnd_ = nullptr;
};

// Either compare captions as they are (with their "&" accelerator markers), or strip the markers
// from the window's text first ("&Next >" matches "Next >", "&&" reads as "&").
enum class CaptionMatch { Exact, IgnoreAccel };

// What to look for. Unset fields match anything; designated initializers read well:
//   FindWindowOf(app.pid(), {.class_name = "#32770", .caption = "Error", .owner = wizard})
struct WindowQuery {
  std::optional<std::string> class_name{};  // compared without regard to case
  std::optional<std::string> caption{};
  CaptionMatch caption_match = CaptionMatch::Exact;
  std::optional<int> id{};                  // control id (children)
  std::optional<Window> owner{};            // owning window (top-level windows)
  std::optional<bool> visible{};
  std::optional<bool> enabled{};
  int index = 0;                            // the n-th match in z-order, 0 = the first
};

bool Matches(Window window, const WindowQuery& query);
std::string StripAccelMarkers(std::string_view caption);

// Top-level windows of a process, in z-order (topmost first).
std::vector<Window> WindowsOf(DWORD pid);
Window FindWindowOf(DWORD pid, const WindowQuery& query);
// Direct children of a window, in z-order (the order they were created in, unless moved).
std::vector<Window> ChildrenOf(Window parent);
// Every descendant, depth first in z-order.
std::vector<Window> DescendantsOf(Window parent);
// Searches all descendants; query.index counts matches in that order.
Window FindChild(Window parent, const WindowQuery& query);

// One line per window for failure reports: class, caption, id, state, rectangle.
std::string Describe(Window window);
std::string DescribeWindowsOf(DWORD pid);    // the top-level windows
std::string DescribeChildren(Window parent);  // the descendants, indented

// A message box (or any dialog) read at once: caption, the text of its static 0xFFFF, its icon
// and the captions of its buttons in z-order.
struct MessageBoxInfo {
  Window window;
  std::string caption;
  std::string text;
  IconKind icon = IconKind::None;
  std::vector<std::string> buttons;
};
inline constexpr int kMessageBoxTextId = 0xFFFF;
MessageBoxInfo ReadMessageBox(Window box);

// ---------------------------------------------------------------------------------------------
// Keyboard

// Posted keys go to the given window's queue: they need no focus and no foreground window, and
// dialog navigation (Enter, Escape, Tab) runs through the program's own dialog message loop.
bool PostKey(Window target, WORD virtual_key);  // WM_KEYDOWN + WM_KEYUP
bool PostText(Window target, std::string_view text);  // WM_CHAR per character

// Synthesised input (SendInput) after bringing `window` to the foreground; it goes to whatever
// control of that window has the focus, like real typing. Returns false when the window could
// not be brought to the front.
bool BringToFront(Window window);
bool TypeKey(Window window, WORD virtual_key, bool shift = false, bool ctrl = false, bool alt = false);
bool TypeText(Window window, std::string_view text);

// ---------------------------------------------------------------------------------------------
// Waiting

// Polls `condition` every kPollInterval until it returns true or the timeout runs out; returns
// its last result. The condition is evaluated at least once, also after the deadline.
template <class Condition>
bool WaitUntil(Condition condition, Duration timeout = kDefaultTimeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return condition();
    Sleep(static_cast<DWORD>(kPollInterval.count()));
  }
}

// Waits for a window and returns it, or a null Window at the timeout.
Window WaitWindowOf(DWORD pid, const WindowQuery& query, Duration timeout = kDefaultTimeout);
Window WaitChild(Window parent, const WindowQuery& query, Duration timeout = kDefaultTimeout);

// ---------------------------------------------------------------------------------------------
// Pictures

// A 32-bit top-down picture; pixels are 0x00RRGGBB.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  bool empty() const { return pixels.empty(); }
  COLORREF At(int x, int y) const;  // as a COLORREF (RGB macro order); CLR_INVALID outside
};

// Makes the window paint now: RedrawWindow(RDW_UPDATENOW | RDW_ALLCHILDREN ...) and then a
// WM_NULL round trip through its thread, so the copy shows the current state.
void Repaint(Window window);
// Copies what the screen shows of the whole window (frame included) / of the screen.
Image CaptureWindow(Window window);
// Copies what the screen shows of the window's client area, after a repaint.
Image CaptureClient(Window window);
Image CaptureScreen();
// Copies what the screen shows of an area (screen coordinates) as it stands, asking no window
// to repaint: for checking what a program painted by itself. Poll it: a program hands its
// painting to the display when it next waits for messages.
Image CaptureAsShown(const RECT& screen_area);
// The colour at client coordinates of a window as the screen shows it, after a repaint.
std::optional<COLORREF> PixelAt(Window window, int x, int y);
bool SaveBmp(const Image& image, const std::string& path);

// Artefact folder: ORVEX_E2E_ARTIFACTS when set (a Unix path works under Wine), else the working
// directory. ArtifactPath joins a file name to it.
std::string ArtifactsDir();
std::string ArtifactPath(std::string_view file_name);
// Saves a screenshot of the window (or the whole screen when the window is null) as
// ArtifactPath(name + ".bmp"); returns the path, or "" when it could not be written.
std::string SaveScreenshot(Window window, std::string_view name);

// Converts a Unix path to a Windows path when running under Wine (wine_get_dos_file_name);
// other paths are returned unchanged.
std::string WindowsPath(std::string_view path);

// Under Wine: the Unix path of a Windows path ("" elsewhere, or when it has none).
std::string UnixPath(const std::string& windows_path);
// Under Wine: starts a Unix program (argv[0] its absolute Unix path); false when it could not be
// started (or not under Wine). Wine gives no handle to wait on: poll for the program's effect.
bool StartUnixCommand(const std::vector<std::string>& argv);

// ---------------------------------------------------------------------------------------------
// Checks and the report

std::string ToText(const std::string& value);
std::string ToText(const char* value);
std::string ToText(bool value);
std::string ToText(CheckState value);
std::string ToText(IconKind value);
std::string ToText(Window value);  // Describe()
std::string ToText(const std::vector<std::string>& values);  // {"a", "b"}
template <class T>
  requires std::is_arithmetic_v<T>
std::string ToText(T value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Equality for checks: integers of different signedness compare by value (-1 is not 4294967295).
template <class T, class U>
bool SameValue(const T& a, const U& b) {
  if constexpr (std::is_integral_v<T> && std::is_integral_v<U> && !std::is_same_v<T, bool> &&
                !std::is_same_v<U, bool>) {
    return std::cmp_equal(a, b);
  } else {
    return a == b;
  }
}

// A test is a sequence of named checks. Each check prints one line; a failure prints what was
// expected and what was seen and saves a screenshot (of the window given, else of the screen).
// Finish() prints "N passed, N failed" last and returns the process exit code: 0 only when every
// check passed (and at least one ran).
class Report {
 public:
  explicit Report(std::string test_name);

  bool Check(std::string_view name, bool passed, std::string_view expected = "true",
             std::string_view actual = "false", Window shown = {});

  template <class T, class U>
  bool Equal(std::string_view name, const T& expected, const U& actual, Window shown = {}) {
    return Check(name, SameValue(expected, actual), ToText(expected), ToText(actual), shown);
  }

  // Polls read() until it equals `expected`; on timeout reports the last value read.
  template <class Read, class T>
  bool WaitEqual(std::string_view name, Read read, const T& expected, Window shown = {},
                 Duration timeout = kDefaultTimeout) {
    std::decay_t<decltype(read())> seen{};
    const bool ok = WaitUntil([&] { seen = read(); return SameValue(seen, expected); }, timeout);
    return Check(name, ok, ToText(expected), ToText(seen), shown);
  }

  // Polls condition() until it holds; on timeout reports `expected` and what describe() says
  // about the state seen then.
  bool WaitTrue(std::string_view name, const std::function<bool()>& condition,
                std::string_view expected, const std::function<std::string()>& describe,
                Window shown = {}, Duration timeout = kDefaultTimeout);

  // Checks that wait for a window; they return it (null on failure), and on failure report
  // the windows that were there instead.
  Window ExpectWindow(std::string_view name, DWORD pid, const WindowQuery& query,
                      Duration timeout = kDefaultTimeout);
  Window ExpectChild(std::string_view name, Window parent, const WindowQuery& query,
                     Duration timeout = kDefaultTimeout);
  // Waits until the window is hidden or destroyed.
  bool ExpectGone(std::string_view name, Window window, Duration timeout = kDefaultTimeout);
  // Waits for the process to end and checks its exit code.
  bool ExpectExit(std::string_view name, const Process& process, DWORD expected_code,
                  Duration timeout = kDefaultTimeout);
  // Starts a program; a failure to start is a failed check.
  Process Launch(std::string_view name, const LaunchOptions& options);

  // Ends the test here when `passed` is false (throws Aborted, caught by RunTest): for checks
  // whose failure makes the following ones meaningless.
  void Require(bool passed);

  int passed() const { return passed_; }
  int failed() const { return failed_; }
  // Prints the summary line and returns the exit code.
  int Finish();

  struct Aborted {};

 private:
  std::string test_name_;
  int passed_ = 0;
  int failed_ = 0;
  int screenshots_ = 0;
};

// Runs a test body with a Report and returns the exit code for main(); an exception escaping the
// body counts as one more failed check, and so does an abort when no check has failed before it.
int RunTest(std::string_view test_name, const std::function<void(Report&)>& body);

}  // namespace orvex::driver
