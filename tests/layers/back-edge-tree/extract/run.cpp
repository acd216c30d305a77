// A run that reaches up into the window that starts it.
#include "wizard/window.hpp"
