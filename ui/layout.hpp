// Window layouts as data. A form's layout is a table with one row per component, read like the
// window it describes:
//
//   constexpr ui::Row<TGallery> kGalleryLayout[] = {
//   // name           kind               parent      left, top, width, height  caption     settings                       handler
//     {"NextButton",  ui::Kind::Button,  "",         {297, 305, 75, 23},       "&Next >",  ui::Set().TabOrder(0),         &TGallery::NextButtonClick},
//     {"Page2",       ui::Kind::Panel,   "",         {140, 16, 330, 273},      "",         ui::Set().NoBevel().Hidden()},
//     {"Info",        ui::Kind::Label,   "Page2",    {8, 13, 304, 26},         "Text"},
//   };
//
// A parent is named before its children; "" is the form itself. The handler is the click of a
// button, check box or radio button, the timer event of a timer and the change event of an edit.
#pragma once

#include <array>
#include <cstdint>

#include "ui/color.hpp"

namespace ui {

enum class Kind {
  Label, Button, CheckBox, RadioButton, GroupBox, Panel, Memo, Edit, Image, Bevel, Timer,
  Gauge, Gradient, OutlinedLabel,
};

struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

enum class Align { None, Client };
enum class TextAlign { Left, Center, Right };
enum class CheckState { Unchecked, Checked, Grayed };
enum class PanelBevel { None, Raised, Lowered };
enum class BevelShape { Box, Frame, TopLine, BottomLine, LeftLine, RightLine, Spacer };
enum class BevelStyle { Lowered, Raised };
enum class ScrollBars { None, Vertical, Horizontal, Both };

// The settings column. Every field has the class library's usual default; a row changes only
// what it names: ui::Set().TabOrder(4).Hidden().
struct Settings {
  // Every control.
  bool visible = true;
  bool enabled = true;
  int tabOrder = -1;  // the place among the siblings that take part in tabbing; -1: none named
  int tag = 0;        // the program's own integer, see Component::Tag
  Align align = Align::None;
  bool hasColor = false;  // background colour; otherwise the parent's
  Color color{};
  const char* fontFace = nullptr;  // font fields: otherwise the parent's
  int fontHeight = 0;
  int8_t fontBold = -1;
  bool hasFontColor = false;
  Color fontColor{};
  int8_t autoSize = -1;  // labels size themselves by default, images do not
  // Labels.
  bool wordWrap = false;
  TextAlign textAlign = TextAlign::Left;
  bool transparent = false;
  bool showAccelChar = true;
  // The control its accelerator focuses, by name; none: the next tab stop after the label.
  const char* focusControl = nullptr;
  // Buttons.
  bool isDefault = false;
  bool isCancel = false;
  // Check boxes and radio buttons.
  CheckState state = CheckState::Unchecked;
  bool allowGrayed = false;
  // Panels.
  PanelBevel bevel = PanelBevel::Raised;
  // Memos and edits.
  ScrollBars scrollBars = ScrollBars::None;
  bool border = true;
  bool readOnly = false;
  // Images.
  bool stretch = false;
  bool center = false;
  // Bevels.
  BevelShape shape = BevelShape::Box;
  BevelStyle bevelStyle = BevelStyle::Lowered;
  // Timers.
  int interval = 1000;
  // Gauges.
  int minValue = 0;
  int maxValue = 100;
  int progress = 0;
  bool hasBorderColor = false;
  Color borderColor{};
  // Gradients: the colours from top to bottom, and the bands of each transition.
  std::array<Color, 8> colors{};
  int colorCount = 0;
  int steps = 50;

  constexpr Settings Hidden() const { auto s = *this; s.visible = false; return s; }
  constexpr Settings Disabled() const { auto s = *this; s.enabled = false; return s; }
  constexpr Settings TabOrder(int order) const { auto s = *this; s.tabOrder = order; return s; }
  constexpr Settings Tag(int value) const { auto s = *this; s.tag = value; return s; }
  constexpr Settings AlignClient() const { auto s = *this; s.align = Align::Client; return s; }
  constexpr Settings Colour(Color c) const { auto s = *this; s.hasColor = true; s.color = c; return s; }
  constexpr Settings FontFace(const char* face) const { auto s = *this; s.fontFace = face; return s; }
  constexpr Settings FontHeight(int height) const { auto s = *this; s.fontHeight = height; return s; }
  constexpr Settings Bold(bool bold = true) const { auto s = *this; s.fontBold = bold; return s; }
  constexpr Settings FontColour(Color c) const { auto s = *this; s.hasFontColor = true; s.fontColor = c; return s; }
  constexpr Settings AutoSize(bool on) const { auto s = *this; s.autoSize = on; return s; }
  constexpr Settings WordWrap() const { auto s = *this; s.wordWrap = true; return s; }
  constexpr Settings Alignment(TextAlign a) const { auto s = *this; s.textAlign = a; return s; }
  constexpr Settings Transparent() const { auto s = *this; s.transparent = true; return s; }
  constexpr Settings NoAccelChar() const { auto s = *this; s.showAccelChar = false; return s; }
  constexpr Settings FocusControl(const char* name) const { auto s = *this; s.focusControl = name; return s; }
  constexpr Settings Default() const { auto s = *this; s.isDefault = true; return s; }
  constexpr Settings Cancel() const { auto s = *this; s.isCancel = true; return s; }
  constexpr Settings State(CheckState st) const { auto s = *this; s.state = st; return s; }
  constexpr Settings Checked() const { return State(CheckState::Checked); }
  constexpr Settings AllowGrayed() const { auto s = *this; s.allowGrayed = true; return s; }
  constexpr Settings Bevel(PanelBevel b) const { auto s = *this; s.bevel = b; return s; }
  constexpr Settings NoBevel() const { return Bevel(PanelBevel::None); }
  constexpr Settings Scroll(ScrollBars b) const { auto s = *this; s.scrollBars = b; return s; }
  constexpr Settings NoBorder() const { auto s = *this; s.border = false; return s; }
  constexpr Settings ReadOnly() const { auto s = *this; s.readOnly = true; return s; }
  constexpr Settings Stretch() const { auto s = *this; s.stretch = true; return s; }
  constexpr Settings Center() const { auto s = *this; s.center = true; return s; }
  constexpr Settings Shape(BevelShape sh, BevelStyle st = BevelStyle::Lowered) const {
    auto s = *this; s.shape = sh; s.bevelStyle = st; return s;
  }
  constexpr Settings Interval(int ms) const { auto s = *this; s.interval = ms; return s; }
  constexpr Settings Range(int min, int max) const { auto s = *this; s.minValue = min; s.maxValue = max; return s; }
  constexpr Settings Progress(int p) const { auto s = *this; s.progress = p; return s; }
  constexpr Settings BorderColour(Color c) const { auto s = *this; s.hasBorderColor = true; s.borderColor = c; return s; }
  template <class... C>
  constexpr Settings Colours(C... list) const {
    static_assert(sizeof...(C) >= 2 && sizeof...(C) <= 8, "a gradient has 2 to 8 colours");
    auto s = *this; s.colors = {list...}; s.colorCount = sizeof...(C); return s;
  }
  constexpr Settings Steps(int n) const { auto s = *this; s.steps = n; return s; }
};

constexpr Settings Set() { return {}; }

// One row of a form's layout; F is the form class whose method handles the row's event.
template <class F>
struct Row {
  const char* name;
  Kind kind;
  const char* parent;  // "" for the form itself
  Bounds bounds;
  const char* caption = "";
  Settings settings = {};
  void (F::*handler)() = nullptr;
};

enum class Position { Designed, ScreenCenter, MainFormCenter };
enum class Border { Dialog, None };
enum class WindowState { Normal, Maximized };

// The window properties of a form. Client sizes are exact pixels.
struct FormSpec {
  const char* name = "";
  const char* caption = "";
  int clientWidth = 0;
  int clientHeight = 0;
  int left = 0;  // used with Position::Designed
  int top = 0;
  Position position = Position::ScreenCenter;
  Border border = Border::Dialog;
  WindowState state = WindowState::Normal;
  Color color = colors::ButtonFace;
  Font font = {};
  // The control that has the focus when the form is first shown; none: the first in tab order.
  const char* activeControl = nullptr;
};

}  // namespace ui
