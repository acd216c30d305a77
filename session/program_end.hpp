// How the windows below the backdrop end the program: closing the backdrop closes the
// preparation window, whose close removes the temporary files and ends the program. The program
// names its backdrop here when it makes it.
#pragma once

#include "ui/ui.hpp"

extern ui::Form* ProgramBackdrop;

// Closes the backdrop; nothing when there is none (a window shown on its own, as in a test host).
void CloseBackdrop();
