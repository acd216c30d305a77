#include "ui/gauge.hpp"

#include <algorithm>

namespace ui {
namespace {

ControlArgs GaugeDefaults(ControlArgs args) {
  Settings& s = args.settings;
  if (s.fontBold < 0) s.fontBold = 1;
  if (!s.hasColor) s = s.Colour(colors::White);
  return args;
}

}  // namespace

Gauge::Gauge(const ControlArgs& args)
    : PaintedControl(GaugeDefaults(args)),
      min_(args.settings.minValue),
      max_(std::max(args.settings.minValue, args.settings.maxValue)),
      progress_(std::clamp(args.settings.progress, min_, max_)),
      border_(args.settings.hasBorderColor ? args.settings.borderColor : colors::Black) {
  CreateOwnWindow("OrvexGauge", 0, 0);
  Changed();
}

// A value whose picture is the one shown (the same bar width and percent) changes nothing on the
// screen, and so costs no repaint.
void Gauge::SetProgress(int progress) {
  progress = std::clamp(progress, min_, max_);
  if (progress == progress_) return;
  const int width = ShownBarWidth();
  const int percent = Percent();
  progress_ = progress;
  if (ShownBarWidth() != width || Percent() != percent) Changed();
}

void Gauge::SetRange(int min, int max) {
  min_ = min;
  max_ = std::max(min, max);
  progress_ = std::clamp(progress_, min_, max_);
  Changed();
}

int Gauge::Percent() const {
  if (max_ == min_) return 0;
  return static_cast<int>((static_cast<long long>(progress_) - min_) * 100 / (static_cast<long long>(max_) - min_));
}

// The window text is answered from the state (below) rather than stored: storing it costs a
// round trip to the window system on every change, which a gauge fed from every data report of
// an installation would pay on every entry.
void Gauge::Changed() { PaintNow(); }

LRESULT Gauge::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(Text().size());
    case WM_GETTEXT: {
      if (wparam == 0) return 0;
      const std::string text = Text();
      const std::size_t count = std::min<std::size_t>(text.size(), wparam - 1);
      auto* buffer = reinterpret_cast<char*>(lparam);
      text.copy(buffer, count);
      buffer[count] = '\0';
      return static_cast<LRESULT>(count);
    }
  }
  return PaintedControl::HandleMessage(message, wparam, lparam);
}

int Gauge::BarWidth(const RECT& client) const {
  const long long inner = std::max(0L, client.right - client.left - 2);
  const long long span = static_cast<long long>(max_) - min_;
  return span > 0 ? static_cast<int>(inner * (progress_ - min_) / span) : 0;
}

int Gauge::ShownBarWidth() const {
  RECT client{};
  GetClientRect(Handle(), &client);
  return BarWidth(client);
}

void Gauge::Paint(HDC dc, const RECT& client) const {
  FillRect(dc, &client, BrushHandle(BackgroundColor().Resolve()));
  FrameRect(dc, &client, BrushHandle(border_.Resolve()));
  RECT inner = client;
  InflateRect(&inner, -1, -1);
  const RECT bar{inner.left, inner.top, inner.left + BarWidth(client), inner.bottom};
  FillRect(dc, &bar, BrushHandle(bar_.Resolve()));

  // The text twice: white clipped to the bar, navy clipped to the rest.
  const std::string text = Text();
  const HGDIOBJ old = SelectObject(dc, FontHandle(EffectiveFont()));
  SetBkMode(dc, TRANSPARENT);
  const UINT flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  int saved = SaveDC(dc);
  IntersectClipRect(dc, bar.left, bar.top, bar.right, bar.bottom);
  SetTextColor(dc, BackgroundColor().Resolve());
  RECT r = inner;
  DrawTextA(dc, text.c_str(), -1, &r, flags);
  RestoreDC(dc, saved);
  saved = SaveDC(dc);
  ExcludeClipRect(dc, bar.left, bar.top, bar.right, bar.bottom);
  SetTextColor(dc, bar_.Resolve());
  r = inner;
  DrawTextA(dc, text.c_str(), -1, &r, flags);
  RestoreDC(dc, saved);
  SelectObject(dc, old);
}

}  // namespace ui
