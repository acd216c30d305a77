#include "ui/outlined_label.hpp"

#include "ui/text_rules.hpp"

namespace ui {
namespace {

ControlArgs OutlinedDefaults(ControlArgs args) {
  Settings& s = args.settings;
  if (!s.fontFace) s.fontFace = "Arial";
  if (!s.fontHeight) s.fontHeight = -27;
  if (s.fontBold < 0) s.fontBold = 1;
  if (!s.hasFontColor) s = s.FontColour(colors::White);
  return args;
}

}  // namespace

OutlinedLabel::OutlinedLabel(const ControlArgs& args) : PaintedControl(OutlinedDefaults(args)) {
  CreateOwnWindow("OrvexOutlinedLabel", 0, 0);
}

void OutlinedLabel::SetOutlineColor(Color color) {
  outline_ = color;
  Invalidate();
}

void OutlinedLabel::Paint(HDC dc, const RECT& client) const {
  PaintBehind(dc);
  const Font font = EffectiveFont();
  const HGDIOBJ old = SelectObject(dc, FontHandle(font));
  SetBkMode(dc, TRANSPARENT);
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);
  // One pixel in from the edges, so that the outline of the first column and row shows.
  constexpr int kInset = 1;
  const auto lines = SplitLines(StoredCaption());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const int length = static_cast<int>(line.size());
    const int x = kInset;
    const int y = kInset + static_cast<int>(i) * tm.tmHeight;
    SetTextColor(dc, outline_.Resolve());
    for (const auto& [dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
      TextOutA(dc, x + dx, y + dy, line.c_str(), length);
    SetTextColor(dc, font.color.Resolve());
    TextOutA(dc, x, y, line.c_str(), length);
  }
  SelectObject(dc, old);
}

}  // namespace ui
