#include "nfo/ansiview.hpp"

#include <algorithm>
#include <stdexcept>

#include "ansi/page_markers.hpp"
#include "ansi/scroll_keys.hpp"

namespace {

using orvex::ansi::AnsiRun;
using orvex::ansi::AnsiRunSink;
using orvex::ansi::Colour;

COLORREF ToColorRef(Colour c) { return RGB(c.r, c.g, c.b); }
Colour ToColour(COLORREF c) {
  return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

// The view's messages have no owner window: they belong to no form of the program.
void ShowViewError(const std::string& text) {
  MessageBoxA(nullptr, text.c_str(), "Error", MB_OK | MB_ICONERROR);
}

// A new view is 200 x 300 when the arguments give no size.
ui::ControlArgs ViewDefaults(ui::ControlArgs args) {
  if (args.bounds.width <= 0) args.bounds.width = 200;
  if (args.bounds.height <= 0) args.bounds.height = 300;
  return args;
}

TScrollStyle FromSettings(ui::ScrollBars bars) {
  switch (bars) {
    case ui::ScrollBars::Vertical: return TScrollStyle::ssVertical;
    case ui::ScrollBars::Horizontal: return TScrollStyle::ssHorizontal;
    case ui::ScrollBars::Both: return TScrollStyle::ssBoth;
    case ui::ScrollBars::None: break;
  }
  return TScrollStyle::ssNone;
}

bool HasHorizontal(TScrollStyle s) { return s == TScrollStyle::ssHorizontal || s == TScrollStyle::ssBoth; }
bool HasVertical(TScrollStyle s) { return s == TScrollStyle::ssVertical || s == TScrollStyle::ssBoth; }

DWORD ScrollBarStyle(TScrollStyle s) {
  return (HasHorizontal(s) ? WS_HSCROLL : 0) | (HasVertical(s) ? WS_VSCROLL : 0);
}

// Draws the runs of one line from x, each in its colour, advancing by the run's measured width
// (with the fixed-pitch NFO font, its number of characters times the cell width).
class TextOutSink final : public AnsiRunSink {
 public:
  TextOutSink(HDC dc, int x, int y) : dc_(dc), x_(x), y_(y) {}
  void DrawRun(const AnsiRun& run) override {
    SetTextColor(dc_, ToColorRef(run.ForeColor));
    const int length = static_cast<int>(run.Text.size());
    TextOutA(dc_, x_, y_, run.Text.data(), length);
    SIZE extent{};
    GetTextExtentPoint32A(dc_, run.Text.data(), length, &extent);
    x_ += extent.cx;
  }

 private:
  HDC dc_;
  int x_;
  int y_;
};

}  // namespace

TAnsiView::TAnsiView(const ui::ControlArgs& args)
    : PaintedControl(ViewDefaults(args)), scroll_bars_(FromSettings(args.settings.scrollBars)) {
  font_.Color = text_color_;
  RebuildFont();
  CreateViewWindow();
  FontChanged();
}

TAnsiView::~TAnsiView() {
  if (font_handle_) DeleteObject(font_handle_);
  if (background_) DeleteObject(background_);
}

void TAnsiView::CreateViewWindow() { CreateOwnWindow("OrvexAnsiView", ScrollBarStyle(scroll_bars_), 0); }

// --- Text -------------------------------------------------------------------------------------

// The ranges follow the new text at once (the markers' placement does that too), so that a
// longer text can be scrolled without waiting for the next size change.
void TAnsiView::SetLines(const orvex::ansi::TextLines& lines) {
  lines_ = lines;
  if (show_pages_) {
    RemovePageMarkers();
    InsertPageMarkers();
  } else {
    UpdateMetrics();
  }
  RepaintNow();
}

bool TAnsiView::LoadFromFile(const std::filesystem::path& path) {
  lines_.clear();
  orvex::ansi::LoadedText loaded = orvex::ansi::LoadLinesFromFile(path);
  if (loaded.ok) lines_ = std::move(loaded.lines);
  else ShowViewError(std::string(orvex::ansi::kCantLoadDocument));
  max_line_length_ = orvex::ansi::MaxLineLength(lines_);
  if (show_pages_) {
    RemovePageMarkers();
    InsertPageMarkers();
  }
  UpdateMetrics();
  RepaintNow();
  ScrollTo(0, 0);
  return loaded.ok;
}

// --- Properties -------------------------------------------------------------------------------

void TAnsiView::SetFont(const TAnsiFont& font) {
  font_ = font;
  RebuildFont();
  FontChanged();
}

void TAnsiView::SetFontName(const std::string& name) {
  TAnsiFont font = font_;
  font.Name = name;
  SetFont(font);
}

void TAnsiView::SetColor(COLORREF color) {
  if (color == color_) return;
  color_ = color;
  RepaintNow();
}

void TAnsiView::SetTextColor(COLORREF color) {
  if (color == text_color_) return;
  text_color_ = color;
  font_.Color = color;
  RepaintNow();
}

void TAnsiView::SetSelectColor(COLORREF color) {
  if (color == select_color_) return;
  select_color_ = color;
  RepaintNow();
}

void TAnsiView::SetBorderStyle(TBorderStyle style) {
  if (style == border_style_) return;
  border_style_ = style;
  RepaintNow();
}

// The scroll-bar styles belong to the window; the frame is recomputed so that they take effect
// at once, as re-creating the window would.
void TAnsiView::SetScrollBars(TScrollStyle bars) {
  if (bars == scroll_bars_) return;
  scroll_bars_ = bars;
  const LONG style = GetWindowLongA(Handle(), GWL_STYLE) & ~(WS_HSCROLL | WS_VSCROLL);
  SetWindowLongA(Handle(), GWL_STYLE, static_cast<LONG>(style | ScrollBarStyle(bars)));
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  UpdateMetrics();
  RepaintNow();
}

void TAnsiView::SetShowPages(bool show) {
  if (show == show_pages_) return;
  show_pages_ = show;
  if (show) InsertPageMarkers();
  else RemovePageMarkers();
}

void TAnsiView::SetBackgroundBitmap(HBITMAP bitmap) {
  if (background_) DeleteObject(background_);
  background_ = bitmap ? static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, 0)) : nullptr;
}

void TAnsiView::RebuildFont() {
  if (font_handle_) DeleteObject(font_handle_);
  LOGFONTA lf{};
  lf.lfHeight = font_.Height;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = static_cast<BYTE>(font_.CharSet);
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  lstrcpynA(lf.lfFaceName, font_.Name.c_str(), LF_FACESIZE);
  font_handle_ = CreateFontIndirectA(&lf);
}

// --- Metrics and scrolling --------------------------------------------------------------------

void TAnsiView::FontChanged() {
  const HDC screen = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(screen, font_handle_);
  TEXTMETRICA tm{};
  GetTextMetricsA(screen, &tm);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  char_width_ = tm.tmAveCharWidth;
  line_height_ = tm.tmHeight + tm.tmExternalLeading;
  UpdateMetrics();
  RepaintNow();
  ScrollTo(0, position_.VertPos);
}

void TAnsiView::UpdateMetrics() {
  if (!Handle()) return;
  RECT client;
  GetClientRect(Handle(), &client);
  const orvex::ansi::ViewGeometry geometry{client.right, client.bottom, char_width_, line_height_,
                                           max_line_length_, lines_.size(),
                                           border_style_ == TBorderStyle::bsSingle};
  metrics_ = orvex::ansi::UpdateMetrics(geometry);
  ScrollTo(std::min(position_.HorzPos, metrics_.HorzMax), std::min(position_.VertPos, metrics_.VertMax));
  UpdateScrollBars();
}

void TAnsiView::UpdateScrollBars() {
  if (!Handle()) return;
  const auto set_bar = [this](int bar, int largest, int position) {
    SetScrollRange(Handle(), bar, 0, orvex::ansi::ScrollBarMax(largest), FALSE);
    SetScrollPos(Handle(), bar, position, TRUE);
  };
  if (HasHorizontal(scroll_bars_)) set_bar(SB_HORZ, metrics_.HorzMax, position_.HorzPos);
  if (HasVertical(scroll_bars_)) set_bar(SB_VERT, metrics_.VertMax, position_.VertPos);
}

// Moving the window's pixels first would be undone by the full repaint that follows at once
// (painting goes through an off-screen bitmap), so the view only repaints.
void TAnsiView::ScrollTo(int column, int line) {
  const orvex::ansi::ScrollPosition next = orvex::ansi::ScrollTo(column, line, metrics_);
  if (next == position_) return;
  const orvex::ansi::ScrollPosition old = position_;
  position_ = next;
  if (!Handle()) return;
  if (next.VertPos != old.VertPos && HasVertical(scroll_bars_)) SetScrollPos(Handle(), SB_VERT, next.VertPos, TRUE);
  if (next.HorzPos != old.HorzPos && HasHorizontal(scroll_bars_)) SetScrollPos(Handle(), SB_HORZ, next.HorzPos, TRUE);
  RepaintNow();
}

void TAnsiView::ScrollCommand(int axis, int code, int thumb) {
  const orvex::ansi::ScrollPosition next = orvex::ansi::ScrollCommand(axis, code, thumb, position_, metrics_);
  ScrollTo(next.HorzPos, next.VertPos);
}

void TAnsiView::RepaintNow() const {
  if (!Handle()) return;
  InvalidateRect(Handle(), nullptr, TRUE);
  UpdateWindow(Handle());
}

// --- Page markers -----------------------------------------------------------------------------

void TAnsiView::InsertPageMarkers() {
  try {
    page_count_ = orvex::ansi::InsertPageMarkers(lines_);
  } catch (const std::exception&) {
    ShowViewError(std::string(orvex::ansi::kCantInsertPageMarker));
  }
  UpdateMetrics();
  RepaintNow();
  ScrollTo(0, 0);
}

void TAnsiView::RemovePageMarkers() {
  page_count_ = 0;
  try {
    orvex::ansi::RemovePageMarkers(lines_);
  } catch (const std::exception&) {
    ShowViewError(std::string(orvex::ansi::kCantRemovePageMarker));
  }
  UpdateMetrics();
  RepaintNow();
  ScrollTo(0, 0);
}

// --- Painting ---------------------------------------------------------------------------------

void TAnsiView::PaintBackground(HDC dc, const RECT& r) const {
  BITMAP info{};
  if (!background_ || background_style_ == TBackgroundStyle::bsNoBitmap ||
      !GetObjectA(background_, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) {
    const RECT fill{0, 0, r.right - r.left, r.bottom - r.top};
    const HBRUSH brush = CreateSolidBrush(color_);
    FillRect(dc, &fill, brush);
    DeleteObject(brush);
    return;
  }
  const HDC source = CreateCompatibleDC(dc);
  const HGDIOBJ old = SelectObject(source, background_);
  const int w = info.bmWidth;
  const int h = info.bmHeight;
  if (background_style_ == TBackgroundStyle::bsStretched) {
    RECT client;
    GetClientRect(Handle(), &client);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, -r.left, -r.top, client.right, client.bottom, source, 0, 0, w, h, SRCCOPY);
  } else {
    // Tiled, anchored at the control's top-left corner. The scrolled variant shifts its grid by
    // tile offsets that nothing moves yet, so it paints like the plain one.
    const int offset_x = 0;
    const int offset_y = 0;
    for (int row = (offset_y + r.top) / h; row <= (offset_y + r.bottom) / h; ++row) {
      for (int col = (r.left + offset_x) / w; col <= (r.right + offset_x) / w; ++col)
        BitBlt(dc, col * w - offset_x - r.left, row * h - offset_y - r.top, w, h, source, 0, 0, SRCCOPY);
    }
  }
  SelectObject(source, old);
  DeleteDC(source);
}

void TAnsiView::Paint(HDC dc, const RECT& client) const {
  RECT whole;
  GetWindowRect(Handle(), &whole);
  // The background covers the control's whole size; what lies under the scroll bars is clipped.
  PaintBackground(dc, RECT{0, 0, whole.right - whole.left, whole.bottom - whole.top});
  if (border_style_ == TBorderStyle::bsSingle) FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  if (lines_.empty()) return;
  POINT old_origin;
  OffsetViewportOrgEx(dc, -position_.HorzPos * char_width_, 0, &old_origin);
  DrawLines(dc);
  SetViewportOrgEx(dc, old_origin.x, old_origin.y, nullptr);
}

void TAnsiView::DrawLines(HDC dc) const {
  const int b = border_style_ == TBorderStyle::bsSingle ? 1 : 0;
  const HGDIOBJ old_font = SelectObject(dc, font_handle_);
  SetBkMode(dc, TRANSPARENT);
  const orvex::ansi::ViewColours colours{ToColour(font_.Color), ToColour(color_)};
  const orvex::ansi::VisibleLines visible = orvex::ansi::VisibleLineRange(position_, metrics_, lines_.size());
  for (std::size_t i = 0; i < visible.Count; ++i) {
    const int row = static_cast<int>(i);
    try {
      TextOutSink sink(dc, b, row * line_height_ + b);
      reader_.DrawAnsiLine(lines_[visible.First + i], colours, sink);
    } catch (const std::out_of_range& error) {
      // The rest of the view stays unpainted until the next painting.
      ShowViewError("Can`t draw line \xB9 " + std::to_string(row) + " . Message :\"" + error.what() + "\"");
      break;
    }
    ::SetTextColor(dc, font_.Color);
  }
  SelectObject(dc, old_font);
}

// --- Messages ---------------------------------------------------------------------------------

void TAnsiView::KeyDown(WORD key) {
  if (on_key_down_) on_key_down_(key);
  if (key == 0) return;
  if (key == VK_F1) {
    if (on_help_) on_help_(help_context_);
    return;
  }
  const bool ctrl_only = GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_MENU) >= 0;
  if (const auto binding = orvex::ansi::FindScrollKey(key, ctrl_only))
    ScrollCommand(binding->axis, binding->code, 0);
}

LRESULT TAnsiView::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
      // The code and the thumb position are the message's two signed 16-bit fields.
      ScrollCommand(message == WM_HSCROLL ? 0 : 1, static_cast<short>(LOWORD(wparam)),
                    static_cast<short>(HIWORD(wparam)));
      return 0;
    case WM_SIZE: {
      const LRESULT result = PaintedControl::HandleMessage(message, wparam, lparam);
      UpdateMetrics();
      return result;
    }
    case WM_ERASEBKGND: {
      // Painting draws the whole background itself; erasing ahead of it is needed only where
      // the control has grown and a part of it has never been painted.
      RECT client;
      GetClientRect(Handle(), &client);
      if (client.right > last_erase_width_ || client.bottom > last_erase_height_) {
        const HDC dc = reinterpret_cast<HDC>(wparam);
        RECT clip;
        GetClipBox(dc, &clip);
        const int saved = SaveDC(dc);
        SetViewportOrgEx(dc, clip.left, clip.top, nullptr);
        PaintBackground(dc, clip);
        RestoreDC(dc, saved);
      }
      last_erase_width_ = client.right;
      last_erase_height_ = client.bottom;
      return 1;
    }
    case WM_MOUSEWHEEL: {
      // Three lines a notch, as text views scroll; partial notches of fine wheels add up.
      wheel_delta_ += static_cast<short>(HIWORD(wparam));
      const int notches = wheel_delta_ / WHEEL_DELTA;
      wheel_delta_ -= notches * WHEEL_DELTA;
      if (notches) ScrollTo(position_.HorzPos, position_.VertPos - notches * 3);
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
      SetFocus();
      break;
    case WM_KEYDOWN:
      KeyDown(static_cast<WORD>(wparam));
      return 0;
  }
  return PaintedControl::HandleMessage(message, wparam, lparam);
}
