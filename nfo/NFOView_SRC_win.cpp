#include "nfo/NFOView_SRC.hpp"

#include "nfo/ansiview.hpp"
#include "nfo/nfo_file_search_win.hpp"
#include "nfo/nfo_window_data.hpp"

TNFOView* NFOView = nullptr;

namespace {

constexpr char kNfoFontFace[] = "ORVEX Installer NFO Font";

const ui::FormSpec kNFOViewSpec{
    .name = "NFOView", .caption = "ORVEX NFO", .clientWidth = 653, .clientHeight = 423,
    .left = 264, .top = 151, .position = ui::Position::ScreenCenter};

ui::ControlArgs NfoArgs(TNFOView* form) {
  ui::ControlArgs args;
  args.form = form;
  args.parent = form;
  args.name = "NFO";
  args.bounds = {0, 0, 653, 423};
  args.settings = ui::Set().Scroll(ui::ScrollBars::Vertical);
  return args;
}

// The noise texture as an 8-bit bitmap whose palette holds the grey levels.
HBITMAP CreateNoiseBitmap() {
  using orvex::nfo::kTextureSize;
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
  } info{};
  info.header.biSize = sizeof info.header;
  info.header.biWidth = kTextureSize;
  info.header.biHeight = -kTextureSize;  // top-down
  info.header.biPlanes = 1;
  info.header.biBitCount = 8;
  info.header.biCompression = BI_RGB;
  info.header.biClrUsed = orvex::nfo::kTextureLevels;
  for (int level = 0; level < orvex::nfo::kTextureLevels; ++level) {
    const auto grey = static_cast<BYTE>(level);
    info.colors[level] = {grey, grey, grey, 0};
  }
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return nullptr;
  const std::vector<std::uint8_t> pixels = orvex::nfo::NfoNoiseTexture();
  // Rows of an 8-bit DIB are padded to four bytes; 100 already is a multiple.
  std::copy(pixels.begin(), pixels.end(), static_cast<std::uint8_t*>(bits));
  return bitmap;
}

}  // namespace

TNFOView::TNFOView() : Form(kNFOViewSpec), nfo_(std::make_unique<TAnsiView>(NfoArgs(this))) {
  NFOView = this;
  TAnsiView& nfo = *nfo_;
  nfo.SetFont({.Name = "Courier New", .Height = -11, .CharSet = OEM_CHARSET, .Color = RGB(255, 255, 255)});
  nfo.SetColor(RGB(0, 0, 0));
  nfo.SetTextColor(RGB(255, 255, 255));
  nfo.SetSelectColor(RGB(255, 0, 0));
  nfo.SetBackgroundStyle(TBackgroundStyle::bsTiled);
  if (const HBITMAP noise = CreateNoiseBitmap()) {
    nfo.SetBackgroundBitmap(noise);
    DeleteObject(noise);
  }
  nfo.SetLines(orvex::nfo::NfoDefaultText());
}

// Forms are destroyed when the program ends without closing them; a font still installed then
// is removed, so that no temporary file stays behind.
TNFOView::~TNFOView() {
  RemoveNfoFont();
  if (NFOView == this) NFOView = nullptr;
}

void TNFOView::FormShow() {
  InstallNfoFont();  // an error ends the show handler here: no face change, no file read
  nfo_->SetFontName(kNfoFontFace);
  if (const auto nfo_file = FindNfoFileNextToProgram()) {
    try {
      nfo_->LoadFromFile(*nfo_file);
    } catch (...) {
      // The view has told the user already when the file could not be read; nothing else of
      // loading may stop the window from showing.
    }
  }
}

void TNFOView::FormClose(ui::CloseAction&) { RemoveNfoFont(); }
