// The preparation window: its layout, the start-up run at its creation, the gauge's timer and
// the hand-over to the backdrop and the wizard.
#include "app/SetupSRC.hpp"

#include <vector>

#include "app/MainSRC.hpp"
#include "app/program_icon_win.hpp"
#include "app/startup_rules.hpp"
#include "session/release_info.hpp"
#include "wizard/SettingsSRC.hpp"

TSetup* Setup = nullptr;

namespace {

using ui::Kind;
using ui::Set;

constexpr ui::FormSpec kSetupSpec{.name = "Setup", .caption = "Setup", .clientWidth = 347, .clientHeight = 108};

// Shown only when the start-up stops before it can name the game.
constexpr const char* kDesignInfoText =
    "Game-Name Setup\r\n"
    "is preparing the ORVEX Install Wizard which will guide\r\n"
    "you though the rest of the setup process.  Please wait.";

constexpr ui::Row<TSetup> kSetupLayout[] = {
// name            kind          parent  left, top, width, height  caption          settings                          handler
  {"IconPic",      Kind::Image,  "",     {14, 17, 32, 32},         ""},
  {"InfoLabel",    Kind::Label,  "",     {70, 14, 256, 39},        kDesignInfoText},
  {"ProgressBar",  Kind::Gauge,  "",     {68, 74, 256, 26},        ""},
  {"PTimer",       Kind::Timer,  "",     {},                       "",              Set().Interval(25).Disabled(),    &TSetup::PTimerTimer},
};

// The hand-over pause: the full gauge stays for a second, and the window does not react meanwhile.
constexpr DWORD kFullGaugePauseMs = 1000;

}  // namespace

TSetup::TSetup() : Form(kSetupSpec, kSetupLayout) {
  SetIcon(ProgramIcon());
  IconPic.SetBitmap(ProgramIconBitmap(ui::colors::ButtonFace.Resolve()));
}

void TSetup::FormCreate() {
  std::vector<std::uint8_t> PayloadBuffer(kPayloadBufferSize);
  CopyPayload(PayloadBuffer);
  PrepareEngines();
  // The extractor could not be loaded: the program is ending, and nothing else of the start-up runs.
  if (ui::Application::Get().Terminated()) return;
  PrepareWorkspace();
  FreeBootEngine();
  PrepCounter = 0;
  InfoLabel.SetCaption(orvex::startup::PreparationText(ReleaseInfo.GameName));
  PTimer.SetEnabled(true);
}

void TSetup::PTimerTimer() {
  const orvex::startup::PrepTick tick = orvex::startup::NextPrepTick(PrepCounter);
  PrepCounter = tick.counter;
  if (tick.finished) {
    ProgressBar.SetProgress(100);
    PTimer.SetEnabled(false);
    Sleep(kFullGaugePauseMs);
    Setup->Hide();
    Main->Show();
    // Returns only when the wizard has closed, which ends the program.
    Settings->ShowModal();
  }
  ProgressBar.SetProgress(PrepCounter);
}

void TSetup::FormClose(ui::CloseAction&) { RemoveTempFiles(); }
