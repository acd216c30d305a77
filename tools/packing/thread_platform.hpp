#pragma once
// Threads, one lock and one condition for the parallel packer, from the platform's own
// primitives (the Windows compiler's library has no std::thread).

#include <memory>

#include "ace/parallel_packing.hpp"

namespace orvex::packing {

class ThreadPlatform final : public ace::WorkerPlatform {
 public:
  ThreadPlatform();
  ~ThreadPlatform() override;
  void Lock() override;
  void Unlock() override;
  void Wait() override;
  void WakeAll() override;
  void RunWorkers(unsigned count, const std::function<void(unsigned)>& work) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The processors this process may run on (at least 1).
unsigned ProcessorCount();

}  // namespace orvex::packing
