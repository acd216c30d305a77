// The base of every component and control. A control is a window of its own (so a test driver
// in another process can find it and read its text) bound to this object; the binding routes
// the window's messages to HandleMessage, and the notifications a system control sends to its
// parent (WM_COMMAND, WM_CTLCOLOR*, WM_DRAWITEM, WM_MEASUREITEM) back to the control that sent
// them.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/color.hpp"
#include "ui/layout.hpp"

namespace ui {

class Form;
class Control;

// Anything a layout row names: controls, and timers, which have no window.
class Component {
 public:
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;
  const std::string& Name() const { return name_; }

  // One integer the program keeps on a component for its own use (0 at first). A control keeps
  // it in its window's user data (GWLP_USERDATA), so a test driver in another process reads it
  // with GetWindowLongPtr (ui/inspect.hpp: ComponentTag).
  virtual int Tag() const { return tag_; }
  virtual void SetTag(int value) { tag_ = value; }

 protected:
  explicit Component(std::string name) : name_(std::move(name)) {}

 private:
  std::string name_;
  int tag_ = 0;
};

// What a component is built from: its layout row with the parent found and the handler bound.
struct ControlArgs {
  Form* form = nullptr;
  Control* parent = nullptr;  // nullptr only for a form
  std::string name;
  Bounds bounds;
  std::string caption;
  Settings settings;
  std::function<void()> handler;
};

class Control : public Component {
 public:
  ~Control() override;
  // The control bound to a window of this program, or nullptr.
  static Control* FromHandle(HWND hwnd);

  HWND Handle() const { return hwnd_; }
  Control* Parent() const { return parent_; }
  Form& OwnerForm() const { return *form_; }
  const std::vector<Control*>& Children() const { return children_; }

  std::string Caption() const;  // the window text, "&" markers included
  void SetCaption(std::string_view caption);

  Bounds GetBounds() const;  // in the parent's client coordinates
  void SetBounds(const Bounds& bounds);
  int Width() const { return GetBounds().width; }
  int Height() const { return GetBounds().height; }
  Align GetAlign() const { return align_; }

  bool Visible() const;  // its own setting; a parent may still hide it
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const;
  void SetEnabled(bool enabled);
  // Shown and enabled together with all its parents, so that it can take the focus.
  bool CanFocus() const;
  void SetFocus();

  int Tag() const override;
  void SetTag(int value) override;

  // The place this control names among its siblings in tab order (-1: none; see ui/tab_order.hpp).
  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int order) { tabOrder_ = order; }
  // Tab stops get the focus from Tab; they and containers have places in the tab order.
  virtual bool IsTabStop() const { return false; }
  virtual bool IsContainer() const { return false; }
  virtual bool HasTabPlace() const { return IsTabStop() || IsContainer(); }
  virtual bool WantsReturn() const { return false; }  // Enter stays in the control
  // The letter its caption marks with "&" (lower case for ASCII), or 0.
  virtual char Accelerator() const;
  // Its accelerator was pressed; false when it could not act (the search goes on).
  virtual bool Accelerate() { return false; }

  Color BackgroundColor() const;
  void SetColor(Color color);
  Font EffectiveFont() const;
  Color FontColor() const { return EffectiveFont().color; }
  bool Bold() const { return EffectiveFont().bold; }
  void SetFontColor(Color color);
  void SetBold(bool bold);

  void Invalidate() const;

 protected:
  explicit Control(const ControlArgs& args);
  // Creates the window: one of our own classes (registered on first use, bound at
  // WM_NCCREATE) or a system class (BUTTON, EDIT), subclassed right after creation.
  void CreateOwnWindow(const char* class_name, DWORD style, DWORD ex_style);
  void CreateSystemWindow(const char* class_name, DWORD style, DWORD ex_style);

  virtual LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT CallBase(UINT message, WPARAM wparam, LPARAM lparam);
  // A notification code (BN_CLICKED, EN_CHANGE) this system control sent to its parent.
  virtual void OnCommand(WORD notification) {}
  // An owner-drawn system control's item to draw or measure (sent to its parent); true when done.
  virtual bool DrawItem(const DRAWITEMSTRUCT& item) { return false; }
  virtual bool MeasureItem(MEASUREITEMSTRUCT& item) { return false; }
  // WS_TABSTOP follows IsTabStop, for the system and for a test that reads the style.
  void UpdateTabStopStyle();
  // Answers WM_CTLCOLOR* for this control: text and background colours.
  virtual HBRUSH ControlColor(HDC dc);
  // After SetCaption, and after a font change (system controls get WM_SETFONT first).
  virtual void CaptionChanged() { Invalidate(); }
  virtual void FontChanged();
  // The colour a control of this kind has when the layout sets none (nothing: the parent's).
  virtual std::optional<Color> DefaultColor() const { return std::nullopt; }
  // Draws what lies beneath this control (its parent's background and the siblings under it)
  // into dc, for controls that are transparent.
  void PaintBehind(HDC dc) const;

  const Settings& InitialSettings() const { return initial_; }
  void FireHandler() const {
    if (handler_) handler_();
  }
  void SetHandler(std::function<void()> handler) { handler_ = std::move(handler); }

 private:
  friend LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  friend class Form;
  HWND ParentHandle() const;
  void PublishName();  // see ui/inspect.hpp
  DWORD CommonStyle() const;

  HWND hwnd_ = nullptr;
  WNDPROC base_proc_ = DefWindowProcA;
  Form* form_ = nullptr;
  Control* parent_ = nullptr;
  std::vector<Control*> children_;
  Bounds initial_bounds_;
  std::string initial_caption_;
  Settings initial_;
  Align align_ = Align::None;
  int tabOrder_ = -1;
  std::optional<Color> color_;
  std::optional<Color> font_color_;
  std::optional<bool> font_bold_;
  const char* font_face_ = nullptr;
  int font_height_ = 0;
  std::function<void()> handler_;
};

// A control drawn entirely by Paint. WM_PAINT (through an off-screen bitmap, so that frequent
// updates do not flicker) and WM_PRINTCLIENT share it; painting never changes state.
class PaintedControl : public Control {
 protected:
  explicit PaintedControl(const ControlArgs& args) : Control(args), caption_(args.caption) {}
  // The window text as last set. Painting and measuring read it here: reading it back from the
  // window costs a round trip under some window systems, and a busy label is measured and
  // painted on every change.
  const std::string& StoredCaption() const { return caption_; }
  virtual void Paint(HDC dc, const RECT& client) const = 0;
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  // Fills the client area with the background colour, or with what lies beneath.
  void PaintBackground(HDC dc, const RECT& client, bool transparent) const;
  // Shows a changed picture at once, through the window's own device context (clipped, as any,
  // to what is visible of it). Invalidating and waiting for WM_PAINT shows the same pixels, but
  // under some window systems its round trips cost several times the paint: a control fed from
  // every entry of an installation would spend most of the run there. A hidden control is only
  // invalidated: it is painted when shown.
  void PaintNow() const;
  // Moves or resizes the control without the window system's repaint, then paints its new
  // rectangle and what it no longer covers at once, through its parent's device context, when
  // only the parent's picture and its own make up that area; where another child of the parent
  // lies, the window system repaints instead.
  void MoveAndPaint(const Bounds& bounds);

 private:
  // Paints the whole control into the off-screen bitmap and copies `shown` of it to dc.
  void PaintThrough(HDC dc, const RECT& shown) const;

  std::string caption_;
};

}  // namespace ui
