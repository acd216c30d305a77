#include "session/program_end.hpp"

ui::Form* ProgramBackdrop = nullptr;

void CloseBackdrop() {
  if (ProgramBackdrop) ProgramBackdrop->Close();
}
