// The exit confirmation window (a shell for now: caption and size only).
#pragma once

#include "ui/form.hpp"

class TExitQuery : public ui::Form {
 public:
  TExitQuery();
};

extern TExitQuery* ExitQuery;
