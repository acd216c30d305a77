// nfo_host.exe: a small program that carries the NFO font as its resource ORVEX/FONT, as the
// installer does, and creates the NFO and About windows the installer's way. Its buttons open
// them; its label "State" shows, refreshed every 30 ms, what the end-to-end tests cannot read
// from another process: the font file and face, the view's cells, lines and scroll positions,
// and the About transition's progress.
//
// State: n=<refresh count>|font=<NfoFontFile>|face=<face>|cell=<w>x<h>|lines=<count>|rows=<visible rows>
//        |vmax=<largest line>|vpos=<first line>|last=<last line, ASCII>|about=<progress>/<steps drawn>/<shortest gap ms>/<busy>
#include <windows.h>

#include <string>

#include "about/About_SRC.hpp"
#include "about/pic_show_win.hpp"
#include "nfo/NFOView_SRC.hpp"
#include "nfo/ansiview.hpp"
#include "ui/ui.hpp"

namespace {

class THost : public ui::Form {
 public:
  THost();
  void NfoButtonClick() { NFOView->Show(); }
  void AboutButtonClick() { About->Show(); }
  void AgainButtonClick() { About->PicShow().Execute(); }
  void TickTimer();

 private:
  ui::Label& State = Get<ui::Label>("State");
  int refreshes_ = 0;
};

const ui::FormSpec kHostSpec{.name = "Host", .caption = "NFO host", .clientWidth = 700, .clientHeight = 80,
                             .left = 0, .top = 0, .position = ui::Position::Designed};

constexpr ui::Row<THost> kHostLayout[] = {
// name           kind                 parent  left, top, width, height  caption         settings                      handler
  {"NfoButton",   ui::Kind::Button,    "",     {8, 8, 90, 25},           "Read .NFO",    ui::Set(),                    &THost::NfoButtonClick},
  {"AboutButton", ui::Kind::Button,    "",     {104, 8, 90, 25},         "About",        ui::Set(),                    &THost::AboutButtonClick},
  {"AgainButton", ui::Kind::Button,    "",     {200, 8, 90, 25},         "Start again",  ui::Set(),                    &THost::AgainButtonClick},
  {"State",       ui::Kind::Label,     "",     {8, 44, 680, 16},         ""},
  {"Tick",        ui::Kind::Timer,     "",     {},                       "",             ui::Set().Interval(30),       &THost::TickTimer},
};

THost::THost() : Form(kHostSpec, kHostLayout) {}

std::string FaceOf(HFONT font) {
  const HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  char face[LF_FACESIZE] = {};
  GetTextFaceA(dc, sizeof face, face);
  SelectObject(dc, old);
  DeleteDC(dc);
  return face;
}

void THost::TickTimer() {
  const TAnsiView& view = NFOView->NFO();
  const TPicShow& show = About->PicShow();
  const auto& lines = view.Lines();
  std::string state = "n=" + std::to_string(++refreshes_);
  state += "|font=" + NfoFontFile;
  state += "|face=" + FaceOf(view.FontHandle());
  state += "|cell=" + std::to_string(view.CharWidth()) + "x" + std::to_string(view.LineHeight());
  state += "|lines=" + std::to_string(lines.size());
  state += "|rows=" + std::to_string(view.Metrics().VisibleRows);
  state += "|vmax=" + std::to_string(view.Metrics().VertMax);
  state += "|vpos=" + std::to_string(view.Position().VertPos);
  state += "|last=" + (lines.empty() ? std::string() : lines.back());
  state += "|about=" + std::to_string(show.Progress()) + "/" + std::to_string(show.StepsDrawn()) + "/" +
           std::to_string(show.ShortestStepGapMs()) + "/" + (show.Busy() ? "1" : "0");
  State.SetCaption(state);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ui::Application& app = ui::Application::Get();
  app.SetTitle("Setup");
  app.CreateForm<THost>();
  app.CreateForm<TNFOView>();
  app.CreateForm<TAbout>();
  app.Run();
  return 0;
}
