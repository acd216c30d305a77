#include "ui/timer.hpp"

#include <map>

#include "ui/application.hpp"

namespace ui {
namespace {

std::map<UINT_PTR, Timer*>& Timers() {
  static std::map<UINT_PTR, Timer*> timers;
  return timers;
}

HWND TimerHost();

}  // namespace

LRESULT CALLBACK TimerHostProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_TIMER) {
    // A timer enabled by a creation handler waits for the message loop: an error report shown
    // while later forms are being created runs a message loop of its own, and a tick there could
    // reach a form that does not exist yet.
    if (!Application::Get().Running()) return 0;
    const auto it = Timers().find(wparam);
    if (it != Timers().end() && it->second->handler_) {
      try {
        // A copy: the handler may replace itself.
        const auto handler = it->second->handler_;
        handler();
      } catch (...) {
        ReportCurrentException();
      }
    }
    return 0;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

namespace {

HWND TimerHost() {
  static HWND host = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = TimerHostProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "OrvexTimerHost";
    RegisterClassA(&wc);
    return CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  }();
  return host;
}

UINT_PTR NextTimerId() {
  static UINT_PTR id = 0;
  return ++id;
}

}  // namespace

Timer::Timer(const ControlArgs& args)
    : Component(args.name),
      handler_(args.handler),
      enabled_(args.settings.enabled),
      interval_(args.settings.interval),
      id_(NextTimerId()) {
  Timers()[id_] = this;
  Rearm();
}

Timer::~Timer() {
  if (armed_) KillTimer(TimerHost(), id_);
  Timers().erase(id_);
}

void Timer::OnTimer(std::function<void()> handler) {
  handler_ = std::move(handler);
  Rearm();
}

void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Rearm();
}

void Timer::SetInterval(int milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  Rearm();
}

void Timer::Rearm() {
  if (armed_) KillTimer(TimerHost(), id_);
  armed_ = enabled_ && interval_ > 0 && handler_;
  if (armed_) SetTimer(TimerHost(), id_, static_cast<UINT>(interval_), nullptr);
}

}  // namespace ui
