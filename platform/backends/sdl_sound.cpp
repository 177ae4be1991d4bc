// The window backend's sound: the audio device, opened on the first tone, and tones as square
// waves queued on it.
#include <cmath>
#include <vector>

#include "platform/backends/sdl_state.h"

namespace platform {

void SdlBackend::State::open_audio() {
  audio_tried = true;
  // A machine without a sound card is normal here, and the tones then stay silent.
  const QuietErrorOutput quiet;
  open_audio_device();
}

void SdlBackend::State::open_audio_device() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec wanted{};
  wanted.freq = audio_rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  audio = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (audio != 0) SDL_PauseAudioDevice(audio, 0);
}

// A square wave for the duration. The phase runs on from tone to tone so that a tune has no
// clicks between its notes; the wait keeps the program in step with the sound.
void SdlBackend::tone(int hertz, int milliseconds) {
  auto& state = *m_state;
  if (state.closed || milliseconds <= 0) return;
  if (!state.audio_tried) state.open_audio();
  if (state.audio != 0) {
    const int count = static_cast<int>(std::int64_t{audio_rate} * milliseconds / 1000);
    std::vector<Sint16> samples(static_cast<std::size_t>(count), 0);
    if (hertz > 0 && hertz < audio_rate / 2) {
      const double step = static_cast<double>(hertz) / audio_rate;
      for (auto& sample : samples) {
        sample = state.tone_phase < 0.5 ? tone_amplitude : static_cast<Sint16>(-tone_amplitude);
        state.tone_phase = std::fmod(state.tone_phase + step, 1.0);
      }
    }
    SDL_QueueAudio(state.audio, samples.data(), static_cast<Uint32>(samples.size() * sizeof(Sint16)));
    SDL_PauseAudioDevice(state.audio, 0);
  }
  state.wait_for(milliseconds);
}

}  // namespace platform
