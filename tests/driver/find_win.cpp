// Finding windows and controls, and describing them for failure reports.
#include "driver.hpp"

#include <cctype>

namespace orvex::driver {
namespace {

// Window class names are compared without regard to case ("BUTTON" is "Button").
bool SameClass(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

BOOL CALLBACK CollectTopLevel(HWND hwnd, LPARAM param) {
  reinterpret_cast<std::vector<Window>*>(param)->push_back(Window(hwnd));
  return TRUE;
}

void CollectDescendants(Window parent, std::vector<Window>& out) {
  for (Window child : ChildrenOf(parent)) {
    out.push_back(child);
    CollectDescendants(child, out);
  }
}

Window NthMatch(const std::vector<Window>& candidates, const WindowQuery& query) {
  int seen = 0;
  for (Window w : candidates) {
    if (Matches(w, query) && seen++ == query.index) return w;
  }
  return {};
}

}  // namespace

std::string StripAccelMarkers(std::string_view caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += caption[i];
  }
  return out;
}

bool Matches(Window window, const WindowQuery& query) {
  if (!window.Exists()) return false;
  if (query.class_name && !SameClass(window.ClassName(), *query.class_name)) return false;
  if (query.id && window.Id() != *query.id) return false;
  if (query.owner && window.Owner() != *query.owner) return false;
  if (query.visible && window.Visible() != *query.visible) return false;
  if (query.enabled && window.Enabled() != *query.enabled) return false;
  if (query.caption) {
    const std::string text = window.Text();
    const bool same = query.caption_match == CaptionMatch::Exact ? text == *query.caption
                                                                  : StripAccelMarkers(text) == *query.caption;
    if (!same) return false;
  }
  return true;
}

std::vector<Window> WindowsOf(DWORD pid) {
  std::vector<Window> all;
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&all));
  std::vector<Window> out;
  for (Window w : all) {
    if (w.ProcessId() == pid) out.push_back(w);
  }
  return out;
}

Window FindWindowOf(DWORD pid, const WindowQuery& query) { return NthMatch(WindowsOf(pid), query); }

std::vector<Window> ChildrenOf(Window parent) {
  std::vector<Window> out;
  if (!parent) return out;
  for (HWND child = GetWindow(parent.hwnd(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    out.push_back(Window(child));
  }
  return out;
}

std::vector<Window> DescendantsOf(Window parent) {
  std::vector<Window> out;
  CollectDescendants(parent, out);
  return out;
}

Window FindChild(Window parent, const WindowQuery& query) { return NthMatch(DescendantsOf(parent), query); }

Window WaitWindowOf(DWORD pid, const WindowQuery& query, Duration timeout) {
  Window found;
  WaitUntil([&] { return static_cast<bool>(found = FindWindowOf(pid, query)); }, timeout);
  return found;
}

Window WaitChild(Window parent, const WindowQuery& query, Duration timeout) {
  Window found;
  WaitUntil([&] { return static_cast<bool>(found = FindChild(parent, query)); }, timeout);
  return found;
}

std::string Describe(Window window) {
  if (!window) return "(none)";
  if (!window.Exists()) return "(destroyed window)";
  const RECT r = window.Rect();
  std::string out = window.ClassName() + " \"" + window.Text() + "\"";
  if (window.Id()) out += " id=" + std::to_string(window.Id());
  out += window.Visible() ? " visible" : " hidden";
  if (!window.Enabled()) out += " disabled";
  if (Window owner = window.Owner()) out += " owned-by=\"" + owner.Text() + "\"";
  out += " at " + std::to_string(r.left) + "," + std::to_string(r.top) + " size " +
         std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
  return out;
}

std::string DescribeWindowsOf(DWORD pid) {
  const std::vector<Window> windows = WindowsOf(pid);
  if (windows.empty()) return "\n    (none: process " + std::to_string(pid) + " has no windows)";
  std::string out;
  for (Window w : windows) out += "\n    " + Describe(w);
  return out;
}

std::string DescribeChildren(Window parent) {
  std::string out = "\n    " + Describe(parent);
  for (Window w : DescendantsOf(parent)) {
    std::string indent = "\n    ";
    for (Window p = w.Parent(); p && p != parent; p = p.Parent()) indent += "  ";
    out += indent + "  " + Describe(w);
  }
  return out;
}

MessageBoxInfo ReadMessageBox(Window box) {
  MessageBoxInfo info;
  info.window = box;
  info.caption = box.Text();
  info.text = FindChild(box, {.class_name = "Static", .id = kMessageBoxTextId}).Text();
  for (Window child : ChildrenOf(box)) {
    const std::string cls = child.ClassName();
    if (SameClass(cls, "Button") && child.Visible()) {
      info.buttons.push_back(child.Text());
    } else if (SameClass(cls, "Static") && info.icon == IconKind::None &&
               (GetWindowLongW(child.hwnd(), GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      info.icon = child.Icon();
    }
  }
  return info;
}

}  // namespace orvex::driver
