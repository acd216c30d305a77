#include "ui/application.hpp"

#include "ui/form.hpp"
#include "ui/message_box.hpp"
#include "ui/text_rules.hpp"

namespace ui {

Application& Application::Get() {
  static Application application;
  return application;
}

std::string Application::ExeName() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A name that filled the buffer may have been cut: ask again with more room.
    if (length < path.size() || path.size() >= 32768) {
      path.resize(length < path.size() ? length : 0);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

void Application::Adopt(std::unique_ptr<Form> form) { forms_.push_back(std::move(form)); }

void Application::RunCreationHandler(Form& form) {
  try {
    form.FormCreate();
  } catch (...) {
    ReportCurrentException();
  }
}

void Application::Run() {
  running_ = true;
  if (Form* main = MainForm(); main && !terminated_) {
    try {
      main->SetVisible(true);
    } catch (...) {
      ReportCurrentException();
    }
  }
  while (!terminated_) HandleMessage();
  // Last created, first destroyed; no close handler runs now.
  while (!forms_.empty()) forms_.pop_back();
}

void Application::Terminate() {
  terminated_ = true;
  // Wakes whichever loop is waiting in GetMessage (a message box's loop ends on it too).
  PostQuitMessage(0);
}

void Application::Dispatch(MSG& msg) {
  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSCHAR || msg.message == WM_CHAR) {
    if (Form* form = Form::FromHandle(GetAncestor(msg.hwnd, GA_ROOT))) {
      try {
        if (form->HandleDialogKey(msg)) return;
      } catch (...) {
        ReportCurrentException();
        return;
      }
    }
  }
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

void Application::HandleMessage() {
  MSG msg;
  const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
  if (got <= 0) {
    terminated_ = true;
    return;
  }
  Dispatch(msg);
}

void Application::ProcessMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      terminated_ = true;
      return;
    }
    Dispatch(msg);
  }
}

void Application::ShowException(const std::string& message) {
  ShowMessageBox(WithFinalStop(message), title_, MB_OK | MB_ICONERROR);
}

std::vector<HWND> Application::DisableFormsExcept(const Form* except) {
  std::vector<HWND> disabled;
  for (const auto& form : forms_) {
    const HWND hwnd = form->Handle();
    if (form.get() != except && hwnd && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
      EnableWindow(hwnd, FALSE);
      disabled.push_back(hwnd);
    }
  }
  return disabled;
}

void Application::EnableWindows(const std::vector<HWND>& windows) {
  for (HWND hwnd : windows) {
    if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
  }
}

HWND Application::MessageOwner() const {
  const HWND active = GetActiveWindow();
  if (Form::FromHandle(active) && IsWindowEnabled(active)) return active;
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
    const HWND hwnd = (*it)->Handle();
    if ((*it)->Modal() && IsWindowVisible(hwnd)) return hwnd;
  }
  const Form* main = MainForm();
  return main && IsWindowEnabled(main->Handle()) ? main->Handle() : nullptr;
}

void ReportCurrentException() noexcept {
  try {
    try {
      throw;
    } catch (const std::exception& error) {
      Application::Get().ShowException(error.what());
    } catch (...) {
      Application::Get().ShowException("Unknown error");
    }
  } catch (...) {
    // The report itself failed (no memory for the text): nothing more can be shown.
  }
}

}  // namespace ui
