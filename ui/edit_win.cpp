#include "ui/edit.hpp"

namespace ui {

Edit::Edit(const ControlArgs& args) : Control(args) {
  DWORD style = ES_AUTOHSCROLL | WS_TABSTOP;
  if (args.settings.readOnly) style |= ES_READONLY;
  CreateSystemWindow("EDIT", style, args.settings.border ? WS_EX_CLIENTEDGE : 0);
}

void Edit::SelectAll() { SendMessageA(Handle(), EM_SETSEL, 0, -1); }

void Edit::OnCommand(WORD notification) {
  if (notification == EN_CHANGE) FireHandler();
}

}  // namespace ui
