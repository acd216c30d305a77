// The built NFO font installed through GDI as the NFO window does: added from its file, created by
// face name with the window's settings (11-pixel characters, OEM set), measured, and removed.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kFontFile[] = ORVEX_NFO_FONT_FILE_WIN;
constexpr char kFace[] = "ORVEX Installer NFO Font";

class NfoFontInGdi : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(GetFileAttributesA(kFontFile), INVALID_FILE_ATTRIBUTES) << "missing " << kFontFile;
    added_ = AddFontResourceA(kFontFile);
    ASSERT_GT(added_, 0) << "AddFontResourceA failed for " << kFontFile;
    dc_ = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc_, nullptr);
  }
  void TearDown() override {
    if (dc_) DeleteDC(dc_);
    if (added_ > 0) {
      EXPECT_TRUE(RemoveFontResourceA(kFontFile)) << "RemoveFontResourceA failed";
    }
  }

  // The NFO view's font: height -11, OEM character set, no style, the face by name.
  HFONT CreateNfoFont() {
    return CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, OEM_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, kFace);
  }

  int added_ = 0;
  HDC dc_ = nullptr;
};

TEST_F(NfoFontInGdi, FaceIsFoundWithItsCellMetrics) {
  const HFONT font = CreateNfoFont();
  ASSERT_NE(font, nullptr);
  const HGDIOBJ old = SelectObject(dc_, font);

  char face[LF_FACESIZE] = {};
  GetTextFaceA(dc_, sizeof face, face);
  EXPECT_STREQ(face, kFace) << "GDI substituted another font";

  TEXTMETRICA tm{};
  ASSERT_TRUE(GetTextMetricsA(dc_, &tm));
  EXPECT_EQ(tm.tmAveCharWidth, 8);
  EXPECT_EQ(tm.tmMaxCharWidth, 8);
  EXPECT_EQ(tm.tmHeight, 12);
  EXPECT_EQ(tm.tmAscent, 10);
  EXPECT_EQ(tm.tmExternalLeading, 0);
  EXPECT_EQ(tm.tmCharSet, OEM_CHARSET);
  EXPECT_EQ(tm.tmFirstChar, 1);
  EXPECT_EQ(tm.tmLastChar, 254);
  // TMPF_FIXED_PITCH set means variable pitch; raster fonts have no TMPF_VECTOR or TMPF_TRUETYPE.
  EXPECT_EQ(tm.tmPitchAndFamily & (TMPF_FIXED_PITCH | TMPF_VECTOR | TMPF_TRUETYPE), 0);

  // Every run of text advances by 8 pixels a character, block characters included.
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32A(dc_, "\xDB\xB0 A:>", 6, &size));
  EXPECT_EQ(size.cx, 48);
  EXPECT_EQ(size.cy, 12);

  SelectObject(dc_, old);
  DeleteObject(font);
}

// The full block fills its whole cell when drawn, so rows of blocks leave no gaps.
TEST_F(NfoFontInGdi, FullBlockFillsTheCell) {
  const HFONT font = CreateNfoFont();
  ASSERT_NE(font, nullptr);
  // A bitmap compatible with a memory DC is monochrome: black ink on white, nothing in between.
  const HBITMAP bitmap = CreateCompatibleBitmap(dc_, 24, 24);
  ASSERT_NE(bitmap, nullptr);
  const HGDIOBJ old_bitmap = SelectObject(dc_, bitmap);
  const HGDIOBJ old_font = SelectObject(dc_, font);
  RECT all{0, 0, 24, 24};
  FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, RGB(0, 0, 0));
  ASSERT_TRUE(TextOutA(dc_, 4, 4, "\xDB", 1));

  int black = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      const bool inside = x >= 4 && x < 12 && y >= 4 && y < 16;
      const bool is_black = GetPixel(dc_, x, y) == RGB(0, 0, 0);
      EXPECT_EQ(is_black, inside) << "pixel " << x << "," << y;
      black += is_black;
    }
  EXPECT_EQ(black, 8 * 12);

  SelectObject(dc_, old_font);
  SelectObject(dc_, old_bitmap);
  DeleteObject(bitmap);
  DeleteObject(font);
}

}  // namespace
