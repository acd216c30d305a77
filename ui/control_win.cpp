#include "ui/control.hpp"

#include <set>
#include <string>
#include <unordered_map>

#include "ui/application.hpp"
#include "ui/back_buffer_win.hpp"
#include "ui/inspect.hpp"
#include "ui/text_rules.hpp"

namespace ui {

LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

namespace {

// The control behind each of this program's windows. A window property would do as well, but
// under some window systems reading one is a round trip to the window server, and every message
// of every control looks its control up. The table is never freed: the forms a static object
// owns are destroyed at exit after the statics made later (this table among them), and their
// windows' last messages still look here.
std::unordered_map<HWND, Control*>& Bindings() {
  static auto* bindings = new std::unordered_map<HWND, Control*>;
  return *bindings;
}

void RegisterOwnClass(const char* class_name) {
  static std::set<std::string> registered;
  if (!registered.insert(class_name).second) return;
  WNDCLASSA wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = ControlProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.lpszClassName = class_name;
  RegisterClassA(&wc);
}

int NextControlId() {
  static int id = 1000;
  return ++id;
}

}  // namespace

// The one window procedure of every control. No exception may cross into USER32: whatever a
// handler raises ends that handler and goes to the application's error report.
LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Control* control = Control::FromHandle(hwnd);
  if (!control && message == WM_NCCREATE) {
    control = static_cast<Control*>(reinterpret_cast<CREATESTRUCTA*>(lparam)->lpCreateParams);
    control->hwnd_ = hwnd;
    Bindings()[hwnd] = control;
  }
  if (!control) return DefWindowProcA(hwnd, message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    const WNDPROC base = control->base_proc_;
    Bindings().erase(hwnd);
    if (const HANDLE atom = RemovePropA(hwnd, kNameProperty))
      GlobalDeleteAtom(static_cast<ATOM>(reinterpret_cast<UINT_PTR>(atom)));
    control->hwnd_ = nullptr;
    return CallWindowProcA(base, hwnd, message, wparam, lparam);
  }
  try {
    return control->HandleMessage(message, wparam, lparam);
  } catch (...) {
    ReportCurrentException();
    return 0;
  }
}

Control::Control(const ControlArgs& args)
    : Component(args.name),
      form_(args.form),
      parent_(args.parent),
      initial_bounds_(args.bounds),
      initial_caption_(args.caption),
      initial_(args.settings),
      align_(args.settings.align),
      tabOrder_(args.settings.tabOrder),
      handler_(args.handler) {
  const Settings& s = args.settings;
  if (s.hasColor) color_ = s.color;
  if (s.hasFontColor) font_color_ = s.fontColor;
  if (s.fontBold >= 0) font_bold_ = s.fontBold != 0;
  font_face_ = s.fontFace;
  font_height_ = s.fontHeight;
  if (parent_) parent_->children_.push_back(this);
}

Control::~Control() {
  if (hwnd_) DestroyWindow(hwnd_);
  // A control made in code (not from the layout) may go before its parent.
  if (parent_) std::erase(parent_->children_, this);
}

Control* Control::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  const auto found = Bindings().find(hwnd);
  return found != Bindings().end() ? found->second : nullptr;
}

HWND Control::ParentHandle() const { return parent_ ? parent_->hwnd_ : nullptr; }

DWORD Control::CommonStyle() const {
  DWORD style = WS_CLIPSIBLINGS;
  if (parent_) style |= WS_CHILD;
  if (parent_ && initial_.visible) style |= WS_VISIBLE;
  if (!initial_.enabled) style |= WS_DISABLED;
  return style;
}

void Control::CreateOwnWindow(const char* class_name, DWORD style, DWORD ex_style) {
  RegisterOwnClass(class_name);
  const Bounds& b = initial_bounds_;
  const HMENU id = parent_ ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())) : nullptr;
  CreateWindowExA(ex_style, class_name, initial_caption_.c_str(), style | CommonStyle(), b.left, b.top,
                  b.width, b.height, ParentHandle(), id, GetModuleHandleA(nullptr), this);
  if (!hwnd_) throw Error("Cannot create window " + Name());
  PublishName();
  UpdateTabStopStyle();
  // Later rows lie on top of earlier ones, as in the layout editor.
  if (parent_) SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Control::CreateSystemWindow(const char* class_name, DWORD style, DWORD ex_style) {
  const Bounds& b = initial_bounds_;
  const HMENU id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId()));
  const HWND hwnd = CreateWindowExA(ex_style, class_name, initial_caption_.c_str(), style | CommonStyle(),
                                    b.left, b.top, b.width, b.height, ParentHandle(), id,
                                    GetModuleHandleA(nullptr), nullptr);
  if (!hwnd) throw Error("Cannot create window " + Name());
  hwnd_ = hwnd;
  Bindings()[hwnd] = this;
  base_proc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlProc)));
  SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(EffectiveFont())), FALSE);
  PublishName();
  UpdateTabStopStyle();
  SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Control::PublishName() {
  if (Name().empty()) return;
  if (const ATOM atom = GlobalAddAtomA(Name().c_str()))
    SetPropA(hwnd_, kNameProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)));
}

void Control::UpdateTabStopStyle() {
  if (!parent_) return;  // on a top-level window the same bit is the maximize box
  const LONG style = GetWindowLongA(hwnd_, GWL_STYLE);
  const LONG wanted = IsTabStop() ? style | WS_TABSTOP : style & ~WS_TABSTOP;
  if (wanted != style) SetWindowLongA(hwnd_, GWL_STYLE, wanted);
}

int Control::Tag() const { return static_cast<int>(GetWindowLongPtrA(hwnd_, GWLP_USERDATA)); }

void Control::SetTag(int value) { SetWindowLongPtrA(hwnd_, GWLP_USERDATA, static_cast<LONG_PTR>(value)); }

char Control::Accelerator() const { return AcceleratorOf(Caption()); }

LRESULT Control::CallBase(UINT message, WPARAM wparam, LPARAM lparam) {
  return CallWindowProcA(base_proc_, hwnd_, message, wparam, lparam);
}

LRESULT Control::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      if (Control* child = FromHandle(reinterpret_cast<HWND>(lparam)); child && child != this) {
        child->OnCommand(HIWORD(wparam));
        return 0;
      }
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
      if (Control* child = FromHandle(reinterpret_cast<HWND>(lparam)); child && child != this)
        return reinterpret_cast<LRESULT>(child->ControlColor(reinterpret_cast<HDC>(wparam)));
      break;
    // Owner-drawn system controls ask their parent to draw (and measure) their items. A
    // WM_MEASUREITEM sent while the control is still being created finds no control yet and
    // gets the default answer.
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (item->CtlType == ODT_MENU) break;
      if (Control* child = FromHandle(item->hwndItem); child && child != this && child->DrawItem(*item)) return TRUE;
      break;
    }
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
      if (item->CtlType == ODT_MENU) break;
      if (Control* child = FromHandle(GetDlgItem(hwnd_, static_cast<int>(item->CtlID)));
          child && child != this && child->MeasureItem(*item))
        return TRUE;
      break;
    }
    case WM_SIZE: {
      const LRESULT result = CallBase(message, wparam, lparam);
      for (Control* child : children_) {
        if (child->align_ == Align::Client)
          MoveWindow(child->hwnd_, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE);
      }
      return result;
    }
    default:
      if (message == InspectMessage()) {
        switch (static_cast<Inspect>(wparam)) {
          case Inspect::FontColor: return FontColor().Resolve();
          case Inspect::FontWeight: return Bold() ? FW_BOLD : FW_NORMAL;
          case Inspect::BackgroundColor: return BackgroundColor().Resolve();
        }
        return 0;
      }
  }
  return CallBase(message, wparam, lparam);
}

HBRUSH Control::ControlColor(HDC dc) {
  const COLORREF background = BackgroundColor().Resolve();
  SetTextColor(dc, Enabled() ? FontColor().Resolve() : GetSysColor(COLOR_GRAYTEXT));
  SetBkColor(dc, background);
  return BrushHandle(background);
}

std::string Control::Caption() const {
  const int length = GetWindowTextLengthA(hwnd_);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(hwnd_, text.data(), length + 1)));
  return text;
}

void Control::SetCaption(std::string_view caption) {
  SetWindowTextA(hwnd_, std::string(caption).c_str());
  CaptionChanged();
}

Bounds Control::GetBounds() const {
  RECT r;
  GetWindowRect(hwnd_, &r);
  if (const HWND parent = GetParent(hwnd_); parent && (GetWindowLongA(hwnd_, GWL_STYLE) & WS_CHILD))
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void Control::SetBounds(const Bounds& b) { MoveWindow(hwnd_, b.left, b.top, b.width, b.height, TRUE); }

bool Control::Visible() const { return (GetWindowLongA(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0; }

void Control::SetVisible(bool visible) { ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE); }

bool Control::Enabled() const { return IsWindowEnabled(hwnd_) != 0; }

void Control::SetEnabled(bool enabled) { EnableWindow(hwnd_, enabled); }

bool Control::CanFocus() const {
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->Visible() || !c->Enabled()) return false;
  }
  return true;
}

void Control::SetFocus() { ::SetFocus(hwnd_); }

Color Control::BackgroundColor() const {
  if (color_) return *color_;
  if (auto own = DefaultColor()) return *own;
  return parent_ ? parent_->BackgroundColor() : colors::ButtonFace;
}

void Control::SetColor(Color color) {
  color_ = color;
  Invalidate();
}

Font Control::EffectiveFont() const {
  Font font = parent_ ? parent_->EffectiveFont() : Font{};
  if (font_face_) font.face = font_face_;
  if (font_height_) font.height = font_height_;
  if (font_bold_) font.bold = *font_bold_;
  if (font_color_) font.color = *font_color_;
  return font;
}

void Control::SetFontColor(Color color) {
  font_color_ = color;
  FontChanged();
}

void Control::SetBold(bool bold) {
  font_bold_ = bold;
  FontChanged();
}

void Control::FontChanged() {
  if (base_proc_ != DefWindowProcA)
    SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(EffectiveFont())), FALSE);
  CaptionChanged();
}

void Control::Invalidate() const {
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void Control::PaintBehind(HDC dc) const {
  const HWND parent = GetParent(hwnd_);
  RECT mine;
  GetClientRect(hwnd_, &mine);
  if (!parent) {
    FillRect(dc, &mine, BrushHandle(BackgroundColor().Resolve()));
    return;
  }
  MapWindowPoints(hwnd_, parent, reinterpret_cast<POINT*>(&mine), 2);
  // The visible siblings beneath this one that overlap it, nearest first.
  std::vector<std::pair<HWND, RECT>> beneath;
  for (HWND h = GetWindow(hwnd_, GW_HWNDNEXT); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (!IsWindowVisible(h)) continue;
    RECT r, overlap;
    GetClientRect(h, &r);
    MapWindowPoints(h, parent, reinterpret_cast<POINT*>(&r), 2);
    if (IntersectRect(&overlap, &r, &mine)) beneath.emplace_back(h, r);
  }
  const int saved = SaveDC(dc);
  OffsetViewportOrgEx(dc, -mine.left, -mine.top, nullptr);
  SendMessageA(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  for (auto it = beneath.rbegin(); it != beneath.rend(); ++it) {
    const RECT& r = it->second;
    const int inner = SaveDC(dc);
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    OffsetViewportOrgEx(dc, r.left, r.top, nullptr);
    SendMessageA(it->first, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    RestoreDC(dc, inner);
  }
  RestoreDC(dc, saved);
}

LRESULT PaintedControl::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SETTEXT: {
      const LRESULT result = Control::HandleMessage(message, wparam, lparam);
      if (result) caption_ = lparam ? reinterpret_cast<const char*>(lparam) : "";
      return result;
    }
    case WM_ERASEBKGND:
      return 1;  // Paint covers the whole client area
    case WM_PAINT: {
      PAINTSTRUCT ps;
      const HDC dc = BeginPaint(Handle(), &ps);
      PaintThrough(dc, ps.rcPaint);  // only what needs painting goes to the screen
      EndPaint(Handle(), &ps);
      return 0;
    }
    case WM_PRINTCLIENT: {
      RECT client;
      GetClientRect(Handle(), &client);
      Paint(reinterpret_cast<HDC>(wparam), client);
      return 0;
    }
  }
  return Control::HandleMessage(message, wparam, lparam);
}

void PaintedControl::PaintNow() const {
  const HWND hwnd = Handle();
  if (!hwnd) return;
  if (!IsWindowVisible(hwnd)) {
    Invalidate();
    return;
  }
  const HDC dc = GetDC(hwnd);
  if (!dc) {
    Invalidate();
    return;
  }
  RECT client;
  GetClientRect(hwnd, &client);
  PaintThrough(dc, client);
  ReleaseDC(hwnd, dc);
}

void PaintedControl::PaintThrough(HDC dc, const RECT& shown) const {
  RECT client;
  GetClientRect(Handle(), &client);
  if (IsRectEmpty(&client)) return;
  const BackBuffer buffer(dc, client.right, client.bottom);
  Paint(buffer.dc(), client);
  BitBlt(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, buffer.dc(), shown.left,
         shown.top, SRCCOPY);
}

void PaintedControl::MoveAndPaint(const Bounds& b) {
  const auto* parent = dynamic_cast<const PaintedControl*>(Parent());
  if (!parent || !parent->Handle() || !IsWindowVisible(Handle())) {
    SetBounds(b);
    return;
  }
  const Bounds old = GetBounds();
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOCOPYBITS;
  if (b.left == old.left && b.top == old.top) flags |= SWP_NOMOVE;
  if (b.width == old.width && b.height == old.height) flags |= SWP_NOSIZE;
  SetWindowPos(Handle(), nullptr, b.left, b.top, b.width, b.height, flags);
  // What changes on the screen: the new rectangle and what the old one no longer covers.
  const RECT now{b.left, b.top, b.left + b.width, b.top + b.height};
  const RECT before{old.left, old.top, old.left + old.width, old.top + old.height};
  RECT changed;
  if (!UnionRect(&changed, &now, &before)) return;
  bool siblings = false;
  for (const Control* sibling : parent->Children()) {
    if (sibling == this || !sibling->Handle() || !IsWindowVisible(sibling->Handle())) continue;
    const Bounds s = sibling->GetBounds();
    const RECT r{s.left, s.top, s.left + s.width, s.top + s.height};
    RECT overlap;
    siblings |= IntersectRect(&overlap, &r, &changed) != 0;
  }
  if (siblings) {
    // Other children take part in the picture there: the window system sorts them out.
    RedrawWindow(parent->Handle(), &changed, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return;
  }
  // Only the parent's picture and this control's make up that rectangle: both are painted into
  // one bitmap and shown through one device context of the parent that keeps its children's
  // areas (this control's among them). The window system would otherwise work out the moved
  // control's visible area anew before its first paint, at the price of the paint itself.
  const HWND parent_window = parent->Handle();
  const DWORD parent_clip = (GetWindowLongA(parent_window, GWL_STYLE) & WS_CLIPSIBLINGS) ? DCX_CLIPSIBLINGS : 0;
  const HDC dc = GetDCEx(parent_window, nullptr, DCX_CACHE | parent_clip);
  if (!dc) {
    RedrawWindow(parent_window, &changed, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return;
  }
  const int width = changed.right - changed.left, height = changed.bottom - changed.top;
  {
    const BackBuffer buffer(dc, width, height);
    const HDC m = buffer.dc();
    RECT parent_client, client;
    GetClientRect(parent_window, &parent_client);
    GetClientRect(Handle(), &client);
    SetViewportOrgEx(m, -changed.left, -changed.top, nullptr);
    parent->Paint(m, parent_client);
    SetViewportOrgEx(m, now.left - changed.left, now.top - changed.top, nullptr);
    IntersectClipRect(m, 0, 0, client.right, client.bottom);
    Paint(m, client);
    BitBlt(dc, changed.left, changed.top, width, height, m, 0, 0, SRCCOPY);
  }
  ReleaseDC(parent_window, dc);
}

void PaintedControl::PaintBackground(HDC dc, const RECT& client, bool transparent) const {
  if (transparent) PaintBehind(dc);
  else FillRect(dc, &client, BrushHandle(BackgroundColor().Resolve()));
}

}  // namespace ui
