// A form: a top-level window built hidden from its layout table, with the events a form class
// overrides (FormCreate, FormShow, FormCloseQuery, FormClose). Components are reached by name:
//
//   class TGallery : public ui::Form {
//    public:
//     TGallery() : Form(kGalleryForm, kGalleryLayout) {}
//    private:
//     ui::Gauge& Gauge = Get<ui::Gauge>("Gauge");  // bound once the layout is built
//     void GaugeFullClick();                          // named as the layout names it
//   };
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/application.hpp"
#include "ui/control.hpp"
#include "ui/layout.hpp"

namespace ui {

enum class CloseAction { None, Hide };

// Modal results, as the system's dialog results.
inline constexpr int kModalNone = 0;
inline constexpr int kModalOk = IDOK;
inline constexpr int kModalCancel = IDCANCEL;

class Form : public PaintedControl {
 public:
  using Handler = void (Form::*)();

  template <class F, std::size_t N>
  Form(const FormSpec& properties, const Row<F> (&layout)[N]) : Form(properties) {
    std::vector<BuildRow> rows;
    rows.reserve(N);
    for (const Row<F>& row : layout)
      rows.push_back({row.name, row.kind, row.parent, row.bounds, row.caption, row.settings,
                      static_cast<Handler>(row.handler)});
    Build(rows);
  }
  explicit Form(const FormSpec& properties);
  ~Form() override;

  static Form* FromHandle(HWND hwnd);

  // The component the layout names; throws std::logic_error when there is none of that kind.
  template <class T>
  T& Get(std::string_view name) const {
    if (auto* found = dynamic_cast<T*>(Find(name))) return *found;
    throw std::logic_error("form " + Name() + " has no component " + std::string(name) + " of that kind");
  }
  // A component of the layout, or a control added to the form in code, by name; or nullptr.
  Component* Find(std::string_view name) const;
  // The first tab stop that can take the focus after `from` in tab order (wrapping round), where
  // a control without a tab place sits right after the sibling before it in the table.
  Control* NextTabStopAfter(const Control& from) const;

  // Showing runs FormShow first, places the form (centred where asked) and activates it.
  void SetVisible(bool visible) override;
  // Close query, then close handler, then the close action (hide by default); closing the main
  // form ends the application instead of hiding it. Runs at once, also for a modal form.
  void Close();
  // Shows the form and handles messages until it closes or the application ends; a modal run
  // ended by the application's end hides the form without running its close handler.
  int ShowModal();
  bool Modal() const { return modal_; }

  void SetIcon(HICON icon);
  const FormSpec& Properties() const { return properties_; }

 protected:
  virtual void FormCreate() {}
  virtual void FormShow() {}
  virtual bool FormCloseQuery() { return true; }
  virtual void FormClose(CloseAction& action) {}

  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void Paint(HDC dc, const RECT& client) const override;

 private:
  friend class Application;
  friend class Button;
  struct BuildRow {
    const char* name;
    Kind kind;
    const char* parent;
    Bounds bounds;
    const char* caption;
    Settings settings;
    Handler handler;
  };
  void Build(const std::vector<BuildRow>& rows);
  void PlaceForShow();

  // Keyboard navigation (form_keys_win.cpp): Tab, Enter, Escape, arrows and accelerators.
  bool HandleDialogKey(const MSG& msg);
  bool TabKey(Control* focused);
  bool ReturnKey(Control* focused);
  bool LetterKey(const MSG& msg, Control* focused);
  std::vector<Control*> TabSequence() const;
  void FocusFirst();

  FormSpec properties_;
  std::vector<std::unique_ptr<Component>> components_;
  std::map<std::string, Component*, std::less<>> by_name_;
  Control* default_button_ = nullptr;
  Control* cancel_button_ = nullptr;
  HWND last_focus_ = nullptr;
  bool modal_ = false;
  // The close box (WM_CLOSE) of a modal form is answered by its modal loop once the event being
  // handled has returned, so a long handler that lets messages through is not closed under it.
  bool close_pending_ = false;
  int modal_result_ = kModalNone;
};

}  // namespace ui
