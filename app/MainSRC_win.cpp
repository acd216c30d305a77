#include "app/MainSRC.hpp"

#include "app/SetupSRC.hpp"
#include "app/startup_rules.hpp"
#include "session/release_info.hpp"

TMain* Main = nullptr;

namespace {

using ui::Kind;
using ui::Set;

// Covers the screen, whatever the design size says.
constexpr ui::FormSpec kMainSpec{.name = "Main", .caption = "Setup", .clientWidth = 790, .clientHeight = 543,
                                 .left = 192, .top = 108, .position = ui::Position::Designed,
                                 .border = ui::Border::None, .state = ui::WindowState::Maximized,
                                 .color = ui::colors::White};

// BackGround: navy at the top, two blues, the system's button highlight (white) at the bottom,
// 50 bands per transition. FilledBackGround paints it over the whole window.
constexpr auto kBackGround = Set().Colours(ui::colors::Navy, ui::Color::Rgb(0, 128, 192), ui::Color::Rgb(0, 128, 255),
                                           ui::colors::ButtonHighlight).Steps(50);

// White Arial letters with a one-pixel black outline; the gradient shows between them.
constexpr auto kInfoLabelLook = Set().FontFace("Arial").FontHeight(-27).Bold().FontColour(ui::colors::White)
                                    .Transparent().AutoSize(false);

constexpr ui::Row<TMain> kMainLayout[] = {
// name                kind                 parent  left, top, width, height  caption      settings
  {"FilledBackGround", Kind::Gradient,      "",     {0, 0, 790, 543},         "",          kBackGround.AlignClient()},
  {"InfoLabel",        Kind::OutlinedLabel, "",     {17, 17, 600, 80},        "InfoLabel", kInfoLabelLook},
};

}  // namespace

TMain::TMain() : Form(kMainSpec, kMainLayout) {}

void TMain::FormCreate() {
  InfoLabel.SetCaption(orvex::startup::BackdropText(ReleaseInfo.GameName, ReleaseInfo.Publisher));
}

void TMain::FormClose(ui::CloseAction&) { Setup->Close(); }
