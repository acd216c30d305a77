#include "wave_out_win.h"

namespace orvex::music {

WaveOutDevice::~WaveOutDevice() { Close(); }

MMRESULT WaveOutDevice::Open(int device, std::uint32_t sample_rate) {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 2;
  format.nSamplesPerSec = sample_rate;
  format.wBitsPerSample = 16;
  format.nBlockAlign = 4;
  format.nAvgBytesPerSec = sample_rate * 4;

  // An event rather than a callback function: winmm never calls into this DLL, so nothing of
  // ours runs on winmm's threads and unloading the DLL cannot leave a dangling callback.
  block_done_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (!block_done_) return MMSYSERR_NOMEM;
  const UINT id = device < 0 ? WAVE_MAPPER : static_cast<UINT>(device);
  const MMRESULT result = waveOutOpen(&handle_, id, &format,
                                      reinterpret_cast<DWORD_PTR>(block_done_), 0, CALLBACK_EVENT);
  if (result != MMSYSERR_NOERROR) {
    handle_ = nullptr;
    Close();
    return result;
  }
  sample_rate_ = sample_rate;
  for (Block& block : blocks_) {
    block.samples.assign(2 * kBlockFrames, 0);
    block.header = WAVEHDR{};
    block.header.lpData = reinterpret_cast<LPSTR>(block.samples.data());
    block.header.dwBufferLength = static_cast<DWORD>(block.samples.size() * sizeof(std::int16_t));
    block.prepared =
        waveOutPrepareHeader(handle_, &block.header, sizeof block.header) == MMSYSERR_NOERROR;
    block.queued = false;
  }
  return MMSYSERR_NOERROR;
}

void WaveOutDevice::Close() {
  if (handle_) {
    waveOutReset(handle_);
    for (Block& block : blocks_) {
      if (block.prepared) waveOutUnprepareHeader(handle_, &block.header, sizeof block.header);
      block.prepared = false;
      block.queued = false;
    }
    waveOutClose(handle_);
    handle_ = nullptr;
  }
  if (block_done_) {
    CloseHandle(block_done_);
    block_done_ = nullptr;
  }
}

bool WaveOutDevice::TakeIfDone(int index) {
  Block& block = blocks_[index];
  if (!block.queued || !(block.header.dwFlags & WHDR_DONE)) return false;
  block.queued = false;
  return true;
}

bool WaveOutDevice::Queue(int index) {
  Block& block = blocks_[index];
  if (!block.prepared) return false;
  block.header.dwFlags &= ~WHDR_DONE;
  block.queued = waveOutWrite(handle_, &block.header, sizeof block.header) == MMSYSERR_NOERROR;
  return block.queued;
}

void WaveOutDevice::Reset() {
  if (handle_) waveOutReset(handle_);
}

}  // namespace orvex::music
