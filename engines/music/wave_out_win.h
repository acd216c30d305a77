// The sound output: one waveOut device in 16-bit stereo and the ring of blocks the mixer thread
// fills and queues on it. A thin layer over winmm; the mixer decides what goes into the blocks.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvex::music {

class WaveOutDevice {
 public:
  // Four blocks of 1024 frames (23 ms at 44100 Hz): the first block is queued a few
  // milliseconds after playback starts, and about 90 ms of sound stay queued against a busy
  // system.
  static constexpr int kBlockCount = 4;
  static constexpr std::size_t kBlockFrames = 1024;

  WaveOutDevice() = default;
  ~WaveOutDevice();
  WaveOutDevice(const WaveOutDevice&) = delete;
  WaveOutDevice& operator=(const WaveOutDevice&) = delete;

  // `device` -1 selects the system's default output (WAVE_MAPPER). Returns waveOutOpen's result.
  MMRESULT Open(int device, std::uint32_t sample_rate);
  // Stops whatever is queued and closes the device. Only when the mixer thread has ended.
  void Close();
  bool IsOpen() const { return handle_ != nullptr; }
  std::uint32_t SampleRate() const { return sample_rate_; }

  // Signalled by winmm whenever a queued block has finished playing.
  HANDLE BlockDoneEvent() const { return block_done_; }

  // Mixer thread only: the samples of block `index` (kBlockFrames stereo frames).
  std::int16_t* Samples(int index) { return blocks_[index].samples.data(); }
  bool IsQueued(int index) const { return blocks_[index].queued; }
  // True once a queued block has played (or was dropped by Reset); it is then no longer queued.
  bool TakeIfDone(int index);
  bool Queue(int index);

  // Marks every queued block done at once; used only when the mixer must be ended by force.
  void Reset();

 private:
  struct Block {
    WAVEHDR header{};
    std::vector<std::int16_t> samples;
    bool prepared = false;
    bool queued = false;
  };

  HWAVEOUT handle_ = nullptr;
  HANDLE block_done_ = nullptr;
  std::uint32_t sample_rate_ = 0;
  std::array<Block, kBlockCount> blocks_;
};

}  // namespace orvex::music
