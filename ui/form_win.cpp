#include "ui/form.hpp"

#include "ui/component_factory.hpp"

namespace ui {
namespace {

DWORD FormStyle(const FormSpec& properties) {
  const DWORD frame = properties.border == Border::Dialog ? WS_CAPTION | WS_SYSMENU : 0;
  return WS_POPUP | WS_CLIPCHILDREN | frame;
}

DWORD FormExStyle(const FormSpec& properties) {
  return properties.border == Border::Dialog ? WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE : 0;
}

ControlArgs FormArgs(Form* form, const FormSpec& properties) {
  RECT r{0, 0, properties.clientWidth, properties.clientHeight};
  AdjustWindowRectEx(&r, FormStyle(properties), FALSE, FormExStyle(properties));
  ControlArgs args;
  args.form = form;
  args.name = properties.name;
  args.caption = properties.caption;
  args.bounds = {properties.left, properties.top, r.right - r.left, r.bottom - r.top};
  args.settings = Set().Colour(properties.color).FontFace(properties.font.face).FontHeight(properties.font.height)
                      .Bold(properties.font.bold).FontColour(properties.font.color);
  return args;
}

}  // namespace

Form::Form(const FormSpec& properties) : PaintedControl(FormArgs(this, properties)), properties_(properties) {
  CreateOwnWindow("OrvexForm", FormStyle(properties), FormExStyle(properties));
  // Client sizes are exact pixels: correct for whatever frame the window manager really drew.
  RECT client;
  GetClientRect(Handle(), &client);
  const int dx = properties.clientWidth - client.right;
  const int dy = properties.clientHeight - client.bottom;
  if (dx || dy) {
    const Bounds b = GetBounds();
    SetWindowPos(Handle(), nullptr, 0, 0, b.width + dx, b.height + dy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

Form::~Form() {
  if (Handle()) DestroyWindow(Handle());
  // Children before their parents: the layout lists parents first.
  while (!components_.empty()) components_.pop_back();
}

Form* Form::FromHandle(HWND hwnd) { return dynamic_cast<Form*>(Control::FromHandle(hwnd)); }

namespace {

Control* FindInTree(const Control& parent, std::string_view name) {
  for (Control* child : parent.Children()) {
    if (child->Name() == name) return child;
    if (Control* found = FindInTree(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

Component* Form::Find(std::string_view name) const {
  const auto it = by_name_.find(name);
  return it != by_name_.end() ? it->second : FindInTree(*this, name);
}

void Form::Build(const std::vector<BuildRow>& rows) {
  for (const BuildRow& row : rows) {
    const std::string parent_name = row.parent ? row.parent : "";
    Control* parent = this;
    if (!parent_name.empty()) {
      parent = dynamic_cast<Control*>(Find(parent_name));
      if (!parent) throw std::logic_error(std::string(row.name) + ": parent " + parent_name + " is not an earlier control");
    }
    if (Find(row.name)) throw std::logic_error(std::string("duplicate component ") + row.name);
    ControlArgs args;
    args.form = this;
    args.parent = parent;
    args.name = row.name;
    args.bounds = row.bounds;
    if (row.settings.align == Align::Client) {
      RECT client;
      GetClientRect(parent->Handle(), &client);
      args.bounds = {0, 0, client.right, client.bottom};
    }
    args.caption = row.caption ? row.caption : "";
    args.settings = row.settings;
    if (row.handler) args.handler = [this, handler = row.handler] { (this->*handler)(); };
    components_.push_back(CreateComponent(row.kind, args));
    if (row.settings.tag) components_.back()->SetTag(row.settings.tag);
    by_name_.emplace(row.name, components_.back().get());
  }
}

void Form::SetIcon(HICON icon) {
  SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void Form::PlaceForShow() {
  const int screen_w = GetSystemMetrics(SM_CXSCREEN);
  const int screen_h = GetSystemMetrics(SM_CYSCREEN);
  if (properties_.state == WindowState::Maximized) {
    SetWindowPos(Handle(), nullptr, 0, 0, screen_w, screen_h, SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  RECT area{0, 0, screen_w, screen_h};
  const Form* main = Application::Get().MainForm();
  if (properties_.position == Position::MainFormCenter && main && main != this) GetWindowRect(main->Handle(), &area);
  else if (properties_.position != Position::ScreenCenter) return;
  const Bounds b = GetBounds();
  const int left = area.left + (area.right - area.left - b.width) / 2;
  const int top = area.top + (area.bottom - area.top - b.height) / 2;
  SetWindowPos(Handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::SetVisible(bool visible) {
  if (!visible) {
    ShowWindow(Handle(), SW_HIDE);
    return;
  }
  if (!IsWindowVisible(Handle())) {
    FormShow();
    PlaceForShow();
    ShowWindow(Handle(), SW_SHOW);
  }
  SetForegroundWindow(Handle());
  // A form that was already active while hidden (the owner of a message box shown before it)
  // gets no new activation, so it hands the focus on here.
  if (GetActiveWindow() == Handle() && !IsChild(Handle(), GetFocus())) FocusFirst();
}

void Form::Close() {
  if (!FormCloseQuery()) return;
  CloseAction action = CloseAction::Hide;
  FormClose(action);
  if (action == CloseAction::None) return;
  if (Application::Get().MainForm() == this) {
    Application::Get().Terminate();
    return;
  }
  SetVisible(false);
  if (modal_ && modal_result_ == kModalNone) modal_result_ = kModalCancel;
}

int Form::ShowModal() {
  if (modal_ || IsWindowVisible(Handle())) throw Error("Cannot make a visible window modal");
  Application& app = Application::Get();
  const HWND previous = GetActiveWindow();
  const std::vector<HWND> disabled = app.DisableFormsExcept(this);
  modal_ = true;
  close_pending_ = false;
  modal_result_ = kModalNone;
  // Runs however the loop is left, an error in FormShow included.
  struct EndModal {
    Form& form;
    const std::vector<HWND>& disabled;
    HWND previous;
    ~EndModal() {
      form.modal_ = false;
      // Others first, then hide: otherwise the system activates some unrelated window.
      Application::EnableWindows(disabled);
      ShowWindow(form.Handle(), SW_HIDE);
      if (previous && IsWindow(previous) && IsWindowVisible(previous)) SetActiveWindow(previous);
    }
  } end{*this, disabled, previous};

  SetVisible(true);
  while (modal_result_ == kModalNone) {
    if (app.Terminated()) {
      modal_result_ = kModalCancel;  // hidden without its close handler
      break;
    }
    app.HandleMessage();
    if (close_pending_ && modal_result_ == kModalNone) {
      close_pending_ = false;
      // The close query and handler are event handlers too: an error in them is reported and
      // the modal run goes on.
      try {
        Close();
      } catch (...) {
        ReportCurrentException();
      }
    }
  }
  return modal_result_;
}

LRESULT Form::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CLOSE:
      if (modal_) close_pending_ = true;
      else Close();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(Handle(), focus)) last_focus_ = focus;
      } else if (!HIWORD(wparam)) {
        FocusFirst();
      }
      return 0;
    case WM_SETFOCUS:
      FocusFirst();
      return 0;
  }
  return PaintedControl::HandleMessage(message, wparam, lparam);
}

void Form::Paint(HDC dc, const RECT& client) const {
  FillRect(dc, &client, BrushHandle(BackgroundColor().Resolve()));
}

}  // namespace ui
