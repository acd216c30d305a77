// A text label. It sizes itself to its text unless told not to (with word wrap it keeps its
// width and fits its height), breaks lines at CR LF, LF and a lone CR (which a Win32 static
// control would not), aligns left, centred or right, and may be transparent. "&" marks an
// accelerator letter and "&&" is one ampersand, unless the layout turns that off. The
// accelerator focuses the label's focus control (named in the layout), or when it names none
// the next tab stop after the label in tab order.
#pragma once

#include <optional>
#include <string>

#include "ui/control.hpp"

namespace ui {

class Label : public PaintedControl {
 public:
  explicit Label(const ControlArgs& args);
  bool AutoSize() const { return auto_size_; }
  void SetWordWrap(bool on);
  void SetAlignment(TextAlign alignment);
  void SetTransparent(bool on);
  void SetFocusControl(std::string name) { focus_control_ = std::move(name); }

  char Accelerator() const override;
  bool Accelerate() override;

 protected:
  void Paint(HDC dc, const RECT& client) const override;
  void CaptionChanged() override;

 private:
  UINT DrawFlags() const;
  // The bounds that fit the text, when they differ from the present ones.
  std::optional<Bounds> FittedBounds() const;
  void AdjustSize();

  bool auto_size_;
  bool word_wrap_;
  bool transparent_;
  bool show_accel_;
  TextAlign alignment_;
  std::string focus_control_;  // empty: the next tab stop
};

}  // namespace ui
