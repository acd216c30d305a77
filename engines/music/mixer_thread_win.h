// The one background thread of the player: renders the module block by block and keeps the
// device's queue full, independent of the calling (user-interface) thread. The two threads share
// nothing but the stop request; the renderer and the device's blocks belong to the mixer while it
// runs and to the caller otherwise.
#pragma once

#include <windows.h>

#include <atomic>

#include "module_renderer.h"
#include "wave_out_win.h"

namespace orvex::music {

class MixerThread {
 public:
  MixerThread() = default;
  ~MixerThread();
  MixerThread(const MixerThread&) = delete;
  MixerThread& operator=(const MixerThread&) = delete;

  // Starts playing `renderer` on `device`; both must outlive the thread (see Stop). False when
  // the thread cannot be created.
  bool Start(WaveOutDevice& device, ModuleRenderer& renderer);

  // Fades out, lets the queued sound play and waits for the thread to end. Returns false only if
  // the thread would not end even after the device was reset; the renderer and device must then
  // be abandoned (leaked), never freed.
  bool Stop();

  // True between Start and the thread's end (which also comes by itself when a module that does
  // not loop has ended).
  bool IsRunning() const;

 private:
  static DWORD WINAPI ThreadMain(void* self);
  void Run();
  void CloseFinishedThread();

  HANDLE thread_ = nullptr;
  HANDLE wake_ = nullptr;  // set with stop_requested_ so that the mixer need not wait for a block
  std::atomic<bool> stop_requested_{false};
  std::atomic<bool> hard_stop_{false};
  WaveOutDevice* device_ = nullptr;
  ModuleRenderer* renderer_ = nullptr;
};

}  // namespace orvex::music
