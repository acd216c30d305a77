#include "about/pic_show_win.hpp"

#include <algorithm>

#include "about/zoom_frame.hpp"

namespace {

// Posted by the timing thread: draw the step whose progress is in wparam.
constexpr UINT kStepMessage = WM_APP + 49;

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

struct ThreadStart {
  HWND window;
  HANDLE stop;
  HANDLE drawn;
};

}  // namespace

TPicShow::TPicShow(const ui::ControlArgs& args)
    : PaintedControl(args),
      stop_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      drawn_(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {
  CreateOwnWindow("OrvexPicShow", 0, 0);
}

TPicShow::~TPicShow() {
  JoinThread();
  if (picture_) DeleteObject(picture_);
  CloseHandle(stop_);
  CloseHandle(drawn_);
}

void TPicShow::SetPicture(HBITMAP picture) {
  if (picture_) DeleteObject(picture_);
  picture_ = picture;
  BITMAP info{};
  if (picture_ && GetObjectA(picture_, sizeof info, &info)) {
    width_ = info.bmWidth;
    height_ = info.bmHeight;
    const ui::Bounds b = GetBounds();
    SetBounds({b.left, b.top, width_, height_});
  } else {
    width_ = height_ = 0;
  }
  Invalidate();
}

void TPicShow::Execute() {
  if (busy_) return;
  JoinThread();
  busy_ = true;
  shortest_gap_ms_ = 0;
  ResetEvent(stop_);
  ResetEvent(drawn_);
  DrawStep(0);
  // The thread gets copies of what it needs; it never touches this object.
  auto* start = new ThreadStart{Handle(), stop_, drawn_};
  thread_ = CreateThread(nullptr, 0, TimeSteps, start, 0, nullptr);
  if (!thread_) {
    delete start;
    busy_ = false;
    DrawStep(100);
  }
}

DWORD WINAPI TPicShow::TimeSteps(void* param) {
  const ThreadStart start = *static_cast<ThreadStart*>(param);
  delete static_cast<ThreadStart*>(param);
  for (int progress = orvex::about::kZoomStep; progress <= 100; progress += orvex::about::kZoomStep) {
    // Wait for the previous step to be on screen, then the delay; a stop ends the thread.
    const HANDLE both[] = {start.stop, start.drawn};
    if (WaitForMultipleObjects(2, both, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) return 0;
    if (WaitForSingleObject(start.stop, orvex::about::kZoomDelayMs) != WAIT_TIMEOUT) return 0;
    if (!PostMessageA(start.window, kStepMessage, static_cast<WPARAM>(progress), 0)) return 0;
  }
  return 0;
}

void TPicShow::DrawStep(int progress) {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  if (progress > 0) {
    const int gap = static_cast<int>(Milliseconds(last_step_, now));
    shortest_gap_ms_ = progress == orvex::about::kZoomStep ? gap : std::min(shortest_gap_ms_, gap);
  }
  progress_ = progress;
  InvalidateRect(Handle(), nullptr, FALSE);
  UpdateWindow(Handle());
  // Timed from the moment the step is on screen.
  QueryPerformanceCounter(&last_step_);
  if (progress > 0) ++steps_drawn_;
  if (progress >= 100) {
    busy_ = false;
    JoinThread();  // the thread has posted its last step and is ending
  } else {
    SetEvent(drawn_);
  }
}

void TPicShow::JoinThread() {
  if (!thread_) return;
  if (busy_) SetEvent(stop_);
  WaitForSingleObject(thread_, INFINITE);
  CloseHandle(thread_);
  thread_ = nullptr;
}

LRESULT TPicShow::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kStepMessage) {
    if (busy_) DrawStep(static_cast<int>(wparam));
    return 0;
  }
  return PaintedControl::HandleMessage(message, wparam, lparam);
}

void TPicShow::Paint(HDC dc, const RECT& client) const {
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  if (!picture_ || progress_ <= 0) return;
  const orvex::about::ZoomFrame frame = orvex::about::ZoomFrameAt(progress_, width_, height_);
  const HDC source = CreateCompatibleDC(dc);
  const HGDIOBJ old = SelectObject(source, picture_);
  const auto& s = frame.source;
  const auto& d = frame.destination;
  if (s == orvex::about::Rect{0, 0, width_, height_} && d == s) {
    BitBlt(dc, 0, 0, width_, height_, source, 0, 0, SRCCOPY);
  } else {
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, d.left, d.top, d.width, d.height, source, s.left, s.top, s.width, s.height, SRCCOPY);
  }
  SelectObject(source, old);
  DeleteDC(source);
}
