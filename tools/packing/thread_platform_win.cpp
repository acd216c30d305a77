// Slim locks and condition variables came with Vista, the oldest system the tools support.
#if !defined(_WIN32_WINNT) || _WIN32_WINNT < 0x0600
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#endif
#include <windows.h>

#include <process.h>

#include <vector>

#include "thread_platform.hpp"

namespace orvex::packing {

struct ThreadPlatform::State {
  SRWLOCK lock = SRWLOCK_INIT;
  CONDITION_VARIABLE condition = CONDITION_VARIABLE_INIT;
};

namespace {

struct Worker {
  const std::function<void(unsigned)>* work;
  unsigned index;
};

unsigned __stdcall RunWorker(void* argument) {
  const Worker& worker = *static_cast<const Worker*>(argument);
  (*worker.work)(worker.index);
  return 0;
}

}  // namespace

ThreadPlatform::ThreadPlatform() : state_(std::make_unique<State>()) {}
ThreadPlatform::~ThreadPlatform() = default;

void ThreadPlatform::Lock() { AcquireSRWLockExclusive(&state_->lock); }
void ThreadPlatform::Unlock() { ReleaseSRWLockExclusive(&state_->lock); }
void ThreadPlatform::Wait() { SleepConditionVariableSRW(&state_->condition, &state_->lock, INFINITE, 0); }
void ThreadPlatform::WakeAll() { WakeAllConditionVariable(&state_->condition); }

void ThreadPlatform::RunWorkers(unsigned count, const std::function<void(unsigned)>& work) {
  std::vector<Worker> workers(count);
  std::vector<HANDLE> handles;
  for (unsigned i = 1; i < count; ++i) {
    workers[i] = {&work, i};
    const auto handle = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, RunWorker, &workers[i], 0, nullptr));
    // A thread that cannot start leaves its share to the others.
    if (handle != nullptr) handles.push_back(handle);
  }
  work(0);  // the calling thread is the first worker
  for (HANDLE handle : handles) {
    WaitForSingleObject(handle, INFINITE);
    CloseHandle(handle);
  }
}

unsigned ProcessorCount() {
  DWORD_PTR process = 0, system = 0;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || process == 0) return 1;
  unsigned count = 0;
  for (; process != 0; process &= process - 1) ++count;
  return count;
}

}  // namespace orvex::packing
