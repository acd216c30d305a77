#include "ui/label.hpp"

#include "ui/form.hpp"
#include "ui/text_rules.hpp"

namespace ui {
namespace {

// Text is measured in a memory device context of the screen's kind, made once: the label's own
// would have to work out the window's visible area first, each time after it was resized.
HDC MeasuringDC() {
  static const HDC dc = CreateCompatibleDC(nullptr);
  return dc;
}

}  // namespace

Label::Label(const ControlArgs& args)
    : PaintedControl(args),
      auto_size_(args.settings.autoSize != 0),
      word_wrap_(args.settings.wordWrap),
      transparent_(args.settings.transparent),
      show_accel_(args.settings.showAccelChar),
      alignment_(args.settings.textAlign),
      focus_control_(args.settings.focusControl ? args.settings.focusControl : "") {
  CreateOwnWindow("OrvexLabel", 0, 0);
  AdjustSize();
}

UINT Label::DrawFlags() const {
  UINT flags = DT_EXPANDTABS;
  if (word_wrap_) flags |= DT_WORDBREAK;
  if (!show_accel_) flags |= DT_NOPREFIX;
  if (alignment_ == TextAlign::Center) flags |= DT_CENTER;
  if (alignment_ == TextAlign::Right) flags |= DT_RIGHT;
  return flags;
}

std::optional<Bounds> Label::FittedBounds() const {
  if (!auto_size_) return std::nullopt;
  std::string text = WithCrLfBreaks(StoredCaption());
  // An empty label keeps the height of one line.
  if (text.empty() || (show_accel_ && text == "&")) text += ' ';
  const HDC dc = MeasuringDC();
  const HGDIOBJ old = SelectObject(dc, FontHandle(EffectiveFont()));
  const Bounds b = GetBounds();
  RECT r{0, 0, word_wrap_ ? b.width : 0, 0};
  DrawTextA(dc, text.c_str(), -1, &r, DrawFlags() | DT_CALCRECT);
  SelectObject(dc, old);
  const int width = word_wrap_ ? b.width : r.right;
  // A right-aligned label keeps its right edge.
  const int left = alignment_ == TextAlign::Right ? b.left + b.width - width : b.left;
  if (left == b.left && width == b.width && r.bottom == b.height) return std::nullopt;
  return Bounds{left, b.top, width, r.bottom};
}

void Label::AdjustSize() {
  if (const auto fitted = FittedBounds()) SetBounds(*fitted);
}

char Label::Accelerator() const { return show_accel_ ? Control::Accelerator() : 0; }

bool Label::Accelerate() {
  // The focus control is looked up when used: it may be built after the layout's rows.
  Control* target = focus_control_.empty() ? OwnerForm().NextTabStopAfter(*this)
                                           : &OwnerForm().Get<Control>(focus_control_);
  if (!target || !target->CanFocus()) return false;
  target->SetFocus();
  return true;
}

// A label's text changes often while something runs (an installation names every file):
// the new picture goes to the screen at once, and a resize repaints only what it uncovers.
void Label::CaptionChanged() {
  if (const auto fitted = FittedBounds()) MoveAndPaint(*fitted);
  else PaintNow();
}

void Label::SetWordWrap(bool on) {
  word_wrap_ = on;
  CaptionChanged();
}

void Label::SetAlignment(TextAlign alignment) {
  alignment_ = alignment;
  CaptionChanged();
}

void Label::SetTransparent(bool on) {
  transparent_ = on;
  Invalidate();
}

void Label::Paint(HDC dc, const RECT& client) const {
  PaintBackground(dc, client, transparent_);
  const Font font = EffectiveFont();
  const HGDIOBJ old = SelectObject(dc, FontHandle(font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, IsWindowEnabled(Handle()) ? font.color.Resolve() : GetSysColor(COLOR_GRAYTEXT));
  RECT r = client;
  DrawTextA(dc, WithCrLfBreaks(StoredCaption()).c_str(), -1, &r, DrawFlags());
  SelectObject(dc, old);
}

}  // namespace ui
