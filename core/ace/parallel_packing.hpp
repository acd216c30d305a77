// Writes the members of a non-solid archive compressed on several threads at once. Each member
// of such an archive stands alone, so workers compress different members side by side while the
// archive takes them strictly in order: the member whose turn it is streams straight into the
// writer, and the members after it wait in memory (or in scratch files beyond a limit). The
// archive is byte for byte the one Writer::AddFile makes on one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ace_io.hpp"
#include "ace_result.hpp"
#include "ace_writer.hpp"

namespace orvex::ace {

// What the platform lends the packer: one lock, one condition to wait on, and threads.
class WorkerPlatform {
 public:
  virtual ~WorkerPlatform() = default;
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
  // Called with the lock held: releases it until a WakeAll (or spuriously), then retakes it.
  virtual void Wait() = 0;
  virtual void WakeAll() = 0;
  // Runs work(0) .. work(count - 1) on `count` threads at once and returns when all have.
  virtual void RunWorkers(unsigned count, const std::function<void(unsigned)>& work) = 0;
};

// A file that holds packed bytes of a member until its turn.
class ScratchFile {
 public:
  virtual ~ScratchFile() = default;
  virtual Result Append(std::span<const std::uint8_t> data) = 0;
  // Gives everything appended so far, from the start, in pieces.
  virtual Result ReadBack(const std::function<Result(std::span<const std::uint8_t>)>& piece) = 0;
};

class ScratchSpace {
 public:
  virtual ~ScratchSpace() = default;
  virtual Result Create(std::unique_ptr<ScratchFile>& out) = 0;
};

struct PackJob {
  std::string stored_name;
  bool directory = false;
  std::uint64_t size = 0;       // files: the exact number of bytes `open` yields
  std::uint32_t dos_time = 0;
  std::uint32_t attributes = 0;
  // Opens a file's bytes; called on a worker thread.
  std::function<Result(std::unique_ptr<ByteSource>&)> open;
};

struct ParallelPacking {
  unsigned threads = 2;
  // Packed bytes held in memory, in all, for members waiting for their turn. Beyond it a worker
  // moves its member to a scratch file, or without scratch space waits for its turn.
  std::size_t memory_limit = 64u << 20;
  ScratchSpace* scratch = nullptr;
  // How far the workers may run ahead of the member being written, in members: far enough that
  // while one large member is compressed the others keep busy with thousands of small ones
  // (the memory limit still bounds what they hold).
  std::size_t members_ahead = 8192;
  // Called with the packer's lock held, so one at a time and never at once with the other:
  // when a worker takes job `index`, and for every piece of a file it reads.
  std::function<void(std::size_t index)> started;
  std::function<void(std::uint64_t bytes)> read;
};

// Adds `jobs` in order to `writer`, which was made with `options` (not solid). On failure
// returns the first failure seen and the index of its job in `failed_job`.
Result PackInParallel(Writer& writer, const WriterOptions& options, const std::vector<PackJob>& jobs,
                      WorkerPlatform& platform, const ParallelPacking& packing, std::size_t& failed_job);

}  // namespace orvex::ace
