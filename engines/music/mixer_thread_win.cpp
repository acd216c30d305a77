#include "mixer_thread_win.h"

namespace orvex::music {
namespace {

// How long Stop waits for the fade-out and the queued blocks before it resets the device, and
// after that. The queue holds about 90 ms; these bounds only matter if the driver stalls.
constexpr DWORD kDrainTimeoutMs = 1000;
constexpr DWORD kResetTimeoutMs = 1000;

}  // namespace

MixerThread::~MixerThread() {
  if (thread_) CloseHandle(thread_);
  if (wake_) CloseHandle(wake_);
}

bool MixerThread::Start(WaveOutDevice& device, ModuleRenderer& renderer) {
  CloseFinishedThread();
  if (thread_) return true;
  if (!wake_) wake_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (!wake_) return false;
  device_ = &device;
  renderer_ = &renderer;
  stop_requested_ = false;
  hard_stop_ = false;
  ResetEvent(wake_);

  // The thread holds its own reference to this DLL and drops it as its very last act
  // (FreeLibraryAndExitThread): a FreeLibrary by the program while music plays can then never
  // unmap code the thread is running.
  HMODULE self = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                          reinterpret_cast<LPCWSTR>(&MixerThread::ThreadMain), &self)) {
    return false;
  }
  thread_ = CreateThread(nullptr, 0, &MixerThread::ThreadMain, this, 0, nullptr);
  if (!thread_) {
    FreeLibrary(self);
    return false;
  }
  return true;
}

bool MixerThread::Stop() {
  if (!thread_) return true;
  stop_requested_ = true;
  SetEvent(wake_);
  if (WaitForSingleObject(thread_, kDrainTimeoutMs) != WAIT_OBJECT_0) {
    hard_stop_ = true;
    device_->Reset();
    SetEvent(wake_);
    if (WaitForSingleObject(thread_, kResetTimeoutMs) != WAIT_OBJECT_0) return false;
  }
  CloseHandle(thread_);
  thread_ = nullptr;
  return true;
}

bool MixerThread::IsRunning() const {
  return thread_ && WaitForSingleObject(thread_, 0) == WAIT_TIMEOUT;
}

void MixerThread::CloseFinishedThread() {
  if (thread_ && !IsRunning()) {
    CloseHandle(thread_);
    thread_ = nullptr;
  }
}

DWORD WINAPI MixerThread::ThreadMain(void* self) {
  // Rendering a block costs well under a millisecond; a high priority keeps the queue full
  // while the user-interface thread is busy extracting files.
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
  static_cast<MixerThread*>(self)->Run();
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&MixerThread::ThreadMain), &module);
  FreeLibraryAndExitThread(module, 0);
}

// Blocks are queued in ring order and finish in that order. Each finished block is refilled and
// queued again until the renderer is finished (faded out after a stop request, or a module
// without loop at its end); the thread ends when nothing is queued any more.
void MixerThread::Run() {
  const auto fill_and_queue = [this](int index) {
    if (hard_stop_ || renderer_->Finished()) return false;
    if (renderer_->Render(device_->Samples(index), WaveOutDevice::kBlockFrames) == 0) return false;
    return device_->Queue(index);
  };

  int queued = 0;
  for (int i = 0; i < WaveOutDevice::kBlockCount; ++i) {
    if (!fill_and_queue(i)) break;
    ++queued;
  }
  int next = 0;  // the oldest queued block
  bool fading = false;
  const HANDLE waits[2] = {wake_, device_->BlockDoneEvent()};
  while (queued > 0) {
    // The timeout guards against a driver that loses a completion signal.
    WaitForMultipleObjects(2, waits, FALSE, 100);
    if (stop_requested_ && !fading) {
      renderer_->FadeOut();
      fading = true;
    }
    while (queued > 0 && device_->TakeIfDone(next)) {
      --queued;
      if (fill_and_queue(next)) ++queued;
      next = (next + 1) % WaveOutDevice::kBlockCount;
    }
  }
}

}  // namespace orvex::music
