// The text view control in-process under Wine, with the NFO font installed from this test
// program's own ORVEX/FONT resource: cells and scroll ranges, scroll bars, keys, scroll-bar
// messages, page markers, font changes, painting (colours, whole rows, the horizontal origin, the
// border, bitmap backgrounds) and the background-erase rule.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ansi/page_markers.hpp"
#include "nfo/NFOView_SRC.hpp"
#include "nfo/ansiview.hpp"

namespace {

constexpr char kFace[] = "ORVEX Installer NFO Font";

// A 32-bit top-down surface to paint the view into (WM_PRINTCLIENT), read pixel by pixel.
class Surface {
 public:
  Surface(int width, int height) : width_(width) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~Surface() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  void Fill(COLORREF colour) {
    const HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, width_, 10000};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }
  // As COLORREF, so that expectations read RGB(r, g, b).
  COLORREF At(int x, int y) const {
    GdiFlush();
    const std::uint32_t p = bits_[y * width_ + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }

 private:
  int width_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  std::uint32_t* bits_ = nullptr;
};

std::string Rgb(COLORREF c) {
  return "(" + std::to_string(GetRValue(c)) + ", " + std::to_string(GetGValue(c)) + ", " + std::to_string(GetBValue(c)) + ")";
}

orvex::ansi::TextLines NumberedLines(int count, std::size_t width = 10) {
  orvex::ansi::TextLines lines;
  for (int i = 0; i < count; ++i) {
    std::string line = "line " + std::to_string(i);
    line.resize(std::max(line.size(), width), '.');
    lines.push_back(line);
  }
  return lines;
}

std::filesystem::path WriteTextFile(const std::string& name, const std::string& bytes) {
  const auto path = std::filesystem::temp_directory_path() / name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

class AnsiViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InstallNfoFont(); }
  static void TearDownTestSuite() { RemoveNfoFont(); }

  // A form holding one view of the given client size, in the NFO window's font.
  TAnsiView& MakeView(int width, int height, ui::ScrollBars bars = ui::ScrollBars::None) {
    form_ = std::make_unique<ui::Form>(ui::FormSpec{.name = "TestForm", .caption = "Test", .clientWidth = 800,
                                                    .clientHeight = 600, .position = ui::Position::Designed});
    ui::ControlArgs args;
    args.form = form_.get();
    args.parent = form_.get();
    args.name = "View";
    args.settings = ui::Set().Scroll(bars);
    args.bounds = {0, 0, width, height};
    view_ = std::make_unique<TAnsiView>(args);
    // The scroll bars take their room from the window, not from the client area asked for.
    RECT client;
    GetClientRect(view_->Handle(), &client);
    SetWindowPos(view_->Handle(), nullptr, 0, 0, width + (width - client.right), height + (height - client.bottom),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    view_->SetFont({.Name = kFace, .Height = -11, .CharSet = OEM_CHARSET, .Color = RGB(255, 255, 255)});
    view_->SetTextColor(RGB(255, 255, 255));
    view_->SetColor(RGB(0, 0, 0));
    return *view_;
  }
  void TearDown() override {
    view_.reset();
    form_.reset();
  }

  void Key(WORD key, bool ctrl = false, bool shift = false) {
    BYTE state[256] = {};
    state[VK_CONTROL] = ctrl ? 0x80 : 0;
    state[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(state);
    SendMessageA(view_->Handle(), WM_KEYDOWN, key, 0);
    BYTE none[256] = {};
    SetKeyboardState(none);
  }
  void PaintInto(Surface& surface) {
    SendMessageA(view_->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.dc()), PRF_CLIENT);
  }
  std::pair<int, int> VerticalBarRange() {
    int low = -1, high = -1;
    GetScrollRange(view_->Handle(), SB_VERT, &low, &high);
    return {low, high};
  }

  std::unique_ptr<ui::Form> form_;
  std::unique_ptr<TAnsiView> view_;
};

TEST(NfoFont, EachInstallUsesANewTemporaryFileAndRemovingDeletesIt) {
  InstallNfoFont();
  const std::string first = NfoFontFile;
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(std::filesystem::exists(first));
  EXPECT_EQ(std::filesystem::path(first).filename().string().rfind("fon", 0), 0u) << first;
  EXPECT_GT(std::filesystem::file_size(first), 0u);
  RemoveNfoFont();
  EXPECT_FALSE(std::filesystem::exists(first)) << first;
  EXPECT_TRUE(NfoFontFile.empty());

  InstallNfoFont();
  const std::string second = NfoFontFile;
  EXPECT_NE(second, first);
  // Installed again without a removal in between (the window hidden without closing): the
  // earlier file goes, so no temporary file is left behind.
  InstallNfoFont();
  EXPECT_NE(NfoFontFile, second);
  EXPECT_FALSE(std::filesystem::exists(second)) << second;
  const std::string third = NfoFontFile;
  RemoveNfoFont();
  EXPECT_FALSE(std::filesystem::exists(third)) << third;
}

TEST_F(AnsiViewTest, NfoFontGivesEightByTwelveCells) {
  TAnsiView& view = MakeView(653, 423);
  EXPECT_EQ(view.CharWidth(), 8);
  EXPECT_EQ(view.LineHeight(), 12);
  const HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, view.FontHandle());
  char face[LF_FACESIZE] = {};
  GetTextFaceA(dc, sizeof face, face);
  SelectObject(dc, old);
  DeleteDC(dc);
  EXPECT_STREQ(face, kFace) << "the system substituted another font";
}

TEST_F(AnsiViewTest, RangesFollowWholeCells) {
  TAnsiView& view = MakeView(653, 423, ui::ScrollBars::Vertical);
  // 423 pixels hold 35 whole rows of 12; the last 3 pixels are background.
  view.SetLines(NumberedLines(10));
  EXPECT_EQ(view.Metrics().VisibleRows, 35);
  EXPECT_EQ(view.Metrics().VertMax, 0);
  EXPECT_EQ(VerticalBarRange(), std::make_pair(0, 1)) << "the bar never has less than 0 .. 1";

  // Assigned text gets its ranges at once.
  view.SetLines(NumberedLines(100));
  EXPECT_EQ(view.Metrics().VertMax, 65);
  EXPECT_EQ(VerticalBarRange(), std::make_pair(0, 65));

  // Bars added at run time take effect at once, with their ranges.
  view.SetScrollBars(TScrollStyle::ssBoth);
  EXPECT_TRUE(GetWindowLongA(view.Handle(), GWL_STYLE) & WS_HSCROLL);
  int low = -1, high = -1;
  GetScrollRange(view.Handle(), SB_HORZ, &low, &high);
  EXPECT_EQ(std::make_pair(low, high), std::make_pair(0, 1)) << "nothing to scroll sideways";
  view.SetScrollBars(TScrollStyle::ssVertical);
  EXPECT_FALSE(GetWindowLongA(view.Handle(), GWL_STYLE) & WS_HSCROLL);

  view.SetBorderStyle(TBorderStyle::bsSingle);
  view.UpdateMetrics();
  EXPECT_EQ(view.Metrics().VertMax, 66) << "a border adds one line of range";
  view.SetLines({});
  view.UpdateMetrics();
  EXPECT_EQ(view.Metrics().VertMax, 1) << "empty text with a border";
}

TEST_F(AnsiViewTest, HorizontalRangeAllowsAQuarterMoreThanTheLongestLoadedLine) {
  TAnsiView& view = MakeView(79 * 8 + 3, 423);
  const auto path = WriteTextFile("orvex_ansiview_wide.nfo", std::string(80, 'x') + "\r\nshort\r\n");
  ASSERT_TRUE(view.LoadFromFile(path));
  EXPECT_EQ(view.MaxLineLength(), 80u);
  EXPECT_EQ(view.Metrics().VisibleCols, 79);
  EXPECT_EQ(view.Metrics().HorzMax, 100 - 79);
  // Assigned lines leave the longest-line count as the last file set it.
  view.SetLines(NumberedLines(3, 200));
  EXPECT_EQ(view.MaxLineLength(), 80u);
  std::filesystem::remove(path);
}

TEST_F(AnsiViewTest, KeysScrollByTheirTable) {
  TAnsiView& view = MakeView(40 * 8, 35 * 12);
  const auto path = WriteTextFile("orvex_ansiview_keys.nfo", [] {
    std::string text;
    for (int i = 0; i < 100; ++i) text += std::string(120, 'k') + "\n";
    return text;
  }());
  ASSERT_TRUE(view.LoadFromFile(path));
  std::filesystem::remove(path);
  ASSERT_EQ(view.Metrics().HorzMax, 150 - 40);
  ASSERT_EQ(view.Metrics().VertMax, 65);

  const struct {
    const char* name;
    WORD key;
    bool ctrl;
    bool shift;
    int from_col, from_line, col, line;
  } cases[] = {
      {"Left", VK_LEFT, false, false, 10, 5, 9, 5},
      {"Shift+Left: like Left", VK_LEFT, false, true, 10, 5, 9, 5},
      {"Ctrl+Shift+Left: like Left", VK_LEFT, true, true, 10, 5, 9, 5},
      {"Ctrl+Left: a page of columns", VK_LEFT, true, false, 50, 5, 10, 5},
      {"Ctrl+Left clamps at 0", VK_LEFT, true, false, 3, 5, 0, 5},
      {"Right", VK_RIGHT, false, false, 10, 5, 11, 5},
      {"Ctrl+Right: a page of columns", VK_RIGHT, true, false, 0, 5, 40, 5},
      {"Up", VK_UP, false, false, 10, 5, 10, 4},
      {"Ctrl+Up: nothing", VK_UP, true, false, 10, 5, 10, 5},
      {"Down", VK_DOWN, false, false, 10, 5, 10, 6},
      {"Down at the end: nothing", VK_DOWN, false, false, 10, 65, 10, 65},
      {"Page Down", VK_NEXT, false, false, 10, 5, 10, 40},
      {"Space: page down", VK_SPACE, false, false, 10, 5, 10, 40},
      {"Page Up", VK_PRIOR, false, false, 10, 40, 10, 5},
      {"F2: page up", VK_F2, false, false, 10, 40, 10, 5},
      {"Home: first line, column kept", VK_HOME, false, false, 10, 40, 10, 0},
      {"F3: first line", VK_F3, false, false, 10, 40, 10, 0},
      {"End: last line", VK_END, false, false, 10, 5, 10, 65},
      {"F4: last line", VK_F4, false, false, 10, 5, 10, 65},
      {"Ctrl+Home: first column, line kept", VK_HOME, true, false, 10, 40, 0, 40},
      {"Ctrl+End: last column", VK_END, true, false, 10, 40, 110, 40},
      {"A letter: nothing", 'A', false, false, 10, 40, 10, 40},
  };
  for (const auto& c : cases) {
    view.ScrollTo(c.from_col, c.from_line);
    Key(c.key, c.ctrl, c.shift);
    EXPECT_EQ(view.Position(), (orvex::ansi::ScrollPosition{c.col, c.line})) << c.name;
  }
}

TEST_F(AnsiViewTest, ScrollBarMessagesMoveTheirAxis) {
  TAnsiView& view = MakeView(80 * 8, 35 * 12, ui::ScrollBars::Both);
  view.SetLines(NumberedLines(100));
  ASSERT_EQ(view.Metrics().VertMax, 100 - view.Metrics().VisibleRows);
  const int vmax = view.Metrics().VertMax;
  const int rows = view.Metrics().VisibleRows;
  const struct {
    const char* name;
    int code;
    short thumb;
    int from, to;
  } cases[] = {
      {"line up", SB_LINEUP, 0, 10, 9},
      {"line down", SB_LINEDOWN, 0, 10, 11},
      {"page up", SB_PAGEUP, 0, 40, 40 - rows},
      {"page down", SB_PAGEDOWN, 0, 10, 10 + rows},
      {"thumb released", SB_THUMBPOSITION, 30, 10, 30},
      {"thumb dragged", SB_THUMBTRACK, 31, 10, 31},
      {"thumb past the end", SB_THUMBTRACK, 500, 10, vmax},
      {"negative thumb", SB_THUMBTRACK, -5, 10, 0},
      {"top", SB_TOP, 0, 10, 0},
      {"bottom", SB_BOTTOM, 0, 10, vmax},
      {"end of scrolling: nothing", SB_ENDSCROLL, 0, 10, 10},
  };
  for (const auto& c : cases) {
    view.ScrollTo(0, c.from);
    SendMessageA(view.Handle(), WM_VSCROLL, MAKEWPARAM(c.code, static_cast<WORD>(c.thumb)), 0);
    EXPECT_EQ(view.Position(), (orvex::ansi::ScrollPosition{0, c.to})) << c.name;
    EXPECT_EQ(GetScrollPos(view.Handle(), SB_VERT), c.to) << c.name << ": bar follows";
  }
  // The mouse wheel: three lines a notch, down for a negative turn; half notches add up.
  view.ScrollTo(0, 10);
  SendMessageA(view.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  EXPECT_EQ(view.Position().VertPos, 13);
  SendMessageA(view.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 0);
  EXPECT_EQ(view.Position().VertPos, 13);
  SendMessageA(view.Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 0);
  EXPECT_EQ(view.Position().VertPos, 10);

  // The horizontal bar moves columns and leaves the line.
  view.ScrollTo(0, 7);
  SendMessageA(view.Handle(), WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  EXPECT_EQ(view.Position(), (orvex::ansi::ScrollPosition{0, 7})) << "no columns to scroll: lines are 10 long";
}

TEST_F(AnsiViewTest, HelpKeyAndTheHostsKeyHandler) {
  TAnsiView& view = MakeView(200, 120);
  view.SetLines(NumberedLines(50));
  view.SetHelpContext(77);
  int opened = -1;
  view.OnHelp([&](int context) { opened = context; });
  Key(VK_F1);
  EXPECT_EQ(opened, 77);
  EXPECT_EQ(view.Position().VertPos, 0);

  // The host sees the key first; a key it clears does nothing.
  view.OnKeyDown([](WORD& key) {
    if (key == VK_DOWN) key = 0;
  });
  Key(VK_DOWN);
  EXPECT_EQ(view.Position().VertPos, 0);
  Key(VK_NEXT);
  EXPECT_GT(view.Position().VertPos, 0);

  EXPECT_EQ(SendMessageA(view.Handle(), WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(AnsiViewTest, PageMarkersAreLinesOfTheText) {
  TAnsiView& view = MakeView(653, 423);
  view.SetLines(NumberedLines(88));
  view.ScrollTo(0, 20);
  view.SetShowPages(true);
  ASSERT_EQ(view.Lines().size(), 91u);
  EXPECT_EQ(view.PageCount(), 3);
  EXPECT_EQ(view.Lines()[0], orvex::ansi::PageMarker(1));
  EXPECT_EQ(view.Lines()[45], orvex::ansi::PageMarker(2));
  EXPECT_EQ(view.Lines()[90], orvex::ansi::PageMarker(3));
  EXPECT_EQ(view.Position(), (orvex::ansi::ScrollPosition{0, 0})) << "markers reset the position";
  EXPECT_EQ(view.Metrics().VertMax, 91 - 35);

  // Assigned text with page display on gets its markers.
  view.SetLines(NumberedLines(3));
  EXPECT_EQ(view.Lines().size(), 4u);
  EXPECT_EQ(view.PageCount(), 1);

  // Turning markers off deletes every line with the marker's lead, the document's own too.
  view.SetShowPages(false);
  auto text = NumberedLines(3);
  text[1] = "a document line quoting ------------------------------ Page 9 of a book";
  view.SetLines(text);
  view.SetShowPages(true);
  EXPECT_EQ(view.Lines().size(), 4u);
  view.SetShowPages(false);
  EXPECT_EQ(view.Lines(), (orvex::ansi::TextLines{"line 0....", "line 2...."}));
  EXPECT_EQ(view.PageCount(), 0);

  view.SetLines({});
  view.SetShowPages(true);
  EXPECT_EQ(view.Lines(), (orvex::ansi::TextLines{orvex::ansi::PageMarker(1)})) << "empty text: one marker";
}

TEST_F(AnsiViewTest, FontChangeReturnsToTheFirstColumnOnTheSameLine) {
  TAnsiView& view = MakeView(40 * 8, 10 * 12);
  const auto path = WriteTextFile("orvex_ansiview_font.nfo", [] {
    std::string text;
    for (int i = 0; i < 30; ++i) text += std::string(100, 'f') + "\r";
    return text;
  }());
  ASSERT_TRUE(view.LoadFromFile(path));
  std::filesystem::remove(path);
  view.ScrollTo(12, 7);
  ASSERT_EQ(view.Position(), (orvex::ansi::ScrollPosition{12, 7}));
  view.SetFontName(kFace);
  EXPECT_EQ(view.Position(), (orvex::ansi::ScrollPosition{0, 7}));
}

TEST_F(AnsiViewTest, PaintsRunsInTheirColoursOverTheBackground) {
  TAnsiView& view = MakeView(20 * 8, 3 * 12 + 5);
  view.SetColor(RGB(10, 20, 30));
  const std::string block(4, '\xDB');
  view.SetLines({
      "\x1b[1;31m" + block + "\x1b[0m" + block,  // bright red, then the font colour again
      "\x1b[1m" + block,                         // bright on, carried into the next line
      "\x1b[32m" + block,                        // bright green
      block,                                     // a fourth line: the partial row stays empty
  });
  Surface surface(20 * 8, 3 * 12 + 5);
  surface.Fill(RGB(255, 0, 255));
  PaintInto(surface);
  const struct {
    const char* name;
    int x, y;
    COLORREF colour;
  } cases[] = {
      {"1;31: bright red", 4, 6, RGB(255, 0, 0)},
      {"after 0: the font colour", 4 * 8 + 4, 6, RGB(255, 255, 255)},
      {"beyond the text: background", 15 * 8, 6, RGB(10, 20, 30)},
      {"bright alone: the font colour", 4, 18, RGB(255, 255, 255)},
      {"32 with bright carried over: bright green", 4, 30, RGB(0, 255, 0)},
      {"partial bottom row: background only", 4, 3 * 12 + 2, RGB(10, 20, 30)},
  };
  for (const auto& c : cases) EXPECT_EQ(Rgb(surface.At(c.x, c.y)), Rgb(c.colour)) << c.name;
}

TEST_F(AnsiViewTest, HorizontalScrollShiftsTheOriginAndTheBorderInsetsTheText) {
  TAnsiView& view = MakeView(10 * 8 + 2, 2 * 12 + 2);
  view.SetColor(RGB(0, 0, 128));
  const auto path = WriteTextFile("orvex_ansiview_origin.nfo",
                                  std::string("\xDB\xDB  \xDB") + std::string(40, ' ') + "\r\n");
  ASSERT_TRUE(view.LoadFromFile(path));
  std::filesystem::remove(path);
  view.SetBorderStyle(TBorderStyle::bsSingle);
  Surface surface(10 * 8 + 2, 2 * 12 + 2);
  PaintInto(surface);
  EXPECT_EQ(Rgb(surface.At(0, 0)), Rgb(RGB(0, 0, 0))) << "border";
  EXPECT_EQ(Rgb(surface.At(1, 1)), Rgb(RGB(255, 255, 255))) << "column 0 starts inside the border";
  EXPECT_EQ(Rgb(surface.At(1 + 2 * 8 + 4, 6)), Rgb(RGB(0, 0, 128))) << "column 2 is blank";

  // Scrolled two columns: column 4 (a block) is drawn where column 2 was.
  view.UpdateMetrics();
  view.ScrollTo(2, 0);
  ASSERT_EQ(view.Position().HorzPos, 2);
  PaintInto(surface);
  EXPECT_EQ(Rgb(surface.At(1 + 2 * 8 + 4, 6)), Rgb(RGB(255, 255, 255)));
  EXPECT_EQ(Rgb(surface.At(1 + 4, 6)), Rgb(RGB(0, 0, 128))) << "column 2 now at the left";
  EXPECT_EQ(Rgb(surface.At(40, 2 * 12 + 1)), Rgb(RGB(0, 0, 0))) << "the border does not move";
}

// A 3 x 2 bitmap of distinct colours.
HBITMAP TileBitmap() {
  const COLORREF colours[2][3] = {{RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)},
                                  {RGB(200, 200, 0), RGB(0, 200, 200), RGB(200, 0, 200)}};
  const HDC screen = GetDC(nullptr);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 3, 2);
  const HDC dc = CreateCompatibleDC(screen);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) SetPixel(dc, x, y, colours[y][x]);
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

TEST_F(AnsiViewTest, BitmapBackgrounds) {
  TAnsiView& view = MakeView(30, 20);
  const HBITMAP tile = TileBitmap();
  view.SetBackgroundBitmap(tile);
  DeleteObject(tile);  // the view keeps its own copy
  Surface surface(30, 20);

  view.SetBackgroundStyle(TBackgroundStyle::bsNoBitmap);
  PaintInto(surface);
  EXPECT_EQ(Rgb(surface.At(7, 5)), Rgb(RGB(0, 0, 0))) << "no bitmap: the colour";

  for (auto style : {TBackgroundStyle::bsTiled, TBackgroundStyle::bsTiledAndScrolled}) {
    view.SetBackgroundStyle(style);
    PaintInto(surface);
    EXPECT_EQ(Rgb(surface.At(0, 0)), Rgb(RGB(200, 0, 0)));
    EXPECT_EQ(Rgb(surface.At(7, 5)), Rgb(RGB(0, 200, 200))) << "tile (1, 1) at (7, 5)";
    EXPECT_EQ(Rgb(surface.At(29, 19)), Rgb(RGB(200, 0, 200))) << "tile (2, 1) at (29, 19)";
  }

  view.SetBackgroundStyle(TBackgroundStyle::bsStretched);
  PaintInto(surface);
  EXPECT_EQ(Rgb(surface.At(2, 2)), Rgb(RGB(200, 0, 0))) << "stretched: top-left third";
  EXPECT_EQ(Rgb(surface.At(27, 17)), Rgb(RGB(200, 0, 200))) << "stretched: bottom-right third";
}

TEST_F(AnsiViewTest, BackgroundIsErasedAheadOfPaintingOnlyWhenTheViewGrew) {
  TAnsiView& view = MakeView(40, 30);
  view.SetColor(RGB(0, 90, 0));
  Surface surface(100, 100);
  auto erase = [&] {
    surface.Fill(RGB(255, 0, 255));
    EXPECT_EQ(SendMessageA(view.Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.dc()), 0), 1)
        << "reported as erased";
    return Rgb(surface.At(5, 5));
  };
  const std::string painted = Rgb(RGB(0, 90, 0));
  const std::string untouched = Rgb(RGB(255, 0, 255));
  EXPECT_EQ(erase(), painted) << "first erase: grown from nothing";
  EXPECT_EQ(erase(), untouched) << "same size: painting covers it";
  SetWindowPos(view.Handle(), nullptr, 0, 0, 30, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(erase(), untouched) << "shrunk";
  SetWindowPos(view.Handle(), nullptr, 0, 0, 30, 60, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(erase(), painted) << "grown in height";
}

}  // namespace
