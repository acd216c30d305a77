// PausedProcess: suspends the threads of another process, resumes them when it goes away.
#include "driver.hpp"

#include <tlhelp32.h>  // after windows.h, which it needs

namespace orvex::driver {

PausedProcess::PausedProcess(DWORD pid) {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID != pid) continue;
    const HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, entry.th32ThreadID);
    if (!thread) continue;
    if (SuspendThread(thread) == static_cast<DWORD>(-1)) {
      CloseHandle(thread);
      continue;
    }
    threads_.push_back(thread);
  }
  CloseHandle(snapshot);
  WaitStopped();
}

// Suspending another process's thread only asks it to stop; asking for its registers returns
// once it has.
void PausedProcess::WaitStopped() const {
  for (const HANDLE thread : threads_) {
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL;
    GetThreadContext(thread, &context);
  }
}

// No yield between: the threads run only while the driver resumes and suspends them, a fraction
// of a millisecond, so that a fast program still moves in small steps.
void PausedProcess::Step() const {
  for (const HANDLE thread : threads_) ResumeThread(thread);
  for (const HANDLE thread : threads_) SuspendThread(thread);
  WaitStopped();
}

PausedProcess::~PausedProcess() {
  for (const HANDLE thread : threads_) {
    ResumeThread(thread);
    CloseHandle(thread);
  }
}

}  // namespace orvex::driver
