// TPicShow: shows a picture, revealed by the zoom transition of zoom_frame.hpp each time the
// show is started. The steps are timed on a thread of their own, which only waits and posts;
// each step is drawn on the user-interface thread, and the next one is timed from the moment
// the previous one was drawn, so two drawn steps are always at least 40 ms apart.
#pragma once

#include <windows.h>

#include "ui/control.hpp"

class TPicShow : public ui::PaintedControl {
 public:
  explicit TPicShow(const ui::ControlArgs& args);
  ~TPicShow() override;

  // Takes ownership of the bitmap (nullptr: no picture); the control takes the picture's size.
  void SetPicture(HBITMAP picture);
  HBITMAP Picture() const { return picture_; }

  // Starts the transition from progress 0; does nothing while one is running. When the timing
  // thread cannot be started, the picture is shown whole at once.
  void Execute();
  bool Busy() const { return busy_; }
  int Progress() const { return progress_; }
  // Steps drawn since the control was made (25 a transition, the empty start not counted), and the shortest time between two steps of the
  // last transition, in milliseconds (for hosts that watch the transition).
  int StepsDrawn() const { return steps_drawn_; }
  int ShortestStepGapMs() const { return shortest_gap_ms_; }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void Paint(HDC dc, const RECT& client) const override;

 private:
  static DWORD WINAPI TimeSteps(void* self);
  void DrawStep(int progress);
  void JoinThread();

  HBITMAP picture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int progress_ = 100;
  bool busy_ = false;
  int steps_drawn_ = 0;
  int shortest_gap_ms_ = 0;
  LARGE_INTEGER last_step_{};
  HANDLE thread_ = nullptr;
  HANDLE stop_ = nullptr;   // set: the timing thread ends at its next wait
  HANDLE drawn_ = nullptr;  // set by the user-interface thread once a step is on screen
};
