#include "wizard/ExitForm.hpp"

#include "wizard/SettingsSRC.hpp"

TExitQuery* ExitQuery = nullptr;

namespace {

using ui::Kind;
using ui::Set;

constexpr ui::FormSpec kExitQuerySpec{.name = "ExitQuery", .caption = "Exit Setup", .clientWidth = 345,
                                      .clientHeight = 185};

// Neither button is the cancel button: Escape does nothing.
constexpr ui::Row<TExitQuery> kExitQueryLayout[] = {
// name            kind          parent  left, top, width, height  caption
  {"Label1",       Kind::Label,  "",     {16, 19, 291, 26},        "Setup is not complete.  If you quit the Setup program now, the\r\n"
                                                                   "the program will not be installed."},
  {"Label2",       Kind::Label,  "",     {16, 60, 291, 26},        "You may run the Setup program at a later time to complete the\r\n"
                                                                   "installation."},
  {"Label3",       Kind::Label,  "",     {16, 95, 287, 26},        "To continue installing this program click Resume.  To quit the\r\n"
                                                                   "Setup program click Exit Setup."},
  {"NextButton",   Kind::Button, "",     {175, 150, 75, 23},       "&Resume",     Set().TabOrder(0), &TExitQuery::NextButtonClick},
  {"CancelButton", Kind::Button, "",     {255, 150, 75, 23},       "E&xit Setup", Set().TabOrder(1), &TExitQuery::CancelButtonClick},
};

}  // namespace

TExitQuery::TExitQuery() : Form(kExitQuerySpec, kExitQueryLayout) {}

void TExitQuery::CancelButtonClick() {
  Settings->ExitConfirmed = 1;
  Close();
}

void TExitQuery::NextButtonClick() {
  Settings->ExitConfirmed = 0;
  Close();
}
