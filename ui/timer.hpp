// A timer: while enabled, with an interval above 0 and a handler, its handler runs every
// `interval` milliseconds on the user-interface thread (SetTimer on a hidden message window).
// An error raised by the handler goes to the application's error report; the timer goes on.
#pragma once

#include "ui/control.hpp"

namespace ui {

class Timer : public Component {
 public:
  explicit Timer(const ControlArgs& args);
  ~Timer() override;
  void OnTimer(std::function<void()> handler);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  int Interval() const { return interval_; }
  void SetInterval(int milliseconds);

 private:
  friend LRESULT CALLBACK TimerHostProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  void Rearm();

  std::function<void()> handler_;
  bool enabled_;
  int interval_;
  UINT_PTR id_;
  bool armed_ = false;
};

}  // namespace ui
