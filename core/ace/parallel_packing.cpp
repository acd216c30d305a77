#include "parallel_packing.hpp"

#include <algorithm>
#include <new>

#include "member_encoding.hpp"

namespace orvex::ace {
namespace {

// Packed bytes up to `end` (counted from the member's first packed byte) were made when the
// member's bytes read so far had this CRC.
struct CrcMark {
  std::uint64_t end;
  std::uint32_t crc;
};

// A member's packed form, held until its turn.
struct HeldMember {
  bool directory = false;
  bool started = false;
  std::uint8_t method = 0;
  std::uint8_t quality = 0;
  std::unique_ptr<ScratchFile> scratch;  // holds the first `spilled` packed bytes
  std::uint64_t spilled = 0;
  std::vector<std::uint8_t> bytes;       // the packed bytes after those
  std::vector<CrcMark> marks;
  bool ended = false;
  std::uint32_t crc = 0;

  void Hold(std::span<const std::uint8_t> packed, std::uint32_t consumed_crc) {
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    const std::uint64_t end = spilled + bytes.size();
    if (!marks.empty() && marks.back().crc == consumed_crc) {
      marks.back().end = end;
    } else {
      marks.push_back({end, consumed_crc});
    }
  }
};

// Gives `held` to the writer's sink exactly as the encoder gave it.
class Replay {
 public:
  explicit Replay(const HeldMember& held, PackedSink& sink) : held_(held), sink_(sink) {}

  Result Run() {
    if (!held_.started) return Result::Ok;
    Result r = sink_.Start(held_.method, held_.quality);
    if (r == Result::Ok && held_.scratch) {
      r = held_.scratch->ReadBack([this](std::span<const std::uint8_t> piece) { return Put(piece); });
    }
    if (r == Result::Ok) r = Put(held_.bytes);
    if (r == Result::Ok && held_.ended) r = sink_.End(held_.crc);
    return r;
  }

 private:
  // Splits the bytes where the marks change, so that each piece carries its own CRC.
  Result Put(std::span<const std::uint8_t> piece) {
    while (!piece.empty()) {
      while (mark_ < held_.marks.size() && held_.marks[mark_].end <= position_) ++mark_;
      if (mark_ == held_.marks.size()) return Result::InvalidArgument;
      const std::size_t n = static_cast<std::size_t>(
          std::min<std::uint64_t>(piece.size(), held_.marks[mark_].end - position_));
      const Result r = sink_.Put(piece.first(n), held_.marks[mark_].crc);
      if (r != Result::Ok) return r;
      position_ += n;
      piece = piece.subspan(n);
    }
    return Result::Ok;
  }

  const HeldMember& held_;
  PackedSink& sink_;
  std::size_t mark_ = 0;
  std::uint64_t position_ = 0;
};

class Packer;

// The lock of the platform, held for a scope.
class Locked {
 public:
  explicit Locked(WorkerPlatform& platform) : platform_(platform) { platform_.Lock(); }
  ~Locked() { platform_.Unlock(); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  WorkerPlatform& platform_;
};

class Packer {
 public:
  Packer(Writer& writer, const WriterOptions& options, const std::vector<PackJob>& jobs, WorkerPlatform& platform,
         const ParallelPacking& packing)
      : writer_(writer), options_(options), jobs_(jobs), platform_(platform), packing_(packing),
        waiting_(jobs.size()) {}

  Result Run(std::size_t& failed_job) {
    const unsigned threads = std::max(1u, std::min<unsigned>(packing_.threads, static_cast<unsigned>(jobs_.size())));
    if (!jobs_.empty()) platform_.RunWorkers(threads, [this](unsigned) { Work(); });
    failed_job = failed_job_;
    if (failure_ == Result::Ok && turn_ != jobs_.size()) return Result::InvalidArgument;
    return failure_;
  }

 private:
  friend class MemberSink;

  void Work();
  Result Process(std::size_t index, EntryEncoder* encoder, std::vector<std::uint8_t>& buffer);
  Result WriteHeld(std::size_t index, const HeldMember& held);
  // With the lock held: job `index` is written; writes the waiting members that follow it.
  void Written(std::size_t index);
  void Fail(Result result, std::size_t index) {
    if (failure_ == Result::Ok) {
      failure_ = result;
      failed_job_ = index;
    }
    platform_.WakeAll();
  }

  Writer& writer_;
  const WriterOptions& options_;
  const std::vector<PackJob>& jobs_;
  WorkerPlatform& platform_;
  const ParallelPacking& packing_;

  // Under the lock:
  std::size_t next_ = 0;   // the next job a worker takes
  std::size_t turn_ = 0;   // the job the writer is at: only its owner writes
  std::vector<std::unique_ptr<HeldMember>> waiting_;  // complete members held until their turn
  std::size_t memory_ = 0;                            // packed bytes held in memory, in all
  Result failure_ = Result::Ok;
  std::size_t failed_job_ = 0;
};

// A file's bytes, counted for the caller's progress as they are read.
class CountedSource final : public ByteSource {
 public:
  CountedSource(ByteSource& inner, WorkerPlatform& platform, const ParallelPacking& packing)
      : inner_(inner), platform_(platform), packing_(packing) {}
  Result Read(std::span<std::uint8_t> out, std::size_t& got) override {
    const Result r = inner_.Read(out, got);
    if (packing_.read && got > 0) {
      Locked lock(platform_);
      packing_.read(got);
    }
    return r;
  }

 private:
  ByteSource& inner_;
  WorkerPlatform& platform_;
  const ParallelPacking& packing_;
};

// Where a worker's member goes: held while an earlier member is being written, then, from the
// moment it is its turn, straight into the writer.
class MemberSink final : public PackedSink {
 public:
  MemberSink(Packer& packer, std::size_t index) : packer_(packer), index_(index), held_(std::make_unique<HeldMember>()) {}

  Result Start(std::uint8_t method, std::uint8_t quality) override {
    return Step(Kind::Start, {}, 0, method, quality);
  }
  Result Put(std::span<const std::uint8_t> packed, std::uint32_t consumed_crc) override {
    return Step(Kind::Put, packed, consumed_crc, 0, 0);
  }
  Result End(std::uint32_t crc) override { return Step(Kind::End, {}, crc, 0, 0); }
  Result Directory() { return Step(Kind::Directory, {}, 0, 0, 0); }

 private:
  enum class Kind { Start, Put, End, Directory };

  Result Step(Kind kind, std::span<const std::uint8_t> packed, std::uint32_t crc, std::uint8_t method,
              std::uint8_t quality);
  bool HoldOrWait(Kind kind, std::span<const std::uint8_t> packed, std::uint32_t crc, std::uint8_t method,
                  std::uint8_t quality, Result& result);
  Result Spill();

  Packer& packer_;
  const std::size_t index_;
  std::unique_ptr<HeldMember> held_;
  PackedSink* writer_sink_ = nullptr;  // set once it is this member's turn
};

// With the packer's lock held. True when the step was held (or the packing failed, in
// `result`); false when it is this member's turn and the step goes to the writer.
bool MemberSink::HoldOrWait(Kind kind, std::span<const std::uint8_t> packed, std::uint32_t crc, std::uint8_t method,
                            std::uint8_t quality, Result& result) {
  for (;;) {
    if (packer_.failure_ != Result::Ok) {
      result = Result::Cancelled;
      return true;
    }
    if (packer_.turn_ == index_) return false;
    const bool fits = packer_.memory_ + packed.size() <= packer_.packing_.memory_limit;
    if (kind != Kind::Put || fits) break;
    if (packer_.packing_.scratch != nullptr) {
      packer_.platform_.Unlock();
      result = Spill();
      if (result == Result::Ok && held_->scratch) result = held_->scratch->Append(packed);
      packer_.platform_.Lock();
      if (result != Result::Ok) return true;
      // The bytes went straight to the scratch file behind the ones spilled before them.
      held_->Hold({}, crc);
      held_->spilled += packed.size();
      held_->marks.back().end = held_->spilled;
      return true;
    }
    packer_.platform_.Wait();
  }
  result = Result::Ok;
  switch (kind) {
    case Kind::Start:
      held_->started = true;
      held_->method = method;
      held_->quality = quality;
      return true;
    case Kind::Put:
      held_->Hold(packed, crc);
      packer_.memory_ += packed.size();
      return true;
    case Kind::End:
    case Kind::Directory:
      held_->ended = true;
      held_->crc = crc;
      held_->directory = kind == Kind::Directory;
      packer_.waiting_[index_] = std::move(held_);
      return true;
  }
  return true;
}

// Moves the bytes held in memory to this member's scratch file. Called without the lock: the
// held member is this worker's alone until it is complete.
Result MemberSink::Spill() {
  if (!held_->scratch) {
    const Result r = packer_.packing_.scratch->Create(held_->scratch);
    if (r != Result::Ok) return r;
  }
  const Result r = held_->scratch->Append(held_->bytes);
  if (r != Result::Ok) return r;
  held_->spilled += held_->bytes.size();
  {
    Locked lock(packer_.platform_);
    packer_.memory_ -= held_->bytes.size();
  }
  held_->bytes.clear();
  held_->bytes.shrink_to_fit();
  return Result::Ok;
}

Result MemberSink::Step(Kind kind, std::span<const std::uint8_t> packed, std::uint32_t crc, std::uint8_t method,
                        std::uint8_t quality) {
  if (writer_sink_ == nullptr) {
    Result result = Result::Ok;
    {
      Locked lock(packer_.platform_);
      if (packer_.turn_ != index_ && HoldOrWait(kind, packed, crc, method, quality, result)) return result;
      packer_.memory_ -= held_->bytes.size();  // about to be written
    }
    // This member's turn: the writer is this worker's until the member ends.
    const PackJob& job = packer_.jobs_[index_];
    if (kind == Kind::Directory) {
      result = packer_.writer_.AddDirectory(job.stored_name, job.dos_time, job.attributes);
    } else {
      result = packer_.writer_.AddPackedFile(job.stored_name, job.size, job.dos_time, job.attributes, writer_sink_);
      if (result == Result::Ok) result = Replay(*held_, *writer_sink_).Run();
    }
    if (result != Result::Ok || kind == Kind::Directory) {
      Locked lock(packer_.platform_);
      if (result != Result::Ok) {
        packer_.Fail(result, index_);
      } else {
        packer_.Written(index_);
      }
      return result;
    }
    held_.reset();
  }
  Result result = Result::Ok;
  switch (kind) {
    case Kind::Start: result = writer_sink_->Start(method, quality); break;
    case Kind::Put: result = writer_sink_->Put(packed, crc); break;
    case Kind::End: result = writer_sink_->End(crc); break;
    case Kind::Directory: result = Result::InvalidArgument; break;
  }
  if (result != Result::Ok || kind == Kind::End) {
    Locked lock(packer_.platform_);
    if (result != Result::Ok) {
      packer_.Fail(result, index_);
    } else {
      packer_.Written(index_);
    }
  }
  return result;
}

void Packer::Written(std::size_t index) {
  turn_ = index + 1;
  while (failure_ == Result::Ok && turn_ < jobs_.size() && waiting_[turn_]) {
    const std::unique_ptr<HeldMember> held = std::move(waiting_[turn_]);
    const std::size_t written = turn_;
    platform_.Unlock();
    const Result r = WriteHeld(written, *held);
    platform_.Lock();
    memory_ -= held->bytes.size();
    if (r != Result::Ok) {
      Fail(r, written);
      break;
    }
    turn_ = written + 1;
  }
  platform_.WakeAll();
}

Result Packer::WriteHeld(std::size_t index, const HeldMember& held) {
  const PackJob& job = jobs_[index];
  if (held.directory) return writer_.AddDirectory(job.stored_name, job.dos_time, job.attributes);
  PackedSink* sink = nullptr;
  const Result r = writer_.AddPackedFile(job.stored_name, job.size, job.dos_time, job.attributes, sink);
  return r == Result::Ok ? Replay(held, *sink).Run() : r;
}

Result Packer::Process(std::size_t index, EntryEncoder* encoder, std::vector<std::uint8_t>& buffer) {
  const PackJob& job = jobs_[index];
  MemberSink sink(*this, index);
  if (job.directory) return sink.Directory();
  std::unique_ptr<ByteSource> source;
  Result r = job.open ? job.open(source) : Result::InvalidArgument;
  if (r == Result::Ok && !source) r = Result::InvalidArgument;
  if (r != Result::Ok) return r;
  CountedSource counted(*source, platform_, packing_);
  return EncodeMember(options_, encoder, false, job.size, counted, buffer, sink);
}

void Packer::Work() {
  std::unique_ptr<EntryEncoder> encoder;
  std::vector<std::uint8_t> buffer;
  Locked lock(platform_);
  for (;;) {
    while (failure_ == Result::Ok && next_ < jobs_.size() && next_ >= turn_ + packing_.members_ahead) platform_.Wait();
    if (failure_ != Result::Ok || next_ >= jobs_.size()) return;
    const std::size_t index = next_++;
    if (packing_.started) packing_.started(index);
    platform_.Unlock();
    Result r = Result::Ok;
    try {
      if (!encoder && !jobs_[index].directory) encoder = MakeEncoder(options_);
      r = Process(index, encoder.get(), buffer);
    } catch (const std::bad_alloc&) {
      r = Result::OutOfMemory;
    }
    platform_.Lock();
    if (r != Result::Ok && r != Result::Cancelled) Fail(r, index);
    if (r == Result::Cancelled && failure_ == Result::Ok) Fail(r, index);
  }
}

}  // namespace

Result PackInParallel(Writer& writer, const WriterOptions& options, const std::vector<PackJob>& jobs,
                      WorkerPlatform& platform, const ParallelPacking& packing, std::size_t& failed_job) {
  failed_job = 0;
  if (options.solid) return Result::InvalidArgument;
  Packer packer(writer, options, jobs, platform, packing);
  return packer.Run(failed_job);
}

}  // namespace orvex::ace
