/*
 * Plays the mixing core's output through an SDL audio device. Opening prepares the core first and
 * the device second, and a failure takes back the steps already done. Closing goes the other way
 * round: the device stops first, so SDL's audio thread no longer calls MixBytes when the core
 * closes.
 */
#include "platform/native/SdlSoundMixer.h"

#include <SDL.h>

#include "platform/native/Mpg123Decode.h"
#include "platform/native/Mpg123Stream.h"

namespace platform {

SdlSoundMixer::SdlSoundMixer() : SoundMixing(Mpg123Stream::Open) {}

// Closes the device while this object still exists, because the audio callback holds a pointer to
// it.
SdlSoundMixer::~SdlSoundMixer() { CloseDevice(); }

bool SdlSoundMixer::DecodeMp3(const uint8_t* data, size_t size, DecodedPcm& out) {
    return DecodeMp3Memory(data, size, out);
}

bool SdlSoundMixer::OpenDigitalDriver(int rate, int bits, int channels) {
    CloseDevice();
    if (!SoundMixing::OpenDigitalDriver(rate, bits, channels)) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SoundMixing::CloseDigitalDriver();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = rate;
    wanted.format = bits == 8 ? AUDIO_U8 : AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(channels);
    wanted.samples = 1024;
    wanted.callback = FillAudio;
    wanted.userdata = this;
    // SDL converts to what the device takes, so the mix always has the format asked for.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (m_device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SoundMixing::CloseDigitalDriver();
        return false;
    }
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SdlSoundMixer::CloseDigitalDriver() {
    CloseDevice();
    SoundMixing::CloseDigitalDriver();
}

void SdlSoundMixer::CloseDevice() {
    // An id of 0 means no device is open, so a repeated close does not release the audio subsystem
    // twice.
    if (m_device == 0) return;
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_device = 0;
}

void SdlSoundMixer::FillAudio(void* self, uint8_t* stream, int length) {
    static_cast<SdlSoundMixer*>(self)->MixBytes(stream, static_cast<size_t>(length));
}

}  // namespace platform
