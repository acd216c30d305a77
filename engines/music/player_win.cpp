#include "player_win.h"

#include "bassmod.h"

namespace orvex::music {
namespace {

constexpr std::uint32_t kMinRate = 8000;
constexpr std::uint32_t kMaxRate = 192000;

int DeviceError(MMRESULT result) {
  // BADDEVICEID: no output device is installed or the number is wrong (Wine without a sound
  // card says so at once); anything else means a device exists but cannot be used now.
  return result == MMSYSERR_BADDEVICEID ? BASSMOD_ERROR_DEVICE : BASSMOD_ERROR_DRIVER;
}

}  // namespace

int Player::Init(int device, std::uint32_t sample_rate, std::uint32_t flags) {
  if (device_.IsOpen()) return BASSMOD_OK;
  if (device < -1 || flags != 0 || sample_rate < kMinRate || sample_rate > kMaxRate) {
    return BASSMOD_ERROR_ILLPARAM;
  }
  const MMRESULT result = device_.Open(device, sample_rate);
  return result == MMSYSERR_NOERROR ? BASSMOD_OK : DeviceError(result);
}

int Player::Load(std::span<const std::byte> module_bytes, std::uint32_t flags) {
  if (!device_.IsOpen()) return BASSMOD_ERROR_INIT;
  FreeMusic();
  if (mixer_stuck_) return BASSMOD_ERROR_MEM;
  RenderSettings settings;
  settings.sample_rate = static_cast<std::int32_t>(device_.SampleRate());
  settings.volume_ramping = (flags & BASSMOD_MUSIC_RAMP) != 0;
  settings.loop_forever = (flags & BASSMOD_MUSIC_LOOP) != 0;
  renderer_ = ModuleRenderer::Open(module_bytes, settings);
  return renderer_ ? BASSMOD_OK : BASSMOD_ERROR_FORMAT;
}

int Player::Play() {
  if (!device_.IsOpen()) return BASSMOD_ERROR_INIT;
  if (!renderer_) return BASSMOD_ERROR_NOMUSIC;
  if (mixer_.IsRunning()) return BASSMOD_OK;
  renderer_->FadeInFromHere();
  return mixer_.Start(device_, *renderer_) ? BASSMOD_OK : BASSMOD_ERROR_MEM;
}

int Player::Stop() {
  if (!device_.IsOpen()) return BASSMOD_ERROR_INIT;
  if (!renderer_) return BASSMOD_ERROR_NOMUSIC;
  if (!mixer_.Stop()) mixer_stuck_ = true;
  return BASSMOD_OK;
}

void Player::FreeMusic() {
  if (!mixer_.Stop()) mixer_stuck_ = true;
  if (mixer_stuck_) {
    (void)renderer_.release();  // the stuck thread may still read it
    return;
  }
  renderer_.reset();
}

void Player::Shutdown() {
  FreeMusic();
  if (!mixer_stuck_) device_.Close();
}

Player& ThePlayer() {
  // Never destroyed: at process exit the mixer thread is already gone, and closing the device
  // from a static destructor would call into winmm under the loader lock.
  static Player* player = new Player();
  return *player;
}

}  // namespace orvex::music
