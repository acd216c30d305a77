// A message from the program's rules (text, caption, icon) shown in a modal message box with one
// OK button: the wizard's and the installation run's messages alike.
#pragma once

#include "rules/message.hpp"

void ShowRulesMessage(const orvex::rules::Message& message);
