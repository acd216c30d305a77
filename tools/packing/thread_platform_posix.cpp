#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "thread_platform.hpp"

namespace orvex::packing {

struct ThreadPlatform::State {
  std::mutex mutex;
  std::condition_variable condition;
};

ThreadPlatform::ThreadPlatform() : state_(std::make_unique<State>()) {}
ThreadPlatform::~ThreadPlatform() = default;

void ThreadPlatform::Lock() { state_->mutex.lock(); }
void ThreadPlatform::Unlock() { state_->mutex.unlock(); }

void ThreadPlatform::Wait() {
  std::unique_lock<std::mutex> lock(state_->mutex, std::adopt_lock);
  state_->condition.wait(lock);
  lock.release();  // the caller still holds it
}

void ThreadPlatform::WakeAll() { state_->condition.notify_all(); }

void ThreadPlatform::RunWorkers(unsigned count, const std::function<void(unsigned)>& work) {
  std::vector<std::thread> threads;
  for (unsigned i = 1; i < count; ++i) threads.emplace_back(work, i);
  work(0);  // the calling thread is the first worker
  for (std::thread& thread : threads) thread.join();
}

unsigned ProcessorCount() {
  const unsigned count = std::thread::hardware_concurrency();
  return count == 0 ? 1 : count;
}

}  // namespace orvex::packing
