// TAnsiView: the text view of NFO files. It holds raw lines (escape sequences included), reads
// the visible ones through the escape reader at every painting, and draws their runs in its
// font over its background (a solid colour or a bitmap), with keyboard and scroll-bar scrolling
// and optional page markers. The rules it paints by live in core/ansi; this is the Win32 edge.
#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>

#include "ansi/escape_reader.hpp"
#include "ansi/scroll.hpp"
#include "ansi/text_lines.hpp"
#include "ui/control.hpp"

enum class TBackgroundStyle { bsNoBitmap, bsStretched, bsTiled, bsTiledAndScrolled };
enum class TBorderStyle { bsNone, bsSingle };
enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// The font the view draws with; the view makes its own GDI font from it.
struct TAnsiFont {
  std::string Name = "Courier New";
  int Height = -11;  // negative: character height in pixels
  int CharSet = DEFAULT_CHARSET;
  COLORREF Color = RGB(0, 0, 0);
};

class TAnsiView : public ui::PaintedControl {
 public:
  // A new view is 200 x 300 unless the arguments give a size; white with black text, no border,
  // no scroll bars, no page markers.
  explicit TAnsiView(const ui::ControlArgs& args);
  ~TAnsiView() override;

  // The text. Assigning copies it and repaints; with page display on, the markers are placed anew.
  const orvex::ansi::TextLines& Lines() const { return lines_; }
  void SetLines(const orvex::ansi::TextLines& lines);
  // Replaces the text with a file's lines; a file that cannot be read leaves the view empty after
  // the message "Can`t load document from file !". Returns whether the file was read.
  bool LoadFromFile(const std::filesystem::path& path);
  std::size_t MaxLineLength() const { return max_line_length_; }

  const TAnsiFont& Font() const { return font_; }
  void SetFont(const TAnsiFont& font);  // recomputes the cells (FontChanged)
  void SetFontName(const std::string& name);
  HFONT FontHandle() const { return font_handle_; }  // owned by the view
  COLORREF Color() const { return color_; }
  void SetColor(COLORREF color);
  COLORREF TextColor() const { return text_color_; }
  void SetTextColor(COLORREF color);
  COLORREF SelectColor() const { return select_color_; }
  void SetSelectColor(COLORREF color);
  TBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TBorderStyle style);
  TScrollStyle ScrollBars() const { return scroll_bars_; }
  void SetScrollBars(TScrollStyle bars);  // re-creates the window when it changes
  bool ShowPages() const { return show_pages_; }
  void SetShowPages(bool show);
  // Takes a copy of the bitmap (nullptr: none); shown from the next painting on.
  void SetBackgroundBitmap(HBITMAP bitmap);
  HBITMAP BackgroundBitmap() const { return background_; }
  TBackgroundStyle BackgroundStyle() const { return background_style_; }
  void SetBackgroundStyle(TBackgroundStyle style) { background_style_ = style; }
  int HelpContext() const { return help_context_; }
  void SetHelpContext(int context) { help_context_ = context; }
  // F1 asks the host to open its help at the view's help context; without a host handler
  // (the installer has no help file) it does nothing.
  void OnHelp(std::function<void(int context)> handler) { on_help_ = std::move(handler); }
  // The host sees every key first and may change it or clear it (0) before the view scrolls.
  void OnKeyDown(std::function<void(WORD& key)> handler) { on_key_down_ = std::move(handler); }

  // The view takes the focus like an edit, so that its keys reach it in a form of its own.
  bool IsTabStop() const override { return true; }

  // Display state: cells, positions and ranges.
  int CharWidth() const { return char_width_; }
  int LineHeight() const { return line_height_; }
  const orvex::ansi::ScrollMetrics& Metrics() const { return metrics_; }
  orvex::ansi::ScrollPosition Position() const { return position_; }
  int PageCount() const { return page_count_; }

  void ScrollTo(int column, int line);
  void ScrollCommand(int axis, int code, int thumb);
  void UpdateMetrics();
  void UpdateScrollBars();
  void InsertPageMarkers();
  void RemovePageMarkers();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void Paint(HDC dc, const RECT& client) const override;
  void FontChanged() override;

 private:
  void CreateViewWindow();
  void PaintBackground(HDC dc, const RECT& r) const;
  void DrawLines(HDC dc) const;
  void KeyDown(WORD key);
  void RepaintNow() const;
  void RebuildFont();

  orvex::ansi::TextLines lines_;
  std::size_t max_line_length_ = 0;
  TAnsiFont font_;
  HFONT font_handle_ = nullptr;
  COLORREF color_ = RGB(255, 255, 255);
  COLORREF text_color_ = RGB(0, 0, 0);
  COLORREF select_color_ = RGB(255, 0, 0);
  TBorderStyle border_style_ = TBorderStyle::bsNone;
  TScrollStyle scroll_bars_ = TScrollStyle::ssNone;
  bool show_pages_ = false;
  HBITMAP background_ = nullptr;
  TBackgroundStyle background_style_ = TBackgroundStyle::bsNoBitmap;
  int help_context_ = 0;
  std::function<void(int)> on_help_;
  std::function<void(WORD&)> on_key_down_;

  int char_width_ = 0;
  int line_height_ = 0;
  orvex::ansi::ScrollMetrics metrics_;
  orvex::ansi::ScrollPosition position_;
  int page_count_ = 0;
  int last_erase_width_ = 0;
  int last_erase_height_ = 0;
  int wheel_delta_ = 0;
  // The reader's colour state (bright, background) carries from line to line and from one
  // painting to the next, so it lives with the view; painting is otherwise free of state.
  mutable orvex::ansi::AnsiReader reader_;
};
