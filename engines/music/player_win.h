// The player behind the exported functions: the sound output, at most one loaded module and the
// mixer thread, with the rules of which call is allowed in which state. Every method returns one
// of the BASSMOD_* result codes of bassmod.h.
//
// States and their transitions:
//   Closed   --Init-->  Open      (device opened)
//   Open     --Load-->  Loaded    (module parsed)
//   Loaded   --Play-->  Playing   (mixer thread running)
//   Playing  --Stop-->  Loaded    (faded out, thread ended; the position is kept)
//   Playing  --end of a module without loop--> Loaded (the thread ends by itself)
//   Loaded/Playing --FreeMusic or Load--> Open;  any --Shutdown--> Closed
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "mixer_thread_win.h"
#include "module_renderer.h"
#include "wave_out_win.h"

namespace orvex::music {

class Player {
 public:
  int Init(int device, std::uint32_t sample_rate, std::uint32_t flags);
  int Load(std::span<const std::byte> module_bytes, std::uint32_t flags);
  int Play();
  int Stop();
  void FreeMusic();
  void Shutdown();

  bool IsOpen() const { return device_.IsOpen(); }

 private:
  WaveOutDevice device_;
  std::unique_ptr<ModuleRenderer> renderer_;
  MixerThread mixer_;
  // Set if the mixer thread could not be ended: it may still use the renderer and the device,
  // so both are then kept alive (leaked) for the rest of the process instead of being freed.
  bool mixer_stuck_ = false;
};

// The one player of the process, created on first use.
Player& ThePlayer();

}  // namespace orvex::music
