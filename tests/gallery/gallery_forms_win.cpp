#include "gallery_forms.hpp"

#include <string>

namespace gallery {

Facts facts;
TGallery* Gallery = nullptr;
TModalForm* ModalForm = nullptr;
TBackdropForm* BackdropForm = nullptr;

using ui::Kind;
using ui::Set;

namespace {

constexpr ui::FormSpec kGalleryForm{
    .name = "Gallery", .caption = "Control Gallery", .clientWidth = 600, .clientHeight = 440};

// The backdrop's colours: navy, two blues, and the system's button highlight (white).
constexpr auto kBackdropColours = Set().Colours(ui::colors::Navy, ui::Color::Rgb(0, 128, 192),
                                                ui::Color::Rgb(0, 128, 255), ui::colors::ButtonHighlight);

constexpr ui::Row<TGallery> kGalleryLayout[] = {
// name                  kind                parent        left, top, width, height  caption                       settings                                          handler
  {"Backdrop",           Kind::Gradient,     "",           {8, 8, 270, 150},         "",                           kBackdropColours.Steps(50)},
  {"BackdropText",       Kind::OutlinedLabel,"",           {16, 16, 254, 80},        " Gallery Game\r \xA9" " Orvex Soft"},
  {"RadioGroup",         Kind::GroupBox,     "",           {8, 166, 270, 100},       "Radio buttons"},
  {"RadioTune1",         Kind::RadioButton,  "RadioGroup", {12, 18, 110, 17},        "Tune &1",                    Set().Checked(),                                  &TGallery::RadioClick},
  {"RadioTune2",         Kind::RadioButton,  "RadioGroup", {12, 40, 110, 17},        "Tune &2",                    {},                                               &TGallery::RadioClick},
  {"RadioNoMusic",       Kind::RadioButton,  "RadioGroup", {12, 62, 110, 17},        "&No music",                  {},                                               &TGallery::RadioClick},
  {"RadioLabel",         Kind::Label,        "RadioGroup", {100, 20, 130, 13},       "Chosen: Tune 1 (0 choices)"},
  {"TextPanel",          Kind::Panel,        "",           {8, 274, 270, 158},       "",                           Set().Bevel(ui::PanelBevel::Lowered)},
  {"NameLabel",          Kind::Label,        "TextPanel",  {8, 9, 31, 13},           "N&ame:"},
  {"NameEdit",           Kind::Edit,         "TextPanel",  {48, 6, 110, 21},         "",                           {},                                               &TGallery::NameEditChange},
  {"EchoLabel",          Kind::Label,        "TextPanel",  {166, 9, 90, 13},         "",                           Set().NoAccelChar()},
  {"FillMemoButton",     Kind::Button,       "TextPanel",  {8, 32, 100, 23},         "&Fill memo",                 {},                                               &TGallery::FillMemoButtonClick},
  {"LogMemo",            Kind::Memo,         "TextPanel",  {8, 60, 254, 90},         "",                           Set().Scroll(ui::ScrollBars::Vertical).TabOrder(1)},
  {"HiddenMemo",         Kind::Memo,         "TextPanel",  {230, 32, 29, 26},        "",                           Set().Hidden().NoBorder().Scroll(ui::ScrollBars::Horizontal)},
  {"GaugeLabel",         Kind::Label,        "",           {290, 8, 60, 13},         "Flat gauge:"},
  {"Gauge",              Kind::Gauge,        "",           {290, 24, 256, 26},       ""},
  {"Gauge0Button",       Kind::Button,       "",           {290, 56, 46, 23},        "0",                          {},                                               &TGallery::Gauge0ButtonClick},
  {"Gauge42Button",      Kind::Button,       "",           {340, 56, 46, 23},        "42",                         Set().Default().TabOrder(0),                      &TGallery::Gauge42ButtonClick},
  {"Gauge50Button",      Kind::Button,       "",           {390, 56, 46, 23},        "50",                         {},                                               &TGallery::Gauge50ButtonClick},
  {"Gauge100Button",     Kind::Button,       "",           {440, 56, 46, 23},        "100",                        {},                                               &TGallery::Gauge100ButtonClick},
  {"Gauge150Button",     Kind::Button,       "",           {490, 56, 46, 23},        "150",                        {},                                               &TGallery::Gauge150ButtonClick},
  {"GaugeMinus5Button",  Kind::Button,       "",           {540, 56, 46, 23},        "-5",                         {},                                               &TGallery::GaugeMinus5ButtonClick},
  {"TriStateCheck",      Kind::CheckBox,     "",           {290, 90, 150, 17},       "&Tri-state box",             Set().AllowGrayed(),                              &TGallery::TriStateCheckClick},
  {"CycleCheckButton",   Kind::Button,       "",           {450, 87, 136, 23},       "C&ycle its state",           {},                                               &TGallery::CycleCheckButtonClick},
  {"TriStateLabel",      Kind::Label,        "",           {310, 107, 120, 13},      "Clicks: 0"},
  {"AlwaysGrayedCheck",  Kind::CheckBox,     "",           {290, 124, 150, 17},      "Always &grayed",             Set().State(ui::CheckState::Grayed),              &TGallery::AlwaysGrayedCheckClick},
  {"GrayedClicksLabel",  Kind::Label,        "",           {450, 126, 60, 13},       "Clicks: 0"},
  {"StyleLabel",         Kind::Label,        "",           {290, 150, 100, 13},      "Style changes here"},
  {"StyleButton",        Kind::Button,       "",           {450, 146, 136, 23},      "&Red and bold",              {},                                               &TGallery::StyleButtonClick},
  {"CrLabel",            Kind::Label,        "",           {290, 176, 30, 26},       "One\rTwo"},
  {"OneLineLabel",       Kind::Label,        "",           {330, 176, 30, 13},       "One"},
  {"AmpLabel",           Kind::Label,        "",           {370, 176, 70, 13},       "Fish && &Chips",             Set().FocusControl("LogMemo")},
  {"WrapLabel",          Kind::Label,        "",           {450, 176, 136, 40},      "A long text that wraps inside the label's fixed width.", Set().AutoSize(false).WordWrap()},
  {"Picture",            Kind::Image,        "",           {292, 222, 48, 36},       "",                           Set().Center()},
  {"PictureFrame",       Kind::Bevel,        "",           {290, 220, 52, 40},       "",                           Set().Shape(ui::BevelShape::Box)},
  {"TickLabel",          Kind::Label,        "",           {352, 224, 60, 13},       "Ticks: 0"},
  {"TagButton",          Kind::Button,       "",           {450, 230, 136, 23},      "&Up its tag",                Set().Tag(41),                                    &TGallery::TagButtonClick},
  {"TickTimer",          Kind::Timer,        "",           {},                       "",                           Set().Interval(50),                               &TGallery::TickTimerTimer},
  {"Rule",               Kind::Bevel,        "",           {290, 264, 302, 10},      "",                           Set().Shape(ui::BevelShape::BottomLine)},
  {"ErrorButton",        Kind::Button,       "",           {290, 282, 96, 23},       "Raise &error",               {},                                               &TGallery::ErrorButtonClick},
  {"DotErrorButton",     Kind::Button,       "",           {392, 282, 96, 23},       "Error with &dot",            {},                                               &TGallery::DotErrorButtonClick},
  {"BangErrorButton",    Kind::Button,       "",           {494, 282, 96, 23},       "Error with &!",              {},                                               &TGallery::BangErrorButtonClick},
  {"ModalButton",        Kind::Button,       "",           {290, 314, 140, 23},      "Open &modal form",           {},                                               &TGallery::ModalButtonClick},
  {"ModalLabel",         Kind::Label,        "",           {440, 318, 100, 13},      "Modal form not run"},
  {"CloseCountLabel",    Kind::Label,        "",           {290, 346, 120, 13},      "Close handler runs: 0"},
  {"BackdropButton",     Kind::Button,       "",           {440, 346, 146, 23},      "Show the &backdrop",         {},                                               &TGallery::BackdropButtonClick},
  {"WorkButton",         Kind::Button,       "",           {290, 372, 96, 23},       "&Work",                      {},                                               &TGallery::WorkButtonClick},
  {"StopButton",         Kind::Button,       "",           {392, 372, 96, 23},       "&Stop",                      {},                                               &TGallery::StopButtonClick},
  {"WorkLabel",          Kind::Label,        "",           {290, 400, 120, 13},      "Not working"},
  {"QuitButton",         Kind::Button,       "",           {516, 408, 75, 23},       "&Quit",                      Set().Cancel().TabOrder(2),                       &TGallery::QuitButtonClick},
};

constexpr ui::FormSpec kModalForm{.name = "ModalForm", .caption = "Modal Form", .clientWidth = 260,
                                  .clientHeight = 140, .position = ui::Position::MainFormCenter,
                                  .activeControl = "StopButton"};

constexpr ui::Row<TModalForm> kModalLayout[] = {
// name               kind           parent  left, top, width, height  caption                  settings                          handler
  {"InfoLabel",       Kind::Label,   "",     {12, 12, 150, 13},        "This form runs modally."},
  {"CloseButton",     Kind::Button,  "",     {12, 70, 75, 23},         "&Close",                {},                               &TModalForm::CloseButtonClick},
  {"TerminateButton", Kind::Button,  "",     {96, 70, 150, 23},        "&Terminate from timer", {},                               &TModalForm::TerminateButtonClick},
  {"WorkButton",      Kind::Button,  "",     {12, 102, 75, 23},        "&Work",                 {},                               &TModalForm::WorkButtonClick},
  {"StopButton",      Kind::Button,  "",     {96, 102, 75, 23},        "&Stop",                 {},                               &TModalForm::StopButtonClick},
  {"WorkLabel",       Kind::Label,   "",     {12, 40, 150, 13},        "Not working"},
  {"TerminateTimer",  Kind::Timer,   "",     {},                       "",                      Set().Interval(100).Disabled(),   &TModalForm::TerminateTimerTimer},
};

constexpr ui::FormSpec kBackdropForm{.name = "BackdropForm", .caption = "Backdrop", .clientWidth = 790,
                                     .clientHeight = 543, .left = 192, .top = 108, .position = ui::Position::Designed,
                                     .border = ui::Border::None, .state = ui::WindowState::Maximized,
                                     .color = ui::colors::White};

constexpr ui::Row<TBackdropForm> kBackdropLayout[] = {
// name              kind                 parent  left, top, width, height  caption                           settings                                 handler
  {"FilledBackGround", Kind::Gradient,    "",     {},                       "",                               kBackdropColours.Steps(50).AlignClient()},
  {"InfoLabel",      Kind::OutlinedLabel, "",     {17, 17, 600, 80},        " Gallery Game\r \xA9" " Orvex Soft"},
  {"HideButton",     Kind::Button,        "",     {17, 120, 75, 23},        "&Hide",                          Set().Cancel(),                          &TBackdropForm::HideButtonClick},
};

constexpr ui::FormSpec kBrokenForm{.name = "BrokenForm", .caption = "Broken", .clientWidth = 200, .clientHeight = 80};
constexpr ui::Row<TBrokenForm> kBrokenLayout[] = {
  {"InfoLabel", Kind::Label, "", {12, 12, 150, 13}, "Never shown."},
};

// A small picture made here: four coloured quarters.
HBITMAP MakePicture() {
  const HDC screen = GetDC(nullptr);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 32);
  const HDC dc = CreateCompatibleDC(screen);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF quarters[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255), RGB(255, 200, 0)};
  for (int i = 0; i < 4; ++i) {
    const RECT r{(i % 2) * 16, (i / 2) * 16, (i % 2) * 16 + 16, (i / 2) * 16 + 16};
    FillRect(dc, &r, ui::BrushHandle(quarters[i]));
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

std::string Count(const char* what, int n) { return std::string(what) + std::to_string(n); }

}  // namespace

TSwatchList::TSwatchList(const ui::ControlArgs& args) : Control(args) {
  // Without LBS_HASSTRINGS an item is its data: here its colour.
  CreateSystemWindow("LISTBOX", LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE);
  for (COLORREF colour : {RGB(0, 160, 0), RGB(255, 0, 255)}) SendMessageA(Handle(), LB_ADDSTRING, 0, static_cast<LPARAM>(colour));
}

bool TSwatchList::MeasureItem(MEASUREITEMSTRUCT& item) {
  item.itemHeight = kItemHeight;
  return true;
}

bool TSwatchList::DrawItem(const DRAWITEMSTRUCT& item) {
  if (item.itemID == static_cast<UINT>(-1)) return true;
  FillRect(item.hDC, &item.rcItem, ui::BrushHandle(static_cast<COLORREF>(item.itemData)));
  return true;
}

TGallery::TGallery() : Form(kGalleryForm, kGalleryLayout) {
  swatches_ = std::make_unique<TSwatchList>(
      ui::ControlArgs{.form = this, .parent = this, .name = "SwatchList", .bounds = {420, 400, 90, 34}});
}

void TGallery::FormCreate() {
  Picture.SetBitmap(MakePicture());
  LogMemo.Lines().Add("The memo's first line");
}

void TGallery::FormClose(ui::CloseAction&) { facts.main_close_handler_ran = true; }

void TGallery::Gauge0ButtonClick() { Gauge.SetProgress(0); }
void TGallery::Gauge42ButtonClick() { Gauge.SetProgress(42); }
void TGallery::Gauge50ButtonClick() { Gauge.SetProgress(50); }
void TGallery::Gauge100ButtonClick() { Gauge.SetProgress(100); }
void TGallery::Gauge150ButtonClick() { Gauge.SetProgress(150); }
void TGallery::GaugeMinus5ButtonClick() { Gauge.SetProgress(-5); }

void TGallery::TriStateCheckClick() { TriStateLabel.SetCaption(Count("Clicks: ", ++tri_state_clicks_)); }

void TGallery::CycleCheckButtonClick() {
  switch (TriStateCheck.State()) {
    case ui::CheckState::Unchecked: TriStateCheck.SetState(ui::CheckState::Checked); break;
    case ui::CheckState::Checked: TriStateCheck.SetState(ui::CheckState::Grayed); break;
    case ui::CheckState::Grayed: TriStateCheck.SetState(ui::CheckState::Unchecked); break;
  }
}

// As the installer's game-files box: whatever the click did, the box goes back to grayed.
void TGallery::AlwaysGrayedCheckClick() {
  AlwaysGrayedCheck.SetState(ui::CheckState::Grayed);
  GrayedClicksLabel.SetCaption(Count("Clicks: ", ++grayed_clicks_));
}

void TGallery::RadioClick() {
  const char* chosen = RadioTune1.Checked() ? "Tune 1" : RadioTune2.Checked() ? "Tune 2" : "No music";
  ++radio_choices_;
  RadioLabel.SetCaption(std::string("Chosen: ") + chosen + " (" + std::to_string(radio_choices_) + " choices)");
}

void TGallery::NameEditChange() { EchoLabel.SetCaption(NameEdit.Text()); }

void TGallery::FillMemoButtonClick() {
  ui::StringList& lines = HiddenMemo.Lines();
  lines.Clear();
  for (int i = 1; i <= 100000; ++i) lines.Add("Line " + std::to_string(i));
  LogMemo.Lines().Add(Count("Hidden memo lines: ", static_cast<int>(lines.Count())));
}

void TGallery::TagButtonClick() {
  ui::Button& button = Get<ui::Button>("TagButton");
  button.SetTag(button.Tag() + 1);
}

void TGallery::StyleButtonClick() {
  StyleLabel.SetFontColor(ui::colors::Red);
  StyleLabel.SetBold(true);
}

void TGallery::TickTimerTimer() { TickLabel.SetCaption(Count("Ticks: ", ++ticks_)); }

void TGallery::ErrorButtonClick() { throw ui::Error("Bad thing"); }
void TGallery::DotErrorButtonClick() { throw ui::Error("Ends with dot."); }
void TGallery::BangErrorButtonClick() { throw ui::Error("Ends with !"); }

void TGallery::ModalButtonClick() {
  const int result = ModalForm->ShowModal();
  ++facts.modal_returns;
  facts.modal_visible_after_return = ModalForm->Visible();
  ModalLabel.SetCaption(Count("Modal result: ", result));
}

// A long handler that lets the other events through, as the installer's extraction does.
void TGallery::WorkButtonClick() {
  stop_requested_ = false;
  WorkLabel.SetCaption("Working");
  int rounds = 0;
  while (!stop_requested_ && rounds < 3000 && !ui::Application::Get().Terminated()) {
    Sleep(5);
    ++rounds;
    ui::Application::Get().ProcessMessages();
  }
  WorkLabel.SetCaption(stop_requested_ ? "Stopped" : "Gave up");
}

void TGallery::StopButtonClick() { stop_requested_ = true; }

void TGallery::QuitButtonClick() { Close(); }

TModalForm::TModalForm() : Form(kModalForm, kModalLayout) {}

void TModalForm::CloseButtonClick() { Close(); }

void TModalForm::TerminateButtonClick() { TerminateTimer.SetEnabled(true); }

void TModalForm::TerminateTimerTimer() {
  TerminateTimer.SetEnabled(false);
  ui::Application::Get().Terminate();
}

// A long handler that lets events through, as the extraction does inside the wizard: the close
// box pressed meanwhile must wait until it returns.
void TModalForm::WorkButtonClick() {
  stop_requested_ = false;
  WorkLabel.SetCaption("Working");
  int rounds = 0;
  while (!stop_requested_ && rounds < 3000 && !ui::Application::Get().Terminated()) {
    Sleep(5);
    ++rounds;
    ui::Application::Get().ProcessMessages();
  }
  WorkLabel.SetCaption(IsWindowVisible(Handle()) ? "Stopped, still shown" : "Stopped, hidden");
}

void TModalForm::StopButtonClick() { stop_requested_ = true; }

void TModalForm::FormClose(ui::CloseAction&) {
  ++facts.modal_close_handler_runs;
  Gallery->CloseCountLabel.SetCaption(Count("Close handler runs: ", facts.modal_close_handler_runs));
}

TBackdropForm::TBackdropForm() : Form(kBackdropForm, kBackdropLayout) {}

void TBackdropForm::HideButtonClick() { Close(); }

void TGallery::BackdropButtonClick() { BackdropForm->Show(); }

TBrokenForm::TBrokenForm() : Form(kBrokenForm, kBrokenLayout) {}

void TBrokenForm::FormCreate() { throw ui::Error("The broken form cannot be made"); }

}  // namespace gallery
