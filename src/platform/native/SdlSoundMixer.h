#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/SoundMixing.h"

namespace platform {

// The sound mixer on an SDL2 audio device: SDL's audio thread pulls the
// mixed output from the mixing core; music streams are MP3 files decoded by
// libmpg123, which also decodes MP3 data held in memory.
class SdlSoundMixer : public SoundMixing {
public:
    SdlSoundMixer();
    ~SdlSoundMixer() override;
    SdlSoundMixer(const SdlSoundMixer&) = delete;
    SdlSoundMixer& operator=(const SdlSoundMixer&) = delete;

    bool OpenDigitalDriver(int rate, int bits, int channels) override;
    void CloseDigitalDriver() override;
    // MP3 data in memory, decoded by libmpg123.
    bool DecodeMp3(const uint8_t* data, size_t size, DecodedPcm& out) override;

private:
    static void FillAudio(void* self, uint8_t* stream, int length);
    void CloseDevice();

    uint32_t m_device = 0;
};

}  // namespace platform
