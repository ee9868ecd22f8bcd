#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/CSoundMgr.h"
#include "platform/NullSoundMixer.h"
#include "resource/CResourceCache.h"
#include "resource/CWave.h"
#include "support/DiskFiles.h"
#include "support/ScopedServices.h"
#include "support/TempFolder.h"
#include "support/WaveWriter.h"

namespace logintest {

// A 2D sound manager over a mixer that records what starts, with the
// button sound as the only wave of the client folder: every sample that
// starts is the button sound.
class ButtonSound {
public:
    explicit ButtonSound(const testkit::TempFolder& client) {
        RegisterWaveResType(CResourceCache::GetInstance());
        // Names on disk are UTF-8; the game names the file in code page 949.
        testkit::WriteDiskFile(
            client.File(std::string("data/wav/") + reinterpret_cast<const char*>(u8"버튼소리.wav")),
            testkit::PcmWave16(1, 22050, {5, 6}));
        SoundSetup setup;
        setup.soundMode = CSoundMgr::kMode2D;
        EXPECT_TRUE(CSoundMgr::CreateInstance(setup));
    }
    ~ButtonSound() { CSoundMgr::DestroyInstance(); }

    ButtonSound(const ButtonSound&) = delete;
    ButtonSound& operator=(const ButtonSound&) = delete;

    size_t PlayedCount() const { return m_mixer.Played().size(); }

private:
    platform::NullSoundMixer m_mixer;
    testkit::ScopedServices m_service{platform::Services{.sound = &m_mixer}};
};

}  // namespace logintest
