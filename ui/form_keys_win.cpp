// Keyboard handling of forms, done by the message loop before a key reaches a control (the
// forms are not dialogs, so IsDialogMessage does not apply, and tab order is the layout's, not
// the windows' z-order): Tab and Shift+Tab move through the tab order, Enter presses the focused
// push button or else the default button, Escape the cancel button, arrow keys move within a
// radio group, and Alt+letter (or the letter alone while a button has the focus) acts on the
// control whose caption marks that letter (a label focuses its focus control).
#include <algorithm>
#include <cctype>

#include "ui/button.hpp"
#include "ui/check_box.hpp"
#include "ui/form.hpp"
#include "ui/radio_button.hpp"
#include "ui/tab_order.hpp"
#include "ui/text_rules.hpp"

namespace ui {
namespace {

// A container's children in tab order: those with a tab place as ui/tab_order.hpp orders them,
// each of the others (labels, pictures) right after the sibling before it in the table.
std::vector<Control*> InTabOrder(const Control& container) {
  std::vector<Control*> placed;
  std::vector<int> orders;
  std::vector<std::vector<Control*>> following(1);  // [0]: before the first placed control
  for (Control* child : container.Children()) {
    if (child->HasTabPlace()) {
      placed.push_back(child);
      orders.push_back(child->TabOrder());
      following.emplace_back();
    } else {
      following.back().push_back(child);
    }
  }
  std::vector<Control*> sequence = following[0];
  for (std::size_t index : TabSequence(orders)) {
    sequence.push_back(placed[index]);
    sequence.insert(sequence.end(), following[index + 1].begin(), following[index + 1].end());
  }
  return sequence;
}

// Every control, containers before their contents, in tab order.
void CollectAll(const Control& container, std::vector<Control*>& out) {
  for (Control* child : InTabOrder(container)) {
    out.push_back(child);
    if (child->IsContainer()) CollectAll(*child, out);
  }
}

bool IsButtonLike(const Control* control) {
  return dynamic_cast<const Button*>(control) || dynamic_cast<const CheckBox*>(control) ||
         dynamic_cast<const RadioButton*>(control);
}

bool KeyDown(int key) { return GetKeyState(key) < 0; }

// The default or cancel button's key: clicks it when it is a push button that can take the focus.
bool PressIfEnabled(Control* control) {
  auto* button = dynamic_cast<Button*>(control);
  if (!button || !button->CanFocus()) return false;
  button->Click();
  return true;
}

// Arrow keys on a radio button: the previous (up, left) or next button of its group that can
// take the focus, round, selected as a click does.
bool ArrowKey(Control* focused, WPARAM key) {
  auto* radio = dynamic_cast<RadioButton*>(focused);
  if (!radio) return false;
  std::vector<RadioButton*> group;
  for (RadioButton* r : radio->Group()) {
    if (r->CanFocus()) group.push_back(r);
  }
  const auto at = std::find(group.begin(), group.end(), radio);
  if (at == group.end()) return false;
  const int count = static_cast<int>(group.size());
  const int step = key == VK_UP || key == VK_LEFT ? count - 1 : 1;
  RadioButton* next = group[static_cast<std::size_t>((at - group.begin() + step) % count)];
  next->SetFocus();
  next->Click();
  return true;
}

}  // namespace

std::vector<Control*> Form::TabSequence() const {
  std::vector<Control*> all, stops;
  CollectAll(*this, all);
  for (Control* control : all) {
    if (control->IsTabStop() && control->CanFocus()) stops.push_back(control);
  }
  return stops;
}

Control* Form::NextTabStopAfter(const Control& from) const {
  std::vector<Control*> all;
  CollectAll(*this, all);
  const auto at = std::find(all.begin(), all.end(), &from);
  if (at == all.end()) return nullptr;
  const std::size_t start = static_cast<std::size_t>(at - all.begin());
  for (std::size_t step = 1; step < all.size(); ++step) {
    Control* control = all[(start + step) % all.size()];
    if (control->IsTabStop() && control->CanFocus()) return control;
  }
  return nullptr;
}

// The control last focused, else the control the form names, else the first in tab order.
void Form::FocusFirst() {
  if (last_focus_ && IsWindow(last_focus_) && IsChild(Handle(), last_focus_)) {
    if (Control* control = Control::FromHandle(last_focus_); control && control->CanFocus()) {
      control->SetFocus();
      return;
    }
  }
  if (properties_.activeControl) {
    if (auto* named = dynamic_cast<Control*>(Find(properties_.activeControl)); named && named->CanFocus()) {
      named->SetFocus();
      return;
    }
  }
  const auto stops = TabSequence();
  if (!stops.empty()) stops.front()->SetFocus();
}

bool Form::HandleDialogKey(const MSG& msg) {
  Control* focused = Control::FromHandle(GetFocus());
  if (focused && &focused->OwnerForm() != this) focused = nullptr;

  if (msg.message == WM_KEYDOWN) {
    switch (msg.wParam) {
      case VK_TAB: return TabKey(focused);
      case VK_RETURN: return ReturnKey(focused);
      case VK_ESCAPE: return PressIfEnabled(cancel_button_);
      case VK_UP:
      case VK_LEFT:
      case VK_DOWN:
      case VK_RIGHT: return ArrowKey(focused, msg.wParam);
    }
    return false;
  }
  return LetterKey(msg, focused);
}

// Tab and Shift+Tab: the next (previous) stop in tab order, round; Ctrl or Alt with it is not ours.
bool Form::TabKey(Control* focused) {
  if (KeyDown(VK_CONTROL) || KeyDown(VK_MENU)) return false;
  const auto stops = TabSequence();
  if (stops.empty()) return true;
  const auto at = std::find(stops.begin(), stops.end(), focused);
  const int count = static_cast<int>(stops.size());
  int index = at == stops.end() ? -1 : static_cast<int>(at - stops.begin());
  index = KeyDown(VK_SHIFT) ? (index <= 0 ? count - 1 : index - 1) : (index + 1) % count;
  stops[static_cast<std::size_t>(index)]->SetFocus();
  return true;
}

// Enter: the focused push button, else the default button; a control that takes Enter keeps it.
bool Form::ReturnKey(Control* focused) {
  if (focused && focused->WantsReturn()) return false;
  if (auto* button = dynamic_cast<Button*>(focused)) {
    button->Click();
    return true;
  }
  return PressIfEnabled(default_button_);
}

// Alt+letter, or the letter alone while a button-like control has the focus: the first control
// in tab order whose caption marks that letter and that takes it.
bool Form::LetterKey(const MSG& msg, Control* focused) {
  const bool with_alt = msg.message == WM_SYSCHAR;
  if (!with_alt && !(msg.message == WM_CHAR && IsButtonLike(focused))) return false;
  const auto key = static_cast<unsigned char>(msg.wParam);
  const char letter = static_cast<char>(key < 0x80 ? std::tolower(key) : key);
  if (letter == ' ' || letter == 0) return false;
  std::vector<Control*> all;
  CollectAll(*this, all);
  for (Control* control : all) {
    if (control->CanFocus() && control->Accelerator() == letter && control->Accelerate()) return true;
  }
  return false;
}

}  // namespace ui
