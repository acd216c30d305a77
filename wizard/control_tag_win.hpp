// A control's Tag: one integer the program keeps on a control for its own use. It lives in the
// control window's user data (GWLP_USERDATA), so a test driver in another process reads it with
// GetWindowLongPtr. The wizard keeps its cancel request in the Tag of its Cancel button.
#pragma once

#include "ui/control.hpp"

int Tag(const ui::Control& control);
void SetTag(ui::Control& control, int value);
