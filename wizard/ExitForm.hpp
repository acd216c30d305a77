// The exit confirmation: asked modally whenever the wizard is to close before the installation
// has ended. Exit Setup confirms (the wizard's ExitConfirmed becomes 1); Resume and the dialog's
// own close box do not. Resume has the focus, so Enter resumes; Escape does nothing.
#pragma once

#include "ui/form.hpp"

class TExitQuery : public ui::Form {
 public:
  TExitQuery();

  void CancelButtonClick();  // "Exit Setup"
  void NextButtonClick();    // "Resume"
};

extern TExitQuery* ExitQuery;
