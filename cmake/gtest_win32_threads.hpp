// Force-included into GoogleTest and the Wine tests in the Windows tree. Debian's mingw-w64
// compiler uses the win32 thread model, whose libstdc++ has no std::mutex or
// std::condition_variable; GoogleTest names them only for its own thread tests (Notification).
// This gives it minimal stand-ins over a critical section, so that it compiles; our tests run
// on one thread.
#pragma once

#include <mutex>

#if defined(_WIN32) && !defined(_GLIBCXX_HAS_GTHREADS)
#include <windows.h>

namespace std {

class mutex {
 public:
  mutex() { InitializeCriticalSection(&cs_); }
  ~mutex() { DeleteCriticalSection(&cs_); }
  mutex(const mutex&) = delete;
  mutex& operator=(const mutex&) = delete;
  void lock() { EnterCriticalSection(&cs_); }
  void unlock() { LeaveCriticalSection(&cs_); }
  bool try_lock() { return TryEnterCriticalSection(&cs_) != 0; }

 private:
  CRITICAL_SECTION cs_;
};

// Waits by polling: correct for any number of threads, fast enough for test-only use.
class condition_variable {
 public:
  void notify_one() {}
  void notify_all() {}
  template <typename Predicate>
  void wait(unique_lock<mutex>& lock, Predicate ready) {
    while (!ready()) {
      lock.unlock();
      Sleep(1);
      lock.lock();
    }
  }
};

}  // namespace std
#endif
