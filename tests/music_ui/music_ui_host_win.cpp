// music_ui_host.exe: creates the music options window the installer's way, with a stand-in for
// the wizard's music that writes each call it gets into its label "Calls" ("Stop Play(Setup_2.mod)
// ..."), which the end-to-end test reads from its own process. Its Change Music button shows the
// options window modally, as the wizard's does.
//
// Command line: the three tune authors (ModAuth1 to ModAuth3 of the release description).
#include <windows.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "music/ChangeMusic_SRC.hpp"
#include "music/wizard_music.hpp"
#include "session/release_info.hpp"
#include "ui/ui.hpp"

namespace {

// Records the calls in the order they come; the label shows them at once.
class RecordingMusic final : public MusicOperations {
 public:
  explicit RecordingMusic(ui::Label& calls) : calls_(calls) {}
  void MUSIC_Play(std::string_view name) override { Record("Play(" + std::string(name) + ")"); }
  void MUSIC_Stop() override { Record("Stop"); }

 private:
  void Record(const std::string& call) {
    log_ += (log_.empty() ? "" : " ") + call;
    calls_.SetCaption(log_);
  }
  ui::Label& calls_;
  std::string log_;
};

class THost : public ui::Form {
 public:
  THost();
  void ChangeMusicButtonClick() { ChangeMusicForm->ShowModal(); }
  RecordingMusic Music{Get<ui::Label>("Calls")};
};

const ui::FormSpec kHostSpec{.name = "Host", .caption = "Music host", .clientWidth = 480, .clientHeight = 300,
                             .left = 40, .top = 40, .position = ui::Position::Designed};

constexpr ui::Row<THost> kHostLayout[] = {
// name                 kind              parent  left, top, width, height  caption              settings    handler
  {"ChangeMusicButton", ui::Kind::Button, "",     {8, 8, 100, 23},          "Change &Music...",  ui::Set(),  &THost::ChangeMusicButtonClick},
  {"Calls",             ui::Kind::Label,  "",     {8, 44, 460, 16},         ""},
};

THost::THost() : Form(kHostSpec, kHostLayout) {}

std::string Argument(int index) { return index < __argc ? __argv[index] : ""; }

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  ReleaseInfo.ModAuth1 = Argument(1);
  ReleaseInfo.ModAuth2 = Argument(2);
  ReleaseInfo.ModAuth3 = Argument(3);
  ui::Application& app = ui::Application::Get();
  app.SetTitle("Setup");
  THost& host = app.CreateForm<THost>();
  SettingsMusic = &host.Music;
  ChangeMusicForm = &app.CreateForm<TChangeMusicForm>();
  app.Run();
  return 0;
}
