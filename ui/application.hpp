// The application object: its title, the forms in the order they were created (the first is the
// main form, and closing it ends the program), the message loop, and the general error report.
#pragma once

#include <windows.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ui {

class Form;

// An error with a message for the user. Anything derived from std::exception that escapes an
// event handler or a creation handler is reported the same way.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Application {
 public:
  static Application& Get();

  // The running program's file, as the system names it (a path of any length).
  static std::string ExeName();

  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }

  // Builds a form of class F, hidden, then runs its creation handler (FormCreate); an error
  // raised there is reported and creation goes on. The first form created is the main form.
  template <class F>
  F& CreateForm() {
    auto form = std::make_unique<F>();
    F& created = *form;
    Adopt(std::move(form));
    RunCreationHandler(created);
    return created;
  }
  Form* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

  // Shows the main form and handles messages until the application is terminated; then
  // destroys the forms (no close handler runs for them).
  void Run();
  // Queues the end: every message loop, the modal ones included, stops once it sees it.
  void Terminate();
  bool Terminated() const { return terminated_; }
  // True once Run has started the message loop. Timers tick only from then on.
  bool Running() const { return running_; }
  // Handles the messages waiting now and returns (stops at a queued end).
  void ProcessMessages();
  // Waits for one message and handles it.
  void HandleMessage();

  // The general error report: the error's text (with a final "." added when its last character
  // sorts after ".") in a message box captioned with the title, with the error icon.
  void ShowException(const std::string& message);

  // Modal runs and message boxes disable the other visible forms and enable them afterwards.
  std::vector<HWND> DisableFormsExcept(const Form* except);
  static void EnableWindows(const std::vector<HWND>& windows);
  // The window a message box should belong to: the active form, else the main form.
  HWND MessageOwner() const;

 private:
  Application() = default;
  void Adopt(std::unique_ptr<Form> form);
  void RunCreationHandler(Form& form);
  void Dispatch(MSG& msg);

  std::string title_ = "Setup";
  std::vector<std::unique_ptr<Form>> forms_;
  bool terminated_ = false;
  bool running_ = false;
};

// Reports the exception being handled through the application's error report; for catch blocks
// at window-procedure boundaries. Never throws.
void ReportCurrentException() noexcept;

}  // namespace ui
